#pragma once
// The itemized-statement windows make themselves known to the main window, which opens
// them by their form names from the cell button of a category row. Called once when the
// main window is made. frmEinznwEin, frmEinznwFix, frmEinznwSonst
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void EinzelnachweiseAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
