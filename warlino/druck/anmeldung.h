#pragma once
// The print part of the main window: the print page in its third frame, "Alle Drucken",
// "Tabelle Drucken", "Ausgewählter Markt drucken" and "Export Html".
class frmWarlino;

void DruckAnmelden(frmWarlino& fenster);
