#pragma once
// Putting files into place so that a crash or a kill at any moment leaves the old or the
// new state under every name, never a half-written file or half a set:
//  - a new file is made complete under a hidden temporary name beside its target, synced
//    to disk, then renamed (or linked) into place (NeueDatei, kopieren);
//  - several files of one folder (a database with its side files) go in as one set
//    (Satz): copied into a hidden folder beside them, the files they replace kept there,
//    then a plan written, then renamed; a set that was interrupted is finished (after the
//    plan) or dropped (before it) by the next start;
//  - a database (SQLite, which keeps a rollback journal "<name>-journal" beside the file)
//    is copied, renamed or given a second name only whole: a journal a killed writer left
//    is rolled back into it first, and it is read under a read lock; a journal left under
//    a name is removed before another file takes that name, and goes with its file when
//    the file is deleted, so no journal ever lands on a file it does not belong to.
// The temporaries carry the program's name (".kassolo-kopie-a1B2c3"); each program
// clears its own stale ones at start (verwaisteEntfernen).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Dateikopie {
enum class Modus { Ersetzen, NichtUeberschreiben };

// The permissions a new file gets; a file it replaces hands on its own.
enum class Rechte {
    WieQuelle, // a copy keeps its source's (a program stays executable)
    Neu,       // a new file of the user's: what the user's umask lets a new file have (0666 less it)
    Privat     // a new file for its owner alone (0600): a household's money is no one else's
};

// All functions return 0 on success, else an errno value; *grund gets a short German
// reason that names the file.

// Copies a file into place. ENOENT when the source is missing, EEXIST when the target
// exists and must not be overwritten, EISDIR when a folder stands at the target, EBUSY
// when the source is a database that another program is changing or that still needs a
// journal rolled back that cannot be (its folder is write-protected). A new file made
// from a template passes the permissions it shall have (rechte). The copy is always
// writable for its owner; permissions and times the target's file system cannot keep (a
// stick's) are no failure.
int kopieren(const QString& quelle, const QString& ziel, Modus modus, QString* grund = nullptr,
             Rechte rechte = Rechte::WieQuelle);

// Renames a file. With NichtUeberschreiben an existing target is never replaced (EEXIST).
int umbenennen(const QString& von, const QString& nach, Modus modus, QString* grund = nullptr);

// Gives a file a second name beside its first (a hard link; where the file system has
// none, a copy). An existing target is never replaced (EEXIST).
int zweiterName(const QString& pfad, const QString& neuerName, QString* grund = nullptr);

// Deletes a file and the journal a database may have beside it. A missing file is no error.
int loeschen(const QString& pfad, QString* grund = nullptr);

// A new file made complete under a temporary name beside its target, then put in place.
// The temporary is locked for as long as the object lives, so that no start of a program
// takes it for a stale one; when it is not put in place, it goes with the object.
class NeueDatei
{
public:
    explicit NeueDatei(const QString& ziel);
    ~NeueDatei();
    NeueDatei(const NeueDatei&) = delete;
    NeueDatei& operator=(const NeueDatei&) = delete;

    // 0 when the temporary exists; else why not (fehler, grund).
    int fehler() const { return m_fehler; }
    QString grund() const { return m_grund; }
    // The temporary: a caller may fill it (open it as a database) before it goes in place.
    QString pfad() const { return m_temp; }

    // The temporary takes the bytes of a file (a database read whole, a template) and is
    // synced; it gets the permissions of the file it replaces, a new file rechte.
    int ausKopie(const QString& quelle, Rechte rechte, QString* grund = nullptr);
    // The temporary takes these bytes (a small file written whole) and is synced; it gets
    // the permissions of the file it replaces, a new file rechte.
    int schreiben(const QByteArray& inhalt, Rechte rechte = Rechte::Neu, QString* grund = nullptr);
    // Puts the temporary in place. A caller that opened it must have closed it first.
    int einsetzen(Modus modus, QString* grund = nullptr);

private:
    QString m_ziel;
    QString m_temp;
    int m_fd = -1;
    int m_fehler = 0;
    QString m_grund;
    bool m_eingesetzt = false;
};

// Several files of one folder put in place as one: either all of them or none. A file
// the set replaces or removes is kept until the whole set is in place.
class Satz
{
public:
    explicit Satz(const QString& ordner);
    ~Satz(); // a set that was not put in place is dropped; the folder stays as it was
    Satz(const Satz&) = delete;
    Satz& operator=(const Satz&) = delete;

    int fehler() const { return m_fehler; }
    QString grund() const { return m_grund; }

    // The file that shall stand under name (no folder) once the set is in place; copied now.
    // It keeps the permissions of the file it replaces unless it copies them (WieQuelle).
    int kopieren(const QString& quelle, const QString& name, QString* grund = nullptr,
                 Rechte rechte = Rechte::WieQuelle);
    // The same with the file's bytes given, written and synced now (a settings file made
    // in memory); it keeps the permissions of the file it replaces, a new one gets what
    // the umask lets.
    int schreiben(const QByteArray& inhalt, const QString& name, QString* grund = nullptr);
    // The file of that name goes when the set is put in place.
    void entfernen(const QString& name);
    // Puts the set in place. On failure the folder is as it was before.
    int einsetzen(QString* grund = nullptr);

private:
    // The new file's place in the set, opened for writing: its descriptor, or minus an errno value.
    int anlegen(const QString& name, QString* grund);

    struct Eintrag {
        QString name;
        bool neu = false; // a copied file, else a removal
        bool alt = false; // a file of that name was there
    };
    QString m_ordner;
    QString m_stufe; // the hidden folder beside the files
    int m_fd = -1;
    int m_fehler = 0;
    QString m_grund;
    QVector<Eintrag> m_eintraege;
};

// ---- copying a list of files (a backup, a restore) ----

struct Fehlschlag {
    QString datei;  // the file's name; empty: the set as a whole failed
    int nummer = 0; // errno value
    QString grund;  // German
};
enum class Art {
    Einzeln,      // each file that could be copied is in place
    AlleOderKeine // one set: when a file fails nothing arrives
};
// Copies the named files of the folder von into the folder nach, replacing files of the
// same name. Every file is tried; the list names each one that could not be copied.
// As a set, the files named in entfernen leave nach with it, and a run into or out of
// either folder that was cut short is finished first. A copy gets the permissions rechte
// says (a file it replaces hands on its own, see Satz::kopieren).
QList<Fehlschlag> dateienKopieren(const QString& von, const QStringList& namen, const QString& nach, Art art,
                                  const QStringList& entfernen = {}, Rechte rechte = Rechte::WieQuelle);
// "name: reason" lines of a failure list.
QString auflisten(const QList<Fehlschlag>& liste);

// Removes what this program's writes that were killed left in the folder: its own
// temporaries (".<program>-…-XXXXXX", with their journals) whose writer is gone, and sets
// that were interrupted (finished when their plan was written, else dropped). With
// muster (file patterns such as "*.txt"), also the temporaries Qt's whole-file writer
// leaves beside such files ("<name>.XXXXXX") when no process holds them open and they
// have not been written to for a minute. Returns how many were cleared.
int verwaisteEntfernen(const QString& ordner, const QStringList& muster = {});

// Called after every durable step of the functions here (a file written, synced,
// renamed, linked or deleted, a folder made) with the step's name; tests stop a helper
// process right there.
inline void (*nachSchritt)(const char* schritt) = nullptr;

} // namespace Dateikopie
