/*
 * Sets up a table of bookings over a record set and handles what is particular to it: column
 * formats, key filter, cell texts, steering by keys and printing. einrichten stores the record set
 * and the display options first, because the font and cell helpers and the callbacks they install
 * read them later. Typed amounts and dates are not stored here; they leave through the signal
 * wertEingegeben. Printing changes the look of the live grid for as long as the preview runs and
 * then puts it back.
 */
#include "accounts/buchungsgrid.h"

#include "grundwerte/datum.h"
#include "accounts/konten.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"
#include "grundwerte/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace kassolo {

using namespace Konten;

namespace {
// The ground of the headings on screen. DruckAnsicht sets it again after printing, so it has to
// stay the colour einrichten uses.
const QColor kRot(255, 0, 0);

// The grid's look on paper: navy on white, no alternating rows, without the done and note
// columns, the purpose as wide as its texts. Everything comes back when the preview ends.
struct DruckAnsicht {
    DatenGrid& g;
    QColor gerade, ungerade;
    int zweckBreite;
    // The row colours are read in the initialiser list and the purpose width first thing in the
    // body, before anything is changed; read later, they would be the paper values.
    explicit DruckAnsicht(DatenGrid& grid) : g(grid), gerade(grid.zeilenFarbe(false)), ungerade(grid.zeilenFarbe(true))
    {
        zweckBreite = g.breite(SpZweck);
        g.setSichtbar(SpAnmerkung, false);
        g.setSichtbar(SpErledigt, false);
        g.setKopfFarben(Qt::white, QColor(0, 0, 128));
        g.setZeilenFarben(Qt::white, Qt::white);
        g.ansicht()->resizeColumnToContents(SpZweck);
    }
    // Runs on every way out of the printing method. The heading colours and the two shown columns
    // are not remembered but set to the values einrichten gives them, so a change there must be
    // repeated here.
    ~DruckAnsicht()
    {
        g.setZeilenFarben(gerade, ungerade);
        g.setKopfFarben(kRot, Qt::white);
        g.setBreite(SpZweck, zweckBreite);
        g.setSichtbar(SpAnmerkung, true);
        g.setSichtbar(SpErledigt, true);
    }
};
} // namespace

BuchungsGrid::BuchungsGrid(QWidget* eltern) : DatenGrid(eltern) {}

void BuchungsGrid::einrichten(RecordSet* buchungen, const Darstellung& darstellung)
{
    m_darstellung = darstellung;
    m_buchungen = buchungen;
    setRecordSet(buchungen);
    setSpalten(spaltenFelder());
    // Number and balance are hidden, not left out: the Sp constants are positions in
    // spaltenFelder(), and a missing column would shift those after it.
    setSichtbar(SpNr, false);
    setSichtbar(SpSaldo, false);
    setUeberschrift(QStringLiteral("Erledigt"), QString());
    setFormat(QStringLiteral("Datum"), DatenGrid::Format::Datum);
    for (const char* f : {"Einnahmen", "Ausgaben", "Saldo"}) {
        setFormat(QLatin1String(f), DatenGrid::Format::Standard);
        setAusrichtung(QLatin1String(f), Qt::AlignRight);
    }
    setAusrichtung(QStringLiteral("Datum"), Qt::AlignHCenter);
    setAusrichtung(QStringLiteral("Erledigt"), Qt::AlignHCenter);
    setKontrollkaestchen(QStringLiteral("Erledigt"), true);
    setKnopf(QStringLiteral("Anmerkung"), true);
    setGesperrt(QStringLiteral("Anmerkung"), true);
    setWerteListeZeilen(QStringLiteral("Datum"), 25);
    setWerteListeZeilen(QStringLiteral("Verwendungszweck"), 12);
    setBreite(SpDatum, 1300);
    setBreite(SpEinnahmen, 1500);
    setBreite(SpAusgaben, 1500);
    setBreite(SpErledigt, 450);
    setDesign(DatenGrid::XP);
    // Two zeros leave the row colours as they are; one value other than 0 is enough to set both.
    if (m_darstellung.farbe1 || m_darstellung.farbe2)
        setZeilenFarben(Farben::ausOle(m_darstellung.farbe1), Farben::ausOle(m_darstellung.farbe2));
    setKopfFarben(kRot, Qt::white);
    schriftenEinrichten();
    zellenEinrichten();
}

// The fonts of cells and headings as the options set them, and the widths that depend
// on them.
void BuchungsGrid::schriftenEinrichten()
{
    QFont zellen = schrift();
    // A size of 0 or less keeps the font size the grid already has, while bold is set either way.
    if (m_darstellung.schriftGroesse > 0)
        zellen.setPointSize(m_darstellung.schriftGroesse);
    zellen.setBold(m_darstellung.schriftFett);
    setSchrift(zellen);
    QFont koepfe = zellen;
    koepfe.setBold(true);
    // The headings stay at 9 points whatever size the cells have.
    koepfe.setPointSize(9);
    setUeberschriftSchrift(koepfe);
    // The note column is as wide as a row is high, but not narrower than its heading in
    // today's fonts; the purpose column gives up what the heading needs beyond that.
    const QHeaderView* kopf = ansicht()->horizontalHeader();
    // Text width, a header margin on both sides and 2 spare pixels, turned into twips. A text of
    // 60 pixels with margins of 4 needs 60 + 8 + 2 = 70 pixels.
    const int ueberschrift = (QFontMetrics(koepfe).horizontalAdvance(QStringLiteral("Anmerkung")) +
                              2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 2) *
                             Twips::proPixel;
    const int anmerkung = std::max(zeilenHoeheTwips(), ueberschrift);
    setBreite(SpAnmerkung, anmerkung);
    // The two columns together keep the width of 3900 twips plus one row height. With rows of 300
    // and a heading of 1050, the notes get 1050 and the purpose 3900 - 750 = 3150; if the heading
    // fits into 300, the purpose keeps its 3900.
    setBreite(SpZweck, 3900 - (anmerkung - zeilenHoeheTwips()));
    if (auto* titel = findChild<QLabel*>()) {
        QFont f = titel->font();
        f.setPointSize(16);
        titel->setFont(f);
        titel->setAlignment(Qt::AlignCenter);
    }
}

// The keys, tips and own cells.
void BuchungsGrid::zellenEinrichten()
{
    setMehrfachAuswahl(true); // rows picked for "Drucken Auswahl"
    // One refused character refuses the whole key text. Dates take digits and dots, amounts what
    // betragTasteErlaubt allows, other columns anything. The country code is copied into the
    // filter, so a new one takes effect when einrichten runs again.
    setTastenFilter([landCode = m_darstellung.landCode](int spalte, const QString& taste) {
        for (const QChar c : taste) {
            if (spalte == SpDatum && !(c.isDigit() || c == QLatin1Char('.')))
                return false;
            if ((spalte == SpEinnahmen || spalte == SpAusgaben) && !betragTasteErlaubt(c, landCode))
                return false;
        }
        return true;
    });
    setZellTipp([this](int zeile, int spalte) {
        if (spalte == SpErledigt)
            return QStringLiteral("erledigt");
        if (spalte == SpAnmerkung)
            return m_buchungen->value(zeile, QStringLiteral("Anmerkung")).toString();
        return QString();
    });
    // Date and amount cells are edited as German texts and checked by the window.
    DatenGrid::EigeneZellen zellen;
    zellen.spalten = {SpDatum, SpEinnahmen, SpAusgaben};
    zellen.text = [this](int zeile, int s) {
        const QVariant roh = m_buchungen->value(zeile, spaltenFelder().at(s));
        if (s != SpDatum)
            return betragEditText(roh, m_darstellung.landCode);
        const QDate d = Datum::gespeichert(roh);
        // A stored value that can't be read as a date is shown as it is, so that the user sees
        // what has to be corrected.
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : roh.toString();
    };
    zellen.speichern = [this](int zeile, int s, const QString& text) { emit wertEingegeben(zeile, s, text); };
    // A row whose other amount is not 0 takes no typing here, Backspace included.
    zellen.vorbereiten = [this](QWidget* e, int zeile, int s) {
        // The lock is set to true or false each time, so an editor used again in a free cell
        // accepts typing. Editors without a line edit and date cells are left alone.
        if (QLineEdit* l = DatenGrid::editorFeld(e); l && s != SpDatum)
            l->setReadOnly(betragGesperrt(zeile, s));
    };
    setEigeneZellen(std::move(zellen));
    ansicht()->setTabKeyNavigation(true);
}

// Looks at the opposite amount of the same row: spending of 12.5 locks the income cell. A value
// that does not convert to a number locks as well. Meant for the two amount columns, since any
// column but income is checked against income.
bool BuchungsGrid::betragGesperrt(int zeile, int spalte) const
{
    const QString anderes = spalte == SpEinnahmen ? QStringLiteral("Ausgaben") : QStringLiteral("Einnahmen");
    const QVariant v = m_buchungen->value(zeile, anderes);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return !ok || d != 0;
}

void BuchungsGrid::zeileAnfuegen(Datenbank& konto)
{
    // An edit still open is finished first, while its row is still the current one.
    commitEdit();
    if (!neueBuchung(*m_buchungen, QDate::currentDate(), naechsteNr(konto))) {
        Dialoge::meldung(window(),
                         QStringLiteral("Die Buchung konnte nicht angelegt werden:\r\n") + m_buchungen->letzterFehler(),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    setAktuelleZelle(m_buchungen->recordCount() - 1, SpDatum);
    setFocus();
}

bool BuchungsGrid::tasteSteuern(const QKeyEvent* k)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const int z = aktuelleZeile(), s = aktuelleSpalte();
    if (k->key() == Qt::Key_Delete && (s == SpEinnahmen || s == SpAusgaben) && z >= 0) {
        // Takes the same way as a typed 0, so the window treats both alike. Once the 0 is stored,
        // the row's other amount is open for typing.
        emit wertEingegeben(z, s, QStringLiteral("0"));
        return true;
    }
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Right || enter) && s == SpAusgaben && z >= 0) {
        // On from the spending column to the date of the next row.
        setAktuelleZelle(qMin(z + 1, m_buchungen->recordCount() - 1), SpDatum);
        return true;
    }
    return false;
}

void BuchungsGrid::drucken(QWidget* eltern, const QString& fusszeile)
{
    // Has to be a named local: its destructor restores the screen look when the method ends,
    // whereas a temporary would do so before the preview opened.
    DruckAnsicht ansicht(*this);
    TabellenDruck::VorschauEinstellungen e;
    e.fusszeile = fusszeile;
    TabellenDruck::vorschau(eltern, *this, e);
}

void BuchungsGrid::auswahlDrucken(QWidget* eltern, const QString& fusszeile, const QList<int>& zeilen)
{
    DruckAnsicht ansicht(*this);
    TabellenDruck::VorschauEinstellungen e;
    e.fusszeile = fusszeile;
    e.nurGewaehlte = !zeilen.isEmpty();
    e.zeilen = zeilen;
    TabellenDruck::vorschau(eltern, *this, e);
}

} // namespace kassolo
