#pragma once
// The category dialogs make themselves known to the main window, which opens them by
// their form names (frmMain::fensterZeigen). Called once when the main window is made.
void NeuKontoDialogeAnmelden(); // frmNeuEin, frmNeuFix, frmNeuSonst
void BetragDialogeAnmelden();   // frmBearbeitenEin, frmBearbeitenFix, frmBearbeitenSonst
void KontoPflegeAnmelden();     // frmMemo…, frmLoesch…, frmKto…Edit, frmHilfeKontoAnlegen
