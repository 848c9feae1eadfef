#pragma once
// The program-wide state of Riduruzid: the run's folders, which the start window settles
// and the main window and every window over it read. The database the start window
// opened is handed to the main window with its signal, never kept here.
#include "anwendung/programm.h"

#include <QString>

namespace verbrauch {

namespace Module1 {

inline QString gProgPfad;  // the program folder, ending with "/"
inline QString gDatenPfad; // the consumption data folder, ending with "/"
inline QString gBasisPfad; // the base folder chosen by the user, ending with "/"; empty when none

// The title of the program's message boxes.
inline const QString Titel = QStringLiteral("Riduruzid");

// Who Riduruzid is for the suite's shared code (its exports start in the home folder).
Programm::Identitaet identitaet();

// Back to the state of a fresh start (tests).
void zuruecksetzen();

} // namespace Module1

} // namespace verbrauch
