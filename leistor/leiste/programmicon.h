#pragma once
// Pictures for the bar's buttons: the picture of a program (program files carry none
// here, so it is the picture of the desktop entry that starts the program), saved as an
// icon file in the picture folder; and a picture file the user chose, taken into the
// picture folder.
#include "leiste/zustand.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

namespace leistor {

namespace Programmicon {
// The folders holding "applications" and "icons" (the user's first, then the system's).
QStringList datenOrdner();

// The picture of the desktop entry whose command starts the program (by its absolute
// path or as found on the search path); a null picture when there is none.
QImage desktopBild(const QString& programm, const QStringList& ordner, int groesse);
// The generic picture of a program.
QImage allgemeinesBild(int groesse);

// Saves the program's picture (32 x 32) as "<gIconPfad><program name>.ico", replacing a
// file of that name, and notes it in gExeIcon. False without a message when the path
// names no program file (nothing is done); false with the German reason when the
// picture cannot be saved. gExeIcon is empty unless the file was saved.
bool ExeIconSpeichern(Leistenzustand& z, const QString& programm, QString* meldung = nullptr,
                      const QStringList& ordner = datenOrdner());

// "clock.ico" taken again on 5 March is saved as "clock5-3.ico".
QString datierterName(const QString& dateiname, const QDate& tag);

// Takes the chosen picture file into the picture folder and gives the name it has there
// in *name: the file itself when it lies there already or is the picture last taken from
// a program; else a copy under its own name, or under its dated name when that is taken.
// The chosen file is never changed; the copy is writable. False with the German message
// when even the dated name is taken or the copy fails.
bool IconUebernehmen(const QString& quelle, const Leistenzustand& z, const QDate& heute, QString* name,
                     QString* meldung = nullptr);
} // namespace Programmicon

} // namespace leistor
