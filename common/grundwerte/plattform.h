#pragma once
// What the programs need of the operating system, in one place: folders, drives and
// their devices, starting the suite's programs, opening files and web pages, sounds and
// the per-user settings store. Tests replace the drive table, the device query and the
// starting and opening of programs through the setze...() hooks.
#include <QList>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace Plattform {

// The program folder (the executable's folder) with a trailing "/".
QString programmOrdner();
void setzeProgrammOrdner(const QString& ordner); // tests; empty restores the real one
// The user's home folder ($HOME) with a trailing "/"; "/" when $HOME is not set.
QString homeOrdner();

// Kinds of drive, numbered as the suite always numbered them.
enum LaufwerksTyp {
    Unbekannt = 0,
    KeinWurzelverzeichnis = 1,
    Wechselbar = 2,
    Fest = 3,
    Netzwerk = 4,
    Optisch = 5,
    Ramdisk = 6
};

struct Laufwerk {
    QString wurzel; // mount point with a trailing "/"
    int typ = Unbekannt;
    QString geraet; // the device file ("/dev/sdb1"), empty for virtual file systems
};

// The mounted file systems (from /proc/self/mounts and sysfs), or the test's table.
QList<Laufwerk> laufwerke();
void setzeLaufwerksQuelle(std::function<QList<Laufwerk>()> quelle); // nullptr restores
// The drive that holds the path: the entry with the longest root that contains it.
// An entry with an empty root when none does.
Laufwerk laufwerkVon(const QString& pfad, const QList<Laufwerk>& liste);

// The identity of the storage device behind a drive.
struct LaufwerkInfo {
    bool Gueltig = false;    // the device could be asked
    long BusTyp = 0;         // 7 = USB
    bool Wechselbar = false; // removable media
    QString Hersteller;
    QString Produkt;
    QString Revision;
};
constexpr long BusTypUsb = 7;
// Asks the device of the drive that holds the path (sysfs: removable flag, USB bus,
// vendor, model, revision). Gueltig is false when there is no such device.
LaufwerkInfo LaufwerkInfoLesen(const QString& laufwerkspfad);
void setzeLaufwerkInfoQuelle(std::function<LaufwerkInfo(const QString&)> quelle); // nullptr restores

// Free and total bytes of the file system that holds the path; -1 when unknown.
qint64 freierSpeicher(const QString& pfad);
qint64 gesamtSpeicher(const QString& pfad);

// Starts a program of the suite as a separate process, without arguments and without
// waiting. A missing program is skipped: false, no message.
bool programmStarten(const QString& pfad);
void setzeStartHook(std::function<bool(const QString&)> hook); // tests; nullptr restores

// Starts exactly the program file at the absolute path, without arguments, without
// waiting and without handing it any open file of ours, with the given folder as its
// current folder. The started program is on its own: it outlives us and is never our
// zombie. False with a German reason in *meldung when the path is not absolute, names
// no executable file, or the system refuses the start.
bool programmAusfuehren(const QString& pfad, const QString& arbeitsOrdner, QString* meldung = nullptr);
void setzeAusfuehrenHook(std::function<bool(const QString& pfad, const QString& arbeitsOrdner)> hook); // tests

// Opens a file or web address with the desktop's handler.
bool oeffnen(const QString& dateiOderAdresse);
void setzeOeffnenHook(std::function<bool(const QString&)> hook); // tests; nullptr restores

// Plays a sound file without waiting for it. Silence when the file is missing or there
// is no audio device.
void tonAbspielen(const QString& wavPfad);

// The per-user settings store of a program (its title names it).
std::unique_ptr<QSettings> einstellungen(const QString& programmTitel);

// Called once at a program's start: memory freed by a large table (a year of itemized
// entries, an account of many years) stays with the program for the next one instead of
// going back to the system, which would have to hand it out again page by page.
void speicherBehalten();

} // namespace Plattform

// The inner workings of laufwerke(), LaufwerkInfoLesen() and oeffnen(), open for tests.
namespace Plattform::intern {
// Where sysfs lives ("/sys"); tests point it at a fake tree. Empty restores "/sys".
void setzeSysfsWurzel(const QString& wurzel);
// The drive table of a text in the format of /proc/self/mounts; the devices are looked
// up in sysfs. Kernel file systems (proc, sysfs, cgroup, ...) are left out.
QList<Laufwerk> laufwerkeAusMounts(const QByteArray& text);
// The identity of a block device ("/dev/sdb1": its disk sdb) from sysfs.
LaufwerkInfo geraeteInfo(const QString& geraet);
// What oeffnen() hands to the desktop: a file URL for an existing local path, else the
// address as a user would type it.
QUrl oeffnenAdresse(const QString& dateiOderAdresse);
} // namespace Plattform::intern

// Helpers every program of the suite uses for its files and its own end.
namespace Plattform {

// A folder text with a trailing "/" (an empty text gives "/").
QString mitSchraegstrich(const QString& ordner);
// A folder text without a trailing "/" (the root stays "/"), written the plain way
// (QDir::cleanPath: no doubled "/", no "." or "..").
QString ohneSchraegstrich(const QString& ordner);
// The last part of a folder's path, its name ("/a/b/" gives "b"); empty for the root.
QString letzterTeil(const QString& ordner);
// The absolute path with links, "." and ".." resolved as far as the path exists; the part
// that does not exist yet follows as written.
QString aufgeloest(const QString& pfad);
// Whether two paths name the same file or folder: the same entry of the same disk when
// both exist (whatever way the paths spell it: links, "..", doubled "/", on a file system
// that ignores case the case of the name), else the same path once resolved.
bool gleicheDatei(const QString& a, const QString& b);

// "/a/b/c.wav" -> "/a/b/" and "c.wav"; without "/" the folder is the whole path.
void PfadTeilen(const QString& pfad, QString& ordner, QString& datei);
// Folder (with "/"), name and extension (without "."); see the table in the tests.
void fileSplit(QString pfad, QString& ordner, QString& name, QString& erweiterung);

// Exact tests: a folder is not a file and a file is not a folder.
bool OrdnerVorhanden(const QString& ordner);
bool FileExists(const QString& pfad);

// Clears the read-only state of a file (makes it writable for its owner).
// True when the file is writable afterwards.
bool SchreibschutzEntfernen(const QString& pfad);

// The file of a program of the suite in the given program folder: the programs are
// started by their names without an extension.
QString programmDatei(const QString& programmOrdner, const QString& name);
// Starts the program of the suite called name from the program folder by its full path
// (programmAusfuehren, the folder its current folder); a missing one does nothing.
void programmImOrdnerStarten(const QString& programmOrdner, const QString& name);
// Plays the sound file without waiting; an empty name or a missing file plays nothing.
void WavAbspielen(const QString& wavDatei);

// The program runs portably when its own folder lies on a removable drive.
bool istPortabel(const QString& progPfad, const QList<Laufwerk>& laufwerke);

} // namespace Plattform
