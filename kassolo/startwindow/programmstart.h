#pragma once
// Starting the suite's other programs from Kassolo, and the hand-over files that tell
// the word processor how to open. The programs are separate processes: each is started
// from the program folder without arguments and without waiting; a missing one is
// skipped without a message. Data passes only through the two hand-over files.
#include "scribolo/dokument/briefordner.h"

#include <QString>

namespace kassolo {

namespace Programmstart {

// The program files, relative to the program folder.
inline const QString Riduruzid = QStringLiteral("Vorazidurazurezezud/Riduruzid");
inline const QString Scribolo = QStringLiteral("Scribolo");
inline const QString Warlino = QStringLiteral("Warlino");
inline const QString WarlinoPlus = QStringLiteral("Warlino-Plus");
inline const QString Kapselo = QStringLiteral("Kapselo");

inline const QString PosmaroDatei = QStringLiteral("Posmaro.txt");
inline const QString PosmaroDbDatei = QStringLiteral("PosmaroDB.txt");
// The address database that Scribolo ships and keeps in its letter folder.
inline const QString& Adressen50 = scribolo::Briefordner::Adressen;

// Starts gProgPfad + name when that file exists; false when it is missing or the start failed.
bool starten(const QString& name);

// The folder the word processor reads its hand-over files from: its letter folder
// gBriefPfad when installed; in portable mode (no letter folder) its own program folder,
// which is Kassolo's program folder.
QString uebergabeOrdner();

// The address database handed over in letter mode: the separate address program's
// database, else "address50.adr" of the current data folder, else the one of the
// default data folder. Empty when none exists.
QString adressDatenbank();

// "&Textverarbeitung": the word processor with an empty document.
void TextverarbeitungStarten();

} // namespace Programmstart

namespace Global {
// Opens the word processor in letter mode: "Brief" into "Posmaro.txt", a copy of the
// shipped "address50.adr" into the data folder when it has none, the address database
// into "PosmaroDB.txt", then the start. Each step runs whether or not the one before
// succeeded; nothing is reported.
void BriefmodusStarten();
} // namespace Global

} // namespace kassolo
