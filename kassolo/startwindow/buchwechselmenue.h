#pragma once
// The main window's entries that belong to the start-window subsystem: "Kassolo &öffnen"
// (Ctrl+O, switches the open book) at the top of its Kassolo menu, and "In&fo" (the
// about box) in a help menu of its own.
class QMenu;
class QMenuBar;

namespace kassolo {

class Buchwechsel;

void BuchWechselUndInfoEinfuegen(Buchwechsel& haupt, QMenuBar* leiste, QMenu* kassoloMenue);

} // namespace kassolo
