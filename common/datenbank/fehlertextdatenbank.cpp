/*
 * Turns SQLite result codes and Qt SQL errors into German sentences a user can read. A table pairs
 * result codes with fixed texts, and a lookup goes from the exact code to its low byte and last to
 * a sentence that only gives the number. The system's error number may add a second sentence, but
 * only after the file layer's own test accepts it as a disk's. The entry for Qt errors unpacks the
 * code from the error object and passes it on without a system number, so its texts never carry
 * that second sentence. Nothing here keeps state between calls.
 */
#include "datenbank/fehlertextdatenbank.h"

#include "datenbank/datenbankdatei.h"
#include "grundwerte/fehlertext.h"

#include <QSqlError>

#include <array>
#include <cerrno>
#include <sqlite3.h>

namespace {

// One row of the table below; the lookup compares the number for equality, so the order of the
// rows doesn't decide which text is found as long as no number appears twice.
struct Eintrag {
    int nummer;
    // UTF-8 text from a string literal, so the pointer stays valid for the whole run and can be
    // handed around without a copy.
    const char* text;
};

// SQLite's result codes: the extended ones that tell more first, then the primary ones
// (the low byte of an extended code).
constexpr std::array kSqlite{
    Eintrag{SQLITE_READONLY_DIRECTORY, "Der Ordner der Datenbank ist schreibgeschützt."},
    Eintrag{SQLITE_READONLY_DBMOVED, "Die Datenbankdatei wurde verschoben oder gelöscht, während sie geöffnet war."},
    Eintrag{SQLITE_READONLY_ROLLBACK,
            "Eine unterbrochene Änderung kann nicht zurückgenommen werden, weil die Datenbank schreibgeschützt ist."},
    Eintrag{SQLITE_CONSTRAINT_UNIQUE, "Ein Eintrag mit diesem Schlüssel ist bereits vorhanden."},
    Eintrag{SQLITE_CONSTRAINT_PRIMARYKEY, "Ein Eintrag mit diesem Schlüssel ist bereits vorhanden."},
    Eintrag{SQLITE_CONSTRAINT_NOTNULL, "Ein Feld, das einen Wert braucht, ist leer."},
    Eintrag{SQLITE_CONSTRAINT_FOREIGNKEY,
            "Die Änderung passt nicht zu den verbundenen Einträgen einer anderen Tabelle."},
    Eintrag{SQLITE_CONSTRAINT_CHECK, "Ein Wert ist in diesem Feld nicht zulässig."},
    Eintrag{SQLITE_IOERR_READ, "Die Datenbankdatei kann nicht gelesen werden."},
    Eintrag{SQLITE_IOERR_SHORT_READ, "Die Datenbankdatei kann nicht vollständig gelesen werden."},
    Eintrag{SQLITE_IOERR_WRITE, "Die Datenbankdatei kann nicht geschrieben werden."},
    Eintrag{SQLITE_IOERR_FSYNC, "Die Änderung kann nicht auf den Datenträger geschrieben werden."},
    Eintrag{SQLITE_IOERR_DIR_FSYNC, "Der Ordner der Datenbank kann nicht auf den Datenträger geschrieben werden."},
    Eintrag{SQLITE_IOERR_TRUNCATE, "Die Datenbankdatei kann nicht gekürzt werden."},
    Eintrag{SQLITE_IOERR_FSTAT, "Die Größe der Datenbankdatei kann nicht gelesen werden."},
    Eintrag{SQLITE_IOERR_LOCK, "Die Datenbankdatei kann nicht gesperrt werden."},
    Eintrag{SQLITE_IOERR_RDLOCK, "Die Datenbankdatei kann nicht zum Lesen gesperrt werden."},
    Eintrag{SQLITE_IOERR_UNLOCK, "Die Sperre der Datenbankdatei kann nicht aufgehoben werden."},
    Eintrag{SQLITE_IOERR_CHECKRESERVEDLOCK, "Die Sperre der Datenbankdatei kann nicht geprüft werden."},
    Eintrag{SQLITE_IOERR_DELETE, "Das Änderungsprotokoll der Datenbank kann nicht gelöscht werden."},
    Eintrag{SQLITE_IOERR_ACCESS, "Der Ordner der Datenbank kann nicht gelesen werden."},
    Eintrag{SQLITE_IOERR_CLOSE, "Die Datenbankdatei kann nicht geschlossen werden."},
    Eintrag{SQLITE_IOERR_SEEK, "In der Datenbankdatei kann nicht an die verlangte Stelle gegangen werden."},
    Eintrag{SQLITE_IOERR_MMAP, "Die Datenbankdatei kann nicht in den Speicher abgebildet werden."},
    Eintrag{SQLITE_IOERR_NOMEM, "Es ist nicht genug Arbeitsspeicher frei."},
    Eintrag{SQLITE_CANTOPEN_ISDIR, "An der Stelle der Datenbankdatei steht ein Ordner."},
    Eintrag{SQLITE_ERROR, "Der Befehl passt nicht zum Aufbau der Datenbank (eine Tabelle oder ein Feld fehlt "
                          "oder ist anders angelegt)."},
    Eintrag{SQLITE_INTERNAL, "In der Datenbank ist ein interner Fehler aufgetreten."},
    Eintrag{SQLITE_PERM, "Die Berechtigung für den Zugriff auf die Datenbank fehlt."},
    Eintrag{SQLITE_ABORT, "Der Vorgang in der Datenbank wurde abgebrochen."},
    Eintrag{SQLITE_BUSY, "Die Datenbank wird gerade von einem anderen Programm geändert. Versuchen Sie es bitte "
                         "gleich noch einmal."},
    Eintrag{SQLITE_LOCKED, "Die Datenbank ist gerade durch einen anderen Vorgang gesperrt. Versuchen Sie es bitte "
                           "gleich noch einmal."},
    Eintrag{SQLITE_NOMEM, "Es ist nicht genug Arbeitsspeicher frei."},
    Eintrag{SQLITE_READONLY, "Die Datenbank ist schreibgeschützt und kann nicht geändert werden."},
    Eintrag{SQLITE_INTERRUPT, "Der Vorgang in der Datenbank wurde unterbrochen."},
    Eintrag{SQLITE_IOERR, "Beim Lesen oder Schreiben der Datenbankdatei ist ein Fehler aufgetreten."},
    Eintrag{SQLITE_CORRUPT, "Die Datenbankdatei ist beschädigt."},
    Eintrag{SQLITE_NOTFOUND, "Ein Teil der Datenbank wurde nicht gefunden."},
    Eintrag{SQLITE_FULL, "Auf dem Datenträger ist kein Platz mehr frei."},
    Eintrag{SQLITE_CANTOPEN, "Die Datenbankdatei kann nicht geöffnet werden."},
    Eintrag{SQLITE_PROTOCOL, "Die Sperre der Datenbank lässt sich nicht einrichten."},
    Eintrag{SQLITE_SCHEMA, "Der Aufbau der Datenbank hat sich während des Vorgangs geändert."},
    Eintrag{SQLITE_TOOBIG, "Ein Wert ist zu groß für die Datenbank."},
    Eintrag{SQLITE_CONSTRAINT, "Die Änderung verstößt gegen eine Regel der Datenbank."},
    Eintrag{SQLITE_MISMATCH, "Ein Wert hat nicht die Art, die das Feld verlangt."},
    Eintrag{SQLITE_MISUSE, "Die Datenbank wurde nicht richtig angesprochen."},
    Eintrag{SQLITE_NOLFS, "Das System unterstützt keine so großen Dateien."},
    Eintrag{SQLITE_AUTH, "Die Berechtigung für diesen Vorgang fehlt."},
    Eintrag{SQLITE_RANGE, "Ein Wert liegt außerhalb des erlaubten Bereichs."},
    Eintrag{SQLITE_NOTADB, "Die Datei ist keine Datenbank."},
};

} // namespace

// Chooses the sentence in order of precedence: the two special cases that depend on the extra
// arguments, then the table's entry for the full code, then that for the primary code. With the
// default arguments neither special case can apply, and no system reason is added.
QString Fehlertext::sqlite(int code, int systemFehler, bool protokoll)
{
    // Gives nullptr for a number without a row, which the steps below use to fall back.
    const auto finden = [](int nummer) -> const char* {
        for (const Eintrag& e : kSqlite)
            if (e.nummer == nummer)
                return e.text;
        return nullptr;
    };
    // The low byte is the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff gives 10,
    // SQLITE_IOERR.
    const int grob = code & 0xff;
    // The system's reason says why the file could not be read, written or opened, when it
    // is one a disk gives. SQLite keeps the number of the last system call that failed,
    // which may be one of its own steps after the failure (closing or unlocking what a
    // pulled stick took away): such a number says nothing true about the failure.
    const bool vomDatentraeger = Datenbankdatei::vomDatentraeger(systemFehler);
    const char* gefunden = nullptr;
    // Tested on the primary code, so an extended code such as SQLITE_CANTOPEN_ISDIR also gets the
    // journal's sentence when protokoll is set; the table would speak of the database file
    // instead.
    if (grob == SQLITE_CANTOPEN && protokoll)
        gefunden = "Das Änderungsprotokoll der Datenbank kann nicht angelegt werden.";
    // SQLite takes a database for moved when the system cannot look its name up; when a
    // disk failed at that, the file may well be where it was.
    else if (code == SQLITE_READONLY_DBMOVED && vomDatentraeger)
        gefunden = "Die Datenbankdatei ist auf dem Datenträger nicht mehr zu erreichen.";
    else
        gefunden = finden(code);
    // An extended code without a row of its own still gets its family's sentence:
    // SQLITE_IOERR_SHMMAP, 5386, isn't in the table, but its low byte 10 is.
    if (!gefunden)
        gefunden = finden(grob);
    // Neither code has a row. The full code is shown, not the low byte, so that the detail isn't
    // lost.
    if (!gefunden)
        return QStringLiteral("Die Datenbank meldet den Fehler Nummer %1.").arg(code);
    QString text = QString::fromUtf8(gefunden);
    // SQLITE_FULL isn't among these codes, so its sentence stands alone even when the number is
    // ENOSPC. For a moved database the extended code is compared, because other read-only errors
    // share its low byte 8 and get no system reason.
    if ((grob == SQLITE_IOERR || grob == SQLITE_CANTOPEN || code == SQLITE_READONLY_DBMOVED) && vomDatentraeger)
        text += QLatin1Char(' ') + system(systemFehler);
    return text;
}

// Qt holds the native code as a string, so it has to be parsed before the table can be used.
QString Fehlertext::datenbank(const QSqlError& fehler)
{
    if (fehler.type() == QSqlError::NoError)
        return {};
    bool ok = false;
    const int code = fehler.nativeErrorCode().toInt(&ok);
    // An empty or non-numeric code leaves ok false, and a code of 0 would mean success although Qt
    // reports an error; looking either up would end in a sentence about error number 0.
    if (!ok || code == SQLITE_OK)
        return QStringLiteral("Die Datenbank konnte den Befehl nicht ausführen.");
    // A trigger of the file refuses a change with a text of its own, not SQLite's.
    if (code == SQLITE_CONSTRAINT_TRIGGER && !fehler.databaseText().isEmpty())
        return QStringLiteral("Die Datenbank lehnt die Änderung ab: %1").arg(fehler.databaseText());
    return sqlite(code);
}
