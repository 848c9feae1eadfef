#pragma once
// The itemized-entries report makes itself known to the main window, whose menu entry
// "Drucke Einzel-&Nachweise" and print list entry open it by its form name. Called once
// when the main window is made. frmDetailsPrint
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void EinzelBerichtAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
