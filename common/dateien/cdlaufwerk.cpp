/*
 * Finds the optical drives by matching block device names and moves their trays with an ioctl on
 * the device node. Opening and closing share one path, which checks the name against the current
 * list, opens the node, sends the request and turns an errno value into a German message. A list
 * source, once set, replaces sysfs for the listing and for that check alike.
 */
#include "dateien/cdlaufwerk.h"

#include "grundwerte/fehlertext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#endif

namespace {
// While this is empty, liste() reads sysfs.
std::function<QStringList()> listenQuelle;

const QRegularExpression& optischerName()
{
    // Built once, on first use; the captured digits are the sort key in optischeGeraete.
    static const QRegularExpression muster(QStringLiteral("^sr(\\d+)$"));
    return muster;
}

QString grundText(int nummer, const QString& geraet, bool oeffnen)
{
    // The first groups read the same for both directions; only a drive without the function and
    // the default case depend on oeffnen.
    switch (nummer) {
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung für das CD-Laufwerk %1.").arg(geraet);
    case EBUSY: return QStringLiteral("Das CD-Laufwerk %1 ist in Gebrauch (eingehängt oder gesperrt).").arg(geraet);
    case ENOENT:
    case ENXIO:
    case ENODEV: return QStringLiteral("Das CD-Laufwerk %1 ist nicht vorhanden.").arg(geraet);
    case ENOSYS:
    case ENOTTY:
    case EINVAL:
        return oeffnen ? QStringLiteral("Das CD-Laufwerk %1 kann seine Lade nicht selbst öffnen.").arg(geraet)
                       : QStringLiteral("Das CD-Laufwerk %1 kann seine Lade nicht selbst schließen.").arg(geraet);
    default:
        return (oeffnen ? QStringLiteral("Das CD-Laufwerk %1 ließ sich nicht öffnen: %2")
                        : QStringLiteral("Das CD-Laufwerk %1 ließ sich nicht schließen: %2"))
            .arg(geraet, Fehlertext::system(nummer));
    }
}

bool tuerBewegen(const QString& geraet, bool oeffnen, QString* meldung)
{
    // Only a listed name becomes a path under /dev; any other is refused before a device is
    // opened.
    if (!CdLaufwerk::liste().contains(geraet)) {
        if (meldung)
            *meldung = QStringLiteral("Laufwerk %1 ist kein CD-Laufwerk").arg(geraet);
        return false;
    }
#if defined(__linux__)
    // Without O_NONBLOCK the open waits for a disc, and an empty drive would refuse.
    const QByteArray pfad = QFile::encodeName(QStringLiteral("/dev/") + geraet);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int fehler = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // errno is taken before the close, which could overwrite it.
        if (::ioctl(fd, oeffnen ? CDROMEJECT : CDROMCLOSETRAY, 0) != 0)
            fehler = errno;
        ::close(fd);
    }
#else
    // Without the Linux requests, a listed drive gets the message that it cannot move its tray
    // itself.
    const int fehler = ENOSYS;
#endif
    if (fehler != 0 && meldung)
        *meldung = grundText(fehler, geraet, oeffnen);
    return fehler == 0;
}
} // namespace

QStringList CdLaufwerk::intern::optischeGeraete(const QStringList& blockgeraete)
{
    // Pairs compare by number first, so sr2 precedes sr10, which plain text order would reverse. A
    // number too large for the type converts to 0 and sorts to the front.
    QList<QPair<qulonglong, QString>> gefunden;
    for (const QString& name : blockgeraete) {
        const QRegularExpressionMatch treffer = optischerName().match(name);
        if (treffer.hasMatch())
            gefunden.append({treffer.captured(1).toULongLong(), name});
    }
    std::sort(gefunden.begin(), gefunden.end());
    QStringList namen;
    for (const auto& [nummer, name] : gefunden)
        namen << name;
    return namen;
}

QStringList CdLaufwerk::liste()
{
    if (listenQuelle)
        return listenQuelle();
    // The listing also holds disks, partitions and the dot entries; the name pattern drops them.
    return intern::optischeGeraete(QDir(QStringLiteral("/sys/class/block")).entryList(QDir::AllEntries | QDir::System));
}

void CdLaufwerk::setzeListenQuelle(std::function<QStringList()> quelle) { listenQuelle = std::move(quelle); }

bool CdLaufwerk::tuerOeffnen(const QString& geraet, QString* meldung) { return tuerBewegen(geraet, true, meldung); }

bool CdLaufwerk::tuerSchliessen(const QString& geraet, QString* meldung) { return tuerBewegen(geraet, false, meldung); }
