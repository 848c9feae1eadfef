#pragma once
// The year tables make themselves known to the main window, which opens them by their
// form names (frmMain::fensterZeigen). Called once when the main window is made.
class frmMain;
void JahrTabellenAnmelden(frmMain& haupt); // frmJahr, frmJahrEinAlle, frmJahrFixAlle, frmJahrSonstAlle
