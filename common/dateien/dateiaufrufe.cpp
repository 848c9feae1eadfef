/*
 * Forwards four file operations unchanged to open, mkdir, symlink and fchmod. Callers reach them
 * through aufrufe(), which looks at ersatz anew on each call, so a replacement takes effect at
 * once.
 */
#include "dateien/dateiaufrufe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int Dateiaufrufe::Aufrufe::oeffnen(const char* pfad, int flags, mode_t modus) { return ::open(pfad, flags, modus); }

int Dateiaufrufe::Aufrufe::ordnerAnlegen(const char* pfad, mode_t modus) { return ::mkdir(pfad, modus); }

int Dateiaufrufe::Aufrufe::verknuepfen(const char* inhalt, const char* pfad) { return ::symlink(inhalt, pfad); }

int Dateiaufrufe::Aufrufe::rechteSetzen(int fd, mode_t modus) { return ::fchmod(fd, modus); }

Dateiaufrufe::Aufrufe& Dateiaufrufe::aufrufe()
{
    static Aufrufe system;
    return ersatz ? *ersatz : system;
}
