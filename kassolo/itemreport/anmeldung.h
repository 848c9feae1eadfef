#pragma once
// The itemized-entries report makes itself known to the main window, whose menu entry
// "Drucke Einzel-&Nachweise" and print list entry open it by its form name. Called once
// when the main window is made.
class frmMain;
void EinzelBerichtAnmelden(frmMain& haupt); // frmDetailsPrint
