#pragma once
// Where Riduruzid keeps its consumption databases: installed below the home folder,
// portable beside the program, or moved below a base folder the user chose. The shell
// (programm.h) decides the folder by these rules; the start window lists the databases
// there and makes the default database of a first start.
#include "programm.h"

#include <QString>
#include <QStringList>

namespace verbrauch {

namespace Verbrauchsordner {

inline const QString Unterordner = QStringLiteral("Vorazidurazurezezud");
inline const QString PfadDatei = QStringLiteral("Pfad_von_KSL.txt");

// "<home>ZK-Kassolo/Vorazidurazurezezud/" installed, "<program folder>Vorazidurazurezezud/"
// portable; "Pfad_von_KSL.txt" in that default folder moves it to "Vorazidurazurezezud/"
// below the base folder it names (portable too). A setting that cannot be followed stays,
// and the user is told why. The consumption programs (Riduruzid and its importer) all find
// their data here.
Programm::DatenordnerRegeln regeln();

// Clears what writes of Riduruzid that were killed left in the data folder (see
// Dateikopie::verwaisteEntfernen): temporary copies, interrupted backups, restores and
// deletes (finished or dropped), and the temporaries of its ".dat" and ".txt" files.
// Called at every start. Returns how many were cleared.
int verwaisteEntfernen(const QString& datenPfad);

// The databases of a folder ("*.zkv" in any case), sorted by name as a file list shows them.
QStringList datenbanken(const QString& ordner);

} // namespace Verbrauchsordner

} // namespace verbrauch
