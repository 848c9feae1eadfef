#pragma once
// The suite's databases are SQLite files under the suite's own extensions. Rules kept
// here for every caller:
//  - a database is opened by its absolute path and never created when it is missing;
//  - a file that is not a database, an older Access/Jet file or a damaged one is
//    refused with a German message and left untouched;
//  - table and field names come only from the schema of the file itself, values only
//    as bound parameters;
//  - a change of more than one row runs inside one Transaktion.
// Storage: yes/no as 0/1 (any non-zero value reads as yes), dates as "yyyy-MM-dd",
// money as REAL.
#include "grundwerte/geld.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlError;
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

class Datenbank
{
public:
    enum class Fehler { Keiner, Fehlt, KeineDatenbank, JetFormat, Beschaedigt, TabellenFehlen, NichtZuOeffnen, Belegt };

    // Opens an existing file; returns nullptr and a German message on failure.
    // pflichtTabellen: tables the file must hold to be accepted for its purpose.
    // pruefTabellen: the tables checked for damage at opening; empty checks the whole file.
    // (A large file's other tables are checked by SQLite as they are read.)
    // A file another program holds locked is waited for about a second and then refused
    // as in use (Belegt), not as damaged. A file in write-ahead-log mode is turned into
    // one with a rollback journal after the checks, so a book stays one file.
    // nurLesen changes nothing in the file, with one exception: a journal that a killed
    // writer left behind (a "hot" journal) is rolled back first when the file may be
    // written, as any writable open would, so an intact file is not refused as damaged.
    // Queries on the connection may use enthaelt(text, muster): a literal, case-insensitive
    // contains-match (umlauts included) in place of LIKE; beginntmit(text, muster) likewise
    // for the beginning of a text (a text without a value never matches); wiemuster(text,
    // muster) for a search word with its wildcards (textmuster.h); and the collation
    // DEUTSCH for names in German order ("Order by Name COLLATE DEUTSCH": case ignored,
    // umlauts and accented letters with their base letter, "ß" as "ss").
    static std::shared_ptr<Datenbank> oeffnen(const QString& absoluterPfad, const QStringList& pflichtTabellen,
                                              QString* meldung = nullptr, Fehler* fehler = nullptr,
                                              bool nurLesen = false, const QStringList& pruefTabellen = {});
    // Quick look at the first bytes: is it an Access/Jet file?
    static bool istJetDatei(const QString& pfad);
    // Quick look at the first bytes: is it a SQLite file?
    static bool istSqliteDatei(const QString& pfad);
    // A table or field name as SQL text: in double quotes, a quote inside doubled. For
    // names read from a file's own schema, which a foreign file may fill with anything.
    static QString bezeichner(const QString& name);

    // A read transaction on a file for as long as the object lives: no other program can
    // commit a change meanwhile, so the file's bytes stay one consistent state (a copy
    // reads them under it). Taking it puts back what a killed writer left half done (a
    // "hot" journal beside the file is rolled back, where the file and its folder may be
    // written). ok() is false, with a German reason, when the file is no database, is
    // being changed right now, or still needs a journal rolled back that cannot be.
    class Lesesperre
    {
    public:
        explicit Lesesperre(const QString& pfad);
        ~Lesesperre();
        Lesesperre(const Lesesperre&) = delete;
        Lesesperre& operator=(const Lesesperre&) = delete;
        bool ok() const { return m_grund.isEmpty(); }
        // Another program holds the file for a change right now.
        bool belegt() const { return m_belegt; }
        // A place SQLite keeps beside the file (its journal) holds something it must not
        // open: a link, a folder, a FIFO. Nothing was opened.
        bool stelleBelegt() const { return m_stelleBelegt; }
        QString grund() const { return m_grund; }

    private:
        sqlite3* m_db = nullptr;
        QString m_grund;
        bool m_belegt = false;
        bool m_stelleBelegt = false;
    };

    ~Datenbank();
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;

    QSqlDatabase verbindung() const;
    QString pfad() const { return m_pfad; }
    QString dateiName() const;

    // Tables of the file with their exact names; lookup ignores case.
    QStringList tabellen() const { return m_tabellen; }
    QString tabellenName(const QString& name) const; // exact name, or empty when unknown
    // Field names of a table in their order; empty for an unknown table.
    QStringList felder(const QString& tabelle) const;

    // Runs one statement with bound values; false with letzterFehler() set on failure.
    [[nodiscard]] bool ausfuehren(const QString& sql, const QVariantList& werte = {}, int* betroffen = nullptr);
    QString letzterFehler() const { return m_fehler; }
    // PRAGMA data_version of this connection: it changes when another connection has
    // committed to the file since it was last asked; -1 when it cannot be read.
    qint64 datenstand() const;
    // Why a statement on this connection failed, as a German sentence (Fehlertext::datenbank,
    // an I/O error with the system's reason).
    QString fehlerGrund(const QSqlError& fehler) const;
    // The same for the last failure on a connection used directly.
    static QString fehlerGrund(sqlite3* verbindung);

    // Turns values into what the file stores: Geld to REAL, bool to 0/1, dates to ISO text.
    static QVariant alsSpeicherwert(const QVariant& wert);

    // All or nothing. Transactions nest: an inner one joins the outer one as that one began,
    // and an inner one that is left without commit makes the outer commit roll everything back.
    class Transaktion
    {
    public:
        // When the file's write lock is taken. BeimSchreiben: with the first change, as SQLite
        // begins a transaction (other programs may change the file until then). Sofort: at the
        // beginning, waiting briefly for another program's change to end; for a transaction
        // that reads what it then writes (a sum of rows), so that no other program's change
        // comes between the reading and the writing, and a second such writer waits instead
        // of being refused in the middle. Taken or not, aktiv() says it and letzterFehler()
        // tells why not ("being changed by another program").
        enum class Sperre { BeimSchreiben, Sofort };
        explicit Transaktion(Datenbank& db, Sperre sperre = Sperre::BeimSchreiben);
        ~Transaktion(); // rolls back when not committed
        [[nodiscard]] bool commit();
        bool aktiv() const { return m_aktiv; }
        // Not joined to an outer transaction: its commit is the one that counts.
        bool aeusserste() const { return m_aussen; }

    private:
        Datenbank& m_db;
        bool m_aktiv = false;
        bool m_aussen = false;
    };

    // Reads the rows of one query forward, straight from SQLite and without a QVariant per
    // value: for windowless readers that go through tens of thousands of rows.
    class Leser
    {
    public:
        Leser(const Datenbank& db, const QString& sql, const QVariantList& werte = {});
        ~Leser();
        Leser(const Leser&) = delete;
        Leser& operator=(const Leser&) = delete;
        // False when the query could not be prepared or a step failed (fehler() says why).
        bool ok() const { return m_fehler.isEmpty(); }
        QString fehler() const { return m_fehler; }
        // Steps to the next row; false at the end or on an error.
        bool naechste();
        bool istNull(int spalte) const;
        qint64 ganzzahl(int spalte) const;
        // The value as a number: NULL and texts that are no number give ok = false.
        double zahl(int spalte, bool* ok = nullptr) const;
        // The value as text ("" for NULL); a number as SQLite writes it.
        QString text(int spalte) const;
        // The value as the Qt driver gives it (see wertAus).
        QVariant wert(int spalte) const;

    private:
        sqlite3_stmt* m_st = nullptr;
        QString m_fehler;
    };
    // The SQLite connection under the Qt one (null when it is not open).
    sqlite3* sqliteVerbindung() const;
    // Binds a value to a statement as the file stores it (alsSpeicherwert).
    static bool wertBinden(sqlite3_stmt* st, int nr, const QVariant& wert);
    // One stored value as the Qt SQLite driver gives it: whole numbers qint64, real numbers
    // double, text QString, blobs QByteArray, NULL a null QString.
    static QVariant wertAus(sqlite3_value* v);

private:
    Datenbank() = default;
    QString m_verbindungsName;
    QString m_pfad;
    QStringList m_tabellen;
    mutable QHash<QString, QStringList> m_felder;
    QString m_fehler;
    int m_tiefe = 0;
    bool m_abbruch = false;
};

Q_DECLARE_METATYPE(Geld)
