#pragma once
// The five reading windows, the start-month commands, the two year commands over the
// medium of the tab shown, and the help pictures.
// Registered under their form or command names in the main window's list.

class Fensterliste;

namespace verbrauch {

class Hauptansicht;
class Verbrauchsjahr;

void AblesungAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt);

} // namespace verbrauch
