#pragma once
// The program-wide state of Riduruzid: the folders and the database chosen in the start
// window, which the main window and every window over it read.
#include "programm.h"

#include <QString>

namespace verbrauch {

namespace Module1 {

inline QString gProgPfad;      // the program folder, ending with "/"
inline QString gDatenPfad;     // the consumption data folder, ending with "/"
inline QString gBasisPfad;     // the base folder chosen by the user, ending with "/"; empty when none
inline QString gDatenbankPfad; // gDatenPfad + the chosen database's file name
inline QString gDatenbankName; // that file's name as stored on disk; empty when it is missing

// The title of the program's message boxes.
inline const QString Titel = QStringLiteral("Riduruzid");

// Who Riduruzid is for the suite's shared code (its exports start in the home folder).
Programm::Identitaet identitaet();

// Back to the state of a fresh start (tests).
void zuruecksetzen();

} // namespace Module1

} // namespace verbrauch
