#pragma once
// The category dialogs make themselves known to the main window, which opens them by
// their form names. Called once when the main window is made.
// The opening command reads the hand-over values (the chosen category, its position, the
// month) here and gives them to the dialog with the book.
// frmNeu…, frmBearbeiten…, frmMemo…, frmLoesch…, frmKto…Edit, frmHilfeKontoAnlegen
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void KontoDialogeAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
