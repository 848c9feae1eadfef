#pragma once
// The run's folders and the document named on the command line, for the frame and its
// file commands; the letter windows get theirs in a Briefablage. Folder values end in
// "/". Nothing here is saved; a new start begins empty.
#include <QString>

namespace scribolo {

namespace Global {

inline QString gDatenPfad;      // the letter folder
inline QString gAdressProgPfad; // the separate address program's folder (installed only)
inline QString gProgPfad;       // the program folder
inline QString gBefehlszeile;   // the document named on the command line

// Back to the values of a fresh start (tests).
void zuruecksetzen();

} // namespace Global

} // namespace scribolo
