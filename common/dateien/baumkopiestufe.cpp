#include "dateien/baumkopie.h"
#include "dateien/baumkopieintern.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

using namespace BaumkopieIntern;

namespace {

constexpr int kGeheimnisLaenge = 32;

// The secret a stage keeps for the run's record: 128 random bits as hex digits.
QByteArray geheimnisSchreiben(int stufe)
{
    QByteArray geheimnis;
    for (int i = 0; i < 4; ++i)
        geheimnis += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
    const int fd = ::openat(stufe, kKennung, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    const bool ganz = ::write(fd, geheimnis.constData(), size_t(geheimnis.size())) == geheimnis.size();
    if (::close(fd) != 0 || !ganz)
        return {};
    return geheimnis;
}

// Whether the stage keeps this secret. A pipe or device at its place is never waited for.
bool geheimnisPasst(int stufe, const QByteArray& geheimnis)
{
    const Fd fd(::openat(stufe, kKennung, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char gelesen[kGeheimnisLaenge + 1];
    const ssize_t n = ::read(fd.get(), gelesen, sizeof gelesen);
    return geheimnis.size() == kGeheimnisLaenge && n == kGeheimnisLaenge &&
           std::memcmp(gelesen, geheimnis.constData(), kGeheimnisLaenge) == 0;
}

} // namespace

namespace BaumkopieIntern {

// Makes a stage in the open folder and takes its lock, which the system drops when the
// process ends, however it ends; a start touches only stages whose lock is free. One
// removed or replaced between its making and its lock is made again under another name.
// Where the file system has no locks the stage goes without one. Before anything else the
// stage gets its secret and the run's record (Stufenbuch) is told. Returns the open
// descriptor, or -errno.
int stufeAnlegen(int ordner, const QByteArray& ordnerPfad, QByteArray* pfad)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray name = kStufe;
        for (int i = 0; i < 6; ++i)
            name += zeichen[QRandomGenerator::global()->bounded(62)];
        if (::mkdirat(ordner, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return -errno;
        }
        const int fd = ::openat(ordner, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
                continue;
            return -errno;
        }
        struct stat st;
        const bool gesperrt = ::flock(fd, LOCK_EX) == 0 || errno != EWOULDBLOCK;
        if (!gesperrt || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        const QByteArray geheimnis = geheimnisSchreiben(fd);
        if (geheimnis.isEmpty()) {
            const int nummer = errno ? errno : EIO;
            stufeEntfernen(ordner, name, fd);
            ::close(fd);
            return -nummer;
        }
        *pfad = unter(ordnerPfad, name);
        Baumkopie::Stufenbuch::melden({pfadText(*pfad), geheimnis});
        return fd;
    }
    return -EEXIST;
}

// The plan (or its way back) goes first: a stage cut short while it is removed is only
// dropped then; its secret goes last, so that the run's record still knows it until only
// its empty folder is left.
void stufeEntfernen(int ordner, const QByteArray& name, int stufe)
{
    for (const char* marke : {kPlan, kZurueck})
        if (::unlinkat(stufe, marke, 0) == 0)
            schritt("entfernt");
    inhaltEntfernen(stufe, kKennung);
    ::unlinkat(ordner, name.constData(), AT_REMOVEDIR);
    schritt("entfernt");
}

bool planSchreiben(int stufe, const QByteArray& pfad, QString* grund)
{
    const int fd = ::openat(stufe, kPlan, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::fsync(fd) != 0) {
        *grund = QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(pfadText(pfad), systemText(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    ::fsync(stufe);
    schritt("plan");
    return true;
}

void fehlschlagAnhaengen(Baumkopie::Ergebnis& e, const QByteArray& pfad, const QString& grund)
{
    e.fehlschlaege.append({pfadText(pfad), grund});
}

} // namespace BaumkopieIntern

namespace {

// One stage while it goes in place or back: its folder, the receiving folder, and the
// receiving folder's path for the messages.
struct Orte {
    int stufe;
    int ordner;
    QByteArray pfad;
};

// A place below a folder of the stage, given by its path below the receiving folder.
QByteArray darunter(const QByteArray& ort, const QByteArray& name) { return ort.isEmpty() ? name : ort + '/' + name; }

// A copy reaches its places by path, so no place of a run's own lies deeper than a path
// reaches; a deeper folder in a stage found on a disk is not followed (each level a walk
// takes is a call and a descriptor more).
bool zuTief(const Orte& o, const QByteArray& hier, Baumkopie::Ergebnis& e)
{
    if (hier.size() <= PATH_MAX)
        return false;
    fehlschlagAnhaengen(e, unter(o.pfad, hier.left(PATH_MAX)),
                        QStringLiteral("liegt tiefer in Ordnern, als ein Pfad reicht"));
    return true;
}

// The folder of a place ("" for one directly in the receiving folder).
QByteArray wegDorthin(const QByteArray& hier)
{
    const qsizetype schnitt = hier.lastIndexOf('/');
    return schnitt < 0 ? QByteArray() : hier.left(schnitt);
}

// Before an entry takes its place (name in the open folder ziel, hier below the receiving
// folder), what stands there is kept in the stage: a file or link under "alt" (by a second
// name where the file system has them, else moved there), a free place as an empty mark
// under "frei". A folder there is not kept: no file takes its place (the rename refuses).
// Kept already by a run cut short here: nothing to do. 0 or an errno value.
int platzSichern(int stufe, const QByteArray& hier, int ziel, const QByteArray& name, bool da)
{
    const QByteArray weg = wegDorthin(hier);
    if (const Fd alt = ebeneOeffnen(stufe, unter(kAufbewahrt, weg)); alt && BaumkopieIntern::da(alt.get(), name))
        return 0;
    const Fd ablage = ebeneOeffnen(stufe, unter(da ? kAufbewahrt : kFrei, weg), true);
    if (!ablage)
        return errno ? errno : EIO;
    if (!da) {
        // A pipe at the mark's place is none of ours and is never waited for.
        const int fd =
            ::openat(ablage.get(), name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno ? errno : EIO;
        ::close(fd);
        schritt("vorgemerkt");
        return 0;
    }
    if (::linkat(ziel, name.constData(), ablage.get(), name.constData(), 0) != 0) {
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
            return errno ? errno : EIO;
        if (::renameat(ziel, name.constData(), ablage.get(), name.constData()) != 0)
            return errno ? errno : EIO;
    }
    schritt("aufbewahrt");
    return 0;
}

// Moves what the open stage folder neu (for the place ort) holds into the open folder ziel
// at that place: a file or link, or a folder that has no place yet, by one rename; a
// folder into an existing one entry by entry (its folder in the stage stays, for the way
// back). Stops at the first entry that cannot take its place and lists it. An interrupted
// run may do it again: what went in place already is gone from the stage.
bool vorwaertsIn(const Orte& o, int neu, int ziel, const QByteArray& ort, Baumkopie::Ergebnis& e)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(neu, eintraege, fehler)) {
        fehlschlagAnhaengen(e, unter(o.pfad, ort), QStringLiteral("Ordner nicht lesbar: %1").arg(systemText(fehler)));
        return false;
    }
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        const QByteArray nach = unter(o.pfad, hier);
        const bool ordnerEintrag = typIn(neu, x) == DT_DIR;
        struct stat st;
        const bool da = ::fstatat(ziel, x.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const bool ordnerDa = da && S_ISDIR(st.st_mode);
        if (ordnerEintrag && ordnerDa) {
            if (zuTief(o, hier, e))
                return false;
            const Fd von = ebeneOeffnen(neu, x.name);
            const Fd hin = von ? ebeneOeffnen(ziel, x.name) : Fd();
            if (!hin) {
                fehlschlagAnhaengen(e, nach, wegGrund(errno));
                return false;
            }
            if (!vorwaertsIn(o, von.get(), hin.get(), hier, e))
                return false;
            continue;
        }
        // What stood there was checked while copying; something else may have come since.
        if (ordnerEintrag && da) {
            fehlschlagAnhaengen(e, nach, QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens"));
            return false;
        }
        int nummer = ordnerDa ? 0 : platzSichern(o.stufe, hier, ziel, x.name, da);
        if (!nummer && ::renameat(neu, x.name.constData(), ziel, x.name.constData()) != 0)
            nummer = errno ? errno : EIO;
        if (nummer) {
            fehlschlagAnhaengen(
                e, nach,
                nummer == EISDIR
                    ? QStringLiteral("am Ziel steht ein Ordner dieses Namens")
                    : QStringLiteral("konnte nicht an seinen Platz gebracht werden: %1").arg(systemText(nummer)));
            return false;
        }
        schritt("umbenannt");
    }
    return true;
}

// The way back, in two walks that may both run again after an interruption. The entries
// that took a free place (marked in the open folder frei) return from ziel into the
// stage's neu, which still has their folder. A place whose folder is gone lost its entries
// with it.
bool freieZurueck(const Orte& o, int frei, int neu, int ziel, const QByteArray& ort, Baumkopie::Ergebnis& e)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(frei, eintraege, fehler))
        return false;
    bool ok = true;
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        if (typIn(frei, x) == DT_DIR) {
            if (zuTief(o, hier, e)) {
                ok = false;
                continue;
            }
            const Fd hin = ebeneOeffnen(ziel, x.name);
            if (!hin && errno == ENOENT)
                continue;
            const Fd marken = hin ? ebeneOeffnen(frei, x.name) : Fd();
            const Fd zurueck = marken ? ebeneOeffnen(neu, x.name) : Fd();
            if (!zurueck) {
                fehlschlagAnhaengen(e, unter(o.pfad, hier), wegGrund(errno));
                ok = false;
                continue;
            }
            ok = freieZurueck(o, marken.get(), zurueck.get(), hin.get(), hier, e) && ok;
            continue;
        }
        if (da(neu, x.name.constData()) || !da(ziel, x.name.constData()))
            continue; // it never left the stage, or it is back already
        if (::renameat(ziel, x.name.constData(), neu, x.name.constData()) != 0) {
            fehlschlagAnhaengen(e, unter(o.pfad, hier), systemText(errno));
            ok = false;
            continue;
        }
        schritt("zurueckgestellt");
    }
    return ok;
}

// What stood at the places taken returns to them from the stage's open folder alt.
bool alteZurueck(const Orte& o, int alt, int ziel, const QByteArray& ort, Baumkopie::Ergebnis& e)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(alt, eintraege, fehler))
        return false;
    bool ok = true;
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        if (typIn(alt, x) == DT_DIR) {
            if (zuTief(o, hier, e)) {
                ok = false;
                continue;
            }
            const Fd hin = ebeneOeffnen(ziel, x.name);
            const Fd aufbewahrt = hin ? ebeneOeffnen(alt, x.name) : Fd();
            if (!aufbewahrt) {
                fehlschlagAnhaengen(e, unter(o.pfad, hier), wegGrund(errno));
                ok = false;
                continue;
            }
            ok = alteZurueck(o, aufbewahrt.get(), hin.get(), hier, e) && ok;
            continue;
        }
        // A second name of the file at its place stays beside it; the stage takes it away.
        if (::renameat(alt, x.name.constData(), ziel, x.name.constData()) != 0) {
            fehlschlagAnhaengen(e, unter(o.pfad, hier), systemText(errno));
            ok = false;
            continue;
        }
        schritt("zurueckgestellt");
    }
    return ok;
}

// The process's umask, read without setting it (umask() sets it for every thread at
// once); where the system does not tell it, the narrowest one.
mode_t umaske()
{
    std::FILE* f = std::fopen("/proc/self/status", "re");
    unsigned maske = 077;
    char zeile[256];
    while (f && std::fgets(zeile, sizeof zeile, f))
        if (std::sscanf(zeile, "Umask: %o", &maske) == 1)
            break;
    if (f)
        std::fclose(f);
    return mode_t(maske & 0777);
}

// One record of the folder list, "<mode> <atime s> <ns> <mtime s> <ns> <inode>|<place>",
// written by the run for a folder it made in the stage. The folder at the place gets the
// mode (never wider than the umask lets it be) and the times only when it is that very
// folder (its inode on the stage's file system): a folder that was there keeps its own.
// Each place once.
void ordnerAngleichen(const Orte& o, dev_t geraet, mode_t maske, std::unordered_set<size_t>& gesehen,
                      const QByteArray& satz)
{
    unsigned modus = 0;
    long long as = 0, ms = 0;
    long an = 0, mn = 0;
    unsigned long long knoten = 0;
    int gelesen = 0;
    if (std::sscanf(satz.constData(), "%o %lld %ld %lld %ld %llu|%n", &modus, &as, &an, &ms, &mn, &knoten, &gelesen) <
            6 ||
        gelesen == 0)
        return;
    const QByteArray ort = satz.mid(gelesen);
    if (!gesehen.insert(qHash(ort)).second)
        return;
    const Fd ordner = ebeneOeffnen(o.ordner, ort);
    struct stat st;
    if (!ordner || ::fstat(ordner.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_ino != knoten ||
        st.st_dev != geraet)
        return;
    ::fchmod(ordner.get(), mode_t(modus & 07777) & ~maske);
    const timespec zeiten[2] = {{time_t(as), an}, {time_t(ms), mn}};
    ::futimens(ordner.get(), zeiten);
}

// Gives the folders of the list their permissions and times, now that nothing is written
// into them any more. Each record ends with a NUL; one longer than a path can be is no
// record of ours and is passed over.
void ordnerAngleichen(const Orte& o)
{
    const int fd = ::openat(o.stufe, kOrdnerListe, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    struct stat st;
    if (!f || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (f)
            std::fclose(f);
        else if (fd >= 0)
            ::close(fd);
        return;
    }
    const mode_t maske = umaske();
    std::unordered_set<size_t> gesehen;
    constexpr qsizetype hoechstens = PATH_MAX + 128;
    // A run records each folder it made once; more records than a large tree has folders
    // hold nothing for a run of ours, and the places already seen take memory.
    constexpr int kSaetzeHoechstens = 1000000;
    int saetze = 0;
    QByteArray satz;
    bool zuLang = false;
    for (int c; saetze < kSaetzeHoechstens && (c = getc_unlocked(f)) != EOF;) {
        if (c != '\0') {
            if (satz.size() < hoechstens)
                satz.append(char(c));
            else
                zuLang = true;
            continue;
        }
        if (!zuLang)
            ordnerAngleichen(o, st.st_dev, maske, gesehen, satz);
        ++saetze;
        satz.clear();
        zuLang = false;
    }
    std::fclose(f);
}

// The end of a stage that went in place: its folders' times, then onto the disk. False
// (listed) when the disk does not take it: the stage then stays for the next try.
bool abschliessen(const Orte& o, Baumkopie::Ergebnis& e)
{
    ordnerAngleichen(o);
    QString grund;
    if (!festschreiben(o.ordner, &grund)) {
        fehlschlagAnhaengen(e, o.pfad, grund);
        return false;
    }
    schritt("synchronisiert");
    return true;
}

// From now on the stage goes back, even when this run is cut short.
bool umkehren(int stufe)
{
    if (::renameat(stufe, kPlan, stufe, kZurueck) != 0)
        return false;
    ::fsync(stufe);
    schritt("zurueck");
    return true;
}

// Takes a stage that is going back back, and onto the disk. False (listed) when something
// could not return: the stage then stays for the next try.
bool rueckwaerts(const Orte& o, Baumkopie::Ergebnis& e)
{
    // A stage that never took a place has no "frei" or "alt" yet.
    bool ok = true;
    const Fd neu = ebeneOeffnen(o.stufe, kNeu);
    if (const Fd frei = ebeneOeffnen(o.stufe, kFrei))
        ok = neu && freieZurueck(o, frei.get(), neu.get(), o.ordner, {}, e);
    else
        ok = errno == ENOENT;
    if (const Fd alt = ebeneOeffnen(o.stufe, kAufbewahrt))
        ok = alteZurueck(o, alt.get(), o.ordner, {}, e) && ok;
    else
        ok = errno == ENOENT && ok;
    QString grund;
    if (!ok)
        return false;
    if (!festschreiben(o.ordner, &grund)) {
        fehlschlagAnhaengen(e, o.pfad, grund);
        return false;
    }
    schritt("synchronisiert");
    return true;
}

// Whether a stage's plan is there: the copy was whole and goes in place.
bool planDa(int stufe) { return da(stufe, kPlan); }

} // namespace

namespace BaumkopieIntern {

QByteArray ohneSchraegstrich(QByteArray pfad)
{
    while (pfad.size() > 1 && pfad.endsWith('/'))
        pfad.chop(1);
    return pfad;
}

} // namespace BaumkopieIntern

bool Baumkopie::Stufe::hatInhalt() const
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    eintraegeLesen(unter(m_stufe, kNeu), eintraege, fehler, true);
    struct stat liste;
    return !eintraege.empty() || (::fstat(m_liste, &liste) == 0 && liste.st_size > 0);
}

Baumkopie::Ergebnis Baumkopie::Stufe::einsetzen(std::initializer_list<Stufe*> stufen)
{
    Ergebnis e;
    std::vector<Stufe*> mitInhalt;
    for (Stufe* s : stufen) {
        if (!s || s->m_fehler || s->m_eingesetzt)
            continue;
        s->m_eingesetzt = true;
        e.dateien += s->m_dateien;
        if (s->hatInhalt())
            mitInhalt.push_back(s);
    }
    // The copies are on the disk before the plans say they are whole, and every plan is
    // written before the first rename: from then on a cut leaves all of them for the next
    // start to finish.
    for (size_t i = 0; i < mitInhalt.size(); ++i) {
        Stufe* s = mitInhalt.at(i);
        QString grund;
        bool ok = BaumkopieIntern::festschreiben(s->m_ordnerFd, &grund);
        if (ok) {
            schritt("synchronisiert");
            ok = planSchreiben(s->m_fd, s->m_stufe, &grund);
        }
        if (!ok) {
            fehlschlagAnhaengen(e, s->m_ordner, grund);
            for (size_t j = 0; j < i; ++j)
                ::unlinkat(mitInhalt.at(j)->m_fd, kPlan, 0);
            e.dateien = 0;
            e.verworfen = true;
            return e;
        }
    }
    const auto orte = [](const Stufe* s) { return Orte{s->m_fd, s->m_ordnerFd, s->m_ordner}; };
    bool ganz = true;
    for (Stufe* s : mitInhalt) {
        const Fd neu = ebeneOeffnen(s->m_fd, kNeu);
        if (!(ganz = neu && vorwaertsIn(orte(s), neu.get(), s->m_ordnerFd, {}, e)))
            break;
    }
    if (ganz) {
        // A disk that does not take the renames leaves the stage for the next start.
        for (Stufe* s : mitInhalt)
            s->m_behalten = !abschliessen(orte(s), e);
        return e;
    }
    // An entry could not take its place: every stage goes back. All turn first, so that a
    // cut in between leaves as few as possible going forwards.
    e.dateien = 0;
    e.verworfen = true;
    std::vector<Stufe*> zurueck;
    for (Stufe* s : mitInhalt) {
        if (umkehren(s->m_fd))
            zurueck.push_back(s);
        else
            s->m_behalten = true; // its plan stays: the next start finishes it
    }
    for (Stufe* s : zurueck) {
        Ergebnis r;
        s->m_behalten = !rueckwaerts(orte(s), r);
    }
    for (Stufe* s : mitInhalt)
        e.offen = e.offen || s->m_behalten;
    return e;
}

Baumkopie::Abschluss Baumkopie::stufeAbschliessen(const Stufenkennung& k)
{
    Abschluss a;
    const QByteArray pfad = ohneSchraegstrich(QFile::encodeName(k.pfad));
    const QByteArray name = letzterTeil(pfad);
    if (!istStufe(name.constData()) || name.size() == pfad.size())
        return a;
    const QByteArray ordnerPfad = pfad.size() == name.size() + 1 ? QByteArray("/") : pfad.chopped(name.size() + 1);
    const Fd ordner(::open(ordnerPfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!ordner) {
        a.bleibt = true; // it may come back: a stick plugged in later
        return a;
    }
    const Fd stufe(::openat(ordner.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!stufe)
        return a;
    // The lock is held meanwhile: no copy works in the stage while it is finished.
    if (::flock(stufe.get(), LOCK_EX | LOCK_NB) != 0) {
        a.bleibt = true;
        return a;
    }
    if (!geheimnisPasst(stufe.get(), k.geheimnis)) {
        // What stands there is not the stage recorded; only an empty folder, which a removal
        // cut short at its very end leaves, goes.
        ::unlinkat(ordner.get(), name.constData(), AT_REMOVEDIR);
        return a;
    }
    const Orte o{stufe.get(), ordner.get(), ordnerPfad};
    Ergebnis e;
    bool entfernen = true;
    if (planDa(stufe.get())) {
        const Fd neu = ebeneOeffnen(stufe.get(), kNeu);
        if (neu && vorwaertsIn(o, neu.get(), ordner.get(), {}, e)) {
            entfernen = abschliessen(o, e);
            a.eingesetzt = true;
        } else {
            entfernen = umkehren(stufe.get()) && rueckwaerts(o, e);
        }
    } else if (da(stufe.get(), kZurueck)) {
        entfernen = rueckwaerts(o, e);
    }
    if (entfernen) {
        stufeEntfernen(ordner.get(), name, stufe.get());
    } else {
        a.bleibt = true;
        a.fehlschlaege = e.fehlschlaege;
    }
    return a;
}
