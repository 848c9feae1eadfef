#pragma once
// The charts of the month totals make themselves known to the main window, which opens
// them by their form names from its menu "&Diagramm". Called once when the main window
// is made.
void SummenDiagrammeAnmelden(); // frmDiagrSummen, frmDiagrSaldo
