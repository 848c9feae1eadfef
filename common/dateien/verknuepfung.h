#pragma once
// A shortcut on the user's desktop that starts a program of the suite from its program
// folder (also from a removable drive). Written as a desktop entry; no window is needed
// for any of it.
#include <QByteArray>
#include <QString>

namespace Verknuepfung {

// What the shortcut shows and starts.
struct Programm {
    QString name;      // the name the desktop shows ("USB - Kassolo"); the file is "<name>.desktop"
    QString datei;     // the program file in the program folder ("Kassolo")
    QString kommentar; // the entry's comment; may be empty
};

// The name of the shortcut file on the desktop.
QString dateiName(const Programm& programm);
// The user's desktop folder with a trailing "/": the desktop of the user's folder
// settings, else "Desktop/" in the home folder.
QString desktopOrdner();
// The program file the shortcut starts: the program folder and the program's file.
QString programmDatei(const Programm& programm, const QString& progPfad);
// The folder the program starts in: the program folder without a trailing "/", except
// for the root.
QString arbeitsOrdner(const QString& progPfad);
// One argument of an Exec line, quoted and escaped as desktop entries require.
QString execArgument(const QString& pfad);
// The text of the desktop entry; symbolPfad may be empty (no picture then).
QByteArray desktopEintrag(const Programm& programm, const QString& ziel, const QString& arbeitsordner,
                          const QString& symbolPfad);
// Writes (or replaces) the shortcut in the desktop folder, creating that folder when it
// is missing, and marks it executable as desktops require before they start it.
// False with a German reason when it cannot be written.
[[nodiscard]] bool schreiben(const Programm& programm, const QString& progPfad, const QString& desktop,
                             const QString& symbolPfad, QString* fehler = nullptr);

} // namespace Verknuepfung
