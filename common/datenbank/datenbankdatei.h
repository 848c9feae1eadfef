#pragma once
// The file layer under the suite's SQLite connections: SQLite's own, with one addition.
// SQLite keeps only the system's error number of the last call that failed, and after a
// failed write its own steps (taking the change back, unlocking) fail as well, on a stick
// that was pulled with "bad file descriptor": that number would say nothing of why the
// write failed. The layer keeps, with each database file, the first number a disk gave
// (EIO, ENOSPC, EROFS, ENODEV, ENXIO, EDQUOT, EFBIG) at a failing read, write, sync or
// truncation of it or of its change journal, at the journal's making, and at the lookup
// of the database's name that SQLite takes for a move when it fails; whether it was the
// journal that could not be made. The connection's error is told with that (nehmen);
// what one file met is never the reason of another's failure, and the file's next
// transaction starts afresh.
struct sqlite3;

namespace Datenbankdatei {

// Puts the layer over the file layer SQLite uses by default now, once per process;
// every connection opened after it uses it.
void einrichten();

// Whether the system's error number is one a disk gives.
bool vomDatentraeger(int nummer);

// Why the files of a connection's database failed since its transaction began.
struct Grund {
    int nummer = 0;         // the disk's error number, 0 when no disk gave one
    bool protokoll = false; // the change journal could not be made or opened
};
// The connection's reason, handed out once: a later failure starts without it. Empty for
// a connection not opened over the layer.
Grund nehmen(sqlite3* verbindung);

} // namespace Datenbankdatei
