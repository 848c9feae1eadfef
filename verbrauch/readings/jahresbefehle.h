#pragma once
// The main window's commands on a whole billing year of one medium, without a window:
// a new start month (rows renamed, every value carried with its calendar month, the
// medium's side files turned along), re-pricing the months from stored consumption and
// prices, and the command that deletes the medium's values (the deleting itself is
// Jahresdaten::werteLoeschen). Each writes in one transaction. The command functions add
// the questions and messages (through Dialoge) around them.
#include "jahr/medien.h"
#include "jahr/verbrauchsjahr.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace verbrauch {

namespace Jahresbefehle {

// ---- start month ----
struct StartMonatAntwort {
    enum Art { Leer, KeineZahl, AusserhalbBereich, Gueltig } art = Leer;
    int monat = 0;
};
// The typed answer: empty (or cancelled) asks nothing further; a text that is no number
// in German or plain notation is refused; otherwise the number at its start (with "."
// as the only decimal point, "2,7" reads 2) is rounded half to even and must lie in 1
// to 12 ("12.5" gives 12, "12.7" 13).
StartMonatAntwort startMonatLesen(const QString& antwort);

// The fields of a month table that stay with their calendar month.
QStringList getrageneFelder(Medium m);

// A row position 0 to 11 of the old billing year at the position of the same calendar
// month in the new one; 12 (no meter change) and anything else outside stays.
int neuePosition(int alt, int alterStart, int neuerStart);

// Renames the twelve rows into the order of the billing year beginning with neuerStart
// and carries every value with its month (stored values as they are, an empty one stays
// empty); the medium's meter-change and monthly base-fee files are turned so each
// position keeps its calendar month. Rows and files change together, also when the
// program is stopped in between; then the start month is set. False with the reason
// when nothing changed; true with a note in *fehler when a file could only be put in
// place at the next opening.
[[nodiscard]] bool startMonatUmstellen(Verbrauchsjahr& jahr, Medium m, int neuerStart, QString* fehler = nullptr);

// The command of the start-month buttons and menu entries: asks, checks, rewrites,
// tells the user that the program starts anew and ends it. A cancelled or refused
// answer and a failed rewrite (reported) return false and the program goes on.
bool StartMonatAnpassen(Verbrauchsjahr& jahr, Medium m, QWidget* besitzer);

// ---- re-pricing ----
// Each month's cost from its stored consumption and price (0 for no consumption);
// electricity and water also get the month's total of their two meters. Gas months
// first take gasPreis as their price when one is given; the gas factor counts 1 when
// it is no positive number. The record set returns to its row.
[[nodiscard]] bool mediumNeuBerechnen(Verbrauchsjahr& jahr, Medium m, std::optional<double> gasPreis,
                                      QString* fehler = nullptr);
// The menu command: re-prices the medium of the selected tab (1 Strom, 2 Wasser,
// 3 Gas, any other tab nothing); a failed write is reported. The main window recomputes
// the tab afterwards and tells how consumption is recomputed. The gas price is the one
// of the gas table's current row, as the main window shows it.
bool reiterNeuBerechnen(Verbrauchsjahr& jahr, int reiter, QWidget* besitzer);

// ---- deleting a medium's values ----
// The command: for tabs 1 to 3, after the question, Jahresdaten::werteLoeschen; a
// failed delete is reported. True when it deleted.
bool WerteLoeschen(Verbrauchsjahr& jahr, int reiter, QWidget* besitzer);

// The medium of a tab index (1 Strom, 2 Wasser, 3 Gas).
std::optional<Medium> reiterMedium(int reiter);

} // namespace Jahresbefehle

} // namespace verbrauch
