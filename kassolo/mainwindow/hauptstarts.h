#pragma once
// What the main window starts: the suite's other programs, the help pages, and the
// backup copy of the book when the window closes.
#include <QString>

class frmMain;

namespace Hauptstarts {
void verbrauch();
void textverarbeitung();
void brief();
void warlino(frmMain* f);
void rechner();
void leistor();
// A page of the help folder of the program folder ("kassolo.htm", "anforderungen.htm").
void hilfe(const QString& seite);
// The backup copy of the closed book into the weekday folder.
void SicherungBeimBeenden(frmMain* f);
} // namespace Hauptstarts
