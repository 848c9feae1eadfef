#pragma once
// The chart windows, one name per medium, and the comparison with a second year. The
// main window fills VerbrMonat before it opens one.
// Registered under their form or command names in the main window's list.

class Fensterliste;

namespace verbrauch {

class Hauptansicht;
class Verbrauchsjahr;

void VerbrauchsDiagrammeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt);

} // namespace verbrauch
