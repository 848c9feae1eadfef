#pragma once
// The main window's register configuration ("frmEdit") and the hand-over to the importer.

class Fensterliste;

namespace warlino {

class Einkaufsliste;
class Listenansicht;

void KonfigurationAnmelden(Fensterliste& fenster, Einkaufsliste& liste, Listenansicht& haupt);

} // namespace warlino
