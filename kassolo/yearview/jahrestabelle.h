#pragma once
// The year tables of the open book, filled into a FlexTabelle without a window: every
// category's twelve monthly amounts and its year total, under them the month totals of
// its kind as table Summen holds them. Either all three kinds in one table (a heading row
// per kind, the spending and the balance at the end) or one kind alone, each with or
// without the column "Budget". Also the arithmetic that fits a year window to its table.
//
// Amounts go into the cells as text with all their decimals ("1234,5"); the columns show
// them with "#,##0.00". A field without a value leaves its cell empty, and an empty cell
// counts as nothing in a row's year total. The year totals and the budget totals are
// added here in double precision; the kinds' month totals, "Summe Ausgaben" and "Saldo"
// are those stored in Summen, never added up from the rows above them.
#include "buch/jahresbuch.h"

#include <QtGlobal>
#include <array>
#include <optional>

class FlexTabelle;
class QString;
class RecordSet;

namespace kassolo {

namespace JahresTabelle {

using Art = Jahresbuch::Art;

// Colours as the book stores them (0x00BBGGRR).
inline constexpr qint64 HellGelb = 0xC0FFFF;
inline constexpr qint64 HellGrau = 0xE0E0E0;
inline constexpr qint64 Weiss = 0xFFFFFF;
inline constexpr qint64 Dunkelblau = 0x800000;
// No column grows wider than this when the widths are fitted (twips).
inline constexpr int MaxSpaltenBreite = 2565;

// What a fill reads: the category record sets by kind (index = int(Art)), which must
// hold every category of their kind in display order, and the twelve rows of Summen.
// A missing record set counts as a kind without categories (or Summen without rows).
// Only the rows are read; the record sets' current rows are not moved.
struct Quellen {
    std::array<RecordSet*, 3> kategorien{};
    RecordSet* summen = nullptr;
};

// Builds the table afresh: all kinds when art is empty, otherwise the one kind.
// Without budget: 14 columns ("Konten", "Januar" … "Dezember", "Summe Jahr"); with
// budget 15, "Budget" standing before "Summe Jahr".
void fuellen(FlexTabelle& t, const Quellen& q, std::optional<Art> art, bool mitBudget);

// The caption of a kind's sum row: "Summe Fixe Kosten" in the table of all kinds,
// "Summe fixe Kosten" in the table of the one kind.
QString summenText(Art art, bool alleArten);

// The fit of a year window to its table, in twips. The screen is the available area of
// the screen (without panels); the window's size is its outer size, decoration being
// the room its frame and title bar take. The grid stands at the window's top left.
struct FitEingabe {
    int spaltenSumme = 0;  // the widths of all columns
    int zeilenHoehe = 0;   // the height of row 0
    int zeilen = 0;        // the number of rows
    int rahmenHoehe = 795; // Frame1
    int knopfBreite = 555; // the close button
    int knopfHoehe = 555;
    int bildschirmBreite = 0;
    int bildschirmHoehe = 0;
    int dekorBreite = 120;      // outer width − inner width
    int dekorHoehe = 465;       // outer height − inner height
    int mindestInnenBreite = 0; // what the controls under the grid need
};
struct FitErgebnis {
    int gridBreite = 0, gridHoehe = 0;
    int fensterLinks = 0, fensterOben = 0; // relative to the available area's top left
    int fensterBreite = 0, fensterHoehe = 0;
    int rahmenOben = 0;
    int knopfLinks = 0, knopfOben = 0; // inside the window
    int gridBreiteAktiv = 0;           // the grid's width once the window is active
};
// The grid takes the columns' width + 300 (at most the screen − 500) and the rows'
// height + 400 (at most the screen − 2000); the window is the grid + 150 wide (the
// screen's width for a table at least as wide as the screen) and holds the grid, the
// frame under it and 700 more; it is centred. The window is never narrower than the
// controls under the grid need; one that would come out larger than the screen is cut
// to it and kept on it.
FitErgebnis fit(const FitEingabe& e);

} // namespace JahresTabelle

} // namespace kassolo
