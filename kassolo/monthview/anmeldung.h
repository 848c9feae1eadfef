#pragma once
// The month overviews make themselves known to the main window, which opens them by
// their names (frmMain::fensterZeigen). Called once when the main window is made.
// DruckMonEinaus, MonatsUebersichtExportieren, frmAnsichtSumErl, frmSpaltenAuswahl,
// frmSpaltenAuswahlFix, frmSpaltenAuswahlSonst
void MonatsUebersichtenAnmelden();
