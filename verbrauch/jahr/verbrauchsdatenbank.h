#pragma once
// A consumption database: one billing year in "<name>.zkv", a byte copy of the template
// "Vorlverbr8.zkx" from the program folder, and its side files beside it. The names of
// tables and files are fixed here, so that none is ever built from input beyond the
// user's checked database name.
#include "datenbank/datenbank.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace verbrauch {

namespace Verbrauchsdatenbank {

inline const QString Vorlage = QStringLiteral("Vorlverbr8.zkx");
inline const QString Erweiterung = QStringLiteral(".zkv");
inline const QString StandardName = QStringLiteral("Riduruzid.zkv");

inline const QString Strom = QStringLiteral("Strom");
inline const QString Wasser = QStringLiteral("Wasser");
inline const QString Gas = QStringLiteral("Gas");
inline const QString VerbrMonat = QStringLiteral("VerbrMonat");
inline const QString ZStaende = QStringLiteral("ZStaende");

// The file's own mark in its header ("ZKVB"), set by the template.
constexpr qint32 AnwendungsKennung = 0x5A4B5642;

// The four tables of twelve month rows, and all five tables.
QStringList monatsTabellen();
QStringList pflichtTabellen();

// The file name without its extension (its last four characters).
QString basisName(const QString& dateiname);
// The nine side files of a database file name: the meter-change files
// "N_WechselStrom.dat" ... and the monthly base-fee files "N_GrdGebStrMon.dat" ...
QStringList nebenDateien(const QString& dateiname);

// Is the file a consumption database that can be opened? Refuses a missing file, an
// older Access/Jet file, a damaged or foreign one, and one whose month tables do not
// hold twelve rows or whose settings table does not hold one row, with a German
// message. The file is only read (a journal that a killed writer left is rolled back
// first, see Datenbank::oeffnen).
enum class Pruefung { Ok, Jet, Ungueltig };
Pruefung pruefen(const QString& pfad, QString* meldung);
// The check above, then the file opened for the main window; a change of rows and side
// files that a crash stopped is finished or undone first (Begleitdateien).
std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung);

// A name for a further database: at most 20 characters, none of \ / < > * . ? : ; , |
// nor a control character.
constexpr int NameHoechstens = 20;
bool zeichenErlaubt(QChar c);
bool nameGueltig(const QString& name);
inline const QString NamensRegel =
    QStringLiteral("Der Name darf höchstens 20 Zeichen und keines der Zeichen \\ / < > * . ? : ; , | enthalten.");

// Deletes the database file of the folder (with a journal SQLite may have left) and its
// side files, nothing else, all together or none. Returns "name: reason" when nothing
// could be deleted.
QStringList loeschen(const QString& ordner, const QString& dateiname);

} // namespace Verbrauchsdatenbank

} // namespace verbrauch
