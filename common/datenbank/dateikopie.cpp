#include "datenbank/dateikopie.h"
#include "datenbank/dateikopieintern.h"

#include "dateien/baumkopie.h"
#include "dateien/dateiaufrufe.h"
#include "datenbank/datenbank.h"
#include "grundwerte/fehlertext.h"
#include "grundwerte/plattform.h"
#include "grundwerte/programmidentitaet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DateikopieIntern;

namespace {
using Dateikopie::Modus;
} // namespace

namespace DateikopieIntern {

int melde(int nummer, const QString& text, QString* grund)
{
    if (grund)
        *grund = text;
    return nummer;
}

QString systemText(int nummer) { return Fehlertext::system(nummer); }
QByteArray roh(const QString& pfad) { return QFile::encodeName(pfad); }

void schritt(const char* name)
{
    if (Dateikopie::nachSchritt)
        Dateikopie::nachSchritt(name);
}

QString journal(const QString& pfad) { return pfad + QStringLiteral("-journal"); }
QString ordnerVon(const QString& pfad) { return QFileInfo(pfad).absolutePath(); }
bool vorhanden(const QString& pfad)
{
    struct stat st {
    };
    return ::lstat(roh(pfad).constData(), &st) == 0;
}

} // namespace DateikopieIntern

namespace {

// The program's part of its temporaries' names ("kassolo"), so that a leftover after a
// crash can be told apart and each program clears only its own.
QString kuerzel() { return Programm::titel().toLower().remove(QLatin1Char('/')); }
QString praefix(const char* art)
{
    const QString k = kuerzel();
    return QStringLiteral(".") + k + (k.isEmpty() ? QString() : QStringLiteral("-")) + QLatin1String(art) +
           QLatin1Char('-');
}
constexpr char kKopie[] = "kopie";

QString zufallsName()
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(62)]);
    return s;
}

} // namespace

namespace DateikopieIntern {

// Makes the order of renames and deletes in a folder durable.
void ordnerSyncen(const QString& ordner)
{
    const int fd = ::open(roh(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Makes a new temporary (a file or a folder) in the folder and takes its lock, which the
// system drops when the process ends, however it ends. A start of the program removes
// only temporaries whose lock is free; one removed between its making and its lock is
// made again under another name. Returns the open descriptor, or -errno.
int temporaerAnlegen(const QString& ordner, const char* art, bool alsOrdner, QString* pfad)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QString p = ordner + QLatin1Char('/') + praefix(art) + zufallsName();
        int fd = -1;
        if (alsOrdner) {
            if (::mkdir(roh(p).constData(), 0700) != 0) {
                if (errno == EEXIST)
                    continue;
                return -errno;
            }
            fd = ::open(roh(p).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else {
            fd = ::open(roh(p).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST)
                continue;
        }
        if (fd < 0)
            return -errno;
        struct stat st {
        };
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            *pfad = p;
            return fd;
        }
        ::close(fd);
    }
    return -EEXIST;
}

} // namespace DateikopieIntern

namespace {

// The lock of a temporary is free: the writer that made it is gone.
bool verlassen(const QString& pfad, bool istOrdner)
{
    const int fd = ::open(roh(pfad).constData(), O_RDONLY | O_CLOEXEC | (istOrdner ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return frei;
}

} // namespace

namespace DateikopieIntern {

// A journal that still holds the pages of a change a killed writer left half done.
// Only a regular file is one: the open neither follows a link nor waits on a FIFO.
bool heissesJournal(const QString& datei)
{
    const int fd = ::open(roh(journal(datei)).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    static const char kennung[] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    struct stat st;
    char kopf[sizeof kennung];
    const bool heiss = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       ::read(fd, kopf, sizeof kopf) == ssize_t(sizeof kopf) && memcmp(kopf, kennung, sizeof kopf) == 0;
    ::close(fd);
    return heiss;
}

} // namespace DateikopieIntern

namespace {

// A database is handled only whole: a change a killed writer left half done is rolled
// back first, and the file is read under a read lock, so no other program commits
// meanwhile. A file SQLite cannot read is taken as it is (a byte copy makes it no
// worse); only a change going on, or one that cannot be rolled back, refuses it.
bool ganzeDatenbank(const QString& pfad, std::optional<Datenbank::Lesesperre>& sperre, QString* grund)
{
    if (!Datenbank::istSqliteDatei(pfad))
        return true;
    sperre.emplace(pfad);
    if (sperre->ok())
        return true;
    const bool verweigern = sperre->belegt() || sperre->stelleBelegt() || heissesJournal(pfad);
    *grund = sperre->grund();
    sperre.reset();
    return !verweigern;
}

} // namespace

namespace DateikopieIntern {

// A journal under the target's name belongs to the file that stands (or stood) there: it
// is rolled back into that file, which stays whole should the new file not come, and is
// removed before another file takes the name.
void platzMachen(const QString& ziel)
{
    const QString j = journal(ziel);
    if (!vorhanden(j))
        return;
    if (QFileInfo(ziel).isFile() && heissesJournal(ziel))
        const Datenbank::Lesesperre sperre(ziel);
    if (::unlink(roh(j).constData()) == 0)
        schritt("geloescht");
}

bool ohneLinks(int nummer)
{
    return nummer == EPERM || nummer == EXDEV || nummer == ENOTSUP || nummer == EOPNOTSUPP || nummer == ENOSYS ||
           nummer == EMLINK;
}

} // namespace DateikopieIntern

namespace {

// Puts the file von under the name nach: with NichtUeberschreiben by a hard link, which
// fails when a file appeared meanwhile (file systems without links, such as sticks, fall
// back to a checked rename). Returns 0 or errno.
int setzen(const QString& von, const QString& nach, Modus modus)
{
    const QByteArray v = roh(von), n = roh(nach);
    if (modus == Modus::Ersetzen) {
        if (std::rename(v.constData(), n.constData()) != 0)
            return errno ? errno : EACCES;
        schritt("umbenannt");
        return 0;
    }
    if (::link(v.constData(), n.constData()) == 0) {
        schritt("verknuepft");
        ::unlink(v.constData());
        schritt("geloescht");
        return 0;
    }
    const int nummer = errno;
    if (nummer == EEXIST || !ohneLinks(nummer))
        return nummer ? nummer : EACCES;
    if (vorhanden(nach))
        return EEXIST;
    if (std::rename(v.constData(), n.constData()) != 0)
        return errno ? errno : EACCES;
    schritt("umbenannt");
    return 0;
}

} // namespace

namespace DateikopieIntern {

namespace {
// The process's umask, read without changing it (other threads may be making files).
mode_t umaske()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : status.readAll().split('\n')) {
            if (!zeile.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint wert = zeile.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(wert & 0777);
        }
    }
    const mode_t alt = ::umask(077);
    ::umask(alt);
    return alt;
}
} // namespace

mode_t rechteFuer(Dateikopie::Rechte rechte, const QString& quelle, const QString& ziel)
{
    struct stat st {
    };
    if (rechte != Dateikopie::Rechte::WieQuelle && ::stat(roh(ziel).constData(), &st) == 0)
        return (st.st_mode & 07777) | S_IRUSR | S_IWUSR;
    switch (rechte) {
    case Dateikopie::Rechte::Privat: return S_IRUSR | S_IWUSR;
    case Dateikopie::Rechte::Neu: return 0666 & ~umaske();
    case Dateikopie::Rechte::WieQuelle: break;
    }
    // A copied read-only file must become usable.
    return ::stat(roh(quelle).constData(), &st) == 0 ? (st.st_mode & 07777) | S_IRUSR | S_IWUSR : 0600;
}

void rechteSetzen(int fd, mode_t modus)
{
    // A stick's file system refuses what it cannot store (EPERM); the bytes are what counts.
    Dateiaufrufe::aufrufe().rechteSetzen(fd, modus);
}

// Writes the bytes of a file into an open temporary, gives it its permissions and syncs it to disk.
int inhaltSchreiben(const QString& quelle, int fd, mode_t modus, const QString& ziel, QString* grund)
{
    std::optional<Datenbank::Lesesperre> sperre;
    QString warum;
    if (!ganzeDatenbank(quelle, sperre, &warum))
        return melde(EBUSY, warum, grund);
    // Closed before the lock goes: closing a file drops the process's locks on it.
    const int ein = ::open(roh(quelle).constData(), O_RDONLY | O_CLOEXEC);
    if (ein < 0) {
        const int nummer = errno ? errno : EACCES;
        return melde(nummer, QStringLiteral("%1 kann nicht gelesen werden: %2").arg(quelle, systemText(nummer)), grund);
    }
    bool beimSchreiben = false;
    const int nummer = Baumkopie::inhaltKopieren(ein, fd, {}, &beimSchreiben);
    ::close(ein);
    if (nummer && beimSchreiben)
        return melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(ziel, systemText(nummer)),
                     grund);
    if (nummer)
        return melde(nummer, QStringLiteral("%1 kann nicht gelesen werden: %2").arg(quelle, systemText(nummer)), grund);
    schritt("geschrieben");
    rechteSetzen(fd, modus);
    if (::fsync(fd) != 0) {
        const int nummer = errno ? errno : EIO;
        return melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(ziel, systemText(nummer)),
                     grund);
    }
    schritt("synchronisiert");
    return 0;
}

} // namespace DateikopieIntern

namespace {

// The files that some process holds open, as their paths.
QSet<QByteArray> offeneDateien()
{
    QSet<QByteArray> offen;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool zahl = false;
        pid.toInt(&zahl);
        if (!zahl)
            continue;
        const QString fdOrdner = QStringLiteral("/proc/") + pid + QStringLiteral("/fd");
        for (const QString& fd : QDir(fdOrdner).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            char ziel[4096];
            const ssize_t n = ::readlink(roh(fdOrdner + QLatin1Char('/') + fd).constData(), ziel, sizeof ziel);
            if (n > 0)
                offen.insert(QByteArray(ziel, int(n)));
        }
    }
    return offen;
}
} // namespace

// ---- single files ----

Dateikopie::NeueDatei::NeueDatei(const QString& ziel) : m_ziel(ziel)
{
    const QString ordner = ordnerVon(ziel);
    const int fd = temporaerAnlegen(ordner, kKopie, false, &m_temp);
    if (fd < 0) {
        m_fehler = -fd;
        m_grund = QStringLiteral("%1 ist nicht beschreibbar: %2").arg(ordner, systemText(m_fehler));
        m_temp.clear();
        return;
    }
    m_fd = fd;
}

Dateikopie::NeueDatei::~NeueDatei()
{
    if (!m_eingesetzt && !m_temp.isEmpty()) {
        ::unlink(roh(m_temp).constData());
        ::unlink(roh(journal(m_temp)).constData());
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

int Dateikopie::NeueDatei::ausKopie(const QString& quelle, Rechte rechte, QString* grund)
{
    if (m_fehler)
        return melde(m_fehler, m_grund, grund);
    if (!QFileInfo(quelle).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(quelle), grund);
    return inhaltSchreiben(quelle, m_fd, rechteFuer(rechte, quelle, m_ziel), m_ziel, grund);
}

int Dateikopie::NeueDatei::schreiben(const QByteArray& inhalt, Rechte rechte, QString* grund)
{
    if (m_fehler)
        return melde(m_fehler, m_grund, grund);
    const mode_t modus = rechteFuer(rechte == Rechte::WieQuelle ? Rechte::Neu : rechte, {}, m_ziel);
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(m_fd, inhalt.constData() + geschrieben, size_t(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int nummer = n < 0 && errno ? errno : ENOSPC;
            return melde(nummer,
                         QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(m_ziel, systemText(nummer)),
                         grund);
        }
        geschrieben += n;
    }
    schritt("geschrieben");
    rechteSetzen(m_fd, modus);
    if (::fsync(m_fd) != 0) {
        const int nummer = errno ? errno : EIO;
        return melde(nummer, QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(m_ziel, systemText(nummer)),
                     grund);
    }
    schritt("synchronisiert");
    return 0;
}

int Dateikopie::NeueDatei::einsetzen(Modus modus, QString* grund)
{
    if (m_fehler)
        return melde(m_fehler, m_grund, grund);
    if (m_eingesetzt)
        return 0;
    if (QFileInfo(m_ziel).isDir())
        return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(m_ziel), grund);
    if (modus == Modus::NichtUeberschreiben && vorhanden(m_ziel))
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(m_ziel), grund);
    platzMachen(m_ziel);
    const int nummer = setzen(m_temp, m_ziel, modus);
    if (nummer == EEXIST)
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(m_ziel), grund);
    if (nummer)
        return melde(nummer, QStringLiteral("%1 konnte nicht angelegt werden: %2").arg(m_ziel, systemText(nummer)),
                     grund);
    m_eingesetzt = true; // the temporary name is gone: it is the target now
    ordnerSyncen(ordnerVon(m_ziel));
    ::close(m_fd);
    m_fd = -1;
    return 0;
}

int Dateikopie::kopieren(const QString& quelle, const QString& ziel, Modus modus, QString* grund, Rechte rechte)
{
    if (!QFileInfo(quelle).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(quelle), grund);
    if (QFileInfo(ziel).isDir())
        return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(ziel), grund);
    if (modus == Modus::NichtUeberschreiben && vorhanden(ziel))
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(ziel), grund);
    NeueDatei neu(ziel);
    if (const int n = neu.ausKopie(quelle, rechte, grund))
        return n;
    return neu.einsetzen(modus, grund);
}

int Dateikopie::umbenennen(const QString& von, const QString& nach, Modus modus, QString* grund)
{
    if (!QFileInfo(von).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(von), grund);
    if (QFileInfo(nach).isDir())
        return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(nach), grund);
    if (modus == Modus::NichtUeberschreiben && vorhanden(nach))
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(nach), grund);
    {
        std::optional<Datenbank::Lesesperre> sperre;
        QString warum;
        if (!ganzeDatenbank(von, sperre, &warum))
            return melde(EBUSY, warum, grund);
    }
    platzMachen(nach);
    const int nummer = setzen(von, nach, modus);
    if (nummer)
        return melde(nummer,
                     QStringLiteral("%1 konnte nicht in %2 umbenannt werden: %3").arg(von, nach, systemText(nummer)),
                     grund);
    // What SQLite left of a journal under the old name (not hot any more) goes with it.
    if (vorhanden(journal(von)) && ::unlink(roh(journal(von)).constData()) == 0)
        schritt("geloescht");
    ordnerSyncen(ordnerVon(nach));
    ordnerSyncen(ordnerVon(von));
    return 0;
}

int Dateikopie::zweiterName(const QString& pfad, const QString& neuerName, QString* grund)
{
    if (!QFileInfo(pfad).isFile())
        return melde(ENOENT, QStringLiteral("Datei nicht gefunden: %1").arg(pfad), grund);
    if (vorhanden(neuerName))
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(neuerName), grund);
    {
        std::optional<Datenbank::Lesesperre> sperre;
        QString warum;
        if (!ganzeDatenbank(pfad, sperre, &warum))
            return melde(EBUSY, warum, grund);
    }
    platzMachen(neuerName);
    if (::link(roh(pfad).constData(), roh(neuerName).constData()) == 0) {
        schritt("verknuepft");
        ordnerSyncen(ordnerVon(neuerName));
        return 0;
    }
    const int nummer = errno ? errno : EACCES;
    if (ohneLinks(nummer))
        return kopieren(pfad, neuerName, Modus::NichtUeberschreiben, grund);
    if (nummer == EEXIST)
        return melde(EEXIST, QStringLiteral("Datei existiert bereits: %1").arg(neuerName), grund);
    return melde(nummer, QStringLiteral("%1 konnte nicht angelegt werden: %2").arg(neuerName, systemText(nummer)),
                 grund);
}

int Dateikopie::loeschen(const QString& pfad, QString* grund)
{
    if (!vorhanden(pfad)) {
        // A journal left alone would land on the next file of this name.
        if (vorhanden(journal(pfad)) && ::unlink(roh(journal(pfad)).constData()) == 0)
            schritt("geloescht");
        return 0;
    }
    if (QFileInfo(pfad).isDir())
        return melde(EISDIR, QStringLiteral("Am Ziel steht ein Ordner dieses Namens: %1").arg(pfad), grund);
    // Rolled back first, so that the file is whole should the delete be cut short.
    if (heissesJournal(pfad))
        const Datenbank::Lesesperre sperre(pfad);
    if (::unlink(roh(pfad).constData()) != 0) {
        const int nummer = errno ? errno : EACCES;
        return melde(nummer,
                     QStringLiteral("Die Datei %1 konnte nicht gelöscht werden: %2").arg(pfad, systemText(nummer)),
                     grund);
    }
    schritt("geloescht");
    if (vorhanden(journal(pfad)) && ::unlink(roh(journal(pfad)).constData()) == 0)
        schritt("geloescht");
    ordnerSyncen(ordnerVon(pfad));
    return 0;
}

// ---- lists of files ----

QList<Dateikopie::Fehlschlag> Dateikopie::dateienKopieren(const QString& von, const QStringList& namen,
                                                          const QString& nach, Art art, const QStringList& entfernen,
                                                          Rechte rechte)
{
    QList<Fehlschlag> fehler;
    const QString quelle = Plattform::mitSchraegstrich(von);
    if (art == Art::Einzeln) {
        for (const QString& name : namen) {
            QString grund;
            if (const int n =
                    kopieren(quelle + name, Plattform::mitSchraegstrich(nach) + name, Modus::Ersetzen, &grund, rechte))
                fehler.append({name, n, grund});
        }
        return fehler;
    }
    verwaisteEntfernen(nach);
    verwaisteEntfernen(von);
    Satz satz(nach);
    if (satz.fehler()) {
        fehler.append({QString(), satz.fehler(), satz.grund()});
        return fehler;
    }
    for (const QString& name : namen) {
        QString grund;
        if (const int n = satz.kopieren(quelle + name, name, &grund, rechte))
            fehler.append({name, n, grund});
    }
    if (!fehler.isEmpty())
        return fehler; // the set is dropped: nothing of it arrives
    for (const QString& name : entfernen)
        if (!namen.contains(name))
            satz.entfernen(name);
    QString grund;
    if (const int n = satz.einsetzen(&grund))
        fehler.append({QString(), n, grund});
    return fehler;
}

QString Dateikopie::auflisten(const QList<Fehlschlag>& liste)
{
    QStringList zeilen;
    for (const Fehlschlag& f : liste)
        zeilen << (f.datei.isEmpty() ? f.grund : f.datei + QStringLiteral(": ") + f.grund);
    return zeilen.join(QLatin1Char('\n'));
}

// ---- stale temporaries ----

int Dateikopie::verwaisteEntfernen(const QString& ordner, const QStringList& muster)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return 0;
    const QString k = kuerzel();
    const QString anfang =
        QStringLiteral("^\\.") + QRegularExpression::escape(k) + (k.isEmpty() ? QString() : QStringLiteral("-"));
    // "neu" is the name book creations of earlier versions gave their temporaries.
    const QRegularExpression datei(anfang + QStringLiteral("(kopie|neu)-[A-Za-z0-9]{6}(-journal)?$"));
    const QRegularExpression stufe(anfang + QStringLiteral("satz-[A-Za-z0-9]{6}$"));
    QList<QRegularExpression> zulaessig;
    for (const QString& m : muster)
        zulaessig << QRegularExpression(QRegularExpression::wildcardToRegularExpression(m));
    static const QRegularExpression qtTemp(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));

    int entfernt = 0;
    QStringList kandidaten;
    const QDir d(ordner);
    const QFileInfoList eintraege =
        d.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const QDateTime vorEinerMinute = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& info : eintraege) {
        const QString name = info.fileName();
        const QString pfad = info.absoluteFilePath();
        if (info.isDir() && !info.isSymLink()) {
            if (stufe.match(name).hasMatch() && verlassen(pfad, true)) {
                satzAbschliessen(pfad);
                ++entfernt;
            }
            continue;
        }
        if (const auto m = datei.match(name); m.hasMatch()) {
            if (!m.captured(2).isEmpty()) {
                // The journal of a temporary: it goes with it, or alone when that is gone.
                if (vorhanden(pfad) && !vorhanden(pfad.chopped(8)) && ::unlink(roh(pfad).constData()) == 0)
                    ++entfernt;
            } else if (verlassen(pfad, false) && ::unlink(roh(pfad).constData()) == 0) {
                ::unlink(roh(journal(pfad)).constData());
                ++entfernt;
            }
            continue;
        }
        const auto m = qtTemp.match(name);
        if (!m.hasMatch() || !info.isFile() || info.isSymLink() || info.lastModified() > vorEinerMinute)
            continue;
        for (const QRegularExpression& z : zulaessig)
            if (z.match(m.captured(1)).hasMatch()) {
                kandidaten << info.canonicalFilePath();
                break;
            }
    }
    // Qt's writer holds no lock: only a file no process holds open is surely left over.
    if (!kandidaten.isEmpty()) {
        const QSet<QByteArray> offen = offeneDateien();
        for (const QString& pfad : kandidaten)
            if (!pfad.isEmpty() && !offen.contains(roh(pfad)) && ::unlink(roh(pfad).constData()) == 0)
                ++entfernt;
    }
    return entfernt;
}
