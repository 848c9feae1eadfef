#pragma once
// The bank accounts and cash books make themselves known to the main window, which opens
// the account chooser by its form name from "Kasse / Konto führen" and the toolbar key
// "Giro". Called once when the main window is made. frmBankkNeu
class Fensterliste;

namespace kassolo {

class Buch;
class Hauptansicht;

void KontenAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt);

} // namespace kassolo
