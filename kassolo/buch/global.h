#pragma once
// The state all windows of Kassolo share, and the small helpers every window calls.
// Windows do not pass the open book, the month or the category being edited as
// arguments: they read and write these variables. Kassolo runs one user-interface
// thread, so they are plain process-wide values.
//
// Folder texts always end with "/". Books and every file of the data folder are opened
// by absolute path (gDatenPfad + name); the process's current directory is never changed.
#include "plattform.h"
#include "programm.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Global {

// Book, period and folders
inline int gJahr = 0;       // year of the open book
inline int gMonat = 0;      // selected month, 1 to 12
inline int gMonatIndex = 0; // month of the month-overview windows, 0 to 11
inline QString gBuchDatei;  // file name of the open book, without folder
inline QString gDatenPfad;  // data folder
inline QString gProgPfad;   // program folder
inline QString gBriefPfad;  // the word processor's letter folder (installed only)
inline QString gAdressDb60; // address database of the separate address program
inline QString gAdressDb50; // "address50.adr" in the default data folder

// Hand-over between the main window and its dialogs
inline QString gAktKonto;
inline int gKontoPos = 0;
inline int gEinznwPos = 0;
inline QString gNeuerKontoName;
inline bool gGeaendert = false;
inline bool gNeuKontoNull = false;
inline QString gKontoGruppe;
inline bool gNurAuswahl = false;
inline bool gSortierModus = false;
inline int gEditMonat = 0;
inline double gBetrag = 0;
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

// Start window, book handling and other windows
inline QString gPasswort;
inline bool gNeuesJahr = false;
inline bool gWeiteresBuch = false;
inline QString gUsbZiel;
inline bool gAbbruch = false;
inline bool gNeuLaden = false;
inline bool gOhneSicherung = false;
inline QString gBankkontoDatei;
inline bool gBankkontoNeu = false;
inline QList<qint64> gAuswahlNr; // the chosen categories by their number nr
inline QString gAuswahlTabelle;
inline int gAuswahlAnzahl = 0;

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
