#pragma once
// Backup and restore of consumption data as plain file copies, without a window: the
// backup copies every database and every ".dat" file of the data folder into a folder of
// the user's choice; the restore copies one database and its side files back.
#include <QString>
#include <QStringList>

namespace Datensicherung {

struct Fehlschlag {
    QString datei;
    int nummer = 0; // errno value
    QString grund;  // German
};

// Whether two paths name the same folder (links and a trailing "/" resolved).
bool gleicherOrdner(const QString& a, const QString& b);

// The files a backup copies: "*.zkv" and "*.dat" of the folder, sorted by name.
QStringList sicherungsDateien(const QString& datenPfad);
// Copies them into the target, overwriting files of the same name. Every file is tried;
// the list holds those that did not arrive.
QList<Fehlschlag> sichern(const QString& datenPfad, const QString& ziel);

// The side files of the database that the folder holds (of the nine possible ones).
QStringList vorhandeneNebenDateien(const QString& ordner, const QString& dateiname);
// Copies the database and its side files from the source folder into the data folder,
// overwriting. Every file is tried; the list holds those that did not arrive.
QList<Fehlschlag> wiederherstellen(const QString& quellOrdner, const QString& dateiname, const QString& datenPfad);

// "name: reason" lines of a failure list.
QString auflisten(const QList<Fehlschlag>& liste);

} // namespace Datensicherung
