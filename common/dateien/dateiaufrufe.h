#pragma once
// The few file calls with which the copies make entries and set their permissions, in one
// place, so that a test can give them the rules of another file system (a stick's: names
// compared without case, characters it refuses, no links, no permissions) on a machine
// that has none. Each returns what the system call returns and leaves errno as it does.
#include <sys/types.h>

namespace Dateiaufrufe {

class Aufrufe
{
public:
    virtual ~Aufrufe() = default;
    virtual int oeffnen(const char* pfad, int flags, mode_t modus);
    virtual int ordnerAnlegen(const char* pfad, mode_t modus);
    virtual int verknuepfen(const char* inhalt, const char* pfad);
    virtual int rechteSetzen(int fd, mode_t modus);
};

// The calls in force: the system's, unless a test put others in their place (ersatz).
Aufrufe& aufrufe();
inline Aufrufe* ersatz = nullptr;

} // namespace Dateiaufrufe
