#pragma once
// Monthly base fees without a window: the side file of twelve fees beside the database
// ("<database without .zkv>_GrdGebStrMon.dat", ...: one line of twelve numbers with a
// point as decimal separator, separated by commas, CR LF at the end, every value at
// least 0), the yearly fee (the sum of the fees, none of them negative) and its storing
// in the settings row.
#include "jahr/medien.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace verbrauch {

class Verbrauchsjahr;

namespace Grundgebuehren {
using Monatsgebuehren = std::array<double, 12>;

// The side file of the meter (not the night tariff, which has no base fee of its own).
QString dateiPfad(const Verbrauchsjahr& jahr, Zaehler z);
// The field of ZStaende that keeps the yearly fee: "GrundGebS", "GrundgebW", ...
QString einstellungsFeld(Zaehler z);

// The file's content: the first twelve numbers; a position the file does not supply (it
// ends early or a value is not a number, which ends the reading) reads 0.
Monatsgebuehren zerlegen(const QByteArray& inhalt);
QByteArray zeile(const Monatsgebuehren& gebuehren);
// Reads the file; false when it does not exist, is no regular file or cannot be read (all
// zeros then).
bool lesen(const QString& pfad, Monatsgebuehren* gebuehren);
// Replaces the meter's file as a whole, with the database's permissions; false with the
// reason in *fehler.
bool schreiben(Verbrauchsjahr& jahr, Zaehler z, const Monatsgebuehren& gebuehren, QString* fehler = nullptr);

double jahresGebuehr(const Monatsgebuehren& gebuehren);

// Stores the yearly fee in the settings row and the twelve fees in the side file together:
// both change or neither (also when the program is stopped in between). A negative fee is
// refused. False with the reason in *fehler when nothing was stored; true with a note in
// *fehler when the side file could only be put in place at the next opening.
bool uebernehmen(Verbrauchsjahr& jahr, Zaehler z, const Monatsgebuehren& gebuehren, QString* fehler);
} // namespace Grundgebuehren

} // namespace verbrauch
