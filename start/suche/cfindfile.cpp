#include "suche/cfindfile.h"

#include "grundwerte/plattform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cdmenue {

namespace {

// "*" any run of characters, "?" one character; both texts already case-folded.
bool passt(const QString& name, const QString& muster)
{
    qsizetype n = 0, m = 0, sternM = -1, sternN = 0;
    while (n < name.size()) {
        if (m < muster.size() && (muster[m] == QLatin1Char('?') || muster[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < muster.size() && muster[m] == QLatin1Char('*')) {
            sternM = m++;
            sternN = n;
        } else if (sternM >= 0) {
            m = sternM + 1;
            n = ++sternN;
        } else {
            return false;
        }
    }
    while (m < muster.size() && muster[m] == QLatin1Char('*'))
        ++m;
    return m == muster.size();
}

QDateTime zeit(const statx_timestamp& t) { return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::UTC); }

struct OrdnerZu {
    void operator()(DIR* d) const { ::closedir(d); }
};

// How long one step of a stepwise walk may take before the event loop gets its turn: short
// enough that a click or a paint never waits noticeably.
constexpr int Scheibe = 10;
// How long the walk at once runs between two rounds of pending events.
constexpr int Takt = 25;

QString abbruchMeldung(const QString& ordner)
{
    return QStringLiteral("Der Ordner \"%1\" konnte nicht vollständig gelesen werden.").arg(ordner);
}

} // namespace

// The state of one walk: the folders from the start down to the one being read, each with
// the subfolders still to enter. Only the deepest one is open while its entries are read,
// so a walk can stop between any two entries and go on later.
class cFindFile::Lauf
{
public:
    enum class Stand { Weiter, Fertig, Fehler };

    explicit Lauf(cFindFile& finder) : m_finder(finder), m_maske(finder.m_maske), m_unterordner(finder.m_unterordner)
    {
        for (const QString& m : std::as_const(finder.m_muster))
            m_muster << m.toCaseFolded();
        // Names without wildcards, in plain ASCII, match only names of their own length:
        // the many other entries of a medium are passed over before they are decoded.
        for (const QString& m : std::as_const(m_muster)) {
            const bool woertlich = !m.contains(QLatin1Char('*')) && !m.contains(QLatin1Char('?'));
            bool ascii = true;
            for (QChar c : m)
                ascii = ascii && c.unicode() < 0x80;
            if (!woertlich || !ascii) {
                m_laengen.clear();
                break;
            }
            m_laengen.push_back(std::size_t(m.size()));
        }
        for (const QString& o : std::as_const(finder.m_ausgenommen))
            m_ausgenommen.insert(QFile::encodeName(Plattform::mitSchraegstrich(o)));
        const QString& start = finder.m_ordner;
        Ebene e;
        e.pfad = QFile::encodeName(Plattform::mitSchraegstrich(start));
        if (oeffnen(e, true))
            m_stapel.push_back(std::move(e));
    }

    // Walks on until the walk is complete, the time is up or the finder is halted.
    Stand arbeiten(const QDeadlineTimer& frist)
    {
        while (!m_stapel.empty() && !m_finder.m_halt) {
            Ebene& oben = m_stapel.back();
            if (oben.dir) {
                const Stand s = lesen(oben, frist);
                if (s != Stand::Fertig)
                    return s;
                continue;
            }
            if (oben.naechster >= oben.unter.size()) {
                m_stapel.pop_back();
                continue;
            }
            bool Cancel = false;
            emit m_finder.StopSearch(Cancel);
            if (Cancel) {
                m_stapel.pop_back();
                continue;
            }
            Ebene neu;
            neu.pfad = oben.pfad + oben.unter[oben.naechster++] + '/';
            if (oeffnen(neu, false))
                m_stapel.push_back(std::move(neu));
            if (frist.hasExpired())
                return Stand::Weiter;
        }
        return Stand::Fertig;
    }

    QString fehlerOrdner;

private:
    struct Ebene {
        QByteArray pfad; // with "/"
        std::vector<QByteArray> unter;
        std::size_t naechster = 0;
        std::unique_ptr<DIR, OrdnerZu> dir; // open while its entries are read
        QString ordnerText;                 // pfad decoded, once a match needs it
    };

    // Opens a folder for reading. False for a folder that cannot be opened, lies on another
    // file system, is left out or was entered before: it is passed over.
    bool oeffnen(Ebene& ebene, bool start)
    {
        if (!start && m_ausgenommen.contains(ebene.pfad))
            return false;
        // Another file system mounted here is passed over before it is opened: opening
        // would mount one that waits to be mounted on first use (a network share).
        struct stat vorher {
        };
        if (!start &&
            (::fstatat(AT_FDCWD, ebene.pfad.constData(), &vorher, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0 ||
             vorher.st_dev != m_geraet))
            return false;
        const int fd = ::open(ebene.pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (start ? 0 : O_NOFOLLOW));
        if (fd < 0)
            return false;
        struct stat st {
        };
        if (::fstat(fd, &st) != 0 || (!start && st.st_dev != m_geraet) ||
            !m_besucht.insert({st.st_dev, st.st_ino}).second) {
            ::close(fd);
            return false;
        }
        if (start)
            m_geraet = st.st_dev;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return false;
        }
        ebene.dir.reset(dir);
        return true;
    }

    // Reads the open folder's entries: reports its matches and notes its subfolders.
    // Fertig at its end (the folder is closed), Weiter when the time is up first, Fehler
    // when the listing broke off (fehlerOrdner names the folder then).
    Stand lesen(Ebene& ebene, const QDeadlineTimer& frist)
    {
        for (int n = 1;; ++n) {
            errno = 0;
            const dirent* e = ::readdir(ebene.dir.get());
            if (!e) {
                const bool fehler = errno != 0;
                ebene.dir.reset();
                if (!fehler)
                    return Stand::Fertig;
                fehlerOrdner = QFile::decodeName(ebene.pfad);
                return Stand::Fehler;
            }
            eintrag(ebene, e);
            if (m_finder.m_halt)
                return Stand::Fertig;
            if (n % 64 == 0 && frist.hasExpired())
                return Stand::Weiter;
        }
    }

    void eintrag(Ebene& ebene, const dirent* e)
    {
        const char* roh = e->d_name;
        if (std::strcmp(roh, ".") == 0 || std::strcmp(roh, "..") == 0)
            return;
        DIR* dir = ebene.dir.get();
        unsigned char typ = e->d_type;
        if (typ == DT_UNKNOWN) { // some file systems do not say in the listing
            struct stat st {
            };
            if (::fstatat(::dirfd(dir), roh, &st, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            typ = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (typ == DT_LNK) // links are neither entered nor reported
            return;
        if (typ == DT_DIR && m_unterordner)
            ebene.unter.emplace_back(roh);
        if (!m_laengen.empty() && !laengePasst(roh))
            return;
        const QString name = QFile::decodeName(roh);
        const QString gefaltet = name.toCaseFolded();
        bool treffer = false;
        for (const QString& m : std::as_const(m_muster))
            treffer = treffer || passt(gefaltet, m);
        if (!treffer)
            return;
        struct statx sx {
        };
        if (::statx(::dirfd(dir), roh, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
            return;
        int attribut = 0;
        if (S_ISDIR(sx.stx_mode))
            attribut |= cFindFile::Ordner;
        else if (!S_ISREG(sx.stx_mode))
            attribut |= cFindFile::System;
        if (roh[0] == '.')
            attribut |= cFindFile::Versteckt;
        if (!(sx.stx_mode & S_IWUSR))
            attribut |= cFindFile::Schreibgeschuetzt;
        if (attribut == 0)
            attribut = cFindFile::Normal;
        if ((attribut & ~m_maske) != 0)
            return;
        if (ebene.ordnerText.isEmpty())
            ebene.ordnerText = QFile::decodeName(ebene.pfad);
        const QDateTime erstellt = (sx.stx_mask & STATX_BTIME) ? zeit(sx.stx_btime) : QDateTime();
        emit m_finder.MatchFound(name, ebene.ordnerText, erstellt, qint64(sx.stx_size), zeit(sx.stx_atime),
                                 zeit(sx.stx_mtime), QString());
    }

    // False only for an ASCII name of a length no pattern has.
    bool laengePasst(const char* roh) const
    {
        std::size_t n = 0;
        for (; roh[n]; ++n)
            if (static_cast<unsigned char>(roh[n]) >= 0x80)
                return true; // case folding may change the length
        return std::find(m_laengen.begin(), m_laengen.end(), n) != m_laengen.end();
    }

    cFindFile& m_finder;
    QStringList m_muster;
    std::vector<std::size_t> m_laengen; // empty: every name is compared
    QSet<QByteArray> m_ausgenommen;
    int m_maske;
    bool m_unterordner;
    dev_t m_geraet = 0;
    std::set<std::pair<dev_t, ino_t>> m_besucht;
    std::vector<Ebene> m_stapel;
};

cFindFile::cFindFile(QObject* parent) : QObject(parent) {}

cFindFile::~cFindFile() = default;

bool cFindFile::sStartSearch(QString* meldung)
{
    if (m_laeuft) {
        if (meldung)
            *meldung = QStringLiteral("Es läuft bereits eine Suche.");
        return false;
    }
    m_laeuft = true;
    m_halt = false;
    const auto ende = qScopeGuard([this] {
        m_laeuft = false;
        m_halt = false;
    });
    Lauf lauf(*this);
    const bool ereignisse = QCoreApplication::instance() != nullptr;
    Lauf::Stand stand;
    while ((stand = lauf.arbeiten(ereignisse ? QDeadlineTimer(Takt) : QDeadlineTimer(QDeadlineTimer::Forever))) ==
           Lauf::Stand::Weiter)
        QCoreApplication::processEvents();
    if (stand == Lauf::Stand::Fehler && meldung)
        *meldung = abbruchMeldung(lauf.fehlerOrdner);
    return stand != Lauf::Stand::Fehler;
}

bool cFindFile::schrittweiseSuchen()
{
    if (m_laeuft)
        return false;
    m_laeuft = true;
    m_halt = false;
    m_lauf = std::make_unique<Lauf>(*this);
    if (!m_takt) {
        m_takt = new QTimer(this);
        connect(m_takt, &QTimer::timeout, this, &cFindFile::schritt);
    }
    m_takt->start(0);
    return true;
}

void cFindFile::schritt()
{
    m_imSchritt = true;
    const Lauf::Stand stand = m_lauf->arbeiten(QDeadlineTimer(Scheibe));
    m_imSchritt = false;
    if (!m_halt && stand == Lauf::Stand::Weiter)
        return;
    m_takt->stop();
    const bool gemeldet = !m_halt;
    const QString meldung = stand == Lauf::Stand::Fehler ? abbruchMeldung(m_lauf->fehlerOrdner) : QString();
    m_lauf.reset();
    m_laeuft = false;
    m_halt = false;
    if (gemeldet)
        emit SucheBeendet(stand != Lauf::Stand::Fehler, meldung);
}

void cFindFile::anhalten()
{
    if (!m_laeuft)
        return;
    m_halt = true;
    // Inside a step the walk notices the halt and is cleared once the step returns.
    if (m_lauf && !m_imSchritt) {
        m_takt->stop();
        m_lauf.reset();
        m_laeuft = false;
        m_halt = false;
    }
}

} // namespace cdmenue
