#pragma once
// The main window's register configuration ("frmEdit"), its search box, its proportional
// layout and the hand-over to the importer.
class frmWarlino;

// Called once the window's controls stand at their designed places, before the window
// takes its saved size: the layout is recorded from there.
void KonfigurationAnmelden(frmWarlino& fenster);
