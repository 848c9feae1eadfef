// The walk to a place of a stage or of its receiving folder through descriptors: a folder
// that someone else writes to may swap a folder and a link between a check and the step
// that follows it, so no step names a path twice, and no level is ever a link.
#include "dateien/baumkopie.h"
#include "dateien/baumkopieintern.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BaumkopieIntern {

void Fd::schliessen()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Fd ebeneOeffnen(int basis, const QByteArray& ort, bool anlegen)
{
    constexpr int art = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    Fd ebene(::fcntl(basis, F_DUPFD_CLOEXEC, 0));
    if (ort.isEmpty() || !ebene)
        return ebene;
    for (const QByteArray& teil : ort.split('/')) {
        if (teil.isEmpty() || teil == "." || teil == "..") {
            errno = EINVAL;
            return Fd();
        }
        int naechste = ::openat(ebene.get(), teil.constData(), art);
        if (naechste < 0 && errno == ENOENT && anlegen &&
            (::mkdirat(ebene.get(), teil.constData(), 0700) == 0 || errno == EEXIST))
            naechste = ::openat(ebene.get(), teil.constData(), art);
        if (naechste < 0)
            return Fd();
        ebene = Fd(naechste);
    }
    return ebene;
}

// The folder is read through a descriptor of its own, so that the one given stays open
// for the steps that follow.
bool eintraegeLesen(int ordner, std::vector<Eintrag>& eintraege, int& fehler)
{
    const int fd = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!d) {
        fehler = errno;
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
            eintraege.push_back({QByteArray(e->d_name), e->d_type});
    }
    fehler = errno;
    ::closedir(d);
    return fehler == 0;
}

unsigned char typIn(int ordner, const Eintrag& e)
{
    if (e.typ != DT_UNKNOWN)
        return e.typ;
    struct stat st;
    if (::fstatat(ordner, e.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(st.st_mode))
        return DT_DIR;
    if (S_ISREG(st.st_mode))
        return DT_REG;
    if (S_ISLNK(st.st_mode))
        return DT_LNK;
    return DT_UNKNOWN;
}

bool da(int ordner, const char* name)
{
    struct stat st;
    return ::fstatat(ordner, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void inhaltEntfernen(int ordner, const char* zuletzt, int tiefe)
{
    // Deeper than a path reaches, no copy of ours made anything: what lies there stays.
    if (tiefe > PATH_MAX / 2)
        return;
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    eintraegeLesen(ordner, eintraege, fehler);
    for (const Eintrag& e : eintraege) {
        if (zuletzt && e.name == zuletzt)
            continue;
        if (typIn(ordner, e) == DT_DIR) {
            if (const Fd unten = ebeneOeffnen(ordner, e.name))
                inhaltEntfernen(unten.get(), nullptr, tiefe + 1);
            ::unlinkat(ordner, e.name.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(ordner, e.name.constData(), 0);
        }
    }
    if (zuletzt)
        ::unlinkat(ordner, zuletzt, 0);
}

bool festschreiben(int ordner, QString* grund)
{
    if (::syncfs(ordner) == 0)
        return true;
    *grund = QStringLiteral("nicht auf den Datenträger geschrieben: %1").arg(systemText(errno));
    return false;
}

QString wegGrund(int nummer)
{
    if (nummer == ELOOP || nummer == ENOTDIR)
        return QStringLiteral("auf dem Weg dorthin steht eine Verknüpfung oder eine Datei statt eines Ordners; ihr "
                              "folgt die Kopie nicht");
    if (nummer == EINVAL)
        return QStringLiteral("kein Ort unterhalb des Zielordners");
    return systemText(nummer);
}

} // namespace BaumkopieIntern
