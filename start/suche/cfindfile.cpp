#include "suche/cfindfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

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

// One folder of the walk: its path with "/" and the subfolders still to enter.
struct Ebene {
    QByteArray pfad;
    std::vector<QByteArray> unter;
    std::size_t naechster = 0;
};

class Lauf
{
public:
    Lauf(cFindFile& finder, QStringList muster, int maske, bool unterordner)
        : m_finder(finder), m_maske(maske), m_unterordner(unterordner)
    {
        for (const QString& m : muster)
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
        m_ereignisse = QCoreApplication::instance() != nullptr;
        m_takt.start();
    }

    // Lists one folder: reports its matches and notes its subfolders. Skips a folder that
    // cannot be opened, lies on another file system or was entered before. False when the
    // listing broke off; fehlerOrdner names the folder then.
    bool ordnerLesen(Ebene& ebene, bool start, bool* geoeffnet)
    {
        *geoeffnet = false;
        const int fd = ::open(ebene.pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (start ? 0 : O_NOFOLLOW));
        if (fd < 0)
            return true;
        struct stat st {
        };
        if (::fstat(fd, &st) != 0 || (!start && st.st_dev != m_geraet) ||
            !m_besucht.insert({st.st_dev, st.st_ino}).second) {
            ::close(fd);
            return true;
        }
        if (start)
            m_geraet = st.st_dev;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return true;
        }
        *geoeffnet = true;
        const auto schliessen = qScopeGuard([dir] { ::closedir(dir); });
        QString ordnerText;
        for (;;) {
            errno = 0;
            const dirent* e = ::readdir(dir);
            if (!e) {
                if (errno == 0)
                    return true;
                fehlerOrdner = QFile::decodeName(ebene.pfad);
                return false;
            }
            eintrag(dir, ebene, e, ordnerText);
            if (m_ereignisse && m_takt.elapsed() >= 25) {
                QCoreApplication::processEvents();
                m_takt.restart();
            }
        }
    }

    QString fehlerOrdner;

private:
    void eintrag(DIR* dir, Ebene& ebene, const dirent* e, QString& ordnerText)
    {
        const char* roh = e->d_name;
        if (std::strcmp(roh, ".") == 0 || std::strcmp(roh, "..") == 0)
            return;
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
        for (const QString& m : m_muster)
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
        if (ordnerText.isEmpty())
            ordnerText = QFile::decodeName(ebene.pfad);
        const QDateTime erstellt = (sx.stx_mask & STATX_BTIME) ? zeit(sx.stx_btime) : QDateTime();
        emit m_finder.MatchFound(name, ordnerText, erstellt, qint64(sx.stx_size), zeit(sx.stx_atime),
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
    int m_maske;
    bool m_unterordner;
    bool m_ereignisse;
    QElapsedTimer m_takt;
    dev_t m_geraet = 0;
    std::set<std::pair<dev_t, ino_t>> m_besucht;
};

} // namespace

cFindFile::cFindFile(QObject* parent) : QObject(parent) {}

bool cFindFile::sStartSearch(QString* meldung)
{
    if (m_laeuft) {
        if (meldung)
            *meldung = QStringLiteral("Es läuft bereits eine Suche.");
        return false;
    }
    m_laeuft = true;
    const auto ende = qScopeGuard([this] { m_laeuft = false; });

    Lauf lauf(*this, m_muster, m_maske, m_unterordner);
    std::vector<Ebene> stapel(1);
    stapel[0].pfad = QFile::encodeName(m_ordner.endsWith(QLatin1Char('/')) ? m_ordner : m_ordner + QLatin1Char('/'));
    bool geoeffnet = false;
    bool ok = lauf.ordnerLesen(stapel[0], true, &geoeffnet);
    if (!geoeffnet)
        stapel.clear();
    while (ok && !stapel.empty()) {
        Ebene& oben = stapel.back();
        if (oben.naechster >= oben.unter.size()) {
            stapel.pop_back();
            continue;
        }
        bool Cancel = false;
        emit StopSearch(Cancel);
        if (Cancel) {
            stapel.pop_back();
            continue;
        }
        Ebene neu;
        neu.pfad = oben.pfad + oben.unter[oben.naechster++] + '/';
        ok = lauf.ordnerLesen(neu, false, &geoeffnet);
        if (geoeffnet)
            stapel.push_back(std::move(neu));
    }
    if (!ok && meldung)
        *meldung = QStringLiteral("Der Ordner \"%1\" konnte nicht vollständig gelesen werden.").arg(lauf.fehlerOrdner);
    return ok;
}
