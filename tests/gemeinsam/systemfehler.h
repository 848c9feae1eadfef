#pragma once
// System calls of SQLite's default file layer that fail as a failing disk's do, put in
// SQLite's table of system calls: the opening of a file by the end of its name (always,
// or only where it would make the file, as on a full or write-protected disk: the read
// SQLite tries then finds no file), the lookup of a path, and every positioned write after
// some went through. A Systemfehler arms one case for its lifetime; every other call
// goes on to the system.
// einrichten() puts the entries in place once per process; the suite's file layer sees
// the calls that fail in them only when that was before it was laid over SQLite's
// (before the first database of the process was opened).
#include "testrahmen.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

// What fails.
struct SystemfehlerFall {
    QByteArray endung;       // a file whose name ends so ("-journal") ...
    int oeffnen = 0;         // ... cannot be opened for this reason
    bool nurAnlegen = false; // ... only where it would be made
    QByteArray pfad;         // a lookup of this path ...
    int nachsehen = 0;       // ... fails for this reason
    int schreibenNach = 0;   // after this many positioned writes ...
    int schreiben = 0;       // ... every one fails for this reason
};

class Systemfehler
{
public:
    using Fall = SystemfehlerFall;

    // True when the entries lie below the suite's file layer.
    static bool einrichten()
    {
        static const bool unten = [] {
            sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
            GELINGT(vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall);
            sqlite3_vfs* standard = sqlite3_vfs_find(nullptr);
            const bool vorDerSuite = !standard || qstrcmp(standard->zName, "suite") != 0;
            eintragen(vfs, "open", s_open, reinterpret_cast<sqlite3_syscall_ptr>(&Systemfehler::oeffnen));
            eintragen(vfs, "stat", s_stat, reinterpret_cast<sqlite3_syscall_ptr>(&Systemfehler::nachsehen));
            eintragen(vfs, "pwrite", s_pwrite, reinterpret_cast<sqlite3_syscall_ptr>(&Systemfehler::pwrite));
            eintragen(vfs, "pwrite64", s_pwrite64, reinterpret_cast<sqlite3_syscall_ptr>(&Systemfehler::pwrite64));
            return vorDerSuite;
        }();
        return unten;
    }

    explicit Systemfehler(Fall fall)
    {
        einrichten();
        s_fall = std::move(fall);
        s_geschrieben = 0;
        s_getroffen = 0;
    }
    ~Systemfehler() { s_fall = {}; }
    Systemfehler(const Systemfehler&) = delete;
    Systemfehler& operator=(const Systemfehler&) = delete;

    // How many calls failed so far.
    int getroffen() const { return s_getroffen; }

private:
    inline static Fall s_fall;
    inline static int s_geschrieben = 0;
    inline static int s_getroffen = 0;
    inline static sqlite3_syscall_ptr s_open = nullptr;
    inline static sqlite3_syscall_ptr s_stat = nullptr;
    inline static sqlite3_syscall_ptr s_pwrite = nullptr;
    inline static sqlite3_syscall_ptr s_pwrite64 = nullptr;

    static void eintragen(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr& alt, sqlite3_syscall_ptr neu)
    {
        alt = vfs->xGetSystemCall(vfs, name);
        if (alt)
            GELINGT(vfs->xSetSystemCall(vfs, name, neu) == SQLITE_OK);
    }
    static int scheitern(int nummer)
    {
        ++s_getroffen;
        errno = nummer;
        return -1;
    }
    static bool endetMit(const char* pfad, const QByteArray& endung)
    {
        const std::size_t n = std::strlen(pfad);
        return !endung.isEmpty() && n >= std::size_t(endung.size()) &&
               std::memcmp(pfad + n - std::size_t(endung.size()), endung.constData(), std::size_t(endung.size())) == 0;
    }
    static bool schreibenScheitert() { return s_fall.schreiben && ++s_geschrieben > s_fall.schreibenNach; }

    static int oeffnen(const char* pfad, int flags, int modus)
    {
        if (s_fall.oeffnen && endetMit(pfad, s_fall.endung) && (!s_fall.nurAnlegen || (flags & O_CREAT)))
            return scheitern(s_fall.oeffnen);
        return reinterpret_cast<int (*)(const char*, int, int)>(s_open)(pfad, flags, modus);
    }
    static int nachsehen(const char* pfad, struct stat* aus)
    {
        if (s_fall.nachsehen && s_fall.pfad == pfad)
            return scheitern(s_fall.nachsehen);
        return reinterpret_cast<int (*)(const char*, struct stat*)>(s_stat)(pfad, aus);
    }
    static ssize_t pwrite(int fd, const void* p, size_t n, off_t o)
    {
        if (schreibenScheitert())
            return scheitern(s_fall.schreiben);
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(s_pwrite)(fd, p, n, o);
    }
    static ssize_t pwrite64(int fd, const void* p, size_t n, off_t o)
    {
        if (schreibenScheitert())
            return scheitern(s_fall.schreiben);
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(s_pwrite64)(fd, p, n, o);
    }
};
