#pragma once
// The state Scribolo's windows share for the whole run: the folders, the hand-over value
// and the unit of the dialogs' measurements. Folder values end in "/". Nothing here is
// saved; a new start begins empty.
#include <QString>

namespace Global {

inline int gMassEinheit = 2;    // unit of the dialogs' measurements: 1 inch, 2 cm
inline QString gDateiName;      // the name the save dialogs propose
inline QString gDatenPfad;      // the letter folder
inline QString gAdressProgPfad; // the separate address program's folder (installed only)
inline QString gProgPfad;       // the program folder
inline QString gUebergabe;      // what "Posmaro.txt" said ("noBrief": an empty document)
inline QString gBefehlszeile;   // the document named on the command line

// Back to the values of a fresh start (tests).
void zuruecksetzen();

} // namespace Global
