/*
 * Wraps SQLite's default file layer (VFS): calls go on to it, and the results of opening, reading,
 * writing, truncating, syncing and sizing pass through merken(), which keeps errno when a disk
 * gave it. einrichten() registers the wrapper as the default; its xOpen gives each file the method
 * table kMethoden, and xGetLastError hands the kept number to SQLite. The number is held per
 * thread and cleared when a shared lock is requested.
 */
#include "datenbankdatei.h"

#include <cerrno>
#include <mutex>
#include <sqlite3.h>

namespace {

// The disk's error number at the call that failed, for the thread's connections, since the
// last transaction began.
thread_local int tFehler = 0;

sqlite3_vfs* gUnten = nullptr;
sqlite3_vfs gVfs{};

// SQLite allocates szOsFile bytes per file and treats them as a sqlite3_file, so kopf must stay
// the first member; the lower layer's file object begins at this + 1 in the same block.
struct Datei {
    sqlite3_file kopf;
    // The lower layer's file follows.
    sqlite3_file* unten() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* unten(sqlite3_file* f) { return reinterpret_cast<Datei*>(f)->unten(); }
const sqlite3_io_methods* art(sqlite3_file* f) { return unten(f)->pMethods; }

// Has to run directly after the lower call, before anything else can overwrite errno. The result
// code goes through unchanged.
int merken(int rc)
{
    // Extended codes carry the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR. A short read means the file ended early, which is no disk
    // fault.
    const int grob = rc & 0xff;
    if ((grob == SQLITE_IOERR || grob == SQLITE_FULL) && rc != SQLITE_IOERR_SHORT_READ) {
        const int nummer = errno;
        // Another number, such as EBADF from the steps after a failed write, leaves the kept one
        // standing.
        if (Datenbankdatei::vomDatentraeger(nummer))
            tFehler = nummer;
    }
    return rc;
}

const sqlite3_io_methods kMethoden{
    3,
    [](sqlite3_file* f) { return art(f)->xClose(unten(f)); },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return merken(art(f)->xRead(unten(f), p, n, o)); },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return merken(art(f)->xWrite(unten(f), p, n, o)); },
    [](sqlite3_file* f, sqlite3_int64 n) { return merken(art(f)->xTruncate(unten(f), n)); },
    [](sqlite3_file* f, int flags) { return merken(art(f)->xSync(unten(f), flags)); },
    [](sqlite3_file* f, sqlite3_int64* n) { return merken(art(f)->xFileSize(unten(f), n)); },
    [](sqlite3_file* f, int stufe) {
        // A transaction begins: what an earlier one met is no reason of the next.
        if (stufe == SQLITE_LOCK_SHARED)
            tFehler = 0;
        return art(f)->xLock(unten(f), stufe);
    },
    [](sqlite3_file* f, int stufe) { return art(f)->xUnlock(unten(f), stufe); },
    [](sqlite3_file* f, int* aus) { return art(f)->xCheckReservedLock(unten(f), aus); },
    [](sqlite3_file* f, int op, void* arg) { return art(f)->xFileControl(unten(f), op, arg); },
    [](sqlite3_file* f) { return art(f)->xSectorSize(unten(f)); },
    [](sqlite3_file* f) { return art(f)->xDeviceCharacteristics(unten(f)); },
    [](sqlite3_file* f, int seite, int groesse, int anlegen, void volatile** p) {
        // The table claims version 3 for every file, so the methods added in versions 2 and 3
        // first ask whether the lower file has them.
        return art(f)->iVersion >= 2 ? art(f)->xShmMap(unten(f), seite, groesse, anlegen, p) : SQLITE_IOERR_SHMMAP;
    },
    [](sqlite3_file* f, int von, int n, int flags) {
        return art(f)->iVersion >= 2 ? art(f)->xShmLock(unten(f), von, n, flags) : SQLITE_IOERR_SHMLOCK;
    },
    [](sqlite3_file* f) {
        if (art(f)->iVersion >= 2)
            art(f)->xShmBarrier(unten(f));
    },
    [](sqlite3_file* f, int loeschen) { return art(f)->iVersion >= 2 ? art(f)->xShmUnmap(unten(f), loeschen) : 0; },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        // A null pointer with SQLITE_OK tells SQLite that no mapped page is available; it then
        // reads through xRead.
        if (art(f)->iVersion >= 3)
            return art(f)->xFetch(unten(f), o, n, p);
        *p = nullptr;
        return SQLITE_OK;
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return art(f)->iVersion >= 3 ? art(f)->xUnfetch(unten(f), o, p) : SQLITE_OK;
    },
};

} // namespace

bool Datenbankdatei::vomDatentraeger(int nummer)
{
    return nummer == EIO || nummer == ENOSPC || nummer == EROFS || nummer == ENODEV || nummer == ENXIO ||
           nummer == EDQUOT || nummer == EFBIG;
}

void Datenbankdatei::einrichten()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        gUnten = sqlite3_vfs_find(nullptr);
        if (!gUnten)
            return;
        gVfs = *gUnten;
        gVfs.pNext = nullptr;
        gVfs.zName = "suite";
        gVfs.szOsFile = int(sizeof(Datei)) + gUnten->szOsFile;
        gVfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* aus) {
            auto* d = reinterpret_cast<Datei*>(f);
            d->kopf.pMethods = nullptr;
            const int rc = merken(gUnten->xOpen(gUnten, name, d->unten(), flags, aus));
            // SQLite calls xClose on a file whose pMethods is set even if opening failed, so the
            // table is set exactly when the lower file has methods of its own.
            if (d->unten()->pMethods)
                d->kopf.pMethods = &kMethoden;
            return rc;
        };
        gVfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return gUnten->xDelete(gUnten, name, sync); };
        gVfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* aus) {
            return gUnten->xAccess(gUnten, name, flags, aus);
        };
        gVfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* aus) {
            return gUnten->xFullPathname(gUnten, name, n, aus);
        };
        // SQLite asks for the system's reason whenever it records an I/O error.
        gVfs.xGetLastError = [](sqlite3_vfs*, int n, char* text) {
            return tFehler ? tFehler : gUnten->xGetLastError(gUnten, n, text);
        };
        sqlite3_vfs_register(&gVfs, 1);
    });
}
