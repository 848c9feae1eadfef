#pragma once
// The run's own state that several windows truly share, and a few helpers.
// The open book is no global: it is a Buch, which the main window owns and hands to every
// window in its constructor (through the registration of its subsystem, see
// mainwindow/hauptansicht.h); a window takes what it works on as arguments and reads or
// sets nothing of another window. What stays here is what the run carries from one
// window to the next: the folders and the name and year of the open book, the month the
// user chose last (the registrations read it when they open a window and pass it on), the
// country code of the amount keys, the display options read from the book and from
// OptDesign.txt, the flags of a book switch, and the start window's hand-overs. What the
// main window and its dialogs hand each other (the category chosen, a write to recompute,
// the done-marks selection, the hand-sorting mode) is theirs: the main window's, the
// book's, or the dialogs' arguments and results. Kassolo runs one user-interface
// thread, so they are plain process-wide values; zuruecksetzen() restores a fresh start.
//
// Folder texts always end with "/". Books and every file of the data folder are opened
// by absolute path (gDatenPfad + name); the process's current directory is never changed.
#include "plattform.h"
#include "programm.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kassolo {

namespace Global {

// Book, period and folders
inline QString gDatenPfad;  // data folder
inline QString gProgPfad;   // program folder
inline QString gBriefPfad;  // the word processor's letter folder (installed only)
inline QString gAdressDb60; // address database of the separate address program
inline QString gAdressDb50; // "address50.adr" in the default data folder

// The decimal key of the amount fields follows the country (41: the full stop)
inline int gLandCode = 0;

// Display options and sounds
inline int gFarbe1 = 0;
inline int gFarbe2 = 0;
inline QString gSchriftName;
inline bool gSchriftFett = false;
inline int gSchriftGroesse = 0;
inline int gKopfFarbe = 0;
inline int gKopfSchrift = 0;
inline int gDesign = 0;
inline bool gMusik = false;
inline QString gWavDatei;

// Back to the values of a fresh program start (tests start each case from there).
void zuruecksetzen();

// Plays gWavDatei without waiting; a missing file plays nothing.
void WavAbspielen();
// Starts the calculator from the program folder gProgPfad; a missing one does nothing.
void StartCalculator();
// The program's own file name in gProgPfad (the suite's programs are started by their
// names without an extension from the program folder).
QString programmDatei(const QString& name);

// The suite's file helpers live in common/plattform.h; these names let code written
// against Global:: keep compiling.
using Plattform::FileExists;
using Plattform::fileSplit;
using Plattform::OrdnerVorhanden;
using Plattform::PfadTeilen;
using Plattform::SchreibschutzEntfernen;

// Who Kassolo is for the suite's shared code: its title, version and settings store, and
// the data folder where HTML exports start.
Programm::Identitaet identitaet();
// Tells the shared code so (main() does it through the shell; tests and the main window
// of a benchmark call this).
void programmAnmelden();

} // namespace Global

} // namespace kassolo
