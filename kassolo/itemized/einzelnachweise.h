#pragma once
// What the itemized-statement window does without a window: which rows it binds, the
// date and number checks of the entry grid with their messages, the default date of a
// new entry, the month sum in fixed point and its write into the category's month amount,
// and the empty-month rule (a first entry, the question whether to take the month amount
// over). The window (frmeinznw.*) only shows what these functions decide.
#include "buch/jahresbuch.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/geld.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kassolo {

namespace Einzelnachweise {

using Art = Jahresbuch::Art;

// The columns of the entry grid, in this fixed order (nr and lfdnr are hidden).
enum Spalte { SpNr = 0, SpLfdnr = 1, SpDatum = 2, SpBeschreibung = 3, SpStck = 4, SpEinzelpreis = 5, SpEuro = 6 };
QStringList spaltenFelder();

// "frmEinznwEin", "frmEinznwFix", "frmEinznwSonst"
QString fensterName(Art art);
// "Einzelnachweise Einnahmen", "Einzelnachweise fixe Kosten", "Einzelnachweise sonstige Kosten"
QString fensterTitel(Art art);
// All categories of the kind in display order.
QString kategorieQuelle(Art art);

// The entries of category nr in month 1..12, ordered by Datum, then lfdnr (the key is a
// bound value). False when the month is outside 1..12 or the table cannot be read.
bool monatBinden(RecordSet& rs, Art art, int monat, qint64 nr);
// Every entry of the month of every category of the kind, ordered the same way.
bool alleBinden(RecordSet& rs, Art art, int monat);
// True when category nr has at least one entry in month 1..12; false for any other month
// and when the table cannot be read.
bool hatEintraege(Datenbank& db, Art art, int monat, qint64 nr);

// The calendar length of a month (28 to 31); 31 when no date can be formed.
int DayOfMonthCount(int monat, int jahr);
// "1" … "12" to "Januar" … "Dezember"; "" for any other text.
QString MonatsName(const QString& monat);
// The drop-down of the date column: "01.3.2024" … "31.3.2024".
QStringList datumsListe(int monat, int jahr);

// The key handed over as text (the category the main window chose); -1 when it is no whole number.
qint64 nrAusText(const QString& text);
// The position of the category row with key nr, -1 when there is none.
int positionVonNr(const RecordSet& kategorien, qint64 nr);

// A message the window shows (empty title: the program's title).
struct Meldung {
    QString text;
    QString titel;
    Dialoge::Symbol symbol = Dialoge::Symbol::Keins;
};

// The checks of a typed date in the window of month `monat` of the book year `jahr`, in the
// order the user sees them: not a date (today's day instead), another year, a day beyond
// the month's end (its last day instead), another month. The result always lies in the
// window's month of the book year.
struct DatumPruefung {
    QDate datum;
    QList<Meldung> meldungen;
};
DatumPruefung datumPruefen(const QString& eingabe, int monat, int jahr, const QDate& heute);

// The date of a new entry: today's day when today's month is the window's month (the year
// is not compared), else the 1st; a day the month does not have becomes its last day.
QDate neuesDatum(int monat, int jahr, const QDate& heute);

// The keys the grid's date, quantity and unit-price columns take (Backspace always);
// every other column takes every key. Country code 41 takes "." as the price's decimal sign.
bool tasteErlaubt(int spalte, QChar zeichen, int landCode);
// The decimal sign of prices and the rules a typed price is read by (quantities are read
// by Zahl::Eintrag).
QChar preisDezimal(int landCode);
const Zahl::Regeln& preisRegeln(int landCode);
// The text an amount cell is edited with: no grouping, up to four decimals ("1,25").
QString zahlEditText(const QVariant& wert, QChar dezimal);
// The unit price check: the number, or 0 and the message "Ungültige Zahleneingabe".
double preisPruefen(const QString& text, int landCode, Meldung* meldung);
Meldung zahlenMeldung();

// Euro = Stck × Einzelpreis in double precision (an empty factor counts as 0); false when
// either is no number.
bool euroBerechnen(const QVariant& stck, const QVariant& einzelpreis, double* euro);
// The month sum: Euro of every row in fixed point (empty amounts add nothing).
Geld monatsSumme(const RecordSet& rs);

// Appends a first or further entry for category nr: the category name, Stck 1, price and
// amount 0, the date of neuesDatum. The new row becomes the current one.
[[nodiscard]] bool zeileAnfuegen(RecordSet& rs, qint64 nr, const QString& kname, int monat, int jahr,
                                 const QDate& heute);
// What a typed quantity or unit price, a recomputation or a removal wrote.
struct Eintragsergebnis {
    bool gespeichert = false; // everything below is in the file
    bool betragNeu = false;   // the entry's amount and the category's month amount were written
    bool zuGross = false;     // Stck × Einzelpreis is beyond the input limit: the value stands, no amount
    // The file holds entries of the category in the month that the rows held do not show as
    // they are (another program has added, changed or removed one): the month amount is their
    // sum all the same; read the rows again to show them.
    bool andereEintraege = false;
    QString fehler; // why nothing was written; the rows held in memory are the file's again
};
// When the entry's amount follows the typed value: once the quantity is above 0 and the
// price not 0 (a typed value), or in any case (the amount asked for again).
enum class Betrag { WennBeideGesetzt, Immer };
// A typed value of entry zeile (feld "Stck" or "Einzelpreis"; an empty feld writes none)
// with what follows from it, as one transaction that holds the file's write lock from its
// beginning: the value, the entry's amount Stck × Einzelpreis (the factors as the file holds
// them), and the sum of the category's entries of the month as the file holds them into the
// month amount of category row kategorieZeile (the entries are that category's entries of the
// month). So another program's entries count, also those this window has not read. All of it
// or, when a write is refused (another program is writing: the usual message), nothing: then
// the record sets are read again from the file, keeping their positions.
[[nodiscard]] Eintragsergebnis eintragSchreiben(RecordSet& eintraege, int zeile, const QString& feld,
                                                const QVariant& wert, Betrag betrag, RecordSet& kategorien,
                                                int kategorieZeile, int monat);
// The recomputation the window's button asks for, in the same way: the amount of entry zeile
// (none for -1, or when its factors give none, as for a product beyond the input limit:
// zuGross) and the month amount.
[[nodiscard]] Eintragsergebnis neuRechnen(RecordSet& eintraege, int zeile, RecordSet& kategorien, int kategorieZeile,
                                          int monat);
// Removes entry zeile (none for -1) and writes the month amount, in the same way.
[[nodiscard]] Eintragsergebnis eintragLoeschen(RecordSet& eintraege, int zeile, RecordSet& kategorien,
                                               int kategorieZeile, int monat);
// True when the amount of entry zeile is what its quantity and unit price give (as money),
// or when they give none: nothing to write for it.
bool betragFolgt(const RecordSet& eintraege, int zeile);
// The take-over question for a month amount greater than 0; "" when nothing is asked.
QString uebernahmeFrage(Geld betrag);
// Writes remark (stored form) and done mark of the month into category row zeile when they
// differ from what is stored; true when nothing needed writing or the write succeeded.
[[nodiscard]] bool felderSchreiben(RecordSet& kategorien, int zeile, int monat, const QString& bemerkung,
                                   bool erledigt);

} // namespace Einzelnachweise

} // namespace kassolo
