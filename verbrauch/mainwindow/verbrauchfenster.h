#pragma once
// The registration functions of the subsystems around Riduruzid's main window. Each
// registers its windows and commands under their form or procedure names in the main
// window's list; the main window calls all of them when it is made. A command whose
// window is not registered runs its own steps and opens nothing.
class Fensterliste;
class Verbrauchsjahr;
class QWidget;

void AblesungAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern);
void TarifeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern);
void VerbrauchsDiagrammeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern);
