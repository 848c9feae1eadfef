#pragma once
// The price windows, the base-fee windows and the forecast, each opened modally on the
// open year. What the main window does before and after each lies with the main window.
// Registered under their form or command names in the main window's list.

class Fensterliste;

namespace verbrauch {

class Hauptansicht;
class Verbrauchsjahr;

void TarifeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt);

} // namespace verbrauch
