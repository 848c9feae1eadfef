#pragma once
// Backup and restore of consumption data as file copies, without a window: the backup
// copies every database and every ".dat" file of the data folder into a folder of the
// user's choice; the restore copies one database and its side files back. Each is one
// set (Dateikopie::dateienKopieren): the files arrive all together or not at all, the
// files they replace stay until the whole set is in place, and a run that was cut short
// is finished or dropped before the folder is used again.
#include "datenbank/dateikopie.h"

#include <QString>
#include <QStringList>

namespace verbrauch {

namespace Datensicherung {

using Fehlschlag = Dateikopie::Fehlschlag;

// The files a backup copies: "*.zkv" and "*.dat" of the folder, sorted by name.
QStringList sicherungsDateien(const QString& datenPfad);
// Copies them into the target, replacing files of the same name. Every file is tried;
// the list holds those that could not be copied, and then nothing arrived (the target
// keeps its earlier backup whole). An empty name in the list: the set as a whole failed.
QList<Fehlschlag> sichern(const QString& datenPfad, const QString& ziel);

// The side files of the database that the folder holds (of the nine possible ones).
QStringList vorhandeneNebenDateien(const QString& ordner, const QString& dateiname);
// Copies the database and its side files from the source folder into the data folder,
// replacing. The list holds what failed, and then the data folder is unchanged.
QList<Fehlschlag> wiederherstellen(const QString& quellOrdner, const QString& dateiname, const QString& datenPfad);

} // namespace Datensicherung

} // namespace verbrauch
