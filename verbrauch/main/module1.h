#pragma once
// The program-wide state of Riduruzid: the folders and the database chosen in the start
// window, which the main window and every window over it read.
#include <QString>
#include <functional>

namespace Module1 {

inline QString gProgPfad;      // the program folder, ending with "/"
inline QString gDatenPfad;     // the consumption data folder, ending with "/"
inline QString gBasisPfad;     // the base folder chosen by the user, ending with "/"; empty when none
inline QString gDatenbankPfad; // gDatenPfad + the chosen database's file name
inline QString gDatenbankName; // that file's name as stored on disk; empty when it is missing

// The title of the program's message boxes.
inline const QString Titel = QStringLiteral("Riduruzid");

// Ends the program at once (the path reset asks for a new start). Tests put a hook in
// its place that only records the call.
void ProgrammBeenden();
inline std::function<void()> gBeendenHook;

// Back to the state of a fresh start (tests).
void zuruecksetzen();

} // namespace Module1
