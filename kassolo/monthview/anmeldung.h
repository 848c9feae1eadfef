#pragma once
// The month overviews make themselves known to the main window, which opens them by
// their names. Called once when the main window is made.
// DruckMonEinaus, MonatsUebersichtExportieren, frmAnsichtSumErl, frmSpaltenAuswahl,
// frmSpaltenAuswahlFix, frmSpaltenAuswahlSonst
#include "monthview/fensterteile.h"

class Fensterliste;

namespace kassolo {

class Buch;
class Monatsansicht;
class frmAnsichtSumErl;
class frmDruckVorschau;

void MonatsUebersichtenAnmelden(Fensterliste& liste, Buch& buch, Monatsansicht& haupt);

// What the month windows are given of the main window's screen: its month and its
// balance line.
MonatsFenster::Vorgaben monatsVorgaben(Monatsansicht& haupt);
// The month picked in the window becomes the main window's month at once.
void monatFolgen(Monatsansicht& haupt, frmDruckVorschau& fenster);
void monatFolgen(Monatsansicht& haupt, frmAnsichtSumErl& fenster);

// The main window's commands around the month overview: "Drucke &Monatsübersicht" and
// "Monats&übersicht" (the opener, with the 0,00 question, the recomputation, and the
// month and the boxes put back afterwards) and "&Export Monatsübersicht" (the window
// loaded but not shown, its month table exported in portrait).
void DruckMonEinaus(Buch& buch, Monatsansicht& haupt);
void MonatsUebersichtExportieren(Buch& buch, Monatsansicht& haupt);

} // namespace kassolo
