#pragma once
// The main window's entries that belong to the start-window subsystem: "Kassolo &öffnen"
// (Ctrl+O, switches the open book) at the top of its Kassolo menu, and "In&fo" (the
// about box) in a help menu of its own.
class QMainWindow;
class QMenu;

void BuchWechselUndInfoEinfuegen(QMainWindow* haupt, QMenu* kassoloMenue);
