/*
 * Gives the suite its access to the Linux system around it: drives and their hardware data,
 * starting programs, opening documents, sounds, settings and path handling. A drive question runs
 * from the mount table through the file system type and sysfs to a list of drives, and a path then
 * belongs to the drive with the longest matching root. The replacement functions and folders at
 * the top are shared state; the public functions look at them first and turn to the real system
 * when none is set. Folder strings mostly carry a trailing "/", which the prefix matching and the
 * plain concatenation of names rely on.
 */
#include "grundwerte/plattform.h"

#include "grundwerte/fehlertext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLibrary>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if __has_include(<linux/close_range.h>)
#include <linux/close_range.h>
#endif

namespace {
QString programmOrdnerFuerTests;
// Kept without a trailing "/", because the lookups append "/class/block/" to it.
QString sysfsWurzel = QStringLiteral("/sys");
// While one of these five holds a function, its public counterpart calls that instead of the
// system and skips its own checks. Setting an empty function brings the real behaviour back.
std::function<QList<Plattform::Laufwerk>()> laufwerksQuelle;
std::function<Plattform::LaufwerkInfo(const QString&)> laufwerkInfoQuelle;
std::function<bool(const QString&)> startHook;
std::function<bool(const QString&)> oeffnenHook;
std::function<bool(const QString&, const QString&)> ausfuehrenHook;

bool istOktal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes blanks, tabs, newlines and backslashes in mount table fields as
// \ooo, so that the fields stay separated by single blanks.
QString entschluesselt(const QByteArray& feld)
{
    // The bytes are collected first and decoded as a whole at the end, because a character of a
    // file name may span several bytes.
    QByteArray roh;
    roh.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        // The first digit stops at 3 so that the value fits a byte: \377 is 3*64 + 7*8 + 7 = 255.
        // A blank arrives as \040, which is 4*8 = 32. A backslash without three such digits behind
        // it is copied as it stands.
        if (feld[i] == '\\' && i + 3 < feld.size() && feld[i + 1] >= '0' && feld[i + 1] <= '3' &&
            istOktal(feld[i + 2]) && istOktal(feld[i + 3])) {
            roh += char((feld[i + 1] - '0') * 64 + (feld[i + 2] - '0') * 8 + (feld[i + 3] - '0'));
            i += 3;
        } else {
            roh += feld[i];
        }
    }
    return QFile::decodeName(roh);
}

// File systems of the kernel's own that hold no user files.
bool istKerneldateisystem(const QString& art)
{
    // tmpfs and ramfs are left out on purpose of this set: laufwerkeAusMounts lists them as RAM
    // disks. An entry added here disappears from the list of drives.
    static const QSet<QString> arten{
        QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),    QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("mqueue"),     QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"),      QStringLiteral("bpf"),
        QStringLiteral("configfs"),   QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("selinuxfs"),  QStringLiteral("rpc_pipefs"),  QStringLiteral("nfsd"),
        QStringLiteral("nsfs")};
    return arten.contains(art);
}

// Ask istKerneldateisystem first, as laufwerkeAusMounts does: "nfsd" would pass the prefix test
// below. File systems run through FUSE appear in the mount table with the prefix "fuse.", hence
// the double spellings.
bool istNetzdateisystem(const QString& art)
{
    static const QSet<QString> arten{
        QStringLiteral("cifs"),        QStringLiteral("smb3"),      QStringLiteral("smbfs"),
        QStringLiteral("ncpfs"),       QStringLiteral("afs"),       QStringLiteral("coda"),
        QStringLiteral("ceph"),        QStringLiteral("glusterfs"), QStringLiteral("fuse.glusterfs"),
        QStringLiteral("lustre"),      QStringLiteral("sshfs"),     QStringLiteral("fuse.sshfs"),
        QStringLiteral("9p"),          QStringLiteral("davfs"),     QStringLiteral("fuse.davfs2"),
        QStringLiteral("fuse.rclone"), QStringLiteral("fuse.s3fs")};
    // nfs, nfs4 and their relatives; the server's own nfsd is a kernel file system.
    return arten.contains(art) || art.startsWith(QLatin1String("nfs"));
}

// A file that cannot be read gives the same empty string as an empty one. Trimming removes the
// newline sysfs puts after a value; without it the comparisons with "1" would fail.
QString lies(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The resolved sysfs folder of the whole disk behind a device file ("/dev/sdb1" gives
// .../block/sdb); empty when sysfs does not know the device.
QString sysfsPlatte(const QString& geraet)
{
    const QString dev = QStringLiteral("/dev/");
    if (!geraet.startsWith(dev))
        return QString();
    // /dev/mapper/... and /dev/disk/by-... are links to the kernel's own name.
    const QString echt = QFileInfo(geraet).canonicalFilePath();
    // A device that cannot be resolved, or whose link leads out of /dev, is looked up under the
    // name it came with.
    QString name = (echt.startsWith(dev) ? echt : geraet).mid(dev.size());
    name.replace(QLatin1Char('/'), QLatin1Char('!')); // sysfs spells /dev/cciss/c0d0 as cciss!c0d0
    if (name.isEmpty())
        return QString();
    const QString eintrag = sysfsWurzel + QStringLiteral("/class/block/") + name;
    if (!QFileInfo::exists(eintrag))
        return QString();
    // A partition's folder lies inside its disk's. The link must be resolved before the
    // "..", which canonicalFilePath() does and a textual clean-up would not.
    const bool partition = QFileInfo::exists(eintrag + QStringLiteral("/partition"));
    return QFileInfo(partition ? eintrag + QStringLiteral("/..") : eintrag).canonicalFilePath();
}

// Whether the disk hangs on a USB bus: its device path runs through a USB controller.
bool amUsb(const QString& platte)
{
    QString pfad = platte;
    // The sysfs root is cut off before the search, so that a root set to a folder such as
    // "/tmp/usb-test" does not turn each disk below it into a USB disk. The rest keeps its leading
    // "/", which the search for "/usb" needs.
    const QString wurzel = QFileInfo(sysfsWurzel).canonicalFilePath();
    if (!wurzel.isEmpty() && pfad.startsWith(wurzel + QLatin1Char('/')))
        pfad = pfad.mid(wurzel.size());
    return pfad.contains(QLatin1String("/usb"));
}

// Both tests are needed: external USB hard disks commonly report 0 in "removable" and are
// recognised by their bus alone. A device unknown to sysfs counts as fixed.
int geraeteTyp(const QString& geraet)
{
    const QString platte = sysfsPlatte(geraet);
    if (!platte.isEmpty() && (lies(platte + QStringLiteral("/removable")) == QLatin1String("1") || amUsb(platte)))
        return Plattform::Wechselbar;
    return Plattform::Fest;
}
} // namespace

QString Plattform::programmOrdner()
{
    // A folder set by setzeProgrammOrdner wins over the real one; setting an empty string lifts it
    // again.
    if (!programmOrdnerFuerTests.isEmpty())
        return mitSchraegstrich(programmOrdnerFuerTests);
    return mitSchraegstrich(QCoreApplication::applicationDirPath());
}

void Plattform::setzeProgrammOrdner(const QString& ordner) { programmOrdnerFuerTests = ordner; }

QString Plattform::homeOrdner() { return mitSchraegstrich(qEnvironmentVariable("HOME")); }

void Plattform::intern::setzeSysfsWurzel(const QString& wurzel)
{
    sysfsWurzel = wurzel.isEmpty() ? QStringLiteral("/sys") : wurzel;
}

// Gives one entry per mount folder, in the order in which the folders first appear. Kernel file
// systems are dropped before the duplicate check, so they neither appear nor replace an entry.
QList<Plattform::Laufwerk> Plattform::intern::laufwerkeAusMounts(const QByteArray& text)
{
    QList<Laufwerk> liste;
    // Root folder to its index in liste. Entries are replaced in place and not removed, so the
    // indexes stay valid.
    QHash<QString, qsizetype> stelle;
    for (const QByteArray& zeile : text.split('\n')) {
        // The fields are split before they are decoded; the other way round, a folder name with a
        // blank would break into two fields. Needed are source, folder and type, and the empty
        // piece after the last newline falls out here.
        const QList<QByteArray> felder = zeile.simplified().split(' ');
        if (felder.size() < 3)
            continue;
        const QString quelle = entschluesselt(felder[0]);
        const QString art = entschluesselt(felder[2]);
        if (istKerneldateisystem(art))
            continue;
        Laufwerk lw;
        lw.wurzel = mitSchraegstrich(entschluesselt(felder[1]));
        // Sources such as "tmpfs" or "server:/export" leave geraet empty, and geraeteInfo then
        // finds no hardware data for them.
        if (quelle.startsWith(QLatin1String("/dev/")))
            lw.geraet = quelle;
        // The file system type is asked before the device: a disc with iso9660 also has a /dev
        // source and would otherwise be sorted as fixed or removable.
        if (istNetzdateisystem(art))
            lw.typ = Netzwerk;
        else if (art == QLatin1String("iso9660") || art == QLatin1String("udf"))
            lw.typ = Optisch;
        else if (art == QLatin1String("tmpfs") || art == QLatin1String("ramfs"))
            lw.typ = Ramdisk;
        else if (!lw.geraet.isEmpty())
            lw.typ = geraeteTyp(lw.geraet);
        else
            lw.typ = Fest; // overlay, zfs datasets and the like
        // A later mount on the same folder hides the earlier one.
        const auto gefunden = stelle.constFind(lw.wurzel);
        if (gefunden != stelle.constEnd()) {
            liste[*gefunden] = lw;
        } else {
            stelle.insert(lw.wurzel, liste.size());
            liste.append(lw);
        }
    }
    return liste;
}

QList<Plattform::Laufwerk> Plattform::laufwerke()
{
    if (laufwerksQuelle)
        return laufwerksQuelle();
    // The table as this process sees it, with the mounts of its own namespace. If it cannot be
    // read, the list is empty and no path belongs to a drive.
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    return intern::laufwerkeAusMounts(mounts.readAll());
}

void Plattform::setzeLaufwerksQuelle(std::function<QList<Laufwerk>()> quelle) { laufwerksQuelle = std::move(quelle); }

// The longest matching root wins, whatever the order of the list: "/media/stick/a.txt" matches "/"
// with length 1 and "/media/stick/" with length 13, and gets the second. Relative paths count from
// the current folder; links are not followed here. Without a match the result is a default
// Laufwerk, which istPortabel recognises by its empty root.
Plattform::Laufwerk Plattform::laufwerkVon(const QString& pfad, const QList<Laufwerk>& liste)
{
    if (pfad.isEmpty())
        return Laufwerk();
    // With the trailing "/" a root "/media/stick/" does not claim "/media/stick2".
    const QString ziel = mitSchraegstrich(QDir::cleanPath(QDir::current().absoluteFilePath(pfad)));
    const Laufwerk* bestes = nullptr;
    qsizetype laenge = -1;
    for (const Laufwerk& lw : liste) {
        if (lw.wurzel.isEmpty())
            continue;
        // cleanPath takes the trailing "/" away, so it is put back after the cleaning.
        const QString wurzel = mitSchraegstrich(QDir::cleanPath(lw.wurzel));
        if (wurzel.size() > laenge && ziel.startsWith(wurzel)) {
            bestes = &lw;
            laenge = wurzel.size();
        }
    }
    return bestes ? *bestes : Laufwerk();
}

// A partition reports the data of its whole disk, since sysfsPlatte climbs to it. For an unknown
// or empty device the info stays as constructed, without Gueltig being set.
Plattform::LaufwerkInfo Plattform::intern::geraeteInfo(const QString& geraet)
{
    LaufwerkInfo info;
    const QString platte = sysfsPlatte(geraet);
    if (platte.isEmpty())
        return info;
    info.Gueltig = true;
    info.Wechselbar = lies(platte + QStringLiteral("/removable")) == QLatin1String("1");
    info.BusTyp = amUsb(platte) ? BusTypUsb : 0;
    info.Hersteller = lies(platte + QStringLiteral("/device/vendor"));
    info.Produkt = lies(platte + QStringLiteral("/device/model"));
    info.Revision = lies(platte + QStringLiteral("/device/rev"));
    if (info.Revision.isEmpty()) // NVMe disks name it differently
        info.Revision = lies(platte + QStringLiteral("/device/firmware_rev"));
    return info;
}

Plattform::LaufwerkInfo Plattform::LaufwerkInfoLesen(const QString& laufwerkspfad)
{
    if (laufwerkInfoQuelle)
        return laufwerkInfoQuelle(laufwerkspfad);
    // A link into another drive counts for the drive it leads to.
    const QString echt = QFileInfo(laufwerkspfad).canonicalFilePath();
    // A path that does not exist yet has no canonical form and is matched as it was given.
    const Laufwerk lw = laufwerkVon(echt.isEmpty() ? laufwerkspfad : echt, laufwerke());
    return intern::geraeteInfo(lw.geraet);
}

void Plattform::setzeLaufwerkInfoQuelle(std::function<LaufwerkInfo(const QString&)> quelle)
{
    laufwerkInfoQuelle = std::move(quelle);
}

// Returns bytes, or -1 when the path is empty or its file system is not valid and ready, so that 0
// really means a full drive. The number is what the current user may still write, which can be
// less than all free blocks.
qint64 Plattform::freierSpeicher(const QString& pfad)
{
    if (pfad.isEmpty())
        return -1;
    const QStorageInfo speicher(pfad);
    return speicher.isValid() && speicher.isReady() ? speicher.bytesAvailable() : -1;
}

qint64 Plattform::gesamtSpeicher(const QString& pfad)
{
    if (pfad.isEmpty())
        return -1;
    const QStorageInfo speicher(pfad);
    return speicher.isValid() && speicher.isReady() ? speicher.bytesTotal() : -1;
}

// True means that the program was started, not that it ended well; it runs on independently of us.
bool Plattform::programmStarten(const QString& pfad)
{
    if (startHook)
        return startHook(pfad);
    const QFileInfo programm(pfad);
    if (!programm.isFile() || !programm.isExecutable())
        return false;
    // The programs find their databases and sounds beside themselves.
    return QProcess::startDetached(programm.absoluteFilePath(), {}, programm.absolutePath());
}

void Plattform::setzeStartHook(std::function<bool(const QString&)> hook) { startHook = std::move(hook); }

namespace {
// The numbers come from pipe2 and fork as well as from chdir and execve in the child. ENOENT may
// therefore mean the working folder or the program file, and the text names both.
QString startGrund(int nummer)
{
    switch (nummer) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Die Datei oder ihr Ordner wurde nicht gefunden.");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung, das Programm auszuführen.");
    case ENOEXEC: return QStringLiteral("Die Datei ist kein Programm, das dieses System ausführen kann.");
    case ENOMEM:
    case EAGAIN: return QStringLiteral("Das System hat zu wenig Speicher frei, um das Programm zu starten.");
    default: return QStringLiteral("Das System hat den Start abgelehnt: %1").arg(Fehlertext::system(nummer));
    }
}

// In the started program every file of ours closes at its start. Runs between fork and
// exec, so only async-signal-safe calls.
void eigeneDateienNichtVererben()
{
#if defined(SYS_close_range) && defined(CLOSE_RANGE_CLOEXEC)
    // Marks everything from descriptor 3 upwards in one call and leaves input, output and error
    // output to the program. Marking instead of closing matters: the report pipe must still work
    // if execve fails. When the kernel refuses the call, the loop below does the work.
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    rlimit grenze{};
    // 4096 holds when the limit cannot be read or is infinite. Otherwise the soft limit counts,
    // capped to keep the loop short: 1024 checks 3 to 1023, 1048576 stops at 65535.
    long hoechste = 4096;
    if (::getrlimit(RLIMIT_NOFILE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY)
        hoechste = long(std::min<rlim_t>(grenze.rlim_cur, 65536));
    for (int fd = 3; fd < hoechste; ++fd) {
        // Numbers with no open file behind them give -1 and are passed over.
        const int merkmale = ::fcntl(fd, F_GETFD);
        if (merkmale >= 0 && !(merkmale & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, merkmale | FD_CLOEXEC);
    }
}
} // namespace

// Checks the paths, then forks twice and runs the program in a session apart from ours. It returns
// as soon as execve has worked or failed, so true says nothing about how the program ends. A null
// meldung is allowed; the text is written on failure alone.
bool Plattform::programmAusfuehren(const QString& pfad, const QString& arbeitsOrdner, QString* meldung)
{
    auto abgelehnt = [meldung](const QString& text) {
        if (meldung)
            *meldung = text;
        return false;
    };
    if (ausfuehrenHook)
        return ausfuehrenHook(pfad, arbeitsOrdner) || abgelehnt(QStringLiteral("Der Start wurde abgelehnt."));
    // The child changes its folder before execve, so a relative path would be looked up from the
    // wrong place. execve does not search PATH either.
    if (pfad.isEmpty() || !QDir::isAbsolutePath(pfad))
        return abgelehnt(QStringLiteral("Der Programmpfad %1 ist nicht vollständig.").arg(pfad));
    const QFileInfo programm(pfad);
    if (!programm.isFile())
        return abgelehnt(QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(pfad));
    if (!programm.isExecutable())
        return abgelehnt(QStringLiteral("Die Datei %1 ist nicht als Programm ausführbar.").arg(pfad));
    if (!arbeitsOrdner.isEmpty() && !QFileInfo(arbeitsOrdner).isDir())
        return abgelehnt(QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(arbeitsOrdner));

    // Everything the child needs is prepared before the fork.
    const QByteArray datei = QFile::encodeName(pfad);
    const QByteArray ordner = QFile::encodeName(arbeitsOrdner);
    // The program gets its own full path as argv[0] and no further arguments. execve wants
    // non-const pointers but does not write through them.
    char* const argumente[] = {const_cast<char*>(datei.constData()), nullptr};
    // The child reports a failed start through this pipe; a successful exec closes it
    // without a word.
    int rohr[2];
    // O_CLOEXEC makes a successful exec close the pipe, and keeps programs started by other
    // threads at the same moment from holding it open.
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return abgelehnt(startGrund(errno));
    const pid_t kind = ::fork();
    if (kind < 0) {
        // Saved at once, because the close calls may overwrite errno.
        const int nummer = errno;
        ::close(rohr[0]);
        ::close(rohr[1]);
        return abgelehnt(startGrund(nummer));
    }
    if (kind == 0) {
        // Only async-signal-safe calls from here on: other threads of ours hold locks.
        ::close(rohr[0]);
        // Sends errno as a raw int, small enough for the pipe to take in one piece. _exit skips
        // the exit handlers and buffers copied from the parent, which must not run a second time.
        auto scheitern = [&](int nummer) {
            [[maybe_unused]] const ssize_t n = ::write(rohr[1], &nummer, sizeof nummer);
            ::_exit(127);
        };
        ::setsid();
        // The program runs as a grandchild, so that init, not we, collects it at its end.
        const pid_t enkel = ::fork();
        if (enkel < 0)
            scheitern(errno);
        // The first child leaves at once, so the parent's waitpid is short. The grandchild still
        // holds the write end, and the parent's read waits for that.
        if (enkel > 0)
            ::_exit(0);
        if (!ordner.isEmpty() && ::chdir(ordner.constData()) != 0)
            scheitern(errno);
        // The signal mask and ignored signals survive an exec. Without this reset the program
        // would start with the signals blocked that our thread blocks, and with SIGPIPE ignored if
        // we ignore it.
        sigset_t keine;
        ::sigemptyset(&keine);
        ::sigprocmask(SIG_SETMASK, &keine, nullptr);
        struct sigaction standard {
        };
        standard.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &standard, nullptr);
        eigeneDateienNichtVererben();
        ::execve(datei.constData(), argumente, environ);
        // Reached when execve has failed; on success it does not return.
        scheitern(errno);
    }
    ::close(rohr[1]);
    // Our own write end had to be closed first, or the read below would never see the end of the
    // pipe. Waiting collects the first child so that no zombie stays, and is repeated when a
    // signal interrupts it.
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    int nummer = 0;
    ssize_t gelesen = 0;
    // Blocks until the last write end closes, which gives 0 bytes and means success, or until a
    // complete error number arrives.
    do {
        gelesen = ::read(rohr[0], &nummer, sizeof nummer);
    } while (gelesen < 0 && errno == EINTR);
    ::close(rohr[0]);
    if (gelesen == ssize_t(sizeof nummer))
        return abgelehnt(startGrund(nummer));
    return true;
}

void Plattform::setzeAusfuehrenHook(std::function<bool(const QString&, const QString&)> hook)
{
    ausfuehrenHook = std::move(hook);
}

// An existing file goes first, so a file whose name looks like a web address opens as the file.
// Other text is completed by fromUserInput, which adds a missing scheme.
QUrl Plattform::intern::oeffnenAdresse(const QString& dateiOderAdresse)
{
    if (!dateiOderAdresse.isEmpty() && QFileInfo::exists(dateiOderAdresse))
        return QUrl::fromLocalFile(QFileInfo(dateiOderAdresse).absoluteFilePath());
    return QUrl::fromUserInput(dateiOderAdresse);
}

bool Plattform::oeffnen(const QString& dateiOderAdresse)
{
    if (oeffnenHook)
        return oeffnenHook(dateiOderAdresse);
    const QUrl adresse = intern::oeffnenAdresse(dateiOderAdresse);
    return adresse.isValid() && QDesktopServices::openUrl(adresse);
}

void Plattform::setzeOeffnenHook(std::function<bool(const QString&)> hook) { oeffnenHook = std::move(hook); }

void Plattform::tonAbspielen(const QString& wavPfad)
{
    // Test runs stay quiet and do not wait for an audio backend.
    if (qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        return;
    // The sound back end is a module of the program folder, loaded at the first sound so
    // that a start does not wait for the audio libraries; without it the program is silent.
    using Abspielen = void (*)(const QString&);
    // The search runs once, at the first sound, and its result is kept even when nothing was
    // found: a module that turns up later is not noticed before the next start.
    static Abspielen abspielen = [] {
        // A program of the suite may live in a subfolder of the suite's folder.
        const QString eigener = QCoreApplication::applicationDirPath();
        for (const QString& ordner : {eigener, programmOrdner(), QDir(eigener).filePath(QStringLiteral(".."))}) {
            // Destroying the QLibrary does not unload the module, so the function pointer stays
            // valid after the loop.
            QLibrary modul(QDir(ordner).filePath(QStringLiteral("libzkton.so")));
            if (modul.load())
                if (auto f = reinterpret_cast<Abspielen>(modul.resolve("zkTonAbspielen")))
                    return f;
        }
        return Abspielen(nullptr);
    }();
    if (abspielen && QCoreApplication::instance())
        abspielen(wavPfad);
}

// Each call creates a new object that belongs to the caller. Changes are written at the latest
// when it is destroyed, so it should not be kept longer than needed.
std::unique_ptr<QSettings> Plattform::einstellungen(const QString& programmTitel)
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZK-Haushalt"),
                                       programmTitel);
}

void Plattform::speicherBehalten()
{
#if defined(__GLIBC__)
    // Blocks up to 256 MiB come from the heap, and the heap is given back only beyond that.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    // Setting this threshold also switches off glibc's own adjusting of the limits while the
    // program runs.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// "/a/b.wav" gives "/a/" and "b.wav". Without any "/" the whole text counts as the folder and
// datei is empty, which WavAbspielen takes as a reason to stop.
void Plattform::PfadTeilen(const QString& pfad, QString& ordner, QString& datei)
{
    const int i = pfad.lastIndexOf(QLatin1Char('/'));
    if (i < 0) {
        ordner = pfad;
        datei.clear();
        return;
    }
    // ordner is written before datei is cut out of pfad, so the two must not be the same string.
    ordner = pfad.left(i + 1);
    datei = pfad.mid(i + 1);
}

// "/a/b.tar.gz" gives "/a/", "b.tar" and "gz": the last dot decides. pfad is taken by value
// because the extension is cut off it before the folder is split. Without a "/" the remaining text
// lands in ordner, as in PfadTeilen.
void Plattform::fileSplit(QString pfad, QString& ordner, QString& name, QString& erweiterung)
{
    for (int i = int(pfad.size()) - 1; i >= 0; --i) {
        // A "/" met before any dot ends the search, so the dot in "/a.d/b" is not taken for an
        // extension.
        if (pfad.at(i) == QLatin1Char('/')) {
            erweiterung.clear();
            break;
        }
        if (pfad.at(i) == QLatin1Char('.')) {
            erweiterung = pfad.mid(i + 1);
            pfad.truncate(i);
            break;
        }
    }
    const int s = pfad.lastIndexOf(QLatin1Char('/'));
    if (s < 0) {
        ordner = pfad;
        name.clear();
    } else {
        ordner = pfad.left(s + 1);
        name = pfad.mid(s + 1);
    }
}

bool Plattform::OrdnerVorhanden(const QString& ordner) { return !ordner.isEmpty() && QFileInfo(ordner).isDir(); }

// Links are followed, and a folder gives false.
bool Plattform::FileExists(const QString& pfad) { return !pfad.isEmpty() && QFileInfo(pfad).isFile(); }

// Adds the owner's write permission and keeps the other bits. True also when the owner could
// already write; false when the file is missing or the system refuses the change.
bool Plattform::SchreibschutzEntfernen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.exists())
        return false;
    const auto rechte = f.permissions();
    if (rechte & QFileDevice::WriteOwner)
        return true;
    return f.setPermissions(rechte | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Joins without a separator: the folder must end in "/", or be empty when the bare name is wanted,
// as in programmImOrdnerStarten.
QString Plattform::programmDatei(const QString& programmOrdner, const QString& name) { return programmOrdner + name; }

void Plattform::programmImOrdnerStarten(const QString& programmOrdner, const QString& name)
{
    // By its full path: no other program of that name, found on the search path or in the
    // current folder, starts instead. A failed start stays silent like every start from a
    // menu of the suite.
    const QString pfad = QDir(programmOrdner).absoluteFilePath(programmDatei(QString(), name));
    // The working folder is taken from the finished path and not from programmOrdner, so it is
    // right even when name contains a subfolder.
    programmAusfuehren(pfad, QFileInfo(pfad).absolutePath());
}

void Plattform::WavAbspielen(const QString& wavDatei)
{
    QString ordner, datei;
    PfadTeilen(wavDatei, ordner, datei);
    if (datei.isEmpty())
        return;
    const QString pfad = mitSchraegstrich(ordner) + datei;
    if (QFileInfo(pfad).isFile())
        tonAbspielen(pfad);
}

// An empty string becomes "/", the root folder. laufwerkVon therefore sorts out empty paths and
// roots before calling this.
QString Plattform::mitSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// cleanPath also removes doubled slashes and resolves "." and ".." in the text, without looking at
// links. The root stays "/".
QString Plattform::ohneSchraegstrich(const QString& ordner) { return QDir::cleanPath(ordner); }

// Cleaned first, because fileName() of "/a/b/" would be empty; this way it is "b".
QString Plattform::letzterTeil(const QString& ordner) { return QFileInfo(QDir::cleanPath(ordner)).fileName(); }

// Resolves links even when the end of the path does not exist yet. It climbs until a folder exists
// and hangs the missing rest on again: if "/link" leads to "/daten" and "neu" is missing,
// "/link/neu/x.db" becomes "/daten/neu/x.db".
QString Plattform::aufgeloest(const QString& pfad)
{
    QString rest;
    QString p = QDir::cleanPath(QDir(pfad).absolutePath());
    while (true) {
        const QString echt = QFileInfo(p).canonicalFilePath();
        if (!echt.isEmpty())
            return QDir::cleanPath(echt + rest);
        const int schnitt = int(p.lastIndexOf(QLatin1Char('/')));
        // Nothing is left above but the root, so the path stays as cleaned. Each round shortens p,
        // so the loop reaches this point at the latest.
        if (schnitt <= 0)
            return QDir::cleanPath(p + rest);
        rest = p.mid(schnitt) + rest;
        p = p.left(schnitt);
    }
}

bool Plattform::gleicheDatei(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file, so hard links, symbolic links and different
    // spellings of one path are recognised as the same.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // If either file is missing, the resolved paths are compared as text, which still works for a
    // file about to be created.
    return aufgeloest(a) == aufgeloest(b);
}

bool Plattform::istPortabel(const QString& progPfad, const QList<Laufwerk>& laufwerke)
{
    const Laufwerk lw = laufwerkVon(progPfad, laufwerke);
    // A path without a drive is not portable, and neither is one on a network, optical or RAM
    // drive.
    return !lw.wurzel.isEmpty() && lw.typ == Wechselbar;
}
