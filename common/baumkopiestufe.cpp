#include "baumkopie.h"
#include "baumkopieintern.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace BaumkopieIntern;

namespace BaumkopieIntern {

// Makes a stage in the folder and takes its lock, which the system drops when the process
// ends, however it ends; aufraeumen touches only stages whose lock is free. One removed
// between its making and its lock is made again under another name. Where the file system
// has no locks the stage goes without one (aufraeumen then leaves it alone). Returns the
// open descriptor, or -errno.
int stufeAnlegen(const QByteArray& ordner, QByteArray* pfad)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray p = unter(ordner, kStufe);
        for (int i = 0; i < 6; ++i)
            p += zeichen[QRandomGenerator::global()->bounded(62)];
        if (::mkdir(p.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return -errno;
        }
        const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return -errno;
        }
        struct stat st;
        const bool gesperrt = ::flock(fd, LOCK_EX) == 0 || errno != EWOULDBLOCK;
        if (gesperrt && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            *pfad = p;
            return fd;
        }
        ::close(fd);
    }
    return -EEXIST;
}

} // namespace BaumkopieIntern

namespace {

// Removes a folder with everything below it.
void baumEntfernen(const QByteArray& ordner)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    eintraegeLesen(ordner, eintraege, fehler, true);
    for (const Eintrag& e : eintraege) {
        const QByteArray p = unter(ordner, e.name);
        if (typVon(p, e.typ) == DT_DIR)
            baumEntfernen(p);
        else
            ::unlink(p.constData());
    }
    ::rmdir(ordner.constData());
}

void ordnerSyncen(const QByteArray& ordner)
{
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

namespace BaumkopieIntern {

// The plan goes first: a stage cut short while it is removed is only dropped then.
void stufeEntfernen(const QByteArray& stufe)
{
    if (::unlink((stufe + kPlan).constData()) == 0)
        schritt("entfernt");
    baumEntfernen(stufe);
    schritt("entfernt");
}

bool planSchreiben(const QByteArray& stufe, QString* grund)
{
    const int fd = ::open((stufe + kPlan).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::fsync(fd) != 0) {
        *grund = QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(pfadText(stufe), systemText(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    ordnerSyncen(stufe);
    schritt("plan");
    return true;
}

void fehlschlagAnhaengen(Baumkopie::Ergebnis& e, const QByteArray& pfad, const QString& grund)
{
    e.fehlschlaege.append({pfadText(pfad), grund});
}

} // namespace BaumkopieIntern

namespace {

// Moves what the stage folder neu holds into the folder ziel: a file or link, or a folder
// that has no place yet, by one rename; a folder into an existing one entry by entry. An
// interrupted run may do it again: what went in place already is gone from the stage.
void einsetzenIn(const QByteArray& neu, const QByteArray& ziel, Baumkopie::Ergebnis& e)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(neu, eintraege, fehler, true)) {
        fehlschlagAnhaengen(e, ziel, QStringLiteral("Ordner nicht lesbar: %1").arg(systemText(fehler)));
        return;
    }
    for (const Eintrag& x : eintraege) {
        const QByteArray von = unter(neu, x.name);
        const QByteArray nach = unter(ziel, x.name);
        const bool ordner = typVon(von, x.typ) == DT_DIR;
        struct stat st;
        const bool da = ::lstat(nach.constData(), &st) == 0;
        if (ordner && da && S_ISDIR(st.st_mode)) {
            einsetzenIn(von, nach, e);
            ::rmdir(von.constData());
            continue;
        }
        // What stood there was checked while copying; something else may have come since.
        if (da && (ordner || S_ISDIR(st.st_mode))) {
            fehlschlagAnhaengen(e, nach,
                                ordner ? QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens")
                                       : QStringLiteral("am Ziel steht ein Ordner dieses Namens"));
            if (!ordner)
                --e.dateien;
            continue;
        }
        if (std::rename(von.constData(), nach.constData()) != 0) {
            fehlschlagAnhaengen(
                e, nach, QStringLiteral("konnte nicht an seinen Platz gebracht werden: %1").arg(systemText(errno)));
            if (!ordner)
                --e.dateien;
            continue;
        }
        schritt("umbenannt");
    }
}

// Gives the folders of the list their permissions and times, now that nothing is written
// into them any more. Each record: "<mode> <atime s> <ns> <mtime s> <ns>|<place>" and a NUL.
void ordnerAngleichen(const QByteArray& stufe, const QByteArray& ordner)
{
    std::FILE* f = std::fopen((stufe + kOrdnerListe).constData(), "rbe");
    if (!f)
        return;
    char* zeile = nullptr;
    size_t laenge = 0;
    while (::getdelim(&zeile, &laenge, '\0', f) > 0) {
        unsigned modus = 0;
        long long as = 0, ms = 0;
        long an = 0, mn = 0;
        int gelesen = 0;
        if (std::sscanf(zeile, "%o %lld %ld %lld %ld|%n", &modus, &as, &an, &ms, &mn, &gelesen) < 5 || gelesen == 0)
            continue;
        const QByteArray p = unter(ordner, QByteArray(zeile + gelesen));
        if (!istOrdner(p))
            continue;
        ::chmod(p.constData(), modus & 07777);
        const timespec zeiten[2] = {{time_t(as), an}, {time_t(ms), mn}};
        ::utimensat(AT_FDCWD, p.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
    }
    std::free(zeile);
    std::fclose(f);
}

} // namespace

namespace BaumkopieIntern {

// Everything of a stage whose plan is written goes in place. False when the disk does not
// take it: the stage then stays for the next try.
bool planAusfuehren(const QByteArray& stufe, const QByteArray& ordner, Baumkopie::Ergebnis& e)
{
    einsetzenIn(stufe + kNeu, ordner, e);
    ordnerAngleichen(stufe, ordner);
    QString grund;
    if (!Baumkopie::festschreiben(pfadText(ordner), &grund)) {
        fehlschlagAnhaengen(e, ordner, grund);
        return false;
    }
    schritt("synchronisiert");
    return true;
}

QByteArray ohneSchraegstrich(QByteArray pfad)
{
    while (pfad.size() > 1 && pfad.endsWith('/'))
        pfad.chop(1);
    return pfad;
}

} // namespace BaumkopieIntern

namespace {

// Finishes or drops a stage whose lock is free; the lock is held meanwhile, so a program
// that has just made it and waits for its lock finds it gone and makes another.
void stufeAbschliessen(const QByteArray& stufe, const QByteArray& ordner, Baumkopie::Aufgeraeumt& a)
{
    const int fd = ::open(stufe.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    bool entfernen = true;
    if (vorhanden(stufe + kPlan)) {
        Baumkopie::Ergebnis e;
        entfernen = planAusfuehren(stufe, ordner, e);
        ++a.eingesetzt;
    } else {
        ++a.verworfen;
    }
    if (entfernen)
        stufeEntfernen(stufe);
    ::close(fd);
}

void aufraeumenIn(const QByteArray& ordner, bool tief, const std::function<bool()>& abbrechen,
                  Baumkopie::Aufgeraeumt& a)
{
    if (abbrechen && abbrechen())
        return;
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    eintraegeLesen(ordner, eintraege, fehler, true);
    const time_t grenze = std::time(nullptr) - kVerwaistNach;
    for (const Eintrag& e : eintraege) {
        const QByteArray p = unter(ordner, e.name);
        const unsigned char typ = typVon(p, e.typ);
        if (typ == DT_DIR && istStufe(e.name.constData())) {
            stufeAbschliessen(p, ordner, a);
        } else if (typ != DT_DIR && istAlteTemporaere(e.name.constData())) {
            struct stat st;
            if (::lstat(p.constData(), &st) == 0 && st.st_mtime < grenze && ::unlink(p.constData()) == 0) {
                ++a.entfernt;
                schritt("entfernt");
            }
        } else if (tief && typ == DT_DIR) {
            aufraeumenIn(p, tief, abbrechen, a);
        }
    }
}

} // namespace

Baumkopie::Aufgeraeumt Baumkopie::aufraeumen(const QString& ordner, bool tief, const std::function<bool()>& abbrechen)
{
    Aufgeraeumt a;
    aufraeumenIn(ohneSchraegstrich(QFile::encodeName(ordner)), tief, abbrechen, a);
    return a;
}
