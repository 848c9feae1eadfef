#pragma once
// Where Riduruzid keeps its consumption databases: installed below the home folder,
// portable beside the program, or moved below a base folder the user chose. The shell
// (programm.h) decides the folder by these rules; the start window lists the databases
// there and makes the default database of a first start.
#include "jahr/verbrauchsordnerregel.h"

#include <QString>
#include <QStringList>

namespace verbrauch {

namespace Verbrauchsordner {

// The rule itself (regeln(), Unterordner, PfadDatei) is the header-only
// "jahr/verbrauchsordnerregel.h", which other programs include too.

// Clears what writes of Riduruzid that were killed left in the data folder (see
// Dateikopie::verwaisteEntfernen): temporary copies, interrupted backups, restores and
// deletes (finished or dropped), and the temporaries of its ".dat" and ".txt" files.
// Called at every start. Returns how many were cleared.
int verwaisteEntfernen(const QString& datenPfad);

// The databases of a folder ("*.zkv" in any case), sorted by name as a file list shows them.
QStringList datenbanken(const QString& ordner);

} // namespace Verbrauchsordner

} // namespace verbrauch
