#pragma once
// What the main window starts: the suite's other programs, the help pages, and the
// backup copy of the book when the window closes.
#include <QDate>
#include <QString>

namespace kassolo {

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
// The product's web site in the desktop's browser.
void webSeite();
// The hint window on the regional settings (modal).
void laenderHinweis(frmMain* f);

// The backup copy of the closed book datei (a file name of the data folder) into the
// weekday folder.
void SicherungBeimBeenden(frmMain* f, const QString& datei);
// The folder that holds the seven weekday folders: the one the user chose, else
// "Sicherungen/" in the data folder. Always ends with "/".
QString sicherungsOrdner();
// Stores the user's choice (per user); an empty text goes back to the default.
void setzeSicherungsOrdner(const QString& ordner);
// "Montag" ... "Sonntag" for 1 ... 7.
QString wochentagName(int tag);
// basis (with or without "/") + "Sicherung Kassolo <weekday of datum>/".
QString sicherungsZiel(const QString& basis, const QDate& datum);
} // namespace Hauptstarts

} // namespace kassolo
