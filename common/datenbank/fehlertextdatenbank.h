#pragma once
// The German reasons of SQLite and of Qt's SQL module (grundwerte/fehlertext.h gives those
// of the system, files and XML): with the database layer, so that what only writes files
// needs nothing of them.
#include <QString>

class QSqlError;

namespace Fehlertext {

// Why SQLite refused, from its result code (primary, or extended with the detail: a
// read-only folder, a unique key, ...). An I/O error, a file that cannot be opened and a
// database SQLite takes for moved name the system's reason too when its error number is
// one a disk gives (a write error, a full or write-protected disk, a drive that is gone,
// the limit of a file's size), never a bare number. protokoll: the file that could not
// be opened is the database's change journal.
QString sqlite(int code, int systemFehler = 0, bool protokoll = false);
// Why a statement on a database connection failed (the SQLite code Qt hands on); an error
// without a code gets a general sentence. Empty when there is no error.
QString datenbank(const QSqlError& fehler);

} // namespace Fehlertext
