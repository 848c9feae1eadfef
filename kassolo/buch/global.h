#pragma once
// The run's folders, which every window of the run shares, and a few helpers.
// Nothing of the open book is global: it is a Buch, which the main window owns and hands
// to every window in its constructor (through the registration of its subsystem, see
// mainwindow/hauptansicht.h), and the book knows its file, its year and its display
// options (Darstellung). The month is the main window's, passed on by the registrations;
// what a dialog chooses is its result. Kassolo runs one user-interface thread, so the
// folders are plain process-wide values; zuruecksetzen() restores a fresh start.
//
// Folder texts always end with "/". Books and every file of the data folder are opened
// by absolute path (gDatenPfad + name); the process's current directory is never changed.
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kassolo {

namespace Global {

// The folders of the run
inline QString gDatenPfad;  // data folder
inline QString gProgPfad;   // program folder
inline QString gBriefPfad;  // the word processor's letter folder (installed only)
inline QString gAdressDb60; // address database of the separate address program
inline QString gAdressDb50; // "address50.adr" in the default data folder

// Back to the values of a fresh program start (tests start each case from there).
void zuruecksetzen();

// Starts the calculator from the program folder gProgPfad; a missing one does nothing.
void StartCalculator();
// The program's own file name in gProgPfad (the suite's programs are started by their
// names without an extension from the program folder).
QString programmDatei(const QString& name);

// The suite's file helpers live in common/grundwerte/plattform.h; these names let code written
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
