#pragma once
// Copying the suite to a removable drive, without a window: the recursive file listing,
// the plan of what goes where, the space it needs, and the copying itself. The start
// window's command asks the questions and shows the messages; everything it decides
// on comes from here.
#include <QDateTime>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QFileInfo;

namespace kassolo {

namespace Global {

// One file found by DateienSuchen.
struct DateiInfo {
    QString Ordner;   // the file's folder, with a trailing "/"
    QString KurzName; // there are no short names here: the file name
    QString Name;
    QDateTime Erstellt; // invalid when the file system keeps no birth time
    QDateTime Zugriff;
    QDateTime Geaendert;
    qint64 Groesse = 0;
    QFileDevice::Permissions Attribute;
};

// Appends every file of the folder matching the pattern ("*.*" and "*" match every name)
// to the list; with rekursiv the subfolders too, a folder's own files before those of its
// subfolders, each sorted by name. Hidden files are included; symbolically linked folders
// are not followed. Keeps the windows responsive while it walks and stops as soon as
// *abbruch (when given) is true, keeping what it found so far.
void DateienSuchen(const QString& ordner, bool rekursiv, const QString& muster, QList<DateiInfo>& liste,
                   const bool* abbruch = nullptr);
// Fills the record from the file found; pfad is the searched folder (its part up to the
// last "/" becomes Ordner).
void DateiInfoLesen(DateiInfo& satz, const QFileInfo& gefunden, const QString& pfad);

} // namespace Global

namespace UsbKopie {

// The suite's start program at the stick's root, and the autoplay description.
inline const QString StartDatei = QStringLiteral("Start");
inline const QString AutorunDatei = QStringLiteral("Autorun.inf");

struct Datei {
    QString quelle;
    QString ziel;
    qint64 groesse = 0;
};

// What one copy step does: the folders to create (parents first), then the files.
struct Plan {
    // The folder the copy goes into (the stick's root), which must exist. Every folder
    // below it on the way of the copy is made or entered only when it is a folder itself:
    // a link there is refused by name, never followed.
    QString wurzel;
    QStringList ordner;
    QList<Datei> dateien;
    QStringList fehler; // what could not be planned (a refused target, an unreadable folder)
    // What the copy leaves out on purpose, by its path at the source (folders with "/"):
    // entries of the letter folder whose names the program or data copy writes, and (in
    // gleichnamig, each followed by ": " and the reason) entries of the letter folder whose
    // names differ only in case from the first by name of their folder, which a stick
    // takes for the same name.
    QStringList ausgelassen;
    QStringList gleichnamig;
    // The symbolic links of the data folders (to files, to folders, pointing nowhere), by
    // their paths at the source: a stick holds none, and what one points to may lie
    // anywhere (a key in the user's home), so none is copied or followed.
    QStringList verknuepfungen;

    // The bytes the stick must still take: the sizes of the files, less what the files
    // they replace occupy already.
    qint64 bedarf() const;
    void anhaengen(const Plan& weiterer);
};

// The program's folder on the stick: wurzel + the program folder's name + "/" (the stick's
// root for a program in "/").
QString zielOrdner(const QString& wurzel, const QString& progPfad);

// True when the target lies in the source tree (or is the source itself): a copy there
// would copy into itself or overwrite its own source. Symbolic links are resolved.
bool ueberlappt(const QString& quelle, const QString& ziel);

// The whole tree of quelle mirrored below ziel (both with "/"); empty folders are kept.
// Its wurzel is the folder that holds ziel. A linked folder is not entered; a linked file is
// copied as the file it points to, or, with ohneVerknuepfungen, every link is left out and
// listed (verknuepfungen).
Plan baumPlan(const QString& quelle, const QString& ziel, bool ohneVerknuepfungen = false);
// The program folder to the stick's folder.
Plan programmPlan(const QString& progPfad, const QString& wurzel);
// Where the programs started from the stick read the data the copy carries, each by its
// own rule for its portable data folder (all with "/"): Kassolo's books ("Daten/" below
// the program folder), its bank accounts (in that data folder), Riduruzid's consumption
// databases (below Riduruzid's own folder) and Scribolo's letters (its program folder).
struct Orte {
    QString daten;
    QString bank;
    QString verbrauch;
    QString briefe;
};
Orte stickOrte(const QString& progPfad, const QString& wurzel);

// The books (and the password file that guards them), the bank accounts, the consumption
// databases and the letters, each into its folder of stickOrte; those folders are created
// even when nothing goes into them. verbrauchQuelle is the folder where Riduruzid keeps
// its data on this computer, briefQuelle the letter folder of the user's home. The letters
// go into the program folder on the stick: an entry of the letter folder with the name
// (compared without case, as a stick does) of a file or folder that the program copy or
// the rest of this plan writes there is left out (ausgelassen), so that no program,
// library, book or password file of the copy is replaced; only the letterhead, the label
// sheets and the address database that the letter folder keeps on purpose
// (scribolo::Briefordner::Vorlagen, Adressen) take the place of the program folder's. Of
// letter-folder entries whose names in one folder differ only in case, which a stick takes
// for one, only the first by name goes over; the others are left out with everything below
// them (gleichnamig), so that none replaces or joins another there. No link of the bank,
// consumption or letter folders goes over (verknuepfungen).
Plan datenPlan(const QString& datenPfad, const QStringList& buecher, const QString& briefQuelle,
               const QString& verbrauchQuelle, const QString& progPfad, const QString& wurzel);

struct Ergebnis {
    QStringList fehler;         // one German line per thing that failed
    QStringList ausgelassen;    // the plan's
    QStringList gleichnamig;    // the plan's
    QStringList verknuepfungen; // the plan's, each followed by ": " and the reason
    int kopiert = 0;
    bool abgebrochen = false;
    bool ok() const { return fehler.isEmpty() && !abgebrochen; }
};
// Carries the plan out. A file replaces its target only once it is copied whole (a
// temporary copy beside it is renamed into place: a link at its place is replaced, never
// written through). A folder of the way that is a link refuses what goes into it, named
// once for all of it. A failure is noted and the next step follows. fortschritt (may be empty) is called after each
// file with the count done and the total; copying stops early when *abbruch (when given) turns true.
Ergebnis ausfuehren(const Plan& plan, const std::function<void(int, int)>& fortschritt = {},
                    const bool* abbruch = nullptr);
// One file, replacing the target whole or not at all.
[[nodiscard]] bool dateiKopieren(const QString& quelle, const QString& ziel, QString* fehler = nullptr);
// Makes the folder ordner (below wurzel, which must exist) where it is missing, one level
// after the other. False with a German *grund when a level below wurzel is a link (named
// with what it points to; *verknuepfung, when given, gets its path) or no folder, or
// cannot be made.
[[nodiscard]] bool ordnerBereit(const QString& wurzel, const QString& ordner, QString* grund,
                                QString* verknuepfung = nullptr);
// True when the folder is one itself, not a link to one.
bool echterOrdner(const QString& ordner);

// The five lines of "Autorun.inf", each ended by CR LF.
QByteArray autorunText();
// Writes "Autorun.inf" at the stick's root, replacing an existing one whole (a link of
// that name too, which is never written through).
[[nodiscard]] bool autorunSchreiben(const QString& wurzel, QString* fehler = nullptr);

// Free bytes of the file system that holds the path (-1 when unknown). Tests hand in
// their own answer; nullptr restores the real query.
qint64 freierSpeicher(const QString& pfad);
void setzeSpeicherQuelle(std::function<qint64(const QString&)> quelle);

// "1,50" for 1 572 864 bytes: megabytes in German form with two decimals.
QString megabyteText(qint64 bytes);
// The whole megabytes nearest to the byte count.
qint64 ganzeMegabyte(qint64 bytes);

} // namespace UsbKopie

} // namespace kassolo
