/*
 * Computes the balances from an account's bookings and shows them in labels that the constructor
 * lays out on the window. The shared state is m_gesamt: berechnen replaces it, while
 * dateiSchreiben and summeBerechnen use it as it stands, so after a change to the bookings
 * berechnen has to run before them. The figure shown may differ from m_gesamt, because under a
 * filter only the rows' sum is displayed. The button computes nothing here and only emits
 * zeileGewuenscht, since the class keeps neither a record set nor a row position.
 */
#include "accounts/kontostaende.h"

#include "accounts/konten.h"
#include "datenbank/datenbank.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kassolo {

using namespace Konten;

Kontostaende::Kontostaende(QWidget* fenster, QLineEdit* standText)
    : QObject(fenster), m_fenster(fenster), m_standText(standText)
{
    using Formbau::neu;
    QFont gross = fenster->font();
    gross.setBold(true);
    gross.setPointSize(11);
    // Rows start at 120 and are 420 apart, so reihe 2 lies at 120 + 2 * 420 = 960; a height of 360
    // leaves a gap of 60.
    auto wertFeld = [&](const char* name, int reihe) {
        auto* wert =
            neu<QLabel>(fenster, QLatin1String(name), {6900, 120 + reihe * 420, 1700, 360}, QStringLiteral("0"));
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wert->setFont(gross);
        wert->setFrameShape(QFrame::Panel);
        wert->setFrameShadow(QFrame::Sunken);
        return wert;
    };
    // wert refers to the member pointer itself, so the new label lands in the member, while the
    // caption is returned for a caller that wants to change it.
    auto standZeile = [&](QLabel*& wert, const char* name, const QString& text, int reihe) {
        auto* l = neu<QLabel>(fenster, QString(), {5040, 120 + reihe * 420, 1800, 360}, text);
        wert = wertFeld(name, reihe);
        l->setBuddy(wert);
        return l;
    };
    standZeile(stand, "txtKtoStand", QStringLiteral(" Kontostand - Saldo"), 0);
    QLabel* label9 = standZeile(summeKonten, "lblSummeKonten", QStringLiteral("Summe alle Konten"), 1);
    label9->setObjectName(QStringLiteral("Label9"));
    zeile = wertFeld("txtSz", 2);
    zeile->setAccessibleDescription(QStringLiteral("Saldo aktuelle Zeile")); // its caption is the button
    zeileKnopf = neu<QPushButton>(fenster, QStringLiteral("Command5"), {4980, 120 + 2 * 420, 1880, 360},
                                  QStringLiteral("Saldo aktuelle Zeile"));
    zeileKnopf->setToolTip(QStringLiteral("Saldo der ausgewählten Zeile berechnen"));
    connect(zeileKnopf, &QPushButton::clicked, this, &Kontostaende::zeileGewuenscht);
}

void Kontostaende::farbe(QLabel* l, Geld g)
{
    // Only the text role of a palette copy is changed, so the label's other colours stay. A
    // balance of exactly 0 is not below Geld() and turns green.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, g < Geld() ? QColor(255, 0, 0) : QColor(0, 128, 0));
    l->setPalette(p);
}

void Kontostaende::anzeigen(Geld gezeigt)
{
    m_standText->setText(gezeigt.textOhneGruppen());
    stand->setText(standText(gezeigt));
    farbe(stand, gezeigt);
}

void Kontostaende::berechnen(Datenbank& konto, const RecordSet& buchungen, bool filterAktiv, bool nurLesen)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    // Unfiltered, the record set holds every booking as the file does: its sum is the
    // balance, without a second pass over the file.
    const Geld gesamt = filterAktiv ? kontoStand(konto, &ok) : summe(buchungen);
    bool gespeichert = true;
    // Only a sum that succeeded replaces m_gesamt. For a read only file the || stops before
    // kontoStandSpeichern, so nothing is written and nothing is reported.
    if (ok) {
        m_gesamt = gesamt;
        gespeichert = nurLesen || kontoStandSpeichern(konto, gesamt);
    }
    // Qt stacks override cursors, so this must match the one call above. It comes before the
    // message, which would otherwise open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!gespeichert)
        Dialoge::fehlerMelden(m_fenster, 3027, m_fenster->objectName(),
                              QStringLiteral("Der Kontostand konnte nicht gespeichert werden:\r\n") +
                                  konto.letzterFehler());
    // Under a filter the rows shown; the stored balance is always the whole account's.
    anzeigen(filterAktiv ? summe(buchungen) : gesamt);
}

void Kontostaende::zeileBerechnen(const RecordSet& buchungen, int position)
{
    const Geld s = position < 0 ? Geld() : laufenderSaldo(buchungen, position);
    zeileZeigen(standText(s), s);
}

void Kontostaende::zeileZeigen(const QString& text, Geld g)
{
    zeile->setText(text);
    farbe(zeile, g);
}

void Kontostaende::dateiSchreiben(const QString& kontoPfad)
{
    if (!saldoSchreiben(saldoDatei(kontoPfad), m_gesamt))
        Dialoge::fehlerMelden(
            m_fenster, 75, m_fenster->objectName(),
            QStringLiteral("Die Saldodatei %1 konnte nicht geschrieben werden.").arg(saldoDatei(kontoPfad)));
}

void Kontostaende::summeBerechnen(const QString& ordner, const QString& kontoDatei)
{
    // An incomplete sum is still shown and marked only by its tooltip; the empty text removes the
    // mark of an earlier run.
    const SummeAllerKonten s = summeAllerKonten(ordner, kontoDatei, m_gesamt);
    summeKonten->setText(standText(s.betrag));
    summeKonten->setToolTip(s.vollstaendig ? QString() : QStringLiteral("Summe unvollständig"));
    farbe(summeKonten, s.betrag);
}

} // namespace kassolo
