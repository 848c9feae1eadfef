#pragma once
// The file layer under the suite's SQLite connections: SQLite's own, with one addition.
// SQLite keeps only the system's error number of the last call that failed, and after a
// failed write its own steps (taking the change back, unlocking) fail as well, on a stick
// that was pulled with "bad file descriptor": that number would say nothing of why the
// write failed. The layer keeps the number a disk gave (EIO, ENOSPC, EROFS, ENODEV, ENXIO,
// EDQUOT, EFBIG) at the failing read, write, sync or truncation, and SQLite takes that one
// as the system's reason; the next transaction starts afresh.
namespace Datenbankdatei {

// Puts the layer over the file layer SQLite uses by default now, once per process;
// every connection opened after it uses it.
void einrichten();

// Whether the system's error number is one a disk gives.
bool vomDatentraeger(int nummer);

} // namespace Datenbankdatei
