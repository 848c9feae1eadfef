#pragma once
// Small files beside a database that change together with one of its transactions, so
// that after a crash at any moment the next opening finds the rows and the files both as
// they were or both as they became. The files keep their own format for every other
// reader; only while a change runs do temporaries lie beside the database:
//  1. the new contents are written whole under temporary names "<database>.neben-<n>"
//     (with the database's permissions, as every file of this change);
//  2. a note "<database>.neben" names them with the plain names of their files beside
//     the database and a fingerprint of the rows as the transaction leaves them;
//  3. the transaction commits: this decides;
//  4. the temporaries are renamed into place, then the note is removed.
// The next opening (wiederherstellen) compares the note's fingerprint with the rows it
// finds: equal means the commit happened and the renames are finished, otherwise the
// temporaries are discarded. The fingerprint reads every table: meant for small databases.
#include "datenbank/datenbank.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Begleitdateien
{
public:
    explicit Begleitdateien(Datenbank& db);
    ~Begleitdateien();
    Begleitdateien(const Begleitdateien&) = delete;
    Begleitdateien& operator=(const Begleitdateien&) = delete;

    // The whole new content of a file beside the database, named by its final path.
    void setzen(const QString& pfad, const QByteArray& inhalt);

    enum class Ergebnis {
        Gespeichert,       // rows and files changed
        NichtsGeaendert,   // rows rolled back, files as they were
        DateienAusstehend, // rows changed; a file could not be put in place yet, the next opening does it
    };
    // Commits the outermost transaction t together with the files. Anything but
    // Gespeichert leaves the reason in *fehler.
    [[nodiscard]] Ergebnis commit(Datenbank::Transaktion& t, QString* fehler);

    // At opening, before any side file is read: finishes or discards what an interrupted
    // change left. A note may have come with a copy of the database: it puts only the
    // database's own temporaries "<database>.neben-<n>" in place, each onto one of the
    // side files eigene (plain names beside the database); a line naming anything else is
    // dropped with its temporary. False with the reason when a file could not be put in
    // place (the note stays for the next try).
    [[nodiscard]] static bool wiederherstellen(Datenbank& db, const QStringList& eigene, QString* fehler);

    // A side file of the database written on its own, outside a change of its rows: whole
    // or not at all (GanzeDatei), with the database's permissions whatever the umask, also
    // where the file it replaces allowed more. False with the German reason in *grund.
    [[nodiscard]] static bool schreiben(const Datenbank& db, const QString& pfad, const QByteArray& inhalt,
                                        QString* grund = nullptr);

    // The temporary of the n-th file set (from 1) beside a database.
    static QString zwischenDatei(const QString& datenbankPfad, int n);
    // The names of the note and temporaries an interrupted change left beside the database
    // "dateiname" in "ordner". They belong to the database: whoever copies, restores or
    // deletes it takes them along, so the next opening still decides old or new.
    static QStringList zwischenstaende(const QString& ordner, const QString& dateiname);

    // Tests: called after each step that leaves something on disk ("anfang", "datei <n>",
    // "notiz", "commit", "ersetzt <n>", "fertig").
    static void setzeSchrittHook(std::function<void(const QString&)> hook);

private:
    void verwerfen();

    Datenbank& m_db;
    struct Datei {
        QString ziel;
        QByteArray inhalt;
    };
    QList<Datei> m_dateien;
    bool m_offen = false; // temporaries or note written and not yet put in place or removed
};
