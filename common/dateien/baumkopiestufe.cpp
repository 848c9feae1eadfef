#include "dateien/baumkopie.h"
#include "dateien/baumkopieintern.h"

#include <QFile>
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

// The plan (or its way back) goes first: a stage cut short while it is removed is only
// dropped then.
void stufeEntfernen(const QByteArray& stufe)
{
    for (const char* marke : {kPlan, kZurueck})
        if (::unlink((stufe + marke).constData()) == 0)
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

// A place below a folder of the stage, given by its path below the receiving folder.
QByteArray darunter(const QByteArray& ort, const QByteArray& name) { return ort.isEmpty() ? name : ort + '/' + name; }

// Makes an entry below basis (the stage's "alt" or "frei") at ort with anlegen (0, or -1
// and errno), and the folders on its way when they are missing.
template <typename Anlegen> int mitWeg(const QByteArray& basis, const QByteArray& ort, Anlegen anlegen)
{
    if (anlegen() == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    QByteArray weg = basis;
    if (::mkdir(weg.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const QList<QByteArray> teile = ort.split('/');
    for (int i = 0; i + 1 < teile.size(); ++i) {
        weg = unter(weg, teile.at(i));
        if (::mkdir(weg.constData(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return anlegen();
}

// Before an entry takes its place, what stands there is kept in the stage: a file or link
// under "alt" (by a second name where the file system has them, else moved there), a free
// place as an empty mark under "frei". A folder there is not kept: no file takes its place
// (the rename refuses). Kept already by a run cut short here: nothing to do. 0 or an errno value.
int platzSichern(const QByteArray& stufe, const QByteArray& ort, const QByteArray& nach, bool da)
{
    const QByteArray alt = unter(stufe + kAufbewahrt, ort);
    if (vorhanden(alt))
        return 0;
    if (!da) {
        const QByteArray marke = unter(stufe + kFrei, ort);
        const int r = mitWeg(stufe + kFrei, ort, [&] {
            const int fd = ::open(marke.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            return fd < 0 ? -1 : ::close(fd);
        });
        if (r != 0)
            return errno ? errno : EIO;
        schritt("vorgemerkt");
        return 0;
    }
    if (mitWeg(stufe + kAufbewahrt, ort, [&] { return ::link(nach.constData(), alt.constData()); }) != 0) {
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
            return errno ? errno : EIO;
        if (mitWeg(stufe + kAufbewahrt, ort, [&] { return std::rename(nach.constData(), alt.constData()); }) != 0)
            return errno ? errno : EIO;
    }
    schritt("aufbewahrt");
    return 0;
}

// Moves what the stage's "neu/<ort>" holds into its place below ordner: a file or link, or
// a folder that has no place yet, by one rename; a folder into an existing one entry by
// entry (its folder in the stage stays, for the way back). Stops at the first entry that
// cannot take its place and lists it. An interrupted run may do it again: what went in
// place already is gone from the stage.
bool vorwaertsIn(const QByteArray& stufe, const QByteArray& ordner, const QByteArray& ort, Baumkopie::Ergebnis& e)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(unter(stufe + kNeu, ort), eintraege, fehler, true)) {
        fehlschlagAnhaengen(e, unter(ordner, ort), QStringLiteral("Ordner nicht lesbar: %1").arg(systemText(fehler)));
        return false;
    }
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        const QByteArray von = unter(stufe + kNeu, hier);
        const QByteArray nach = unter(ordner, hier);
        const bool ordnerEintrag = typVon(von, x.typ) == DT_DIR;
        struct stat st;
        const bool da = ::lstat(nach.constData(), &st) == 0;
        const bool ordnerDa = da && S_ISDIR(st.st_mode);
        if (ordnerEintrag && ordnerDa) {
            if (!vorwaertsIn(stufe, ordner, hier, e))
                return false;
            continue;
        }
        // What stood there was checked while copying; something else may have come since.
        if (ordnerEintrag && da) {
            fehlschlagAnhaengen(e, nach, QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens"));
            return false;
        }
        int nummer = ordnerDa ? 0 : platzSichern(stufe, hier, nach, da);
        if (!nummer && std::rename(von.constData(), nach.constData()) != 0)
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
// that took a free place return into the stage (where "neu" still has its folder).
bool freieZurueck(const QByteArray& stufe, const QByteArray& ordner, const QByteArray& ort)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(unter(stufe + kFrei, ort), eintraege, fehler, true))
        return fehler == ENOENT;
    bool ok = true;
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        if (typVon(unter(stufe + kFrei, hier), x.typ) == DT_DIR) {
            ok = freieZurueck(stufe, ordner, hier) && ok;
            continue;
        }
        const QByteArray zurueck = unter(stufe + kNeu, hier);
        const QByteArray platz = unter(ordner, hier);
        if (vorhanden(zurueck) || !vorhanden(platz))
            continue; // it never left the stage, or it is back already
        if (std::rename(platz.constData(), zurueck.constData()) != 0) {
            ok = false;
            continue;
        }
        schritt("zurueckgestellt");
    }
    return ok;
}

// What stood at the places taken returns to them.
bool alteZurueck(const QByteArray& stufe, const QByteArray& ordner, const QByteArray& ort)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    if (!eintraegeLesen(unter(stufe + kAufbewahrt, ort), eintraege, fehler, true))
        return fehler == ENOENT;
    bool ok = true;
    for (const Eintrag& x : eintraege) {
        const QByteArray hier = darunter(ort, x.name);
        const QByteArray alt = unter(stufe + kAufbewahrt, hier);
        if (typVon(alt, x.typ) == DT_DIR) {
            ok = alteZurueck(stufe, ordner, hier) && ok;
            continue;
        }
        // A second name of the file at its place stays beside it; the stage takes it away.
        if (std::rename(alt.constData(), unter(ordner, hier).constData()) != 0) {
            ok = false;
            continue;
        }
        schritt("zurueckgestellt");
    }
    return ok;
}

// A place of the folder list, which may come from a disk anyone could write to: plain
// names (none empty, "." or "..") below the receiving folder, each a real folder there, not
// a link; empty for the receiving folder itself.
bool ortIstOrdner(const QByteArray& ordner, const QByteArray& ort)
{
    if (ort.isEmpty())
        return istOrdner(ordner);
    QByteArray weg = ordner;
    for (const QByteArray& teil : ort.split('/')) {
        if (teil.isEmpty() || teil == "." || teil == "..")
            return false;
        weg = unter(weg, teil);
        if (!istOrdner(weg))
            return false;
    }
    return true;
}

// Whether this stage made the folder at ort: it, or a folder above it, took a free place,
// which the stage marked under "frei" before.
bool vonDerStufe(const QByteArray& stufe, const QByteArray& ort)
{
    if (ort.isEmpty())
        return false;
    QByteArray weg = stufe + kFrei;
    for (const QByteArray& teil : ort.split('/')) {
        weg = unter(weg, teil);
        struct stat st;
        if (::lstat(weg.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            return false;
        if (S_ISREG(st.st_mode))
            return true;
    }
    return false;
}

// One record of the folder list: "<mode> <atime s> <ns> <mtime s> <ns>|<place>". The
// times go to every listed folder, the permissions only to those the stage made: a folder
// that was there keeps its own.
void ordnerAngleichen(const QByteArray& stufe, const QByteArray& ordner, const QByteArray& satz)
{
    unsigned modus = 0;
    long long as = 0, ms = 0;
    long an = 0, mn = 0;
    int gelesen = 0;
    if (std::sscanf(satz.constData(), "%o %lld %ld %lld %ld|%n", &modus, &as, &an, &ms, &mn, &gelesen) < 5 ||
        gelesen == 0)
        return;
    const QByteArray ort = satz.mid(gelesen);
    if (!ortIstOrdner(ordner, ort))
        return;
    const QByteArray p = unter(ordner, ort);
    if (vonDerStufe(stufe, ort))
        ::chmod(p.constData(), modus & 07777);
    const timespec zeiten[2] = {{time_t(as), an}, {time_t(ms), mn}};
    ::utimensat(AT_FDCWD, p.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
}

// Gives the folders of the list their permissions and times, now that nothing is written
// into them any more. Each record ends with a NUL; one longer than a path can be is no
// record of ours and is passed over.
void ordnerAngleichen(const QByteArray& stufe, const QByteArray& ordner)
{
    std::FILE* f = std::fopen((stufe + kOrdnerListe).constData(), "rbe");
    if (!f)
        return;
    constexpr qsizetype hoechstens = PATH_MAX + 128;
    QByteArray satz;
    bool zuLang = false;
    for (int c; (c = getc_unlocked(f)) != EOF;) {
        if (c != '\0') {
            if (satz.size() < hoechstens)
                satz.append(char(c));
            else
                zuLang = true;
            continue;
        }
        if (!zuLang)
            ordnerAngleichen(stufe, ordner, satz);
        satz.clear();
        zuLang = false;
    }
    std::fclose(f);
}

// The end of a stage that went in place: its folders' times, then onto the disk. False
// (listed) when the disk does not take it: the stage then stays for the next try.
bool abschliessen(const QByteArray& stufe, const QByteArray& ordner, Baumkopie::Ergebnis& e)
{
    ordnerAngleichen(stufe, ordner);
    QString grund;
    if (!Baumkopie::festschreiben(pfadText(ordner), &grund)) {
        fehlschlagAnhaengen(e, ordner, grund);
        return false;
    }
    schritt("synchronisiert");
    return true;
}

// From now on the stage goes back, even when this run is cut short.
bool umkehren(const QByteArray& stufe)
{
    if (std::rename((stufe + kPlan).constData(), (stufe + kZurueck).constData()) != 0)
        return false;
    ordnerSyncen(stufe);
    schritt("zurueck");
    return true;
}

// Takes a stage that is going back back, and onto the disk. False when something could not
// return: the stage then stays for the next try.
bool rueckwaerts(const QByteArray& stufe, const QByteArray& ordner)
{
    const bool frei = freieZurueck(stufe, ordner, {});
    const bool alt = alteZurueck(stufe, ordner, {});
    QString grund;
    if (!frei || !alt || !Baumkopie::festschreiben(pfadText(ordner), &grund))
        return false;
    schritt("synchronisiert");
    return true;
}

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
    eintraegeLesen(m_stufe + kNeu, eintraege, fehler, true);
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
        bool ok = festschreiben(pfadText(s->m_ordner), &grund);
        if (ok) {
            schritt("synchronisiert");
            ok = planSchreiben(s->m_stufe, &grund);
        }
        if (!ok) {
            fehlschlagAnhaengen(e, s->m_ordner, grund);
            for (size_t j = 0; j < i; ++j)
                ::unlink((mitInhalt.at(j)->m_stufe + kPlan).constData());
            e.dateien = 0;
            e.verworfen = true;
            return e;
        }
    }
    bool ganz = true;
    for (Stufe* s : mitInhalt)
        if (!(ganz = vorwaertsIn(s->m_stufe, s->m_ordner, {}, e)))
            break;
    if (ganz) {
        // A disk that does not take the renames leaves the stage for the next start.
        for (Stufe* s : mitInhalt)
            s->m_behalten = !abschliessen(s->m_stufe, s->m_ordner, e);
        return e;
    }
    // An entry could not take its place: every stage goes back. All turn first, so that a
    // cut in between leaves as few as possible going forwards.
    e.dateien = 0;
    e.verworfen = true;
    std::vector<Stufe*> zurueck;
    for (Stufe* s : mitInhalt) {
        if (umkehren(s->m_stufe))
            zurueck.push_back(s);
        else
            s->m_behalten = true; // its plan stays: the next start finishes it
    }
    for (Stufe* s : zurueck)
        s->m_behalten = !rueckwaerts(s->m_stufe, s->m_ordner);
    for (Stufe* s : mitInhalt)
        e.offen = e.offen || s->m_behalten;
    return e;
}

namespace {

// Finishes, takes back or drops a stage whose lock is free; the lock is held meanwhile, so
// a program that has just made it and waits for its lock finds it gone and makes another.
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
        if (vorwaertsIn(stufe, ordner, {}, e)) {
            entfernen = abschliessen(stufe, ordner, e);
            ++a.eingesetzt;
        } else {
            entfernen = umkehren(stufe) && rueckwaerts(stufe, ordner);
            ++a.verworfen;
        }
    } else if (vorhanden(stufe + kZurueck)) {
        entfernen = rueckwaerts(stufe, ordner);
        ++a.verworfen;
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
