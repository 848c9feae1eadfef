#pragma once
// Where Riduruzid keeps its consumption databases, and what the start window decides
// about them without a window: the data folder (installed below the home folder,
// portable beside the program, or moved below a base folder the user chose), the
// listing and preselection of the databases, and the default database of a first start.
#include <QString>
#include <QStringList>

namespace Verbrauchsordner {

inline const QString Unterordner = QStringLiteral("Vorazidurazurezezud");
inline const QString PfadDatei = QStringLiteral("Pfad_von_KSL.txt");

// The default data folder with a trailing "/": "<home>ZK-Kassolo/Vorazidurazurezezud/"
// installed, "<program folder>Vorazidurazurezezud/" portable. Only this folder holds
// "Pfad_von_KSL.txt".
QString standardOrdner(const QString& progPfad, const QString& home, bool portabel);

struct Einrichtung {
    QString standardPfad; // the default data folder
    QString datenPfad;    // the folder in force
    QString basisPfad;    // the base folder from "Pfad_von_KSL.txt" in force; empty when none
    QString hinweis;      // why a setting was not followed, for the user; empty when all is well
};
// The data folder of a start: the default folder (made with its parents), moved below
// the base folder that "Pfad_von_KSL.txt" names (its subfolder made when missing). A
// setting that cannot be read, is empty or relative, or names a missing folder leaves
// the default folder in force, and hinweis tells why; the file itself stays.
// The consumption programs (Riduruzid and its importer) all find their data here.
Einrichtung einrichten(const QString& progPfad, const QString& home, bool portabel);

// The base folder with a trailing "/" as one record into "Pfad_von_KSL.txt" of the
// default folder, replacing what was there. False with a reason when it fails.
bool pfadSchreiben(const QString& standardPfad, const QString& basisPfad, QString* fehler = nullptr);

// Clears what writes of Riduruzid that were killed left in the data folder (see
// Dateikopie::verwaisteEntfernen): temporary copies, interrupted backups, restores and
// deletes (finished or dropped), and the temporaries of its ".dat" and ".txt" files.
// Called at every start. Returns how many were cleared.
int verwaisteEntfernen(const QString& datenPfad);

// The databases of a folder ("*.zkv" in any case), sorted by name as a file list shows them.
QStringList datenbanken(const QString& ordner);
// The entry to preselect: "Riduruzid.zkv" (exactly so), else the first; -1 for an empty list.
int vorauswahl(const QStringList& liste);

// Copies the template of the program folder to "Riduruzid.zkv" in the data folder unless
// that file exists already (an existing default database is never replaced). 0 on
// success or when it exists, else an errno value with a German reason.
int standardDatenbankAnlegen(const QString& datenPfad, const QString& progPfad, QString* grund = nullptr);

} // namespace Verbrauchsordner
