#pragma once
// The twelve-amount editors and the tax table make themselves known to the main window,
// which opens them by their form names (frmMain::fensterZeigen). Called once when the
// main window is made.
class frmMain;
void JahrBetraegeAnmelden(frmMain& haupt); // frmJahrEin, frmJahrFix, frmJahrSonst
void SteuerAnmelden(frmMain& haupt);       // frmSteuer
