#pragma once
// The twelve-amount editors and the tax table make themselves known to the main window,
// which opens them by their form names (frmMain::fensterZeigen). Called once when the
// main window is made.
void JahrBetraegeAnmelden(); // frmJahrEin, frmJahrFix, frmJahrSonst
void SteuerAnmelden();       // frmSteuer
