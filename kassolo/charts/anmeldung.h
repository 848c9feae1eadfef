#pragma once
// The chart windows of Kassolo make themselves known to the main window, which opens
// them by their form names from its menu "&Diagramm". Called once when the main window
// is made.
// frmDiagrSummen, frmDiagrSaldo; frmDiagramm, frmDiagrEinn, frmDiagrSonst, frmDiagrJahr,
// frmDiagrSumFix, frmAuswahlKonten
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void DiagrammeAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
