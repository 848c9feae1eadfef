#include "dateien/baumkopie.h"
#include "dateien/baumkopieintern.h"

#include "dateien/dateiaufrufe.h"
#include "grundwerte/fehlertext.h"
#include "grundwerte/plattform.h"

#include <QFile>
#include <QFileInfo>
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

namespace {

// Within a large file the copy looks at the abort request after each block; at the
// speed of a warm disk a block takes a few milliseconds.
constexpr size_t kBlock = size_t(8) << 20;
constexpr size_t kPuffer = size_t(1) << 20;

} // namespace

namespace BaumkopieIntern {

void schritt(const char* name)
{
    if (Baumkopie::nachSchritt)
        Baumkopie::nachSchritt(name);
}

QString systemText(int nummer) { return Fehlertext::system(nummer); }
QString pfadText(const QByteArray& pfad) { return QFile::decodeName(pfad); }

bool istStufe(const char* name)
{
    if (std::strncmp(name, kStufe, sizeof(kStufe) - 1) != 0)
        return false;
    const char* rest = name + sizeof(kStufe) - 1;
    int n = 0;
    for (; rest[n]; ++n)
        if (!std::isalnum(static_cast<unsigned char>(rest[n])))
            return false;
    return n == 6;
}

bool istAlteTemporaere(const char* name)
{
    if (std::strncmp(name, kAlt, sizeof(kAlt) - 1) != 0)
        return false;
    const char* p = name + sizeof(kAlt) - 1;
    const auto ziffern = [&p] {
        const char* anfang = p;
        while (*p >= '0' && *p <= '9')
            ++p;
        return p > anfang;
    };
    if (!ziffern() || *p++ != '-')
        return false;
    return ziffern() && *p == 0;
}

// The entries of a folder without "." and "..", read whole so that no folder stays open
// while the copy goes deeper. The copy's own stages and temporaries are no part of the
// data: they are left out unless alle is asked for.
bool eintraegeLesen(const QByteArray& ordner, std::vector<Eintrag>& eintraege, int& fehler, bool alle)
{
    DIR* d = ::opendir(ordner.constData());
    if (!d) {
        fehler = errno;
        return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        if (!alle && (istStufe(e->d_name) || istAlteTemporaere(e->d_name)))
            continue;
        eintraege.push_back({QByteArray(e->d_name), e->d_type});
    }
    fehler = errno;
    ::closedir(d);
    return fehler == 0;
}

// The kind of an entry without following a link; the folder entry tells it on most
// file systems, the others are asked.
unsigned char typVon(const QByteArray& pfad, unsigned char typ) { return typIn(AT_FDCWD, {pfad, typ}); }

QByteArray unter(const QByteArray& ordner, const QByteArray& name)
{
    if (name.isEmpty())
        return ordner;
    QByteArray p = ordner;
    if (!p.endsWith('/'))
        p += '/';
    return p + name;
}

bool istOrdner(const QByteArray& pfad)
{
    struct stat st;
    return ::lstat(pfad.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool vorhanden(const QByteArray& pfad)
{
    struct stat st;
    return ::lstat(pfad.constData(), &st) == 0;
}

QByteArray letzterTeil(const QByteArray& pfad) { return pfad.mid(pfad.lastIndexOf('/') + 1); }

} // namespace BaumkopieIntern

namespace {

// Up to one block by reads and writes through a buffer kept for the thread's next files.
ssize_t puffernKopieren(int ein, int aus, bool* beimSchreiben)
{
    thread_local std::vector<char> puffer;
    if (puffer.empty())
        puffer.resize(kPuffer);
    ssize_t gesamt = 0;
    while (gesamt < ssize_t(kBlock)) {
        const ssize_t n = ::read(ein, puffer.data(), puffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        for (ssize_t geschrieben = 0; geschrieben < n;) {
            const ssize_t w = ::write(aus, puffer.data() + geschrieben, size_t(n - geschrieben));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                *beimSchreiben = true;
                return -1;
            }
            geschrieben += w;
        }
        gesamt += n;
    }
    return gesamt;
}

// Why a stick's file system (FAT, exFAT) refuses a name: the characters it takes in no
// name, a dot or a space at the end. Empty when the name has none of them.
QString verweigertWeil(const QByteArray& name)
{
    QStringList zeichen;
    for (const char c : QByteArrayView("\\:*?\"<>|")) {
        if (name.contains(c))
            zeichen.append(QStringLiteral("„%1“").arg(QLatin1Char(c)));
    }
    QStringList teile;
    if (zeichen.size() == 1)
        teile.append(QStringLiteral("er enthält das Zeichen %1").arg(zeichen.first()));
    else if (!zeichen.isEmpty())
        teile.append(QStringLiteral("er enthält die Zeichen %1").arg(zeichen.join(QStringLiteral(", "))));
    if (name.endsWith('.'))
        teile.append(QStringLiteral("er endet mit einem Punkt"));
    else if (name.endsWith(' '))
        teile.append(QStringLiteral("er endet mit einem Leerzeichen"));
    return teile.join(QStringLiteral(" und "));
}

// Whether the stage's folder that holds pfad has an entry of exactly that name, and if not,
// the name of an entry the file system takes for the same (*anderer).
bool genauVorhanden(const QByteArray& pfad, QByteArray* anderer)
{
    std::vector<Eintrag> eintraege;
    int fehler = 0;
    const qsizetype schnitt = pfad.lastIndexOf('/');
    eintraegeLesen(schnitt <= 0 ? QByteArray("/") : pfad.left(schnitt), eintraege, fehler, true);
    const QByteArray name = letzterTeil(pfad);
    const QString schluessel = Baumkopie::vergleichsName(pfadText(name));
    anderer->clear();
    for (const Eintrag& e : eintraege) {
        if (e.name == name)
            return true;
        if (anderer->isEmpty() && Baumkopie::vergleichsName(pfadText(e.name)) == schluessel)
            *anderer = e.name;
    }
    return false;
}

// What the kernel's copy reports of the target's side.
bool zielFehler(int nummer) { return nummer == ENOSPC || nummer == EDQUOT || nummer == EFBIG || nummer == EROFS; }

class Kopierer
{
public:
    // neuLaenge: the length of the stage's "neu" path, so that a folder's place below the
    // receiving folder can be named in the list of folders (listeFd).
    Kopierer(const Baumkopie::Rueckmeldung& r, int listeFd, qsizetype neuLaenge)
        : m_r(r), m_listeFd(listeFd), m_neuLaenge(neuLaenge)
    {
    }
    ~Kopierer() { listeSchreiben(); }

    qint64 zaehlen(const QByteArray& ordner)
    {
        std::vector<Eintrag> eintraege;
        int fehler = 0;
        eintraegeLesen(ordner, eintraege, fehler);
        qint64 summe = 0;
        for (const Eintrag& e : eintraege) {
            const QByteArray pfad = unter(ordner, e.name);
            const unsigned char typ = typVon(pfad, e.typ);
            if (typ == DT_DIR) {
                summe += zaehlen(pfad);
            } else if (typ == DT_REG) {
                struct stat st;
                if (::lstat(pfad.constData(), &st) == 0)
                    summe += st.st_size;
            }
        }
        return summe;
    }

    // The entries of quelle into the stage folder stufe; echt is the place they take in
    // the end, fehlt when nothing stands there (nor, then, below it).
    void ordnerKopieren(const QByteArray& quelle, const QByteArray& stufe, const QByteArray& echt, bool fehlt)
    {
        std::vector<Eintrag> eintraege;
        int fehler = 0;
        if (!eintraegeLesen(quelle, eintraege, fehler))
            fehlschlag(quelle, QStringLiteral("Ordner nicht lesbar: %1").arg(systemText(fehler)));
        for (const Eintrag& e : eintraege) {
            if (abbruchVerlangt())
                return;
            const QByteArray von = unter(quelle, e.name);
            const QByteArray nach = unter(stufe, e.name);
            const QByteArray ziel = unter(echt, e.name);
            switch (typVon(von, e.typ)) {
            case DT_DIR: unterordnerKopieren(von, nach, ziel, fehlt); break;
            case DT_REG: dateiKopieren(von, nach, ziel, fehlt, false); break;
            case DT_LNK: verknuepfungKopieren(von, nach, ziel, fehlt); break;
            default: uebergehen(von, QStringLiteral("keine gewöhnliche Datei, nicht gesichert")); break;
            }
            if (m_ergebnis.abgebrochen)
                return;
        }
    }

    // A folder in the stage for the folder von of the source, whose place is echt: made
    // there writable for us (its entries are moved out again), never over a file or a link
    // at its place (a link is never entered). *fehltUnten: nothing stands at its place.
    // False when it cannot be made; the failure is listed.
    bool ordnerBereit(const QByteArray& von, const QByteArray& stufe, const QByteArray& echt, bool fehlt, mode_t modus,
                      bool* fehltUnten)
    {
        *fehltUnten = fehlt;
        struct stat st;
        if (!fehlt && ::lstat(echt.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                fehlschlag(von, QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens"));
                return false;
            }
        } else if (!fehlt && errno != ENOENT) {
            fehlschlag(von, systemText(errno));
            return false;
        } else {
            *fehltUnten = true;
        }
        return ordnerAnlegen(von, stufe, modus | S_IRWXU);
    }

    // A folder on the way to a listed file or folder, made in the stage as a folder of the
    // source is; the failure is listed for von, the entry whose way it is.
    bool wegOrdner(const QByteArray& von, const QByteArray& stufe) { return ordnerAnlegen(von, stufe, 0777); }

    // The permissions and times of a folder of the source, for its place once everything
    // is in it (writing into it would change its time again), with the folder the run made
    // for it in the stage: only that very folder gets them.
    void ordnerMerken(const QByteArray& quelle, const QByteArray& stufe)
    {
        struct stat st, gemacht;
        if (::stat(quelle.constData(), &st) != 0 || ::lstat(stufe.constData(), &gemacht) != 0 ||
            !S_ISDIR(gemacht.st_mode))
            return;
        QByteArray ort = stufe.mid(m_neuLaenge);
        if (ort.startsWith('/'))
            ort.remove(0, 1);
        char kopf[128];
        const int n =
            std::snprintf(kopf, sizeof kopf, "%o %lld %ld %lld %ld %llu|", unsigned(st.st_mode & 07777),
                          (long long)st.st_atim.tv_sec, long(st.st_atim.tv_nsec), (long long)st.st_mtim.tv_sec,
                          long(st.st_mtim.tv_nsec), (unsigned long long)gemacht.st_ino);
        m_liste.append(kopf, n).append(ort).append('\0');
        if (m_liste.size() > (64 << 10))
            listeSchreiben();
    }

    void listeSchreiben()
    {
        for (qsizetype geschrieben = 0; geschrieben < m_liste.size();) {
            const ssize_t w =
                ::write(m_listeFd, m_liste.constData() + geschrieben, size_t(m_liste.size() - geschrieben));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break; // without the list the folders keep the times of the copy
            geschrieben += w;
        }
        m_liste.clear();
    }

    // One file of the source; folgen: a link at von is followed (a file chosen by name),
    // else it is never opened.
    void dateiKopieren(const QByteArray& von, const QByteArray& nach, const QByteArray& ziel, bool fehlt, bool folgen)
    {
        if (!fehlt && istOrdner(ziel)) {
            fehlschlag(von, QStringLiteral("am Ziel steht ein Ordner dieses Namens"));
            return;
        }
        const int ein = ::open(von.constData(), O_RDONLY | O_CLOEXEC | (folgen ? 0 : O_NOFOLLOW));
        if (ein < 0) {
            fehlschlag(von, QStringLiteral("nicht lesbar: %1").arg(systemText(errno)));
            return;
        }
        struct stat st;
        if (::fstat(ein, &st) != 0) {
            fehlschlag(von, systemText(errno));
            ::close(ein);
            return;
        }
        QByteArray anderer;
        const int aus = neuAnlegen(
            nach,
            [&] {
                return Dateiaufrufe::aufrufe().oeffnen(nach.constData(),
                                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            },
            &anderer);
        if (aus < 0) {
            nichtAngelegt(von, nach, errno, anderer, QStringLiteral("Ziel nicht beschreibbar: %1"));
            ::close(ein);
            return;
        }
        const qint64 groesse = st.st_size;
        qint64 kopiert = 0;
        int fehler = Baumkopie::inhaltKopieren(ein, aus, [&](qint64 n) {
            kopiert += n;
            m_ergebnis.bytes += n;
            if (groesse > qint64(kBlock))
                melden();
            return kopiert < groesse && abbruchVerlangt();
        });
        ::close(ein);
        if (!fehler && !m_ergebnis.abgebrochen) {
            // Kept where the file system can hold them; a FAT stick cannot keep
            // permissions, and the content is what the backup is for.
            Dateiaufrufe::aufrufe().rechteSetzen(aus, st.st_mode & 07777);
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            ::futimens(aus, zeiten);
        }
        if (::close(aus) != 0 && !fehler)
            fehler = errno;
        if (fehler || m_ergebnis.abgebrochen) {
            ::unlink(nach.constData());
            if (fehler)
                fehlschlag(von, QStringLiteral("konnte nicht geschrieben werden: %1").arg(systemText(fehler)));
            return;
        }
        ++m_ergebnis.dateien;
        schritt("geschrieben");
        melden();
    }

    Baumkopie::Ergebnis m_ergebnis;
    qint64 m_gesamt = 0;

    void fehlschlag(const QByteArray& pfad, const QString& grund) { fehlschlagAnhaengen(m_ergebnis, pfad, grund); }
    void uebergehen(const QByteArray& pfad, const QString& grund)
    {
        m_ergebnis.fehlschlaege.append({pfadText(pfad), grund, true});
    }

private:
    bool abbruchVerlangt()
    {
        if (!m_ergebnis.abgebrochen && m_r.abbrechen && m_r.abbrechen())
            m_ergebnis.abgebrochen = true;
        return m_ergebnis.abgebrochen;
    }

    void melden()
    {
        if (m_r.fortschritt)
            m_r.fortschritt(m_ergebnis.bytes, m_gesamt);
    }

    // An entry of the stage made anew: what an earlier copy of the same run left under
    // exactly its name (a listed file the folder brings again) gives way; the stage holds
    // nothing else. A name the file system takes for that of another entry (a stick that
    // compares names without case) is no such entry: the other stays, errno is EEXIST and
    // *anderer names it.
    template <typename Anlegen> static int neuAnlegen(const QByteArray& pfad, Anlegen anlegen, QByteArray* anderer)
    {
        anderer->clear();
        int r = anlegen();
        if (r < 0 && errno == EEXIST) {
            if (genauVorhanden(pfad, anderer) && !istOrdner(pfad) && ::unlink(pfad.constData()) == 0)
                r = anlegen();
            else
                errno = EEXIST;
        }
        return r;
    }

    // An entry that could not be made in the stage: one the target's file system cannot
    // hold (a name it refuses while it takes others, a name it cannot tell from one copied
    // before) is passed over and named; anything else is a failure of the copy.
    void nichtAngelegt(const QByteArray& von, const QByteArray& nach, int nummer, const QByteArray& anderer,
                       const QString& vorsatz)
    {
        const QByteArray name = letzterTeil(nach);
        if (nummer == EEXIST && !anderer.isEmpty()) {
            uebergehen(von, Baumkopie::gleichnamigGrund(pfadText(anderer), pfadText(name)));
            return;
        }
        const QString warum = verweigertWeil(name);
        if (nummer == EINVAL || (nummer == ENOENT && !warum.isEmpty())) {
            uebergehen(von, warum.isEmpty()
                                ? QStringLiteral("Der Datenträger kann diesen Namen nicht aufnehmen.")
                                : QStringLiteral("Der Datenträger kann diesen Namen nicht aufnehmen: %1.").arg(warum));
            return;
        }
        fehlschlag(von, vorsatz.arg(systemText(nummer)));
    }

    // A folder of the stage. A folder this run made already under exactly this name is
    // joined; one whose name the file system cannot tell from it is not. False when it
    // cannot be made; the failure is listed for von.
    bool ordnerAnlegen(const QByteArray& von, const QByteArray& stufe, mode_t modus)
    {
        if (Dateiaufrufe::aufrufe().ordnerAnlegen(stufe.constData(), modus) == 0)
            return true;
        const int nummer = errno;
        QByteArray anderer;
        if (nummer == EEXIST && genauVorhanden(stufe, &anderer) && istOrdner(stufe))
            return true;
        nichtAngelegt(von, stufe, nummer, anderer, QStringLiteral("Ziel nicht beschreibbar: %1"));
        return false;
    }

    void unterordnerKopieren(const QByteArray& von, const QByteArray& nach, const QByteArray& ziel, bool fehlt)
    {
        struct stat st;
        if (::lstat(von.constData(), &st) != 0) {
            fehlschlag(von, systemText(errno));
            return;
        }
        bool fehltUnten = fehlt;
        if (!ordnerBereit(von, nach, ziel, fehlt, st.st_mode & 07777, &fehltUnten))
            return;
        ordnerKopieren(von, nach, ziel, fehltUnten);
        ordnerMerken(von, nach);
    }

    void verknuepfungKopieren(const QByteArray& von, const QByteArray& nach, const QByteArray& ziel, bool fehlt)
    {
        if (!fehlt && istOrdner(ziel)) {
            fehlschlag(von, QStringLiteral("am Ziel steht ein Ordner dieses Namens"));
            return;
        }
        QByteArray inhalt(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(von.constData(), inhalt.data(), size_t(inhalt.size()));
        if (n < 0 || n >= inhalt.size()) {
            fehlschlag(von,
                       QStringLiteral("Verknüpfung nicht lesbar: %1").arg(systemText(n < 0 ? errno : ENAMETOOLONG)));
            return;
        }
        inhalt.truncate(int(n));
        QByteArray anderer;
        if (neuAnlegen(
                nach, [&] { return Dateiaufrufe::aufrufe().verknuepfen(inhalt.constData(), nach.constData()); },
                &anderer) != 0) {
            const int nummer = errno;
            // A medium without links (a FAT stick) keeps the rest of the copy; the link is
            // named rather than replaced by what it points to, which may lie outside the
            // copied folder or be a folder as large as the disk.
            if (nummer == EPERM || nummer == ENOSYS || nummer == EOPNOTSUPP || nummer == ENOTSUP)
                uebergehen(von, Baumkopie::verknuepfungGrund(pfadText(inhalt)));
            else
                nichtAngelegt(von, nach, nummer, anderer,
                              QStringLiteral("Verknüpfung konnte nicht angelegt werden: %1"));
            return;
        }
        struct stat st;
        if (::lstat(von.constData(), &st) == 0) {
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            ::utimensat(AT_FDCWD, nach.constData(), zeiten, AT_SYMLINK_NOFOLLOW);
        }
        ++m_ergebnis.dateien;
        schritt("verknuepft");
        melden();
    }

    const Baumkopie::Rueckmeldung& m_r;
    int m_listeFd;
    qsizetype m_neuLaenge;
    QByteArray m_liste;
};

} // namespace

Baumkopie::Stufe::Stufe(const QString& ordner) : m_ordner(ohneSchraegstrich(QFile::encodeName(ordner)))
{
    m_ordnerFd = ::open(m_ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fd = m_ordnerFd < 0 ? -errno : stufeAnlegen(m_ordnerFd, m_ordner, &m_stufe);
    if (fd < 0) {
        m_fehler = -fd;
        m_grund = m_fehler == ENOENT
                      ? QStringLiteral("Zielordner nicht gefunden")
                      : QStringLiteral("%1 ist nicht beschreibbar: %2").arg(pfadText(m_ordner), systemText(m_fehler));
        m_stufe.clear();
        return;
    }
    m_fd = fd;
    schritt("angelegt");
    if (::mkdirat(m_fd, kNeu, 0700) != 0 ||
        (m_liste = ::openat(m_fd, kOrdnerListe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) < 0) {
        m_fehler = errno ? errno : EACCES;
        m_grund = QStringLiteral("%1 ist nicht beschreibbar: %2").arg(pfadText(m_ordner), systemText(m_fehler));
    }
}

Baumkopie::Stufe::~Stufe()
{
    if (m_liste >= 0)
        ::close(m_liste);
    if (!m_stufe.isEmpty() && !m_behalten)
        stufeEntfernen(m_ordnerFd, letzterTeil(m_stufe), m_fd);
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_ordnerFd >= 0)
        ::close(m_ordnerFd);
}

namespace {

// The folders on the way to pfad (not pfad itself) in the stage's "neu" folder, for the
// entry von of the source; ordner is the receiving folder. They are made by the file calls
// of the copy, so that a stick's rules reach them as they reach the folders of a copied
// tree, and a refused one is handled as the walk handles it (passed over and named when
// the target's file system cannot hold it). -1: a file or link stands in the way at the
// real place, or a folder cannot be made, listed in k; 1: the real place is missing;
// 0: it exists.

int wegBereit(const QByteArray& ordner, const QByteArray& neu, const QByteArray& pfad, const QByteArray& von,
              Kopierer& k)
{
    int fehlt = 0;
    QByteArray weg;
    const QList<QByteArray> teile = pfad.split('/');
    for (int i = 0; i + 1 < teile.size(); ++i) {
        if (teile.at(i).isEmpty())
            continue;
        weg = unter(weg, teile.at(i));
        struct stat st;
        if (!fehlt && ::lstat(unter(ordner, weg).constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            k.fehlschlag(von, QStringLiteral("am Ziel steht eine Datei oder Verknüpfung dieses Namens"));
            return -1;
        }
        if (!fehlt && !vorhanden(unter(ordner, weg)))
            fehlt = 1;
        if (!k.wegOrdner(von, unter(neu, weg)))
            return -1;
    }
    return fehlt;
}

} // namespace

Baumkopie::Ergebnis Baumkopie::Stufe::dateiKopieren(const QString& quelle, const QString& pfad,
                                                    const Rueckmeldung& rueckmeldung)
{
    const QByteArray neu = unter(m_stufe, kNeu);
    Kopierer k(rueckmeldung, m_liste, neu.size());
    const QByteArray von = QFile::encodeName(quelle);
    const QByteArray ort = QFile::encodeName(pfad);
    if (m_fehler) {
        k.fehlschlag(von, m_grund);
        return k.m_ergebnis;
    }
    const int fehlt = wegBereit(m_ordner, neu, ort, von, k);
    if (fehlt < 0)
        return k.m_ergebnis;
    struct stat st;
    if (::stat(von.constData(), &st) == 0)
        k.m_gesamt = st.st_size;
    k.dateiKopieren(von, unter(neu, ort), unter(m_ordner, ort), fehlt == 1, true);
    m_dateien += k.m_ergebnis.dateien;
    return k.m_ergebnis;
}

Baumkopie::Ergebnis Baumkopie::Stufe::kopieren(const QString& quelle, const QString& pfad,
                                               const Rueckmeldung& rueckmeldung)
{
    const QByteArray neu = unter(m_stufe, kNeu);
    Kopierer k(rueckmeldung, m_liste, neu.size());
    const QByteArray von = QFile::encodeName(quelle);
    const QByteArray ort = QFile::encodeName(pfad);
    const QByteArray echt = unter(m_ordner, ort);
    if (m_fehler) {
        k.fehlschlag(von, m_grund);
        return k.m_ergebnis;
    }
    if (!QFileInfo(quelle).isDir()) {
        k.fehlschlag(von, QStringLiteral("Ordner nicht gefunden"));
        return k.m_ergebnis;
    }
    if (liegtInnerhalb(pfadText(echt), quelle) || liegtInnerhalb(quelle, pfadText(echt))) {
        k.fehlschlag(von, QStringLiteral("Ziel und Quelle liegen ineinander"));
        return k.m_ergebnis;
    }
    struct stat st;
    if (::stat(von.constData(), &st) != 0) {
        k.fehlschlag(von, systemText(errno));
        return k.m_ergebnis;
    }
    const int fehlt = wegBereit(m_ordner, neu, ort, von, k);
    bool fehltUnten = false;
    if (fehlt < 0)
        return k.m_ergebnis;
    if (!k.ordnerBereit(von, unter(neu, ort), echt, fehlt == 1, st.st_mode & 07777, &fehltUnten))
        return k.m_ergebnis;
    k.m_gesamt = k.zaehlen(von);
    k.ordnerKopieren(von, unter(neu, ort), echt, fehltUnten);
    if (!k.m_ergebnis.abgebrochen)
        k.ordnerMerken(von, unter(neu, ort));
    m_dateien += k.m_ergebnis.dateien;
    return k.m_ergebnis;
}

Baumkopie::Ergebnis Baumkopie::kopieren(const QString& quelle, const QString& ziel, const Rueckmeldung& rueckmeldung)
{
    const QFileInfo z(ziel);
    const bool da = z.isDir() && !z.isSymLink();
    Stufe stufe(da ? ziel : z.absolutePath());
    Ergebnis e = stufe.kopieren(quelle, da ? QString() : z.fileName(), rueckmeldung);
    const Ergebnis eingesetzt = stufe.einsetzen();
    e.dateien = eingesetzt.dateien;
    e.fehlschlaege += eingesetzt.fehlschlaege;
    return e;
}

int Baumkopie::inhaltKopieren(int ein, int aus, const std::function<bool(qint64)>& nachBlock, bool* beimSchreiben)
{
    bool schreiben = false;
    bool imKern = true;
    bool erster = true;
    int fehler = 0;
    while (true) {
        ssize_t n = 0;
        if (imKern) {
            n = ::copy_file_range(ein, nullptr, aus, nullptr, kBlock, 0);
            if (n < 0 && erster &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)) {
                imKern = false;
                continue;
            }
            if (n < 0)
                schreiben = zielFehler(errno);
        } else {
            n = puffernKopieren(ein, aus, &schreiben);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehler = errno ? errno : EIO;
            break;
        }
        if (n == 0 || (nachBlock && nachBlock(n)))
            break;
        erster = false;
    }
    if (beimSchreiben)
        *beimSchreiben = schreiben;
    return fehler;
}

QString Baumkopie::vergleichsName(const QString& name) { return name.toCaseFolded(); }

QString Baumkopie::verknuepfungGrund(const QString& ziel)
{
    return QStringLiteral("Der Datenträger kann keine Verknüpfungen speichern; die Verknüpfung auf „%1“ wurde "
                          "ausgelassen.")
        .arg(ziel);
}

QString Baumkopie::gleichnamigGrund(const QString& erster, const QString& weiterer)
{
    return QStringLiteral("„%1“ und „%2“ unterscheiden sich nur in der Groß- und Kleinschreibung; der Datenträger "
                          "kann nicht beide aufnehmen.")
        .arg(erster, weiterer);
}

bool Baumkopie::liegtInnerhalb(const QString& pfad, const QString& ordner)
{
    const QString innen = Plattform::aufgeloest(pfad);
    QString aussen = Plattform::aufgeloest(ordner);
    if (innen == aussen)
        return true;
    if (!aussen.endsWith(QLatin1Char('/')))
        aussen += QLatin1Char('/');
    return innen.startsWith(aussen);
}

bool Baumkopie::festschreiben(const QString& ordner, QString* grund)
{
    const Fd fd(::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        *grund = QStringLiteral("nicht auf den Datenträger geschrieben: %1").arg(systemText(errno));
        return false;
    }
    return BaumkopieIntern::festschreiben(fd.get(), grund);
}
