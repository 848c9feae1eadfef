#include "datenbank/datenbankdatei.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

sqlite3_vfs* gUnten = nullptr;
sqlite3_vfs gVfs{};

struct Datei {
    sqlite3_file kopf;
    // The database file whose reason this file's failures are: itself for a database, its
    // database for a change journal or write-ahead log; none for a temporary file.
    Datei* haupt;
    // A database's name as SQLite hands it in; a journal's name leads back to it.
    const char* name;
    // Of a database: why it or its journal failed since its transaction began.
    Datenbankdatei::Grund grund;
    // The lower layer's file follows.
    sqlite3_file* unten() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Datei* datei(sqlite3_file* f) { return reinterpret_cast<Datei*>(f); }
sqlite3_file* unten(sqlite3_file* f) { return datei(f)->unten(); }
const sqlite3_io_methods* art(sqlite3_file* f) { return unten(f)->pMethods; }

// The open database files, for a journal to find its database by name.
std::mutex gSperre;
std::vector<Datei*> gDatenbanken;

Datei* datenbankVon(const char* protokoll)
{
    const char* name = sqlite3_filename_database(protokoll);
    const std::lock_guard<std::mutex> gesperrt(gSperre);
    const auto it =
        std::find_if(gDatenbanken.begin(), gDatenbanken.end(), [name](Datei* d) { return d->name == name; });
    return it == gDatenbanken.end() ? nullptr : *it;
}

// The first number a disk gave counts: the steps after a failure fail for it.
void festhalten(Datei* haupt, int nummer)
{
    if (haupt && !haupt->grund.nummer && Datenbankdatei::vomDatentraeger(nummer))
        haupt->grund.nummer = nummer;
}

// After a read, write, sync, truncation or size that failed: the disk's number is kept.
// Each call of the layer starts with no number, so that what an earlier call met (of
// another file, too) is never taken for the reason of one that fails without a system
// call failing.
int merken(sqlite3_file* f, int rc)
{
    const int grob = rc & 0xff;
    if ((grob == SQLITE_IOERR || grob == SQLITE_FULL) && rc != SQLITE_IOERR_SHORT_READ)
        festhalten(datei(f)->haupt, errno);
    return rc;
}

// SQLite's file layer tries a file it could not make once more for reading only: the
// number of that second try (the file is not there) would hide the disk's. The layer's
// own opening keeps the first number a disk gave to any try here.
thread_local int* tOeffnen = nullptr;
sqlite3_syscall_ptr gOpen = nullptr;
int oeffnen(const char* pfad, int flags, int modus)
{
    const int fd = reinterpret_cast<int (*)(const char*, int, int)>(gOpen)(pfad, flags, modus);
    if (fd < 0 && tOeffnen && !*tOeffnen && Datenbankdatei::vomDatentraeger(errno))
        *tOeffnen = errno;
    return fd;
}

const sqlite3_io_methods kMethoden{
    3,
    [](sqlite3_file* f) {
        Datei* d = datei(f);
        if (d->haupt == d) {
            const std::lock_guard<std::mutex> gesperrt(gSperre);
            gDatenbanken.erase(std::remove(gDatenbanken.begin(), gDatenbanken.end(), d), gDatenbanken.end());
        }
        return art(f)->xClose(unten(f));
    },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        errno = 0;
        return merken(f, art(f)->xRead(unten(f), p, n, o));
    },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        errno = 0;
        return merken(f, art(f)->xWrite(unten(f), p, n, o));
    },
    [](sqlite3_file* f, sqlite3_int64 n) {
        errno = 0;
        return merken(f, art(f)->xTruncate(unten(f), n));
    },
    [](sqlite3_file* f, int flags) {
        errno = 0;
        return merken(f, art(f)->xSync(unten(f), flags));
    },
    [](sqlite3_file* f, sqlite3_int64* n) {
        errno = 0;
        return merken(f, art(f)->xFileSize(unten(f), n));
    },
    [](sqlite3_file* f, int stufe) {
        // A transaction begins: what an earlier one met is no reason of the next.
        if (stufe == SQLITE_LOCK_SHARED && datei(f)->haupt == datei(f))
            datei(f)->grund = {};
        return art(f)->xLock(unten(f), stufe);
    },
    [](sqlite3_file* f, int stufe) { return art(f)->xUnlock(unten(f), stufe); },
    [](sqlite3_file* f, int* aus) { return art(f)->xCheckReservedLock(unten(f), aus); },
    [](sqlite3_file* f, int op, void* arg) {
        // SQLite takes a database whose name the system cannot look up for moved; when a
        // disk said why, that is kept.
        if (op == SQLITE_FCNTL_HAS_MOVED)
            errno = 0;
        const int rc = art(f)->xFileControl(unten(f), op, arg);
        if (op == SQLITE_FCNTL_HAS_MOVED && rc == SQLITE_OK && *static_cast<int*>(arg))
            festhalten(datei(f)->haupt, errno);
        return rc;
    },
    [](sqlite3_file* f) { return art(f)->xSectorSize(unten(f)); },
    [](sqlite3_file* f) { return art(f)->xDeviceCharacteristics(unten(f)); },
    [](sqlite3_file* f, int seite, int groesse, int anlegen, void volatile** p) {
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

Datenbankdatei::Grund Datenbankdatei::nehmen(sqlite3* verbindung)
{
    sqlite3_file* f = nullptr;
    if (!verbindung || sqlite3_file_control(verbindung, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        f->pMethods != &kMethoden || datei(f)->haupt != datei(f))
        return {};
    return std::exchange(datei(f)->grund, {});
}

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
            d->haupt = nullptr;
            d->name = name;
            d->grund = {};
            if (name && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)))
                d->haupt = datenbankVon(name);
            int erste = 0;
            errno = 0;
            tOeffnen = &erste;
            const int rc = gUnten->xOpen(gUnten, name, d->unten(), flags, aus);
            const int letzte = errno;
            tOeffnen = nullptr;
            if (rc != SQLITE_OK && d->haupt) {
                d->haupt->grund.protokoll = true;
                festhalten(d->haupt, erste ? erste : letzte);
            }
            if (d->unten()->pMethods) {
                d->kopf.pMethods = &kMethoden;
                if (flags & SQLITE_OPEN_MAIN_DB) {
                    d->haupt = d;
                    const std::lock_guard<std::mutex> gesperrt(gSperre);
                    gDatenbanken.push_back(d);
                }
            }
            return rc;
        };
        gVfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            errno = 0;
            return gUnten->xDelete(gUnten, name, sync);
        };
        gVfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* aus) {
            errno = 0;
            return gUnten->xAccess(gUnten, name, flags, aus);
        };
        gVfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* aus) {
            return gUnten->xFullPathname(gUnten, name, n, aus);
        };
        if (gUnten->iVersion >= 3 && gUnten->xGetSystemCall && gUnten->xSetSystemCall) {
            gOpen = gUnten->xGetSystemCall(gUnten, "open");
            if (gOpen)
                gUnten->xSetSystemCall(gUnten, "open", reinterpret_cast<sqlite3_syscall_ptr>(oeffnen));
        }
        sqlite3_vfs_register(&gVfs, 1);
    });
}
