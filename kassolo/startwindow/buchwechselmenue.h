#pragma once
// The main window's entries that belong to the start-window subsystem: "Kassolo &öffnen"
// (Ctrl+O, switches the open book) at the top of its Kassolo menu, and "In&fo" (the
// about box) in a help menu of its own.
class Buchwechsel;
class QMenu;
class QMenuBar;

void BuchWechselUndInfoEinfuegen(Buchwechsel& haupt, QMenuBar* leiste, QMenu* kassoloMenue);
