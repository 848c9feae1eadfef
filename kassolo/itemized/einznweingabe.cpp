#include "itemized/einznweingabe.h"

#include "grundwerte/datum.h"
#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "itemized/beschreibungsliste.h"
#include "itemized/einzelnachweise.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>

namespace kassolo {

using namespace Einzelnachweise;

namespace {
// The row of the entry with the file's key schluessel; -1 when the rows held have none.
int zeileVon(const RecordSet& eintraege, qint64 schluessel)
{
    for (int i = 0; i < eintraege.recordCount(); ++i)
        if (eintraege.zeilenSchluessel(i) == schluessel)
            return i;
    return -1;
}
} // namespace

EinznwEingabe::EinznwEingabe(DatenGrid& grid, RecordSet& eintraege, Jahresbuch::Art art, int jahr,
                             const Darstellung& darstellung, QWidget* fenster)
    : QObject(fenster),
      m_grid(grid),
      m_eintraege(eintraege),
      m_art(art),
      m_fenster(fenster),
      m_jahr(jahr),
      m_darstellung(darstellung)
{
}

// Columns 0 … 6 in the fixed order, nr and lfdnr hidden.
void EinznwEingabe::einrichten()
{
    DatenGrid* g = &m_grid;
    g->setRecordSet(&m_eintraege);
    g->setSpalten(spaltenFelder());
    g->setUeberschrift(QStringLiteral("Euro"), QStringLiteral("Betrag"));
    g->setSichtbar(SpNr, false);
    g->setSichtbar(SpLfdnr, false);
    g->setFormat(QStringLiteral("Datum"), DatenGrid::Format::Datum);
    for (const char* f : {"Stck", "Einzelpreis", "Euro"})
        g->setFormat(QLatin1String(f), DatenGrid::Format::Standard);
    g->setGesperrt(QStringLiteral("Euro"), true);
    g->setAusrichtung(QStringLiteral("Datum"), Qt::AlignHCenter);
    g->setAusrichtung(QStringLiteral("Stck"), Qt::AlignHCenter);
    g->setBreite(SpDatum, 1300);
    g->setBreite(SpBeschreibung, 6000);
    g->setBreite(SpStck, 900);
    g->setBreite(SpEinzelpreis, 1500);
    g->setBreite(SpEuro, 1700);
    QFont zellen = g->schrift();
    if (m_darstellung.schriftGroesse > 0)
        zellen.setPointSize(m_darstellung.schriftGroesse);
    zellen.setBold(m_darstellung.schriftFett);
    g->setSchrift(zellen);
    // The headings are bold in every kind and keep their size when the font-size box changes.
    QFont koepfe = zellen;
    koepfe.setBold(true);
    g->setUeberschriftSchrift(koepfe);
    // The fixed-cost window keeps its unit prices, amounts and footer regular.
    const bool fett = m_art != Jahresbuch::Art::Fix;
    g->setFett(QStringLiteral("Einzelpreis"), fett);
    g->setFett(QStringLiteral("Euro"), fett);
    g->setFussFett(fett);
    g->setWerteListeZeilen(QStringLiteral("Datum"), 16);
    g->setWerteListeZeilen(QStringLiteral("Beschreibung"), 6);
    g->setKopfFarben(m_fenster->palette().color(QPalette::Button), QColor(0, 0, 128));
    if (m_darstellung.farbe1 || m_darstellung.farbe2)
        g->setZeilenFarben(Farben::ausOle(m_darstellung.farbe1), Farben::ausOle(m_darstellung.farbe2));
    if (auto* titel = g->findChild<QLabel*>()) {
        QFont f = titel->font();
        f.setPointSize(14);
        titel->setFont(f);
    }
    g->setTastenFilter([landCode = m_darstellung.landCode](int spalte, const QString& taste) {
        for (const QChar c : taste)
            if (!tasteErlaubt(spalte, c, landCode))
                return false;
        return true;
    });
    g->setMehrfachAuswahl(true); // rows picked for "Drucken Auswahl"
    zellenEinrichten();
    QTableView* ansicht = g->ansicht();
    connect(ansicht->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &EinznwEingabe::editorGeschlossen);
    ansicht->setTabKeyNavigation(true);
    connect(ansicht->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& jetzt, const QModelIndex& vorher) {
                if (m_imWechsel)
                    return;
                const int z = jetzt.row(), s = jetzt.column(), vz = vorher.row(), vs = vorher.column();
                // After the view has finished its own move (an editor closed by Tab opens
                // the next one), so that the steering below is the last word.
                QMetaObject::invokeMethod(
                    this, [this, z, s, vz, vs] { zellWechsel(z, s, vz, vs); }, Qt::QueuedConnection);
            });
}

// The date, quantity and unit-price columns are edited as plain German texts, checked
// and stored here.
void EinznwEingabe::zellenEinrichten()
{
    DatenGrid::EigeneZellen zellen;
    zellen.spalten = {SpDatum, SpStck, SpEinzelpreis};
    zellen.text = [this](int zeile, int s) {
        const QVariant roh = m_eintraege.value(zeile, spaltenFelder().at(s));
        if (s != SpDatum)
            return zahlEditText(roh, s == SpStck ? QLatin1Char(',') : preisDezimal(m_darstellung.landCode));
        const QDate d = Datum::gespeichert(roh);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : roh.toString();
    };
    zellen.speichern = [this](int zeile, int s, const QString& text) { wertSpeichern(zeile, s, text); };
    zellen.nachSpeichern = [this](int s) { nachSpeichern(s); };
    zellen.editorOffen = [this](int zeile, QWidget* e) {
        if (auto* c = qobject_cast<QComboBox*>(e))
            c->setCompleter(nullptr); // completion is the window's own, case-sensitive
        m_gemerkteZeile = zeile;
    };
    zellen.vorbereiten = [](QWidget* e, int, int s) {
        if (QLineEdit* l = DatenGrid::editorFeld(e); l && s == SpDatum)
            l->setSelection(0, 2); // the day digits, so that typing replaces them
    };
    zellen.taste = [this](int s, QKeyEvent* k, QWidget* e) {
        if (k->type() == QEvent::KeyPress)
            return tasteGedrueckt(s, k->key(), k->text(), e);
        tasteLosgelassen(s, e);
        return false;
    };
    m_grid.setEigeneZellen(std::move(zellen));
}

void EinznwEingabe::zelleSetzen(int zeile, int spalte)
{
    const QScopedValueRollback<bool> eigen(m_imWechsel, true);
    m_grid.setAktuelleZelle(zeile, spalte);
}

void EinznwEingabe::wertSpeichern(int zeile, int spalte, const QString& text)
{
    if (m_imSpeichern || zeile < 0 || zeile >= m_eintraege.recordCount())
        return;
    const QScopedValueRollback<bool> sperre(m_imSpeichern, true);
    auto zeigen = [this](const Meldung& m) {
        Dialoge::meldung(m_fenster, m.text, Dialoge::Knoepfe::OK, m.symbol, m.titel);
    };
    // A typed value carries its amount at once, whatever the factors: the amount that the
    // cell's leaving would compute is written with the value, and leaving writes nothing more.
    const Betrag betrag = m_getippterEintrag ? Betrag::Immer : Betrag::WennBeideGesetzt;
    switch (spalte) {
    case SpDatum: {
        const DatumPruefung p = datumPruefen(text, m_monat, m_jahr, QDate::currentDate());
        for (const Meldung& m : p.meldungen)
            zeigen(m);
        if (!zelleSchreiben(zeile, QStringLiteral("Datum"), p.datum.toString(Qt::ISODate)))
            return;
        break;
    }
    case SpEinzelpreis: {
        Meldung m;
        const double preis = preisPruefen(text, m_darstellung.landCode, &m);
        if (!m.text.isEmpty())
            zeigen(m);
        eintragSchreiben(zeile, QStringLiteral("Einzelpreis"), preis, betrag);
        return;
    }
    case SpStck: {
        if (text.trimmed().isEmpty()) {
            eintragSchreiben(zeile, QStringLiteral("Stck"), QVariant(), betrag);
        } else if (const std::optional<double> stck = Zahl::lesen(text, Zahl::Eintrag)) {
            eintragSchreiben(zeile, QStringLiteral("Stck"), *stck, betrag);
        } else {
            zeigen(zahlenMeldung()); // the quantity keeps its value
        }
        return;
    }
    default: return;
    }
    nachSpeichern(spalte);
}

bool EinznwEingabe::zelleSchreiben(int zeile, const QString& feld, const QVariant& wert)
{
    if (m_eintraege.schreibeFeld(zeile, feld, wert))
        return true;
    // The row held in memory still holds what the file holds; a typed value stays in its
    // editor to be tried again.
    Dialoge::fehlerMelden(m_fenster, 3027, m_fenster->objectName(), m_eintraege.letzterFehler());
    m_grid.eingabeAbgelehnt();
    m_grid.neuZeichnen();
    return false;
}

void EinznwEingabe::nachSpeichern(int spalte)
{
    Q_UNUSED(spalte);
    m_grid.neuZeichnen();
}

void EinznwEingabe::eintragSchreiben(int zeile, const QString& feld, const QVariant& wert, Betrag betrag)
{
    if (zeile < 0 || zeile >= m_eintraege.recordCount() || !m_kategorien)
        return;
    const Eintragsergebnis e = Einzelnachweise::eintragSchreiben(m_eintraege, zeile, feld, wert, betrag, *m_kategorien,
                                                                 m_kategorieZeile ? m_kategorieZeile() : -1, m_monat);
    m_grid.neuZeichnen();
    if (!e.gespeichert) {
        // Nothing of it is in the file, and the rows shown are the file's again; a typed
        // value stays in its editor to be tried again.
        Dialoge::fehlerMelden(m_fenster, 3027, m_fenster->objectName(), e.fehler);
        m_grid.eingabeAbgelehnt();
        return;
    }
    if (e.zuGross)
        // Both factors are numbers here; only a product beyond the input limit is refused.
        Dialoge::meldung(m_fenster,
                         QStringLiteral("Stück mal Einzelpreis ergibt mehr als 100 Milliarden. Der Betrag wurde nicht "
                                        "übernommen."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Kassolo"));
    if (e.betragNeu)
        emit betragGeschrieben();
    if (e.andereEintraege)
        // After the editor has closed and the view has finished its move.
        QMetaObject::invokeMethod(this, &EinznwEingabe::eintraegeNeuLesen, Qt::QueuedConnection);
}

void EinznwEingabe::eintraegeNeuLesen()
{
    const QScopedValueRollback<bool> eigen(m_imWechsel, true);
    const int zeile = m_grid.aktuelleZeile();
    const int spalte = m_grid.aktuelleSpalte();
    const qint64 schluessel = m_eintraege.zeilenSchluessel(zeile);
    if (!m_eintraege.requery())
        Dialoge::fehlerMelden(m_fenster, 3021, m_fenster->objectName(), m_eintraege.letzterFehler());
    int neu = zeileVon(m_eintraege, schluessel);
    if (neu < 0)
        neu = qMin(zeile, m_eintraege.recordCount() - 1);
    if (neu >= 0)
        m_grid.setAktuelleZelle(neu, spalte);
    emit eintraegeGelesen();
}

void EinznwEingabe::editorGeschlossen(QWidget* editor, QAbstractItemDelegate::EndEditHint wie)
{
    // Escape drops the typing: a later move into another cell is no leaving of this one and
    // writes nothing. Return stores the value with its amount and keeps the typing until the
    // cell is left, whose steering (the next row after a price) follows as after Tab.
    const QVariant spalte = editor ? editor->property("gridSpalte") : QVariant();
    if (wie == QAbstractItemDelegate::RevertModelCache && spalte.isValid() &&
        m_grid.aktuelleZeile() == m_gemerkteZeile && m_grid.aktuelleSpalte() == spalte.toInt())
        m_getippterEintrag.reset();
}

void EinznwEingabe::euroNeu(int zeile) { eintragSchreiben(zeile, QString(), QVariant(), Betrag::Immer); }

void EinznwEingabe::zellWechsel(int zeile, int spalte, int vorherZeile, int vorherSpalte)
{
    Q_UNUSED(zeile);
    Q_UNUSED(vorherZeile); // the typed entry is known by its key
    if (m_eintraege.recordCount() == 0 || m_imWechsel)
        return;
    if (m_wechselUebergehen) {
        m_wechselUebergehen = false;
        return;
    }
    const QScopedValueRollback<bool> eigen(m_imWechsel, true);
    int z = m_grid.aktuelleZeile();
    if (z < 0) {
        z = 0;
        m_grid.setAktuelleZelle(0, spalte < 0 ? SpBeschreibung : spalte);
    }
    if (m_grid.aktuelleSpalte() == SpEuro)
        m_grid.setAktuelleZelle(z, SpBeschreibung); // the amount is never edited by hand
    if (m_getippterEintrag) {
        // The row whose quantity or price was typed, which may not be the current one any more
        // and may stand elsewhere since the rows were read again. Its amount is written only
        // when it does not follow its factors yet (a typed value has written it already).
        const int getippt = zeileVon(m_eintraege, *m_getippterEintrag);
        m_getippterEintrag.reset();
        if (getippt >= 0 && !betragFolgt(m_eintraege, getippt))
            euroNeu(getippt);
        if (vorherSpalte > 1)
            m_grid.setAktuelleZelle(m_grid.aktuelleZeile(), vorherSpalte - 1);
        if (vorherSpalte == SpEinzelpreis) {
            const int letzte = m_eintraege.recordCount() - 1;
            m_grid.setAktuelleZelle(letzte, -1);
            if (Geld::ausVariant(m_eintraege.value(letzte, QStringLiteral("Euro"))) != Geld())
                emit neueZeile();
        } else if (m_gemerkteZeile >= 0 && m_gemerkteZeile < m_eintraege.recordCount()) {
            m_grid.setAktuelleZelle(m_gemerkteZeile, -1);
        }
    }
    m_fenster->update();
}

bool EinznwEingabe::tasteGedrueckt(int spalte, int taste, const QString& text, QWidget* editor)
{
    const int zeile = m_grid.aktuelleZeile();
    if (spalte == SpStck || spalte == SpEinzelpreis) {
        if (taste == Qt::Key_Backspace ||
            (!text.isEmpty() && text.at(0).isPrint() && tasteErlaubt(spalte, text.at(0), m_darstellung.landCode)))
            m_getippterEintrag = m_eintraege.zeilenSchluessel(zeile);
    }
    if (taste == Qt::Key_Delete && zeile >= 0 && zeile < m_eintraege.recordCount() && !m_alle) {
        if (spalte == SpStck)
            zelleSchreiben(zeile, QStringLiteral("Euro"), 0.0);
        else if (spalte == SpEinzelpreis)
            zelleSchreiben(zeile, QStringLiteral("Einzelpreis"), 0.0);
    }
    if (spalte == SpBeschreibung && (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab) &&
        (editor || (zeile >= 0 && zeile < m_eintraege.recordCount() &&
                    !m_grid.ansicht()->indexWidget(m_grid.ansicht()->currentIndex())))) {
        // Without an open editor the cell's stored description counts (a key the editor let
        // pass on to the grid was handled with the editor's text already).
        const QString t = editor ? DatenGrid::editorText(editor)
                                 : m_eintraege.value(zeile, QStringLiteral("Beschreibung")).toString();
        QStringList werte = m_grid.werteListe(QStringLiteral("Beschreibung"));
        if (Beschreibungsliste::aufnehmen(werte, t)) {
            m_grid.setWerteListe(QStringLiteral("Beschreibung"), werte);
            emit beschreibungAufgenommen(t);
        }
        if (QLineEdit* l = DatenGrid::editorFeld(editor))
            l->selectAll();
    }
    return false;
}

void EinznwEingabe::tasteLosgelassen(int spalte, QWidget* editor)
{
    QLineEdit* l = DatenGrid::editorFeld(editor);
    if (spalte != SpBeschreibung || !l)
        return;
    const QString t = l->text();
    if (t == m_letzteEingabe)
        return;
    const QString treffer = Beschreibungsliste::vervollstaendigen(m_grid.werteListe(QStringLiteral("Beschreibung")), t);
    if (treffer.isEmpty())
        return;
    const int start = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    m_letzteEingabe = t;
    l->setText(treffer);
    l->setSelection(start, int(treffer.size()) - start);
}

} // namespace kassolo
