#pragma once
// The month overviews of the open book as tables without a window, each filled into a
// FlexTabelle that a window shows, prints and exports:
// - the month table: income, fixed and other costs side by side with their amounts of
//   the month, then the kinds' sums, "Summe Ausgaben" and the balance as table Summen
//   holds them (never added up from the rows);
// - the combined table: income, then fixed and other costs as one block "Ausgaben", each
//   category with its amount, average and year sum, the sums of both blocks and the
//   balance added up here as Geld;
// - the done-marked table: only the categories whose done mark of the month is ticked,
//   with the sums of those, their balance and, on request, the month sums of the others.
//
// The category record sets are read as the main window holds them (ordered by lfdnr,
// filtered by its 0,00 boxes) by row number; their current rows are not moved. Amounts
// go into the cells as text with their decimals ("1234,5"); the amount columns show them
// with "#,##0.##". A field without a value leaves its cell empty and adds nothing.
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"

#include <QString>
#include <array>

class FlexTabelle;
class RecordSet;

namespace kassolo {

namespace MonatsUebersicht {

using Art = Jahresbuch::Art;

// Colours as the book stores them (0x00BBGGRR).
inline constexpr qint64 HellGrau = 0xE0E0E0;
inline constexpr qint64 HellGelb = 0xC0FFFF; // the balance row of the month table
inline constexpr qint64 Dunkelblau = 0x800000;
inline constexpr qint64 Blau = 0xFF0000; // heads of the combined and done-marked tables
inline constexpr qint64 Gelb = 0xC0FFFF; // RGB 255, 255, 192
inline constexpr qint64 Weiss = 0xFFFFFF;
inline constexpr int Hochformat = 2055; // widest name/amount column, portrait
inline constexpr int Querformat = 3600; // the same in landscape

struct Quellen {
    std::array<const RecordSet*, 3> kategorien{}; // index int(Art); missing = no rows
    const RecordSet* summen = nullptr;            // the twelve rows of Summen by Monat
    QString buchDatei;                            // the book's file name
    int jahr = 0;                                 // the book's year
    QString monatsName;                           // the text of the month box
    bool erweitert = false;                       // "Erweiterte Saldoanzeige Statusbar" ticked
    QString statusText;                           // the first panel of the status bar
};

// The title: the book's name without the leading year and blank and without the
// extension, a blank, the year ("2008 Familie Kassolo.zkh" gives "Familie Kassolo 2008").
// A short or unusual name is taken as it is: "x.zkh" gives "x 2008".
QString titel(const QString& buchDatei, int jahr);
// "janEuro" … "dezEuro" for 0 … 11, "" for any other index.
QString betragsFeld(int monatIndex);
QString erledigtFeld(int monatIndex);
// An amount as a cell text: decimal comma, no groups, every decimal it has ("1234,5").
QString zahlText(const Geld& g);

// ---- the month table ----
// Builds it afresh: 8 columns, n + 10 rows (n the largest number of rows of a kind).
void monatTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex);

// ---- the combined table ----
// Builds it afresh with the portrait widths: 4 columns, h + f + s + 5 rows.
void ausgabenTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex);

// The portrait and landscape column layouts of both tables.
void hochformatEinstellen(FlexTabelle& monat, FlexTabelle& ausgaben);
void querformatEinstellen(FlexTabelle& monat, FlexTabelle& ausgaben);

// ---- the done-marked table ----
struct Anzahl {
    int ein = 0, fix = 0, sonst = 0;
    int summe() const { return ein + fix + sonst; }
};
// The rows of each kind whose done mark of the month is ticked.
Anzahl erledigtZaehlen(const Quellen& q, int monatIndex);
// Column layout: widths 3800, 1900, 1900, 1900; amounts right.
void spaltenFormatieren(FlexTabelle& t);
// Counts; with nothing marked it returns the zero count and leaves the table as it is
// (the caller shows the message). Otherwise it writes the table over what the table
// holds (n + a + 14 rows, or a + 9 without marked income); nichtAusgewaehlte adds the
// month sums of the categories that are not marked.
Anzahl erledigtTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex, bool nichtAusgewaehlte);

} // namespace MonatsUebersicht

} // namespace kassolo
