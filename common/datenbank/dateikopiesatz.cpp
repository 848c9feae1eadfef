#include "datenbank/dateikopie.h"
#include "datenbank/dateikopieintern.h"

#include "datenbank/datenbank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DateikopieIntern;

namespace {
using Dateikopie::Modus;
using Dateikopie::Rechte;

constexpr char kSatz[] = "satz";

// ---- sets ----
// A set's hidden folder holds "neu/" (the files to come), "alt/" (links to the files they
// replace or remove) and, once everything is there, "plan": one line per file. A run cut
// short after the plan is finished by the next start; one before it is dropped, and the
// folder was never touched. When putting in place fails, the plan becomes "zurueck" and
// what went in place is taken back.
struct PlanEintrag {
    QString name;
    bool neu = false;
    bool alt = false;
};

QByteArray planText(const QVector<PlanEintrag>& eintraege)
{
    QByteArray text;
    for (const PlanEintrag& e : eintraege)
        text += QByteArray(e.neu ? "N" : "E") + (e.alt ? "1 " : "0 ") + e.name.toUtf8().toPercentEncoding() + '\n';
    return text;
}

QVector<PlanEintrag> planLesen(const QString& pfad)
{
    QVector<PlanEintrag> eintraege;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return eintraege;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        if (zeile.size() < 4 || zeile.at(2) != ' ')
            continue;
        PlanEintrag e;
        e.neu = zeile.at(0) == 'N';
        e.alt = zeile.at(1) == '1';
        e.name = QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.mid(3)));
        // A name is one file of the folder, never a way out of it.
        if (e.name.isEmpty() || e.name.contains(QLatin1Char('/')) || e.name == QLatin1String("..") ||
            e.name == QLatin1String("."))
            continue;
        eintraege.append(e);
    }
    return eintraege;
}

int planSchreiben(const QString& stufe, const QVector<PlanEintrag>& eintraege, QString* grund)
{
    const QString neu = stufe + QStringLiteral("/plan.neu");
    const QByteArray text = planText(eintraege);
    const int fd = ::open(roh(neu).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int nummer = fd < 0 ? errno : 0;
    // A write cut short sets no errno: the rest is written again until the system says
    // why it refuses.
    for (qsizetype geschrieben = 0; !nummer && geschrieben < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + geschrieben, size_t(text.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            nummer = n < 0 && errno ? errno : ENOSPC;
        else
            geschrieben += n;
    }
    if (!nummer)
        schritt("geschrieben");
    if (fd >= 0 && !nummer) {
        if (::fsync(fd) != 0)
            nummer = errno ? errno : EIO;
        else
            schritt("synchronisiert");
    }
    if (fd >= 0)
        ::close(fd);
    if (!nummer && std::rename(roh(neu).constData(), roh(stufe + QStringLiteral("/plan")).constData()) != 0)
        nummer = errno ? errno : EIO;
    if (nummer)
        return melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(stufe, systemText(nummer)),
                     grund);
    schritt("umbenannt");
    ordnerSyncen(stufe);
    return 0;
}

// Puts every file of the plan in place and removes those to go. Safe to run again after
// an interruption: what is in place already is passed over.
bool vorwaerts(const QString& stufe, const QString& ordner, const QVector<PlanEintrag>& eintraege, int* nummer,
               QString* warum)
{
    for (const PlanEintrag& e : eintraege) {
        const QString ziel = ordner + QLatin1Char('/') + e.name;
        if (e.neu) {
            const QString neu = stufe + QStringLiteral("/neu/") + e.name;
            if (!vorhanden(neu))
                continue;
            platzMachen(ziel);
            if (std::rename(roh(neu).constData(), roh(ziel).constData()) != 0) {
                *nummer = errno ? errno : EACCES;
                *warum = QStringLiteral("%1 konnte nicht ersetzt werden: %2").arg(ziel, systemText(*nummer));
                return false;
            }
            schritt("umbenannt");
        } else if (vorhanden(ziel)) {
            if (::unlink(roh(ziel).constData()) != 0) {
                *nummer = errno ? errno : EACCES;
                *warum = QStringLiteral("%1 konnte nicht gelöscht werden: %2").arg(ziel, systemText(*nummer));
                return false;
            }
            schritt("geloescht");
            if (vorhanden(journal(ziel)) && ::unlink(roh(journal(ziel)).constData()) == 0)
                schritt("geloescht");
        }
    }
    ordnerSyncen(ordner);
    return true;
}

// Takes back what went in place: the kept files return, a new file that took a free name
// goes again.
bool rueckwaerts(const QString& stufe, const QString& ordner, const QVector<PlanEintrag>& eintraege)
{
    bool ok = true;
    for (const PlanEintrag& e : eintraege) {
        const QString ziel = ordner + QLatin1Char('/') + e.name;
        const QString aufbewahrt = stufe + QStringLiteral("/alt/") + e.name;
        if (e.alt) {
            if (!vorhanden(aufbewahrt))
                continue;
            if (std::rename(roh(aufbewahrt).constData(), roh(ziel).constData()) == 0)
                schritt("umbenannt");
            else
                ok = false;
        } else if (e.neu && !vorhanden(stufe + QStringLiteral("/neu/") + e.name) && vorhanden(ziel)) {
            if (::unlink(roh(ziel).constData()) == 0)
                schritt("geloescht");
            else
                ok = false;
        }
    }
    ordnerSyncen(ordner);
    return ok;
}

void stufeEntfernen(const QString& stufe)
{
    // The plan goes first: a run cut short here leaves a folder that the next start drops.
    for (const char* n : {"/plan", "/zurueck"})
        if (::unlink(roh(stufe + QLatin1String(n)).constData()) == 0)
            schritt("geloescht");
    QDir(stufe).removeRecursively();
    ordnerSyncen(ordnerVon(stufe));
}

} // namespace

namespace DateikopieIntern {

// Finishes a set a killed program left: after its plan it goes in place (or back, when
// that fails), before it is dropped. A way back that fails keeps the folder for the
// next start.
void satzAbschliessen(const QString& stufe)
{
    const QString ordner = ordnerVon(stufe);
    const QString plan = stufe + QStringLiteral("/plan");
    const QString zurueck = stufe + QStringLiteral("/zurueck");
    if (vorhanden(plan)) {
        const QVector<PlanEintrag> eintraege = planLesen(plan);
        int nummer = 0;
        QString warum;
        if (!vorwaerts(stufe, ordner, eintraege, &nummer, &warum)) {
            if (std::rename(roh(plan).constData(), roh(zurueck).constData()) != 0 ||
                !rueckwaerts(stufe, ordner, eintraege))
                return;
        }
    } else if (vorhanden(zurueck) && !rueckwaerts(stufe, ordner, planLesen(zurueck))) {
        return;
    }
    stufeEntfernen(stufe);
}

} // namespace DateikopieIntern

// ---- sets ----

Dateikopie::Satz::Satz(const QString& ordner) : m_ordner(QDir(ordner).absolutePath())
{
    const int fd = temporaerAnlegen(m_ordner, kSatz, true, &m_stufe);
    if (fd < 0) {
        m_fehler = -fd;
        m_grund = QStringLiteral("%1 ist nicht beschreibbar: %2").arg(m_ordner, systemText(m_fehler));
        m_stufe.clear();
        return;
    }
    m_fd = fd;
    schritt("angelegt");
    for (const char* n : {"/neu", "/alt"}) {
        if (::mkdir(roh(m_stufe + QLatin1String(n)).constData(), 0700) != 0 && !m_fehler) {
            m_fehler = errno ? errno : EACCES;
            m_grund = QStringLiteral("%1 ist nicht beschreibbar: %2").arg(m_ordner, systemText(m_fehler));
        }
    }
}

Dateikopie::Satz::~Satz()
{
    if (!m_stufe.isEmpty())
        stufeEntfernen(m_stufe);
    if (m_fd >= 0)
        ::close(m_fd);
}

int Dateikopie::Satz::anlegen(const QString& name, QString* grund)
{
    if (m_fehler)
        return -melde(m_fehler, m_grund, grund);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".."))
        return -melde(EINVAL, QStringLiteral("Kein gültiger Dateiname: %1").arg(name), grund);
    const QString ziel = m_ordner + QLatin1Char('/') + name;
    if (QFileInfo(ziel).isDir())
        return -melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(ziel), grund);
    const QString p = m_stufe + QStringLiteral("/neu/") + name;
    const int fd = ::open(roh(p).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int nummer = errno ? errno : EACCES;
        return -melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(ziel, systemText(nummer)),
                      grund);
    }
    return fd;
}

int Dateikopie::Satz::kopieren(const QString& quelle, const QString& name, QString* grund, Rechte rechte)
{
    if (!m_fehler && !QFileInfo(quelle).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(quelle), grund);
    const int fd = anlegen(name, grund);
    if (fd < 0)
        return -fd;
    const QString ziel = m_ordner + QLatin1Char('/') + name;
    const int n = inhaltSchreiben(quelle, fd, rechteFuer(rechte, quelle, ziel), ziel, grund);
    ::close(fd);
    if (n)
        return n;
    m_eintraege.append({name, true, false});
    return 0;
}

int Dateikopie::Satz::schreiben(const QByteArray& inhalt, const QString& name, QString* grund)
{
    const int fd = anlegen(name, grund);
    if (fd < 0)
        return -fd;
    const QString ziel = m_ordner + QLatin1Char('/') + name;
    // As a whole-file writer does: a file the user made read-only for others stays so.
    struct stat alt {
    };
    rechteSetzen(fd,
                 ::stat(roh(ziel).constData(), &alt) == 0 ? alt.st_mode & 07777 : rechteFuer(Rechte::Neu, {}, ziel));
    int nummer = 0;
    for (qsizetype geschrieben = 0; !nummer && geschrieben < inhalt.size();) {
        const ssize_t n = ::write(fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            nummer = errno ? errno : ENOSPC;
        else
            geschrieben += n;
    }
    if (!nummer) {
        schritt("geschrieben");
        if (::fsync(fd) != 0)
            nummer = errno ? errno : EIO;
        else
            schritt("synchronisiert");
    }
    ::close(fd);
    if (nummer)
        return melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(ziel, systemText(nummer)),
                     grund);
    m_eintraege.append({name, true, false});
    return 0;
}

void Dateikopie::Satz::entfernen(const QString& name) { m_eintraege.append({name, false, false}); }

int Dateikopie::Satz::einsetzen(QString* grund)
{
    if (m_fehler)
        return melde(m_fehler, m_grund, grund);
    ordnerSyncen(m_stufe + QStringLiteral("/neu"));
    // What the set replaces or removes is kept beside it until the set is in place.
    QVector<PlanEintrag> plan;
    for (Eintrag& e : m_eintraege) {
        const QString ziel = m_ordner + QLatin1Char('/') + e.name;
        if (QFileInfo(ziel).isDir())
            return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(ziel), grund);
        e.alt = vorhanden(ziel);
        plan.append({e.name, e.neu, e.alt});
        if (!e.alt)
            continue;
        if (heissesJournal(ziel))
            const Datenbank::Lesesperre sperre(ziel); // the kept file is whole
        const QString aufbewahrt = m_stufe + QStringLiteral("/alt/") + e.name;
        if (::link(roh(ziel).constData(), roh(aufbewahrt).constData()) == 0) {
            schritt("verknuepft");
            continue;
        }
        const int nummer = errno ? errno : EACCES;
        if (!ohneLinks(nummer))
            return melde(nummer, QStringLiteral("%1 kann nicht aufbewahrt werden: %2").arg(ziel, systemText(nummer)),
                         grund);
        if (const int n = Dateikopie::kopieren(ziel, aufbewahrt, Modus::NichtUeberschreiben, grund))
            return n;
    }
    ordnerSyncen(m_stufe + QStringLiteral("/alt"));
    // From the plan on, the set goes in place even when this run is cut short.
    if (const int n = planSchreiben(m_stufe, plan, grund))
        return n;
    int nummer = 0;
    QString warum;
    if (vorwaerts(m_stufe, m_ordner, plan, &nummer, &warum)) {
        stufeEntfernen(m_stufe);
        m_stufe.clear();
        return 0;
    }
    // A step failed: what went in place already goes back.
    const bool zurueck = std::rename(roh(m_stufe + QStringLiteral("/plan")).constData(),
                                     roh(m_stufe + QStringLiteral("/zurueck")).constData()) == 0;
    if (zurueck)
        schritt("umbenannt");
    if (zurueck && rueckwaerts(m_stufe, m_ordner, plan))
        stufeEntfernen(m_stufe);
    m_stufe.clear(); // otherwise kept for the next start, which finishes the way back
    return melde(nummer, warum, grund);
}
