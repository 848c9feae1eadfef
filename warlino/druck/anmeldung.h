#pragma once
// The print part of the main window: the print page over the register page ("Alle
// Drucken"), "Tabelle Drucken", "Ausgewählter Markt drucken" and "Export Html", as
// commands of the window's buttons.

namespace warlino {

class Einkaufsliste;
class Listenansicht;

void DruckAnmelden(Einkaufsliste& liste, Listenansicht& haupt);

} // namespace warlino
