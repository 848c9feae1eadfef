#pragma once
// Scribolo's start before any window: the program folder, whether it runs portably from
// a removable drive, the letter folder with the templates copied into it, and the
// address database. Fills the folders of Global; nothing here shows a window.
#include "dokument/briefablage.h"

#include <QString>

namespace scribolo {

namespace Startlogik {

struct Ergebnis {
    bool portabel = false;
    bool datenbankGefunden = false;
    // Why the program must end, German, and the title of that message: no address
    // database at all, or only ones that cannot be used (each named with its reason).
    QString meldung;
    QString titel;
    // The folders and the address database found, for the letter windows.
    Briefablage ablage;
};

// Runs the start with the program folder and home folder given (both ending in "/").
Ergebnis starten(const QString& progPfad, const QString& home);

// The hand-over value of "Posmaro.txt": the letter folder's file, else the program
// folder's; empty when neither exists.
QString uebergabeLesen();

// The command line as one path: the arguments joined by a blank, every double quote gone.
QString befehlszeile(const QStringList& argumente);

} // namespace Startlogik

} // namespace scribolo
