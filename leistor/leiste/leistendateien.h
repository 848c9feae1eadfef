#pragma once
// The bar's small settings files in the data folder ("minmax.lbr", "icn.lbr",
// "Rahmen.lbr", "buttons.lbr") and its picture folder. Every file is replaced whole when
// written. A missing, short or damaged file never stops the bar: each value that cannot
// be read takes its default.
#include "leiste/knoepfe.h"
#include "leiste/zustand.h"

#include <QString>
#include <QStringList>

namespace leistor {

namespace Leistendateien {
// The picture names of buttons 2 to 16 on a first start.
QStringList standardIcons();

// minmax.lbr: the size (unreadable: large) and the row layout (unreadable: unchanged).
void MinMaxLesen(Leistenzustand& z);
[[nodiscard]] bool MinMaxSchreiben(const Leistenzustand& z, QString* meldung = nullptr);

// icn.lbr: the picture names, reduced to bare file names; a name that is missing or no
// file name takes its default. A missing file is written with the defaults first; false
// when that fails (the defaults are in force all the same).
[[nodiscard]] bool IconsLesen(Leistenzustand& z, QString* meldung = nullptr);
[[nodiscard]] bool IconsSchreiben(const Leistenzustand& z, QString* meldung = nullptr);

// Rahmen.lbr: the frames of the large bar (unreadable: none).
void RahmenLesen(Leistenzustand& z);
[[nodiscard]] bool RahmenSchreiben(const Leistenzustand& z, QString* meldung = nullptr);

// buttons.lbr: Tag and tooltip of buttons 2 to 16, one record each. False when the file
// is missing: the buttons keep what they have. Buttons without a readable record get an
// empty Tag and tooltip.
bool ButtonsLesen(const QString& datenPfad, Knoepfe& knoepfe);
[[nodiscard]] bool ButtonsSchreiben(const QString& datenPfad, const Knoepfe& knoepfe, QString* meldung = nullptr);

// A button's picture and what it starts, changed together: icn.lbr and buttons.lbr put in
// place as one set, so that a kill in between never pairs a new picture with the old
// program. A set a kill cut short is finished or dropped by the next start (einrichten).
[[nodiscard]] bool KnopfSchreiben(const Leistenzustand& z, const Knoepfe& knoepfe, QString* meldung = nullptr);

// Clears what a killed write of the bar left in the data folder: an interrupted set, and
// the temporaries of the whole-file writer beside the settings files.
void verwaisteEntfernen(const Leistenzustand& z);

// Sets gIconPfad and makes sure the picture folder is there and filled: installed, the
// folder is made; when it lacks "non.ico", the shipped "Icons" beside the program is
// copied in. False with the message for the user when there is no picture folder after
// all: the bar cannot start.
[[nodiscard]] bool BildordnerEinrichten(Leistenzustand& z, QString* meldung = nullptr);
// Copies every file of the source folder into the target folder, replacing files of the
// same name; a file that cannot be copied is passed over. Nothing when both are the same.
// The names that could not be copied.
QStringList OrdnerKopieren(const QString& quelle, const QString& ziel);
} // namespace Leistendateien

} // namespace leistor
