/*
 * Wraps one synchronous copy run in window state. ausfuehren() goes from beginnen() through
 * reading the job and its names to kopieren(), which passes a set of callbacks to
 * auftragAusfuehren(), and ends with a closing message and beenden(). The flag m_laeuft keeps
 * anzeigen() off the list during a run. A stop request travels through m_abbruchTaste and
 * m_abbrechen, both cleared at the start and end of a run.
 */
#include "mainwindow/auftragslauf.h"

#include "auftrag/anzeige.h"
#include "auftrag/unterbrechung.h"
#include "oberflaeche/dialoge.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <cmath>

namespace kapselo {

namespace {
void zeigen(QWidget* fenster, const Meldung& m)
{
    Dialoge::meldung(fenster, m.text, Dialoge::Knoepfe::OK,
                     m.fehler ? Dialoge::Symbol::Kritisch : Dialoge::Symbol::Information, m.titel);
}
} // namespace

Auftragslauf::Auftragslauf(QWidget* fenster, Richtung richtung, const Auftragsdateien& dateien, QListWidget* liste,
                           QFrame* rahmen, QFrame* balken, QLabel* pfade)
    : QObject(fenster),
      m_fenster(fenster),
      m_richtung(richtung),
      m_dateien(dateien),
      m_liste(liste),
      m_rahmen(rahmen),
      m_balken(balken),
      m_pfade(pfade)
{
    Timer1.setInterval(100);
    // Without a running job the tick leaves m_abbrechen alone, so a stray key does not become a
    // stop.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (m_laeuft && m_abbruchTaste)
            m_abbrechen = true;
    });
    Timer1.start();
    balkenLeeren();
    m_balken->hide();
}

void Auftragslauf::beginnen()
{
    // An Escape pressed before the click does not count.
    m_laeuft = true;
    m_abbruchTaste = false;
    m_abbrechen = false;
    // The signal comes last, so a receiver that asks laeuft() already gets the new state;
    // beenden() keeps the same order.
    emit beschaeftigt(true);
}

void Auftragslauf::beenden()
{
    m_laeuft = false;
    m_abbruchTaste = false;
    m_abbrechen = false;
    emit beschaeftigt(false);
}

void Auftragslauf::balkenLeeren() { m_balken->setGeometry(m_rahmen->x(), m_rahmen->y(), 0, m_rahmen->height()); }

void Auftragslauf::fortschrittZeigen(qint64 erledigt, qint64 gesamt)
{
    // Guards the division below; an empty total leaves the bar as it was and sends no signal.
    if (gesamt <= 0)
        return;
    // The division is done in double, since whole numbers would give 0 until the end. With a frame
    // 200 pixels wide, 1 of 3 gives 66.67 and so a bar of 67 pixels.
    const int breite = int(std::nearbyint(double(erledigt) / double(gesamt) * m_rahmen->width()));
    m_balken->setGeometry(m_rahmen->x(), m_rahmen->y(), breite, m_rahmen->height());
    m_balken->show();
    m_balken->raise();
    emit fortschritt(erledigt, gesamt);
}

void Auftragslauf::anzeigen(int nr)
{
    // Pointer moves within one job end here without reading files. After anzeigeVergessen() the
    // stored number is -1, so even 0 gets through and clears the display.
    if (nr == m_anzeigeNr || m_laeuft)
        return;
    m_liste->clear();
    m_pfade->clear();
    balkenLeeren();
    m_anzeigeNr = nr;
    if (nr == 0)
        return;
    const Anzeige::Hover h = Anzeige::hover(m_dateien, nr, m_richtung);
    m_pfade->setText(h.pfade);
    m_liste->addItems(h.liste);
}

Kopierergebnis Auftragslauf::kopieren(int nr, const Auftrag& auftrag, const QStringList& namen)
{
    qint64 gelistet = 0; // the listed files report first, one step each; then the tree in bytes
    Kopierrueckmeldung r;
    // The callbacks hold gelistet and namen by reference, so they must not be used after this call
    // has returned.
    r.fortschritt = [&](qint64 erledigt, qint64 gesamt) {
        // With three names, reports 1, 2 and 3 mark rows 0, 1 and 2. Later reports move just the
        // bar, and row 2 stays marked.
        if (gelistet < namen.size()) {
            ++gelistet;
            m_liste->setCurrentRow(int(erledigt) - 1);
        }
        fortschrittZeigen(erledigt, gesamt);
    };
    r.abbrechen = [this] {
        // The copying occupies the window's thread, so key presses and timer ticks arrive here.
        // Testing both flags lets a fresh Escape count without waiting for the next tick.
        QCoreApplication::processEvents();
        return m_abbrechen || m_abbruchTaste;
    };
    r.dateiFehlt = [&](const QString& pfad) {
        const Meldung m = Anzeige::dateiFehlt(pfad);
        const bool abbrechen = Dialoge::meldung(m_fenster, m.text, Dialoge::Knoepfe::OKAbbrechen,
                                                Dialoge::Symbol::Kritisch, m.titel) == Dialoge::Antwort::Abbrechen;
        balkenLeeren();
        return abbrechen;
    };
    r.nichtKopierbar = [this](const QString& pfad, const QString&) {
        zeigen(m_fenster, Anzeige::nichtKopierbar(pfad));
    };
    return auftragAusfuehren(m_richtung, m_dateien, nr, auftrag, namen, r);
}

void Auftragslauf::ausfuehren(int nr)
{
    const Auftragsdateien& dateien = m_dateien;
    const bool sichern = m_richtung == Richtung::Sichern;
    beginnen();
    // With 0 stored, a later anzeigen(0) returns early and does not wipe files left in the list,
    // while pointing at a job reads it afresh.
    m_anzeigeNr = 0;
    m_liste->clear();
    Auftrag auftrag;
    QString meldung;
    if (!dateien.sicherungLesen(nr, &auftrag, &meldung)) {
        if (!sichern && !dateien.hatAuftrag(nr))
            meldung += QStringLiteral("\nWiederherstellung wird abgebrochen!");
        Dialoge::meldung(m_fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         sichern ? QStringLiteral("Sicherung Fehler") : QStringLiteral("Wiederherstellung Fehler"));
        // This early exit needs its own beenden(), or the window would stay busy.
        beenden();
        return;
    }
    QStringList namen;
    // A complete job without a file list skips this block; its names stay empty and progress moves
    // the bar alone.
    if (dateien.hatDateiListe(nr) || !auftrag.komplett) {
        QStringList abgelehnt;
        if (!dateien.dateienLesen(nr, &namen, &abgelehnt, &meldung))
            Dialoge::meldung(m_fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins);
        // Names that are no plain file names are not copied; they stay in the list, so
        // that the closing message names them among the files not copied.
        namen += abgelehnt;
    }
    m_liste->addItems(namen);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const Kopierergebnis e = kopieren(nr, auftrag, namen);
    QApplication::restoreOverrideCursor();
    zeigen(m_fenster, Anzeige::abschluss(e, m_richtung));
    // After files that failed, the list keeps them (the last one marked) and the bar
    // its width until the next run or hover display.
    if (e.fehlerfrei() || e.abgebrochen || e.verweigert) {
        m_liste->clear();
        balkenLeeren();
    }
    // Comes after the closing message, so the window stays marked busy while that message is open.
    beenden();
}

} // namespace kapselo
