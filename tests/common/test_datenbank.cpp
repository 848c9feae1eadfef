/*
 * Checks the database layer against real SQLite files: which files are opened or refused,
 * transactions and locks, the record set with its cursor, partial reading and detached mode, and
 * the grid bound to it. Most tests build a small database with kleineDatenbank, act on it through
 * Datenbank and RecordSet, and then read it back through a new record set or connection, or
 * compare checksums of the file taken before and after. For the crash tests, buchschreiber runs as
 * a separate process that writes without end, so that a test can kill it and examine what is left
 * on disk.
 */
#include "datenbank/datenbank.h"
#include "tabellen/datengrid.h"
#include "datenbank/recordset.h"
#include "gemeinsam/fifowache.h"
#include "testrahmen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QThread>
#include <optional>

namespace {
// Hashes the whole content, so two equal results mean that the file was not changed by a single
// byte. A file that cannot be opened gives the hash of no data and not an error.
QByteArray pruefsumme(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A small database with the storage rules of the suite, made by code.
QString kleineDatenbank()
{
    const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/probe.zkh");
    {
        // The connection is registered under its own name and lives in an inner block. Qt wants
        // every QSqlDatabase and QSqlQuery that uses a connection gone before removeDatabase is
        // called, so db and q have to be destroyed at the closing brace first. Removing the name
        // also lets the next call register it again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlage"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        // AUTOINCREMENT never hands out a key twice, not even after its row was deleted. With the
        // three rows below, the next new row gets nr 4, which a later test relies on.
        q.exec(QStringLiteral("CREATE TABLE Konten (nr INTEGER PRIMARY KEY AUTOINCREMENT, lfdnr REAL, Kname TEXT, "
                              "janEuro REAL DEFAULT 0, janErledigt INTEGER NOT NULL DEFAULT 0, Datum TEXT)"));
        // Saldo starts at 0 in all twelve rows. The crash test adds 1 to each of them per
        // transaction, so the value counts the committed rounds.
        q.exec(QStringLiteral("CREATE TABLE Summen (Monat INTEGER PRIMARY KEY, Saldo REAL DEFAULT 0)"));
        for (int m = 1; m <= 12; ++m)
            q.exec(QStringLiteral("INSERT INTO Summen (Monat) VALUES (%1)").arg(m));
        // The rows go in against the order of lfdnr on purpose: Miete gets nr 1 but lfdnr 2, Strom
        // nr 2 but lfdnr 1. Ordered by lfdnr, the tests see Strom, Miete, Gas as rows 0, 1, 2. The
        // NULL amount and the -1 tick cover the two special values that the reading rules must
        // handle.
        q.exec(QStringLiteral("INSERT INTO Konten (lfdnr, Kname, janEuro, janErledigt, Datum) VALUES "
                              "(2, 'Miete', 650.5, -1, '2025-03-01'), (1, 'Strom', NULL, 0, '2024-12-31'), "
                              "(3, 'Gas', 80, 0, '2025-01-15')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anlage"));
    return pfad;
}

// Writes transactions of twelve rows into the book until it is killed. With "haengen" it
// commits three of them, then writes far more than its small page cache holds in a fourth
// and waits: SQLite has synced the journal and written pages of the open transaction into
// the file, so a kill now leaves a hot journal and a file that needs it rolled back.
int buchschreiber(const QStringList& args)
{
    // Each way of failing has its own exit code: 3 for the open, 4 for a commit, 5 for the cache
    // setting and 6 for an insert in the hanging round. The function never returns 0, as success
    // means running until the process is killed.
    QString meldung;
    auto db = Datenbank::oeffnen(args.value(0), {QStringLiteral("Konten")}, &meldung);
    if (!db)
        return 3;
    const bool haengen = args.value(1) == QLatin1String("haengen");
    // A positive cache_size counts pages. Ten pages cannot hold the 400 rows of 2000 characters
    // written later, about 800,000 characters, so SQLite has to spill changed pages into the file
    // before any commit.
    if (haengen && !db->ausfuehren(QStringLiteral("PRAGMA cache_size=10")))
        return 5;
    for (int runde = 0;; ++runde) {
        // Rounds 0, 1 and 2 have been committed by now, which makes 3 * 12 = 36 rows. The test
        // expects exactly this number after the kill.
        if (haengen && runde == 3) {
            // This transaction must neither commit nor end by itself. The endless loop below keeps
            // t from going out of scope, so its rollback never runs and the journal is still on
            // disk when the process dies.
            Datenbank::Transaktion t(*db);
            for (int i = 0; i < 400; ++i)
                if (!db->ausfuehren(QStringLiteral("INSERT INTO Konten (lfdnr, Kname) VALUES (?, ?)"),
                                    {runde, QString(2000, QLatin1Char('x'))}))
                    return 6;
            // The parent waits for output before it kills, so this line may only come after all
            // inserts are done. The flush is needed because stdout is buffered when it goes to a
            // pipe, and the text would otherwise stay in this process.
            std::printf("bereit\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        // One transaction covers the twelve inserts and the update of Summen, so rows and Saldo
        // can only change together. It is a new object in each round and is committed at the end
        // of the same round.
        Datenbank::Transaktion t(*db);
        // Single results discarded on purpose: this writer runs until it is killed, and
        // what the test checks is that the file holds one whole round or none.
        for (int i = 0; i < 12; ++i)
            static_cast<void>(
                db->ausfuehren(QStringLiteral("INSERT INTO Konten (lfdnr, Kname, janEuro) VALUES (?, ?, ?)"),
                               {runde, QStringLiteral("Eintrag %1").arg(i), 1.25}));
        static_cast<void>(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = Saldo + 1")));
        if (!t.commit())
            return 4;
        // Reported once, after the first commit. When the parent reads it, at least one whole
        // round of twelve rows is in the file, however early the kill comes.
        if (runde == 0 && !haengen) {
            std::printf("bereit\n");
            std::fflush(stdout);
        }
    }
}
// Makes the writer available under this name. The crash test starts its own executable with
// "--helfer buchschreiber" and the path of the book, which arrives as the first argument of the
// function.
Testrahmen::HelferAnmeldung anmeldung("buchschreiber", buchschreiber);
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is no test itself: it
// fills the table for the slot of the same name, which then runs once per row and picks up its
// values with QFETCH. Column names in addColumn and variable names in QFETCH must therefore match
// exactly.
class DatenbankTest : public QObject
{
    Q_OBJECT
private slots:
    void verweigertFremdeUndBeschaedigteDateien_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("fehler");
        // SQLite itself takes a file of zero length for a new, empty database. The refusal
        // expected here must therefore come from the program's own check.
        QTest::newRow("leer") << QByteArray() << int(Datenbank::Fehler::KeineDatenbank);
        QTest::newRow("text") << QByteArray("Das ist kein Buch\r\n") << int(Datenbank::Fehler::KeineDatenbank);
        // Only the start of the buffer matters: byte 1 set and the format's name from offset 4 on.
        // It must be reported as JetFormat and not as KeineDatenbank, so the two kinds of foreign
        // file stay apart.
        QByteArray jet(2048, '\0');
        jet[1] = 1;
        jet.replace(4, 15, "Standard Jet DB");
        QTest::newRow("jet") << jet << int(Datenbank::Fehler::JetFormat);
        // A correct 16-byte SQLite signature, 15 characters and a zero byte, followed by 4080
        // bytes of filler, which gives 4096 in all. The signature passes, the rest of the header
        // makes no sense, and so the answer is Beschaedigt. The zero byte has to be appended
        // separately, since building a QByteArray from a literal stops before it.
        QByteArray kaputt = "SQLite format 3";
        kaputt.append('\0');
        kaputt.append(QByteArray(4080, '\x5a'));
        QTest::newRow("beschaedigt") << kaputt << int(Datenbank::Fehler::Beschaedigt);
    }
    void verweigertFremdeUndBeschaedigteDateien()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, fehler);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/2025 Kassolo.zkh");
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // Taken after the file is closed, so that it covers everything written, and before the
        // first open. The later comparison shows that a refused file is left exactly as it was.
        const QByteArray vorher = pruefsumme(pfad);
        QString meldung;
        Datenbank::Fehler grund;
        QVERIFY(!Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}, &meldung, &grund));
        QCOMPARE(int(grund), fehler);
        // The user has to learn which file was refused, so its name, here one with a blank in it,
        // must be part of the message.
        QVERIFY(meldung.contains(QStringLiteral("2025 Kassolo.zkh")));
        QCOMPARE(pruefsumme(pfad), vorher);
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 1); // no journal, nothing new
    }

    void fehlendeDateiWirdNieAngelegt()
    {
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/fehlt.zkh");
        Datenbank::Fehler grund;
        // An empty table list demands no tables, and the message pointer may be null. SQLite's
        // default is to create a missing file on opening, so the check below that none has
        // appeared matters as much as the error itself.
        QVERIFY(!Datenbank::oeffnen(pfad, {}, nullptr, &grund));
        QCOMPARE(grund, Datenbank::Fehler::Fehlt);
        QVERIFY(!QFile::exists(pfad));
        QVERIFY(!Datenbank::oeffnen(QStringLiteral("relativ.zkh"), {}, nullptr, &grund)); // never relative
        QString meldung;
        // Here the file is a sound database, but a table from the list is missing. That is an
        // error of its own, distinct from a file that is missing or foreign.
        QVERIFY(!Datenbank::oeffnen(kleineDatenbank(), {QStringLiteral("Optionen")}, &meldung, &grund));
        QCOMPARE(grund, Datenbank::Fehler::TabellenFehlen);
    }

    void cursorUndLeseregeln()
    {
        // The table is called Konten in the file. Asking for "konten" shows that the check for
        // needed tables ignores case, as SQL names do.
        auto db = Datenbank::oeffnen(kleineDatenbank(), {QStringLiteral("konten")});
        QVERIFY(db);
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.text(QStringLiteral("KNAME")), QStringLiteral("Strom")); // names ignore case
        QCOMPARE(rs.geld(QStringLiteral("janEuro")), Geld());                // NULL amount is 0
        rs.moveNext();
        QCOMPARE(rs.geld(QStringLiteral("janeuro")).text(), QStringLiteral("650,50"));
        QVERIFY(rs.flag(QStringLiteral("janErledigt"))); // -1 from older books is "yes"
        // Moving on from the last row leads to a state behind the data: eof is true, the position
        // is -1 and reading a field gives an invalid value, not that of the last row. moveFirst
        // must lead back out of it, and a step before the first row sets bof in the same manner.
        rs.moveLast();
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), -1);
        QVERIFY(!rs.value(QStringLiteral("Kname")).isValid());
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Konten Order by Datum")));
        QCOMPARE(rs.text(QStringLiteral("Kname")), QStringLiteral("Strom")); // ISO dates sort by time
        QCOMPARE(rs.datum(QStringLiteral("Datum")), QDate(2024, 12, 31));
        // In SQL, NULL <> 0 is neither true nor false, so Strom with its NULL amount is left out
        // and only Miete and Gas remain. The reading rule that shows NULL as 0 does not apply
        // inside a query.
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Konten WHERE janEuro <> ? Order by lfdnr"), {0}));
        QCOMPARE(rs.recordCount(), 2);
        // Both calls must report failure: one names an unknown table, the other is no query at
        // all. A record source may only read, so a DELETE must not get through this way.
        QVERIFY(!rs.setRecordSource(QStringLiteral("select * from Unbekannt")));
        QVERIFY(!rs.setRecordSource(QStringLiteral("delete from Konten")));
    }

    // The text matchers and the German order that queries of user text use.
    void textVergleicheInAbfragen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("beginnt");
        QTest::newRow("gleich") << "Nord"
                                << "Nord" << true;
        QTest::newRow("klein") << "Nordstadt"
                               << "nord" << true;
        QTest::newRow("umlaut") << "Äpfelhof"
                                << "äPFEL" << true;
        QTest::newRow("mitte") << "Am Nordtor"
                               << "Nord" << false;
        QTest::newRow("prozent woertlich") << "100% Bio"
                                           << "100%" << true;
        // Tells a literal comparison from a LIKE pattern. Under LIKE, "1%" would match "100 Bio";
        // as plain text, the second character is "0" and not "%". The row with "AxB" and "A_" does
        // the same for the underscore, which LIKE lets stand for one character.
        QTest::newRow("prozent kein muster") << "100 Bio"
                                             << "1%" << false;
        QTest::newRow("unterstrich") << "A_B"
                                     << "A_" << true;
        QTest::newRow("unterstrich kein muster") << "AxB"
                                                 << "A_" << false;
        QTest::newRow("apostroph") << "Bäcker's"
                                   << "bäcker'" << true;
        // The empty pattern is the start of every text, so an empty search field filters nothing
        // out. For NULL the next test expects the opposite.
        QTest::newRow("leeres muster") << "x"
                                       << "" << true;
    }
    void textVergleicheInAbfragen()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, beginnt);
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        // beginntmit is not part of SQLite, so it must have been registered on the connection by
        // oeffnen. Text and pattern are bound as values, which is why the apostrophe in one of the
        // rows needs no quoting.
        Datenbank::Leser l(*db, QStringLiteral("SELECT beginntmit(?, ?)"), {text, muster});
        QVERIFY(l.naechste());
        QCOMPARE(l.ganzzahl(0) != 0, beginnt);
    }

    void ohneWertBeginntNichtsUndDeutscheOrdnung()
    {
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        {
            // Without a value there is no beginning, so even the empty pattern does not match
            // NULL.
            Datenbank::Leser l(*db, QStringLiteral("SELECT beginntmit(NULL, '')"));
            QVERIFY(l.naechste());
            QCOMPARE(l.ganzzahl(0), 0);
        }
        GELINGT(db->ausfuehren(QStringLiteral("DELETE FROM Konten")));
        // The order of insertion is chosen against the expected result: "äpfel" goes in before
        // "Äpfel" and "Straße" before "Strasse", yet both pairs must come out the other way round.
        // A collation that treated them as equal would leave their order open. "Öl" comes before
        // "Oliven" because "ol" is a prefix of "oliven".
        const QStringList namen{QStringLiteral("Zucker"),  QStringLiteral("äpfel"),    QStringLiteral("Birnen"),
                                QStringLiteral("Äpfel"),   QStringLiteral("apfelmus"), QStringLiteral("Straße"),
                                QStringLiteral("Strasse"), QStringLiteral("Öl"),       QStringLiteral("Oliven")};
        for (const QString& n : namen)
            GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO Konten (Kname) VALUES (?)"), {n}));
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten order by Kname COLLATE DEUTSCH")));
        QStringList reihe;
        for (int z = 0; z < rs.recordCount(); ++z)
            reihe << rs.value(z, QStringLiteral("Kname")).toString();
        // Umlauts with their base letter, case ignored; equal names in a fixed order.
        QCOMPARE(reihe, QStringList({QStringLiteral("Äpfel"), QStringLiteral("äpfel"), QStringLiteral("apfelmus"),
                                     QStringLiteral("Birnen"), QStringLiteral("Öl"), QStringLiteral("Oliven"),
                                     QStringLiteral("Strasse"), QStringLiteral("Straße"), QStringLiteral("Zucker")}));
    }

    // The rows a record set holds are the values the SQL driver gives, type for type:
    // NULL, whole and real numbers, text beyond Latin-1, a number stored as text, bound
    // values of every kind.
    void zeilenWieDerTreiber()
    {
        const QString pfad = kleineDatenbank();
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")});
        QVERIFY(db);
        // Column types matter here. SQLite turns 7 and '3.5' into real numbers because janEuro is
        // REAL, while '12,5' stays text and the two bytes of the blob stay a blob in the TEXT
        // column. The rows thus hold values of every storage type SQLite has.
        GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO Konten (lfdnr, Kname, janEuro, Datum) VALUES "
                                              "(4, ?, 7, x'00ff'), (5, '12,5', '3.5', NULL)"),
                               {QStringLiteral("Ärztin € 😀")}));
        const struct {
            QString sql;
            QVariantList werte;
            QStringList sofort; // read in part: these fields at once, the others when asked for
        } faelle[] = {
            {QStringLiteral("select * from Konten Order by lfdnr"), {}, {}},
            {QStringLiteral("select * from Konten Order by lfdnr"), {}, {QStringLiteral("JANEURO")}},
            {QStringLiteral("select * from Konten Order by lfdnr"), {}, {QStringLiteral("nix")}},
            {QStringLiteral("select Kname, janEuro from Konten WHERE lfdnr > ? AND Kname <> ? AND janEuro >= ? "
                            "Order by lfdnr"),
             {1.5, QStringLiteral("Gas"), QVariant::fromValue(Geld::ausCent(0))},
             {}},
            {QStringLiteral("select * from Konten WHERE Datum IS ? OR janErledigt = ?"), {QVariant(), true}, {}},
        };
        // Every case runs twice, once through the record set and once directly through the driver,
        // and the two are compared field by field. A filled sofort list chooses reading in part,
        // which must not change any value. One list spells the field in other case and one names a
        // field that does not exist; neither may make the call fail.
        for (const auto& fall : faelle) {
            RecordSet rs(db);
            QVERIFY(fall.sofort.isEmpty() ? rs.setRecordSource(fall.sql, fall.werte)
                                          : rs.setRecordSourceTeilweise(fall.sql, fall.sofort));
            QSqlQuery q(db->verbindung());
            // The direct query selects rowid as an extra first column. For this reason the loop
            // below starts at 1 and compares driver column i with record set column i - 1. replace
            // works on a copy, as the case itself is const.
            QVERIFY(q.prepare(QString(fall.sql).replace(QStringLiteral("select "), QStringLiteral("select rowid, "))));
            // Both sides must compare against the same stored form. A Geld value means nothing to
            // the driver, so it is converted with alsSpeicherwert before it is bound.
            for (const QVariant& w : fall.werte)
                q.addBindValue(Datenbank::alsSpeicherwert(w));
            QVERIFY(q.exec());
            int zeile = 0;
            while (q.next()) {
                // Checked before each row so that the record set is never asked for a row it does
                // not have. The comparison after the loop covers the other direction, rows that
                // the driver did not deliver.
                QVERIFY(zeile < rs.recordCount());
                for (int i = 1; i < q.record().count(); ++i) {
                    const QVariant erwartet = q.value(i);
                    const QVariant wert = rs.wert(zeile, i - 1);
                    QCOMPARE(rs.feldNamen().at(i - 1), q.record().fieldName(i));
                    // Type and NULL state are compared on their own because QVariant's == converts
                    // between number types: a whole 7 and a real 7.0 would count as equal.
                    QCOMPARE(wert.typeId(), erwartet.typeId());
                    QCOMPARE(wert.isNull(), erwartet.isNull());
                    QCOMPARE(wert, erwartet);
                }
                ++zeile;
            }
            QCOMPARE(rs.recordCount(), zeile);
            // A query without results would pass all comparisons above without testing anything.
            QVERIFY(zeile > 0);
        }
    }

    // A large table read in part: the amounts at once, the rest of a row when it is first
    // asked for. Every change through the record set lands where it belongs.
    void teilweiseGeleseneZeilen_data()
    {
        QTest::addColumn<bool>("losgeloest");
        QTest::newRow("in die Datei") << false;
        QTest::newRow("losgelöst") << true;
    }
    void teilweiseGeleseneZeilen()
    {
        QFETCH(bool, losgeloest);
        const QString pfad = kleineDatenbank();
        auto db = Datenbank::oeffnen(pfad, {});
        // The keys go on after the three deleted rows, so the new rows get nr 4 to 403. Ordered by
        // lfdnr, row z has lfdnr z + 1 but nr 403 - z, and mixing up position and key would show
        // at once.
        GELINGT(db->ausfuehren(QStringLiteral("DELETE FROM Konten")));
        {
            // A single transaction for all 400 inserts. Otherwise each insert would be a
            // transaction of its own, with its own sync to disk.
            Datenbank::Transaktion t(*db);
            for (int i = 1; i <= 400; ++i) // lfdnr runs against the row keys
                GELINGT(db->ausfuehren(
                    QStringLiteral("INSERT INTO Konten (lfdnr, Kname, janEuro, Datum) VALUES (?, ?, ?, ?)"),
                    {401 - i, QStringLiteral("Konto %1").arg(401 - i), i * 0.5, QStringLiteral("D%1").arg(401 - i)}));
            GELINGT(t.commit());
        }
        const QString quelle = QStringLiteral("select * from Konten Order by lfdnr");
        const QStringList sofort = {QStringLiteral("lfdnr"), QStringLiteral("janEuro")};
        RecordSet rs(db);
        // Set before the record source, so that the same steps run once against the file and once
        // in memory only. Up to the comparison with the file, both runs must give the same values.
        rs.setLosgeloest(losgeloest);
        QVERIFY(rs.setRecordSourceTeilweise(quelle, sofort));
        QCOMPARE(rs.recordCount(), 400);
        // Reading in part must not change the shape of the result: all fields are there in table
        // order, not just the two that were read at once.
        QCOMPARE(rs.feldNamen(),
                 (QStringList{QStringLiteral("nr"), QStringLiteral("lfdnr"), QStringLiteral("Kname"),
                              QStringLiteral("janEuro"), QStringLiteral("janErledigt"), QStringLiteral("Datum")}));
        // The amounts are i * 0.5 for i from 1 to 400. Their sum is 0.5 * 80200 = 40100.00, which
        // is 4010000 cents.
        QCOMPARE(rs.summe(QStringLiteral("janEuro")), Geld::ausCent(4010000));
        const int kname = rs.feldIndex(QStringLiteral("Kname"));
        const int datum = rs.feldIndex(QStringLiteral("Datum"));

        // A row is read when it is first asked for, not before: another connection's change
        // made until then is what it shows.
        {
            auto andere = Datenbank::oeffnen(pfad, {});
            GELINGT(andere->ausfuehren(QStringLiteral("UPDATE Konten SET Kname = 'spät' WHERE lfdnr = 350")));
        }
        QCOMPARE(rs.wert(0, kname).toString(), QStringLiteral("Konto 1"));
        // Row 349 is lfdnr 350, the one changed just now. "Konto 350" here would mean that its
        // text had been read along with the amounts.
        QCOMPARE(rs.wert(349, kname).toString(), QStringLiteral("spät"));

        // Changes of rows not read yet keep the row's other fields.
        QVERIFY(rs.schreibeFeld(200, QStringLiteral("Kname"), QStringLiteral("Neu")));
        QCOMPARE(rs.wert(200, kname).toString(), QStringLiteral("Neu"));
        QCOMPARE(rs.wert(200, datum).toString(), QStringLiteral("D201"));
        // The same through edit and update, with the fields swapped: Datum is changed, and Kname
        // of row 300 must still come from the file.
        QVERIFY(rs.setAbsolutePosition(300) && rs.edit() && rs.setValue(QStringLiteral("Datum"), QStringLiteral("X")) &&
                rs.update());
        QCOMPARE(rs.wert(300, kname).toString(), QStringLiteral("Konto 301"));
        QCOMPARE(rs.wert(300, datum).toString(), QStringLiteral("X"));
        // A deletion moves the rows below it up, with what they have read and what not.
        QVERIFY(rs.setAbsolutePosition(150) && rs.deleteCurrent());
        QCOMPARE(rs.recordCount(), 399);
        for (int z : {149, 150, 151, 398})
            QCOMPARE(rs.wert(z, kname).toString(), QStringLiteral("Konto %1").arg(z < 150 ? z + 1 : z + 2));
        QVERIFY(rs.addNew() && rs.setValue(QStringLiteral("lfdnr"), 1000) &&
                rs.setValue(QStringLiteral("Kname"), QStringLiteral("Zuletzt")) && rs.update());
        QCOMPARE(rs.wert(399, kname).toString(), QStringLiteral("Zuletzt"));
        // The deleted row had lfdnr 151, so i was 401 - 151 = 250 and its amount 125.00, or 12500
        // cents. The new row has no amount set and adds nothing.
        QCOMPARE(rs.summe(QStringLiteral("janEuro")), Geld::ausCent(4010000 - 12500));

        // What the file holds now, read whole: the same rows as the record set (apart from
        // the changes a detached one keeps to itself).
        RecordSet ganz(db);
        QVERIFY(ganz.setRecordSource(quelle));
        if (!losgeloest) {
            QCOMPARE(ganz.recordCount(), rs.recordCount());
            for (int z = 0; z < ganz.recordCount(); ++z)
                for (int s = 0; s < ganz.feldNamen().size(); ++s)
                    QCOMPARE(rs.wert(z, s), ganz.wert(z, s));
        } else {
            // Detached, neither the deletion nor the new row has reached the file: it still has
            // 400 rows, and row 200 has its first name and not "Neu".
            QCOMPARE(ganz.recordCount(), 400);
            QCOMPARE(ganz.wert(200, kname).toString(), QStringLiteral("Konto 201"));
        }
        // A requery reads in part again; a row another connection removed meanwhile keeps
        // no values for the fields read later.
        QVERIFY(rs.requery());
        {
            auto andere = Datenbank::oeffnen(pfad, {});
            GELINGT(andere->ausfuehren(QStringLiteral("DELETE FROM Konten WHERE lfdnr = 390")));
        }
        // lfdnr is one of the fields read at once, so this search finds the row although it has
        // just been deleted from the file.
        const int lfdnr = rs.feldIndex(QStringLiteral("lfdnr"));
        int weg = -1;
        for (int z = 0; z < rs.recordCount(); ++z)
            if (rs.wert(z, lfdnr).toDouble() == 390.0)
                weg = z;
        QVERIFY(weg > 300);
        // Kname was to be read later and the row is gone, so it is NULL. The amount was read by
        // the requery and stays: lfdnr 390 belongs to i = 11, which gives 5.5. The row after it
        // must not be affected.
        QVERIFY(rs.wert(weg, kname).isNull());
        QCOMPARE(rs.wert(weg, rs.feldIndex(QStringLiteral("janEuro"))).toDouble(), 5.5);
        QCOMPARE(rs.wert(weg + 1, kname).toString(), QStringLiteral("Konto 391"));
    }

    void aenderungenSchreibenDurch()
    {
        const QString pfad = kleineDatenbank();
        auto db = Datenbank::oeffnen(pfad, {});
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        QVERIFY(rs.addNew());
        // Contains both kinds of quotation mark, which would break a statement put together from
        // strings. The values set here cover text, number, money, truth value and date, and each
        // is read back from the file in its stored form further down.
        GELINGT(rs.setValue(QStringLiteral("Kname"), QStringLiteral("Wasser's \"Abschlag\"")));
        GELINGT(rs.setValue(QStringLiteral("lfdnr"), 1.5));
        GELINGT(rs.setValue(QStringLiteral("janEuro"), QVariant::fromValue(Geld::ausCent(1999))));
        GELINGT(rs.setValue(QStringLiteral("janErledigt"), true));
        GELINGT(rs.setValue(QStringLiteral("Datum"), QDate(2025, 2, 3)));
        QVERIFY(rs.update());
        QCOMPARE(rs.absolutePosition(), 3); // the new row is current
        // The key given by the database must be in the record set right after update. Without it,
        // the edit that follows could not address the new row in the file.
        QCOMPARE(rs.ganzzahl(QStringLiteral("nr")), qint64(4));
        QVERIFY(rs.edit());
        GELINGT(rs.setValue(QStringLiteral("Kname"), QStringLiteral("Wasser")));
        QVERIFY(rs.update());
        QVERIFY(rs.schreibeFeld(0, QStringLiteral("janEuro"), QVariant::fromValue(Geld::ausCent(-5))));
        // Row 1 is Miete. After the deletion the record set holds Strom, Gas, Wasser: the new row
        // stays at the end where it was added, although its lfdnr is 1.5.
        rs.setAbsolutePosition(1);
        QVERIFY(rs.deleteCurrent());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.absolutePosition(), 1); // the following row is current

        // Opened through a connection of its own, so it shows what is in the file and not what rs
        // holds in memory. Sorted anew, Wasser with lfdnr 1.5 now comes between Strom and Gas.
        RecordSet frisch(Datenbank::oeffnen(pfad, {}));
        GELINGT(frisch.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        QCOMPARE(frisch.recordCount(), 3);
        QCOMPARE(frisch.text(QStringLiteral("Kname")), QStringLiteral("Strom"));
        QCOMPARE(frisch.value(QStringLiteral("janEuro")).toDouble(), -0.05);
        frisch.moveNext();
        QCOMPARE(frisch.text(QStringLiteral("Kname")), QStringLiteral("Wasser"));
        QCOMPARE(frisch.value(QStringLiteral("lfdnr")).toDouble(), 1.5);
        // The stored forms are fixed: true is written as 1 and a date as ISO text, which sorts by
        // time. Money is stored as a number in euros, 1999 cents as 19.99.
        QCOMPARE(frisch.value(QStringLiteral("janErledigt")).toInt(), 1);
        QCOMPARE(frisch.value(QStringLiteral("Datum")).toString(), QStringLiteral("2025-02-03"));
        QCOMPARE(frisch.data(frisch.index(1, frisch.feldIndex(QStringLiteral("janEuro")))).toDouble(), 19.99);
    }

    void losgeloestBleibtDieDateiUnveraendert()
    {
        const QString pfad = kleineDatenbank();
        const QByteArray vorher = pruefsumme(pfad);
        auto db = Datenbank::oeffnen(pfad, {});
        RecordSet rs(db);
        rs.setLosgeloest(true);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        // A grid's cell edit, an edit, a new row and a deletion all stay in memory.
        QVERIFY(rs.setData(rs.index(0, rs.feldIndex(QStringLiteral("janEuro"))), 99.5));
        QVERIFY(rs.edit());
        QVERIFY(rs.setValue(QStringLiteral("Kname"), QStringLiteral("Licht")));
        QVERIFY(rs.update());
        // Row 2 is not the current row, which is still row 0. Writing to a row by its index must
        // stay in memory as well.
        QVERIFY(rs.schreibeFelder(2, {{QStringLiteral("Kname"), QStringLiteral("Heizung")}}));
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue(QStringLiteral("Kname"), QStringLiteral("Wasser")));
        QVERIFY(rs.update());
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.text(QStringLiteral("Kname")), QStringLiteral("Wasser"));
        rs.moveFirst();
        QVERIFY(rs.deleteCurrent());
        QCOMPARE(rs.recordCount(), 3);
        // Strom, renamed to Licht, was row 0 and has been deleted. Miete and the renamed Gas have
        // moved up, and Wasser is last.
        QCOMPARE(rs.value(0, QStringLiteral("Kname")).toString(), QStringLiteral("Miete"));
        QCOMPARE(rs.value(1, QStringLiteral("Kname")).toString(), QStringLiteral("Heizung"));

        RecordSet frisch(Datenbank::oeffnen(pfad, {}));
        QVERIFY(frisch.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        QCOMPARE(frisch.recordCount(), 3);
        QCOMPARE(frisch.text(QStringLiteral("Kname")), QStringLiteral("Strom"));
        QVERIFY(frisch.value(QStringLiteral("janEuro")).isNull());
        // Gives up the test's own handle on the connection before the checksum is taken. The
        // requery below still has to work, so the record set must keep the connection alive by
        // itself.
        db.reset();
        QCOMPARE(pruefsumme(pfad), vorher);
        // A requery reads the file's rows again.
        QVERIFY(rs.requery());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.text(QStringLiteral("Kname")), QStringLiteral("Strom"));
    }

    // The sum of a column, once asked for, follows every change made through the record set.
    void summeBleibtAktuell_data()
    {
        QTest::addColumn<bool>("losgeloest");
        QTest::newRow("in die Datei") << false;
        QTest::newRow("losgelöst") << true;
    }
    void summeBleibtAktuell()
    {
        QFETCH(bool, losgeloest);
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        RecordSet rs(db);
        rs.setLosgeloest(losgeloest);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        const QString feld = QStringLiteral("janEuro");
        // Adds up the column row by row from what the record set holds now. It serves as the
        // reference for summe, which must follow each change.
        const auto nachgezaehlt = [&] {
            Geld g;
            for (int z = 0; z < rs.recordCount(); ++z)
                g += rs.geld(z, feld);
            return g;
        };
        // Strom counts as 0 for its NULL amount, Miete is 650.50 and Gas 80.00, together 730.50.
        QCOMPARE(rs.summe(feld), Geld::ausCent(73050));
        // One step for each way an amount can change, in this order and each building on the one
        // before. The sums are 740.75, 90.20, 10.20 after Gas is set to NULL, 3.45, 1003.45 and
        // 1003.50 once the row with -0.05 is gone. The requery keeps 1003.50 when writing to the
        // file and returns to 730.50 when detached.
        const QList<std::function<bool()>> schritte = {
            [&] { return rs.setData(rs.index(0, rs.feldIndex(feld)), 10.25); },
            [&] { return rs.schreibeFeld(1, feld, QVariant::fromValue(Geld::ausCent(-5))); },
            [&] {
                return rs.schreibeFelder(2, {{QStringLiteral("Kname"), QStringLiteral("Öl")}, {feld, QVariant()}});
            },
            [&] { return rs.setAbsolutePosition(0) && rs.edit() && rs.setValue(feld, 3.5) && rs.update(); },
            [&] { return rs.addNew() && rs.setValue(feld, 1000.0) && rs.update(); },
            [&] { return rs.setAbsolutePosition(1) && rs.deleteCurrent(); },
            [&] { return rs.requery(); },
        };
        for (int i = 0; i < schritte.size(); ++i) {
            QVERIFY2(schritte.at(i)(), qPrintable(QStringLiteral("Schritt %1").arg(i)));
            QVERIFY2(rs.summe(feld) == nachgezaehlt(), qPrintable(QStringLiteral("Schritt %1").arg(i)));
        }
        // An unknown field sums to zero and is not an error.
        QCOMPARE(rs.summe(QStringLiteral("gibtEsNicht")), Geld());
    }

    void loeschenUnterGebundenemGrid()
    {
        // A grid bound to the record set follows the cursor while it is told of the
        // removal; the rows kept in memory must still be the ones left in the file.
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        grid.show();
        for (int loeschen = 0; loeschen < 2; ++loeschen) {
            // Moves the cursor through the grid and not through the record set, so that
            // deleteCurrent acts on the row the grid points to. The first round deletes Miete; Gas
            // then becomes row 1 and is deleted in the second, when it is the last row. Only Strom
            // is left.
            grid.setAktuelleZelle(1, 0);
            QVERIFY(rs.deleteCurrent());
            RecordSet frisch(db);
            GELINGT(frisch.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
            QCOMPARE(rs.recordCount(), frisch.recordCount());
            for (int z = 0; z < frisch.recordCount(); ++z)
                QCOMPARE(rs.wert(z, rs.feldIndex(QStringLiteral("Kname"))).toString(),
                         frisch.wert(z, frisch.feldIndex(QStringLiteral("Kname"))).toString());
        }
    }

    // Switched off, the footer line leaves the grid's whole height to its rows.
    void gridOhneFusszeile()
    {
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(grid.fusszeileSichtbar());
        QVERIFY(grid.ansicht()->geometry().bottom() < grid.rect().bottom());
        grid.setFusszeileSichtbar(false);
        QVERIFY(!grid.fusszeileSichtbar());
        // A change of layout only takes effect once events are processed, so the comparison is
        // repeated until it holds or times out.
        QTRY_COMPARE(grid.ansicht()->geometry().bottom(), grid.rect().bottom());
    }

    // A typed value or a tick goes to the program first; what it takes over the grid does
    // not write, the rest it writes as before. Plain numbers read the German way.
    void gridGibtEingabenAb()
    {
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Konten Order by lfdnr")));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        grid.setSpalten({QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("janErledigt")});
        grid.setFormat(QStringLiteral("lfdnr"), DatenGrid::Format::Zahl);
        grid.setKontrollkaestchen(QStringLiteral("janErledigt"), true);
        QStringList gesehen;
        // The return value decides who stores the input: true means the program has taken it over,
        // false leaves the writing to the grid. Only column 1 is left to the grid here. Columns
        // count by their place in setSpalten, so Kname is 1 although it has another index in the
        // record set.
        grid.setEingabe([&](int zeile, int spalte, const QVariant& wert) {
            gesehen << QStringLiteral("%1/%2/%3").arg(zeile).arg(spalte).arg(wert.toString());
            return spalte != 1;
        });
        QAbstractItemModel* m = grid.ansicht()->model();
        // The "x" is no number, but the callback receives it as typed, before any conversion.
        // setData returns true because the input was dealt with, while lfdnr in the record set
        // stays 1.
        QVERIFY(m->setData(m->index(0, 0), QStringLiteral("x")));
        QVERIFY(m->setData(m->index(0, 1), QStringLiteral("Wasser")));
        QVERIFY(m->setData(m->index(0, 2), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(gesehen, (QStringList{"0/0/x", "0/1/Wasser", "0/2/true"}));
        QCOMPARE(rs.value(0, QStringLiteral("lfdnr")).toDouble(), 1.0);
        QCOMPARE(rs.value(0, QStringLiteral("Kname")).toString(), QStringLiteral("Wasser"));
        QCOMPARE(rs.value(0, QStringLiteral("janErledigt")).toInt(), 0);
        // Written directly, past the grid, to check only the display. The German decimal comma
        // must appear both in the cell and in the text offered for editing.
        GELINGT(rs.schreibeFeld(2, QStringLiteral("lfdnr"), 1.5));
        QCOMPARE(m->data(m->index(2, 0)).toString(), QStringLiteral("1,5"));
        QCOMPARE(m->data(m->index(2, 0), Qt::EditRole).toString(), QStringLiteral("1,5"));
    }

    void transaktionAllesOderNichts()
    {
        auto db = Datenbank::oeffnen(kleineDatenbank(), {});
        {
            Datenbank::Transaktion t(*db);
            QVERIFY(t.aktiv());
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 5")));
            // The failing statement comes after a successful one. Leaving the block must undo the
            // first as well, so Saldo reads 0 and not 5 below.
            QVERIFY(!db->ausfuehren(QStringLiteral("UPDATE Unbekannt SET x = 1")));
        } // not committed: rolled back
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Summen Order by Monat")));
        QCOMPARE(rs.recordCount(), 12);
        QCOMPARE(rs.zahl(QStringLiteral("Saldo")), 0.0);

        // Nested: an inner part that gives up makes the whole change roll back.
        {
            Datenbank::Transaktion aussen(*db);
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 1")));
            {
                Datenbank::Transaktion innen(*db);
                QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 2 WHERE Monat = 1")));
            } // left without commit
            // The inner part ended without commit, so the outer commit has to report failure.
            // Neither the 1 nor the 2 may remain in the file.
            QVERIFY(!aussen.commit());
        }
        {
            Datenbank::Transaktion aussen(*db);
            Datenbank::Transaktion innen(*db);
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 3")));
            QVERIFY(innen.commit());
            QVERIFY(aussen.commit());
        }
        GELINGT(rs.requery());
        // Only the last block was committed in both its parts. The value 3 also shows that the
        // rollback before it left the connection ready for a new transaction.
        QCOMPARE(rs.zahl(QStringLiteral("Saldo")), 3.0);
    }

    // A transaction begun Sofort holds the write lock before its first change: another
    // connection cannot write meanwhile and is told why; one begun as SQLite does can.
    void transaktionSofortHaeltDieSperre()
    {
        const QString pfad = kleineDatenbank();
        auto a = Datenbank::oeffnen(pfad, {});
        auto b = Datenbank::oeffnen(pfad, {});
        const QString belegt = QStringLiteral("Die Datenbank wird gerade von einem anderen Programm geändert. "
                                              "Versuchen Sie es bitte gleich noch einmal.");
        {
            // SQLite's plain BEGIN takes no lock until the first statement. Connection b can
            // therefore write even though a has a transaction open.
            Datenbank::Transaktion t(*a);
            QVERIFY(t.aktiv());
            QVERIFY(b->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 1 WHERE Monat = 1")));
        }
        {
            Datenbank::Transaktion t(*a, Datenbank::Transaktion::Sperre::Sofort);
            QVERIFY(t.aktiv());
            QVERIFY(!b->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 2 WHERE Monat = 1")));
            QCOMPARE(b->letzterFehler(), belegt);
            // Beginning a Sofort transaction fails right away when another connection holds the
            // lock. The object still exists then, so callers have to look at aktiv before they
            // write.
            Datenbank::Transaktion zweite(*b, Datenbank::Transaktion::Sperre::Sofort);
            QVERIFY(!zweite.aktiv());
            QCOMPARE(b->letzterFehler(), belegt);
            {
                Datenbank::Transaktion innen(*a, Datenbank::Transaktion::Sperre::Sofort); // joins
                QVERIFY(innen.aktiv() && !innen.aeusserste());
                QVERIFY(a->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = Saldo + 10 WHERE Monat = 1")));
                QVERIFY(innen.commit());
            }
            QVERIFY(t.commit());
        }
        Datenbank::Transaktion t(*b, Datenbank::Transaktion::Sperre::Sofort);
        QVERIFY(t.aktiv());
        Datenbank::Leser l(*b, QStringLiteral("SELECT Saldo FROM Summen WHERE Monat = 1"));
        QVERIFY(l.naechste());
        // b set the value to 1 and a added 10. A result of 12 would mean that b's refused write of
        // 2 had gone through. That b can begin its own Sofort transaction shows that the commit
        // released the lock.
        QCOMPARE(l.zahl(0), 11.0);
    }

    // A book another program holds locked is in use, not damaged; it is left as it is.
    void belegtesBuchIstNichtBeschaedigt()
    {
        const QString pfad = kleineDatenbank();
        const QByteArray vorher = pruefsumme(pfad);
        {
            QSqlDatabase andere = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("andere"));
            andere.setDatabaseName(pfad);
            QVERIFY(andere.open());
            QSqlQuery q(andere);
            // An exclusive lock in rollback journal mode keeps other connections from even
            // reading, so the tables cannot be checked. The update makes sure that a change is
            // really pending, and the ROLLBACK below takes it back so that the checksums can
            // match.
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("UPDATE Summen SET Saldo = 9")));
            for (const QStringList& pruef : {QStringList(), QStringList{QStringLiteral("Konten")}}) {
                QString meldung;
                Datenbank::Fehler fehler = Datenbank::Fehler::Keiner;
                QVERIFY(!Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}, &meldung, &fehler, false, pruef));
                QCOMPARE(int(fehler), int(Datenbank::Fehler::Belegt));
                QVERIFY2(meldung.contains(QStringLiteral("von einem anderen Programm benutzt")), qPrintable(meldung));
                QVERIFY(!meldung.contains(QStringLiteral("beschädigt")));
            }
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            andere.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("andere"));
        QCOMPARE(pruefsumme(pfad), vorher);
        QVERIFY(Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}));
    }

    // A link, a folder or a FIFO at the place of a book's journal (or of the log and index of
    // one in write-ahead-log mode) is named, never taken for a damaged book that a backup
    // should replace, and a FIFO is never opened (the open would wait for a writer); the
    // book and what the link points to stay as they were.
    void begleitdateiAnFremderStelle_data()
    {
        QTest::addColumn<QString>("endung");
        QTest::addColumn<QString>("art"); // "link", "leer" (dangling), "ordner" or "fifo"
        QTest::addColumn<bool>("wal");
        QTest::addColumn<QString>("erwartet");
        const QString verknuepfung = QStringLiteral("ist eine Verknüpfung auf eine andere Stelle");
        QTest::newRow("Journal, Verknüpfung") << "-journal"
                                              << "link" << false << verknuepfung;
        QTest::newRow("Journal, Verknüpfung ins Leere") << "-journal"
                                                        << "leer" << false << verknuepfung;
        QTest::newRow("Journal, Ordner") << "-journal"
                                         << "ordner" << false << QStringLiteral("steht ein Ordner");
        QTest::newRow("Journal, FIFO") << "-journal"
                                       << "fifo" << false
                                       << QStringLiteral("ist keine gewöhnliche Datei, sondern eine Pipe");
        QTest::newRow("WAL, Verknüpfung") << "-wal"
                                          << "link" << true << verknuepfung;
        QTest::newRow("SHM, Verknüpfung") << "-shm"
                                          << "leer" << true << verknuepfung;
    }
    void begleitdateiAnFremderStelle()
    {
        QFETCH(QString, endung);
        QFETCH(QString, art);
        QFETCH(bool, wal);
        QFETCH(QString, erwartet);
        const QString pfad = kleineDatenbank();
        if (wal) {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
            c.setDatabaseName(pfad);
            QVERIFY(c.open());
            QSqlQuery q(c);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next());
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wal"));
        const QString stelle = pfad + endung;
        const QString aussen = Testrahmen::neuerOrdner() + QStringLiteral("/id_rsa");
        QFile f(aussen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'k'));
        f.close();
        // Set only in the FIFO case, and kept until the end of the test so that it can be asked
        // whether anything opened the pipe in the meantime.
        std::optional<FifoWache> fifo;
        if (art == QLatin1String("ordner"))
            QVERIFY(QDir().mkpath(stelle));
        else if (art == QLatin1String("fifo"))
            fifo.emplace(stelle);
        else
            QVERIFY(QFile::link(art == QLatin1String("link") ? aussen : aussen + QStringLiteral("-fehlt"), stelle));
        const QByteArray buch = pruefsumme(pfad);
        const QByteArray fremd = pruefsumme(aussen);
        // Opening for reading only must refuse in the same way, as SQLite looks for a journal then
        // too.
        for (const bool nurLesen : {false, true}) {
            QString meldung;
            Datenbank::Fehler fehler = Datenbank::Fehler::Keiner;
            auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}, &meldung, &fehler, nurLesen);
            if (db)
                (void)db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 7"));
            QVERIFY2(!db, qPrintable(endung));
            QCOMPARE(int(fehler), int(Datenbank::Fehler::NichtZuOeffnen));
            QVERIFY2(
                meldung.contains(QStringLiteral("\u201E") + QFileInfo(stelle).fileName() + QStringLiteral("\u201C")) &&
                    meldung.contains(erwartet),
                qPrintable(meldung));
            QVERIFY2(!meldung.contains(QStringLiteral("beschädigt")), qPrintable(meldung));
        }
        QCOMPARE(pruefsumme(pfad), buch);
        QCOMPARE(pruefsumme(aussen), fremd);
        // SQLite creates journal files itself, and creating one through a dangling link would make
        // a new file at the link's target.
        QVERIFY(!QFile::exists(aussen + QStringLiteral("-fehlt")));
        if (fifo)
            QVERIFY2(!fifo->beenden(), fifo->gelesen().left(40).constData());
        else
            QVERIFY(art == QLatin1String("ordner") ? QFileInfo(stelle).isDir() : QFileInfo(stelle).isSymLink());
    }

    // A journal's place taken while the book is open: the failing write names it.
    void journalStelleWaehrendDerArbeitBelegt()
    {
        const QString pfad = kleineDatenbank();
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")});
        QVERIFY(db);
        const QString aussen = Testrahmen::neuerOrdner() + QStringLiteral("/fehlt");
        // In rollback journal mode, SQLite creates the journal at the first write and not on
        // opening. The link can thus be placed after a successful open, and the trouble shows only
        // with the UPDATE.
        QVERIFY(QFile::link(aussen, pfad + QStringLiteral("-journal")));
        QVERIFY(!db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 7")));
        QVERIFY2(db->letzterFehler().contains(QStringLiteral("\u201Eprobe.zkh-journal\u201C ist eine Verknüpfung")),
                 qPrintable(db->letzterFehler()));
        QVERIFY(!QFile::exists(aussen));
    }

    // A book in write-ahead-log mode is turned into one file with a rollback journal.
    void walBuchWirdEineDatei()
    {
        const QString pfad = kleineDatenbank();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
            c.setDatabaseName(pfad);
            QVERIFY(c.open());
            QSqlQuery q(c);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("wal"));
        QString meldung;
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}, &meldung);
        QVERIFY2(db, qPrintable(meldung));
        QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 4")));
        // Checked after a write, as in WAL mode a write is what would bring these two files into
        // being. The query for the journal mode below confirms that the change was made in the
        // file and not just avoided by chance.
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-shm")));
        QSqlQuery q(db->verbindung());
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Konten")) && q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }

    // A killed writer leaves either nothing or a hot journal; both the program's own open
    // and a read-only open (the check before a file is offered) must find the last whole
    // transaction, never half of one and never "damaged".
    void abgebrochenerSchreiberHinterlaesstLesbaresBuch_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<bool>("mittenDrin");
        QTest::newRow("schreibend, irgendwann") << false << false;
        QTest::newRow("nur lesen, irgendwann") << true << false;
        QTest::newRow("schreibend, mitten in der Transaktion") << false << true;
        QTest::newRow("nur lesen, mitten in der Transaktion") << true << true;
    }
    void abgebrochenerSchreiberHinterlaesstLesbaresBuch()
    {
        QFETCH(bool, nurLesen);
        QFETCH(bool, mittenDrin);
        const QString pfad = kleineDatenbank();
        const QString journal = pfad + QStringLiteral("-journal");
        // Without the hanging writer, three attempts run one after the other on the same book,
        // with waits of 50, 120 and 190 ms, so the kill hits different moments. Each new writer
        // also has to open what the one before it left. The hanging case stops at a fixed point
        // and needs a single run.
        for (int versuch = 0; versuch < (mittenDrin ? 1 : 3); ++versuch) {
            QProcess p;
            QStringList args{QStringLiteral("--helfer"), QStringLiteral("buchschreiber"), pfad};
            if (mittenDrin)
                args << QStringLiteral("haengen");
            p.start(QCoreApplication::applicationFilePath(), args);
            QVERIFY(p.waitForStarted());
            // Waits for the writer's ready line. Killing it earlier could hit it before its first
            // commit, and the lower limit on the rows below would not hold.
            QVERIFY(p.waitForReadyRead(20000));
            if (!mittenDrin)
                QTest::qWait(50 + 70 * versuch);
            p.kill();
            p.waitForFinished();
        }
        // Confirms that the kill did leave a journal. Without one, the checks below would not test
        // any recovery.
        if (mittenDrin)
            QVERIFY(QFile::exists(journal));
        QString meldung;
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")}, &meldung, nullptr, nurLesen);
        QVERIFY2(db, qPrintable(meldung));
        // A hot journal has been rolled back and removed; a journal whose header was never
        // synced is no hot one and may stay until the next write.
        if (mittenDrin)
            QVERIFY(!QFile::exists(journal));
        QSqlQuery q(db->verbindung());
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Konten")) && q.next());
        // The three rows from kleineDatenbank are not the writer's. What remains is 36 for the
        // hanging writer with its three rounds, and at least 36 otherwise, since each of the three
        // attempts committed at least one round of twelve.
        const int zeilen = q.value(0).toInt() - 3;
        if (mittenDrin)
            QCOMPARE(zeilen, 36);
        QVERIFY(zeilen >= 36);
        QCOMPARE(zeilen % 12, 0); // whole transactions only
        QVERIFY(q.exec(QStringLiteral("SELECT MIN(Saldo), MAX(Saldo) FROM Summen")) && q.next());
        // Each round added 1 to all twelve rows of Summen, so 36 rows mean a Saldo of 3
        // everywhere. Equal minimum and maximum rule out a half-done update, and the match with
        // the row count shows that both tables were restored to the same transaction.
        QCOMPARE(q.value(0).toInt(), zeilen / 12);
        QCOMPARE(q.value(1).toInt(), zeilen / 12);
        // Rolling back the journal changes the file even when it is opened for reading only. The
        // connection given out must still refuse the program's own writes.
        if (nurLesen)
            QVERIFY(!db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 0")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included here, after the class.
TESTKLASSE(DatenbankTest)
#include "test_datenbank.moc"
