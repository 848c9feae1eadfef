#pragma once
// The main window's register configuration ("frmEdit") and the hand-over to the importer.
class Einkaufsliste;
class Fensterliste;
class Listenansicht;

void KonfigurationAnmelden(Fensterliste& fenster, Einkaufsliste& liste, Listenansicht& haupt);
