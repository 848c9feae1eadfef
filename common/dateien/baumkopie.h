#pragma once
// Copying folders and files into another folder so that the copy arrives whole or not at
// all, merged with what is there. Everything is first copied into a hidden folder inside
// the receiving folder (a "stage", ".baumkopie-stufe-XXXXXX": the same file system, so
// that its entries can be renamed into place), brought onto the disk, then marked as
// complete (its plan), and only then renamed into place entry by entry: a file of the
// same name is replaced by one rename, a new folder arrives with everything below it in
// one rename, an existing folder is joined. What stood at each place is kept in the stage
// until the whole set is in place, so that an entry that cannot take its place takes the
// set back: the entries already renamed leave again and the kept files return. A run cut
// short before the plan leaves the receiving folder as it was; one cut short after it is
// finished by the next start (stufeAbschliessen), forwards or, once it was going back,
// back, so every name holds the old or the new file and the set as a whole is the old or
// the new one. Symbolic links are made again as links and never followed, on neither side.
// An entry of the stage is only ever replaced by the same run under exactly its name.
// Permissions and modification times are kept (a folder's only where the run made it). The
// copy walks the tree as it goes and keeps no list of it, so its memory does not grow with
// the file count.
//
// A stage found on a disk may be anyone's, and a target that others write to may change
// under the run's feet: a start finishes only a stage that the run's own record names
// (Stufenbuch, stufeAbschliessen), and every step that puts a stage in place or takes it
// back reaches its place from the receiving folder level by level through descriptors,
// refusing a link at any level.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace Baumkopie {

struct Fehlschlag {
    QString pfad;  // the entry of the source that was not copied, or the place it could not take
    QString grund; // a short German reason
    // A kind of entry no copy takes (a device, a pipe, a socket), or one the target's file
    // system cannot hold (a name it refuses while it takes others, a name it cannot tell
    // from one copied before, as a stick that compares names without case; a link on a
    // medium without links): passed over and named, but no failure of the copied set.
    bool uebergangen = false;
};

struct Rueckmeldung {
    // Bytes copied so far and all bytes of the tree: after each file and after each
    // block of a large file.
    std::function<void(qint64 erledigt, qint64 gesamt)> fortschritt;
    // Asked before each entry and before each block of a large file; true stops the copy
    // (the file being copied is left out).
    std::function<bool()> abbrechen;
};

struct Ergebnis {
    bool abgebrochen = false;
    qint64 dateien = 0; // files and links copied (put in place, after einsetzen)
    qint64 bytes = 0;
    QList<Fehlschlag> fehlschlaege;
    // einsetzen: nothing went in place (the disk did not take the copies, or an entry could
    // not take its place and those already in place went back); the receiving folder is as
    // it was. offen: going back failed as well; the stage stays, and the next start
    // (stufeAbschliessen) finishes taking the set back.
    bool verworfen = false;
    bool offen = false;
    bool fehlerfrei() const { return !abgebrochen && fehlschlaege.isEmpty(); }
};

// One run into a receiving folder. Its copies land in the hidden stage and reach their
// places only through einsetzen; a stage that was not put in place goes with the object,
// and the receiving folder stays as it was. The stage is locked for as long as the
// object lives, so that no start of a program takes it for one a killed run left.
class Stufe
{
public:
    // ordner: the receiving folder; it must exist.
    explicit Stufe(const QString& ordner);
    ~Stufe();
    Stufe(const Stufe&) = delete;
    Stufe& operator=(const Stufe&) = delete;

    // 0 when the stage exists; else an errno value, and grund() says why.
    int fehler() const { return m_fehler; }
    QString grund() const { return m_grund; }

    // pfad: a place below the receiving folder ("a.txt", "Briefe/a.txt"); "" is the
    // folder itself. Folders on the way that the receiving folder lacks are made.
    //
    // One file (a link at quelle is followed: the file was chosen by its name). The size
    // of the file is the total of its progress; the stop request is asked between its
    // blocks (the caller asks before the file).
    Ergebnis dateiKopieren(const QString& quelle, const QString& pfad, const Rueckmeldung& rueckmeldung = {});
    // The folder quelle with everything below it, merged with the folder at pfad. Refused
    // as a whole, with one Fehlschlag naming quelle: a source that is no folder, a target
    // that is the source or lies in it, a source that lies in the target, a place where a
    // file or link stands.
    Ergebnis kopieren(const QString& quelle, const QString& pfad, const Rueckmeldung& rueckmeldung = {});

    // Puts everything copied so far in place, as one: first onto the disk, then the plan,
    // then the renames, then onto the disk again. An entry that cannot take its place
    // (something else stands there by now, no permission, a full disk) is listed and stops
    // the renames: what went in place already goes back (verworfen), and nothing arrives.
    // Nothing copied: nothing happens. Once the plan is written the stage is finished by
    // the next start, whatever happens to this process.
    Ergebnis einsetzen() { return einsetzen({this}); }
    // Several stages (of different receiving folders) as one: every plan is written before
    // the first rename, and when one entry fails, every stage goes back. Null entries
    // are passed over.
    static Ergebnis einsetzen(std::initializer_list<Stufe*> stufen);

private:
    bool hatInhalt() const;

    QByteArray m_ordner; // the receiving folder, without a trailing "/"
    QByteArray m_stufe;  // the stage
    int m_ordnerFd = -1; // the receiving folder, as it was when the stage was made
    int m_fd = -1;       // the stage's folder; holds its lock
    int m_liste = -1;    // the list of folders whose permissions and times are set in the end
    int m_fehler = 0;
    QString m_grund;
    qint64 m_dateien = 0;
    bool m_eingesetzt = false;
    // The disk did not take the renames, or going back failed: the next start finishes them.
    bool m_behalten = false;
};

// A whole folder into ziel (made when missing; its parent must exist) as one Stufe.
Ergebnis kopieren(const QString& quelle, const QString& ziel, const Rueckmeldung& rueckmeldung = {});

// Who a stage is: its path and the secret it keeps inside (32 hex digits), which no stage
// made by anyone else shares. A run keeps it in a record of its own, so that a later start
// can tell its stages from any other one found in the same place.
struct Stufenkennung {
    QString pfad;
    QByteArray geheimnis;
    // One line of text for the run's record ("<secret> <path>"), and back: false for a
    // text that is no such line.
    QByteArray satz() const;
    static bool lesen(const QByteArray& satz, Stufenkennung* k);
};

// While an object lives, every Stufe made on its thread hands its Stufenkennung to merken
// as soon as its folder is there, before anything is copied into it. Objects nest; the
// innermost one is told.
class Stufenbuch
{
public:
    explicit Stufenbuch(std::function<void(const Stufenkennung&)> merken);
    ~Stufenbuch();
    Stufenbuch(const Stufenbuch&) = delete;
    Stufenbuch& operator=(const Stufenbuch&) = delete;

    static void melden(const Stufenkennung& k);

private:
    std::function<void(const Stufenkennung&)> m_merken;
    Stufenbuch* m_vorher;
};

// Finishes a stage that a run cut short recorded: once its plan was written (the copy was
// whole) it goes in place, and takes the set back when an entry cannot take its place, as
// einsetzen does; once it was going back it is taken back; else it is dropped (the
// receiving folder never changed). Then it is removed. Whatever stands under its name and
// is not that stage (its secret differs), or a link, is left alone.
struct Abschluss {
    bool eingesetzt = false; // its copies are in place
    // The stage stays for the next start: another process holds it, its receiving folder
    // is not there (a stick not plugged in), or something kept it from finishing (a link on
    // the way to a place, a disk that does not take it), listed in fehlschlaege.
    bool bleibt = false;
    QList<Fehlschlag> fehlschlaege;
};
Abschluss stufeAbschliessen(const Stufenkennung& k);

// What runs that were cut short left in a folder: every stage whose lock is free is left
// as it is and named (only a run's own record finishes one: stufeAbschliessen);
// temporaries of earlier versions of the copy (".baumkopie-<process>-<n>") that nobody
// wrote to for a minute are removed. With tief the folders below are searched as well
// (never a stage or a link, at most 256 levels deep); abbrechen stops that search between
// folders.
struct Aufgeraeumt {
    int entfernt = 0;             // temporaries removed
    QStringList liegengelassen;   // the stages left, at most the first 100
    int liegengelassenGesamt = 0; // all stages left
};
Aufgeraeumt aufraeumen(const QString& ordner, bool tief = false, const std::function<bool()>& abbrechen = {});

// The byte copy of the suite, under Stufe and under Dateikopie (which syncs what it
// wrote): the rest of the open file ein into the open file aus, from where each stands.
// The kernel copies within a file system where it can, plain reads and writes do
// elsewhere. After each block (8 MB at the most) nachBlock gets its bytes and may answer
// true to stop the copy, which then ends without an error. 0 or an errno value;
// *beimSchreiben tells whether the target refused (full, read-only) rather than the source.
int inhaltKopieren(int ein, int aus, const std::function<bool(qint64 bytes)>& nachBlock = {},
                   bool* beimSchreiben = nullptr);

// Waits until everything written to the file system that holds ordner is on the disk, so
// that a copy reported as made survives pulling the stick or a power cut. False with
// *grund when the disk reported a write error.
bool festschreiben(const QString& ordner, QString* grund);

// True when pfad is ordner or lies below it, once links in the existing part of each
// path are resolved (a path that does not exist yet is judged by its existing parent).
bool liegtInnerhalb(const QString& pfad, const QString& ordner);

// How a stick's file system (FAT, exFAT) tells names apart: without case. Two names of one
// folder with the same vergleichsName are one name there; the copy passes over the second
// (see Fehlschlag::uebergangen) with gleichnamigGrund as its reason.
QString vergleichsName(const QString& name);
// "„Fotos“ und „fotos“ unterscheiden sich nur in der Groß- und Kleinschreibung; der
// Datenträger kann nicht beide aufnehmen." for the name that stays (erster) and the one
// passed over.
QString gleichnamigGrund(const QString& erster, const QString& weiterer);
// "Der Datenträger kann keine Verknüpfungen speichern; die Verknüpfung auf „…“ wurde
// ausgelassen." for a link that points to ziel, on a medium without links.
QString verknuepfungGrund(const QString& ziel);

// Called after every durable step of a Stufe and of stufeAbschliessen with the step's name: a
// file or link copied ("geschrieben", "verknuepft"), the disk flushed ("synchronisiert"),
// the plan written ("plan"), what stood at a place kept ("aufbewahrt") or a free place
// marked ("vorgemerkt"), an entry renamed into place ("umbenannt"), the plan turned into
// the way back ("zurueck"), an entry taken back ("zurueckgestellt"), a stage removed
// ("entfernt"); tests stop a helper process right there.
inline void (*nachSchritt)(const char* schritt) = nullptr;

} // namespace Baumkopie
