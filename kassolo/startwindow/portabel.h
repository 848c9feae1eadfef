#pragma once
// What Kassolo offers when it runs from a removable drive: a shortcut on the desktop of
// the computer the stick is plugged into, which starts the program from the stick.
// Written as a desktop entry; no window is needed for any of it.
#include <QByteArray>
#include <QString>

namespace Portabel {

// The name of the shortcut file on the desktop.
inline const QString VerknuepfungsName = QStringLiteral("USB - Kassolo.desktop");

// The user's desktop folder with a trailing "/": the desktop of the user's folder
// settings, else "Desktop/" in the home folder.
QString desktopOrdner();
// The program file the shortcut starts: the program folder and "Kassolo".
QString programmDatei(const QString& progPfad);
// The folder the program starts in: the program folder without a trailing "/", except
// for the root.
QString arbeitsOrdner(const QString& progPfad);
// One argument of an Exec line, quoted and escaped as desktop entries require.
QString execArgument(const QString& pfad);
// The text of the desktop entry; symbolPfad may be empty (no picture then).
QByteArray desktopEintrag(const QString& ziel, const QString& arbeitsordner, const QString& symbolPfad);
// Writes (or replaces) the shortcut in the desktop folder, creating that folder when it
// is missing, and marks it executable as desktops require before they start it.
// False with a German reason when it cannot be written.
[[nodiscard]] bool verknuepfungSchreiben(const QString& progPfad, const QString& desktop, const QString& symbolPfad,
                                         QString* fehler = nullptr);

} // namespace Portabel
