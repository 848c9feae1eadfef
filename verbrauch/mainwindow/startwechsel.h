#pragma once
// The way between Riduruzid's start window and its main window, which know nothing of
// each other: the start window asks for a database to be opened, the main window asks to
// go back to the start. Whoever makes either window connects it here.
#include <memory>

class Datenbank;

namespace verbrauch {

class frmVerbrauch;
class frmVerbrStart;

// A database chosen in `start` opens the main window: over the start window (a double
// click), or alone after the start window has closed. Going back brings the start window
// again.
void StartfensterVerbinden(frmVerbrStart& start);

// "Neu anlegen" and "Öffnen" of `haupt` bring back `start`, the window it was opened over,
// or a new start window when it stood alone; after "Neu anlegen" the dialog for a further
// database opens there.
void ZurueckZumStartVerbinden(frmVerbrauch& haupt, frmVerbrStart* start = nullptr);

} // namespace verbrauch
