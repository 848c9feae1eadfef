#pragma once
// The year tables, the twelve-amount editors and the tax table make themselves known to
// the main window, which opens them by their form names. Called
// once when the main window is made.
// frmJahr, frmJahrEinAlle, frmJahrFixAlle, frmJahrSonstAlle; frmJahrEin, frmJahrFix,
// frmJahrSonst; frmSteuer
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void JahresUebersichtenAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
