#pragma once
// The state Scribolo's windows share for the whole run: the folders, the address
// database, the hand-over value, the answers of the last print set-up, the letter
// switches and the lock against toolbar refreshes while code builds a document. Folder
// values end in "/". Nothing here is saved; a new start begins empty.
#include <QString>

namespace Global {

inline int gMassEinheit = 2;         // unit of the dialogs' measurements: 1 inch, 2 cm
inline bool gKeinUpdate = false;     // code is building a document: no toolbar refresh
inline QString gAdressDatenbank;     // full path of the address database
inline bool gEtikettenLaden = false; // a label template is being loaded: caption "Etiketten"
inline bool gBriefAbbruch = false;   // the letter form was closed without a letter
inline bool gEigeneVorlage = false;  // the letter goes on the user's letterhead template
inline QString gDateiName;           // the name the save dialogs propose
inline bool gDruckAbbruch = false;   // the last print set-up was cancelled
inline int gKopien = 0;              // its copies (0: the printer settings give none)
inline int gDruckSeite = 0;
inline int gVonSeite = 0;
inline int gBisSeite = 0;
inline QString gDatenPfad;      // the letter folder
inline QString gAdressProgPfad; // the separate address program's folder (installed only)
inline QString gProgPfad;       // the program folder
inline QString gUebergabe;      // what "Posmaro.txt" said ("noBrief": an empty document)
inline QString gBefehlszeile;   // the document named on the command line

// Back to the values of a fresh start (tests).
void zuruecksetzen();

} // namespace Global
