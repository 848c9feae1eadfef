/*
 * Reads older database files, Jet and SQLite, through AltDatenbank and checks what comes out:
 * table and field names, row counts, amounts, dates, yes/no values and missing values. A test
 * opens a file, has lies fetch a table as a Satzliste, moves through it by suche, by position or
 * row by row, and compares single fields. Other tests build their input first, a SQLite file, a
 * text file, a bare Jet header or a changed copy of a Jet file, and check that it is read or
 * refused with a fitting message. Tests on the public Jet files skip themselves when the file is
 * not there. Where a checksum is taken before opening, it is compared again after the reader is
 * gone, since reading must not change the file.
 */
#include "datenbank/altdatenbank.h"
#include "datenbank/recordset.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/jetdateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

// Test data columns are stored through Qt's metatype system, so the list of changes has to be
// known there before addColumn and QFETCH in beschaedigteJetDatei can carry it.
Q_DECLARE_METATYPE(QList<Jetdateien::Aenderung>)

namespace {
// The public Jet files lie beside the project and are read where they are.
QString jetDatei(const QString& name) { return Jetdateien::pfad(name); }

// Reads a table whole; fails the test with the reader's message.
std::unique_ptr<Satzliste> lies(const AltDatenbank& db, const QString& tabelle, const QString& sortierFeld = {})
{
    // A failed read prints the reader's message and returns null, so a caller has to check the
    // pointer before it touches the rows.
    QString meldung;
    auto r = db.lesen(tabelle, sortierFeld, &meldung);
    if (!r)
        qWarning("%s", qPrintable(meldung));
    return r;
}

// Moves to the first row whose field holds the value.
bool suche(Satzquelle& q, const QString& feld, const QVariant& wert)
{
    // On success the source stays on the row found, and the value checks after a call read from
    // that row. Without a match, or without rows, it ends at eof and returns false.
    for (q.moveFirst(); !q.eof(); q.moveNext())
        if (q.value(feld) == wert)
            return true;
    return false;
}

// The same few rows as a SQLite file of the suite.
QString sqliteBuch()
{
    const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/alt.zkh");
    {
        // The inner block destroys the connection object and the query before removeDatabase runs;
        // Qt warns that the connection is still in use while one of them lives.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altanlage"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Konten (Name TEXT, Euro REAL, Erledigt INTEGER, Datum TEXT)"));
        // The rows are unsorted on purpose: "miete" stands before "Miete", so a sort that ignores
        // case shows whether equal names keep their order. "Gas" has neither amount nor date, and
        // the yes value is stored as -1.
        q.exec(QStringLiteral("INSERT INTO Konten VALUES ('miete', 650.5, -1, '2025-03-01'), ('Gas', NULL, 0, NULL), "
                              "('Miete', 12.25, 0, '2024-12-31'), ('auto', 3, 0, '2025-01-15')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altanlage"));
    return pfad;
}
} // namespace

// Qt Test runs initTestCase first and then the other slots. A slot with a partner ending in _data
// runs once for each row the partner adds, and a failed QVERIFY or QCOMPARE leaves the slot at
// once.
class TestAltDatenbank : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFile::exists(jetDatei(QStringLiteral("nwind.mdb"))))
            qInfo("Die Jet-Testdateien fehlen; ihre Fälle werden übersprungen.");
    }

    void nwind()
    {
        const QString pfad = jetDatei(QStringLiteral("nwind.mdb"));
        if (!QFile::exists(pfad))
            QSKIP("nwind.mdb fehlt");
        // The checksum is taken before the block that opens the file and compared after it, when
        // the reader and its lists are destroyed; a change made while closing would show too.
        const QByteArray vorher = pruefsumme(pfad);
        {
            QString meldung;
            auto db = AltDatenbank::oeffnen(pfad, &meldung);
            QVERIFY2(db, qPrintable(meldung));
            QVERIFY(db->istJet());
            // Names of old Jet files come from the Windows code page.
            QCOMPARE(db->tabellenName(QStringLiteral("umsätze")), QStringLiteral("Umsätze"));
            for (const char* t : {"Order Details", "Orders", "Products", "Customers", "Employees"})
                QVERIFY2(db->tabellen().contains(QLatin1String(t)), t);
            // Jet's catalog is itself a table in the file and must not be offered as one of the
            // user's.
            QVERIFY(!db->tabellen().contains(QStringLiteral("MSysObjects")));
            // Every table whole.
            QCOMPARE(db->tabellen().size(), 9);
            // The sum over the nine tables shows a table that ends early even if nothing below
            // looks at it. The four counted singly further down make up 2155 + 830 + 91 + 77 =
            // 3153 of the 4032 rows.
            int zeilen = 0;
            for (const QString& t : db->tabellen())
                zeilen += lies(*db, t)->recordCount();
            QCOMPARE(zeilen, 4032);
            QCOMPARE(
                db->felder(QStringLiteral("shippers")),
                QStringList({QStringLiteral("ShipperID"), QStringLiteral("CompanyName"), QStringLiteral("Phone")}));

            auto produkte = lies(*db, QStringLiteral("Products"));
            QVERIFY(produkte);
            QCOMPARE(produkte->recordCount(), 77);
            // The field is written in lower case here and as "ProductID" a few lines on; both must
            // find the same column.
            QVERIFY(suche(*produkte, QStringLiteral("productid"), 1));
            QCOMPARE(produkte->text(QStringLiteral("ProductName")), QStringLiteral("Chai"));
            QCOMPARE(produkte->geld(QStringLiteral("UnitPrice")), Geld::ausCent(1800));
            QCOMPARE(produkte->flag(QStringLiteral("Discontinued")), false);
            // Product 1 has the flag off and product 5 has it on, so a reader that gives the same
            // answer for both would fail.
            QVERIFY(suche(*produkte, QStringLiteral("ProductID"), 5));
            QCOMPARE(produkte->flag(QStringLiteral("Discontinued")), true);

            auto details = lies(*db, QStringLiteral("Order Details"));
            QVERIFY(details);
            QCOMPARE(details->recordCount(), 2155);
            // Currency arrives exactly: the sum of all prices is a whole number of ten-thousandths.
            Geld summe;
            for (details->moveFirst(); !details->eof(); details->moveNext())
                summe += details->geld(QStringLiteral("UnitPrice"));
            // The loop has left the list behind its last row, where a field gives an invalid value
            // and not the last price. That is why moveFirst has to come before the next
            // comparison.
            QCOMPARE(details->value(QStringLiteral("UnitPrice")).isValid(), false); // EOF
            details->moveFirst();
            QCOMPARE(details->geld(QStringLiteral("UnitPrice")), Geld::ausCent(1400));
            // With raw amounts in ten-thousandths, 14.00 is 140000 and leaves no remainder by 100.
            // A sum of whole cents leaves none either, while a single price off by 0.0001 would
            // leave 1.
            QVERIFY(summe.roh() % 100 == 0);

            auto umsaetze = lies(*db, QStringLiteral("Umsätze"), QStringLiteral("ShipName"));
            QVERIFY(umsaetze);
            QCOMPARE(umsaetze->recordCount(), 830);
            QVERIFY(suche(*umsaetze, QStringLiteral("OrderID"), 10332));
            QCOMPARE(umsaetze->text(QStringLiteral("ShipName")), QStringLiteral("Mère Paillarde"));
            QCOMPARE(umsaetze->text(QStringLiteral("ShipCity")), QStringLiteral("Montréal"));
            QCOMPARE(umsaetze->datum(QStringLiteral("OrderDate")), QDate(1994, 11, 17));
            QCOMPARE(umsaetze->geld(QStringLiteral("Freight")), Geld::ausCent(5284));
            // Sorted by name, ignoring case; equal names keep the file's order.
            QString vorige;
            // The first name is compared with an empty string, which sorts before it. Equal
            // neighbours pass, so this loop proves the order of different names; that equal ones
            // keep their places is checked with "miete" and "Miete" in sqliteUndFremdes.
            for (umsaetze->moveFirst(); !umsaetze->eof(); umsaetze->moveNext()) {
                const QString name = umsaetze->text(QStringLiteral("ShipName"));
                QVERIFY2(vorige.compare(name, Qt::CaseInsensitive) <= 0, qPrintable(name));
                vorige = name;
            }

            auto kunden = lies(*db, QStringLiteral("Customers"));
            QVERIFY(kunden);
            QCOMPARE(kunden->recordCount(), 91);
            QVERIFY(suche(*kunden, QStringLiteral("CustomerID"), QStringLiteral("ALFKI")));
            // A missing value and an empty text look the same through text(), so istNull is asked
            // first.
            QVERIFY(kunden->istNull(QStringLiteral("Region")));
            QCOMPARE(kunden->text(QStringLiteral("Region")), QString());
            QCOMPARE(kunden->text(QStringLiteral("City")), QStringLiteral("Berlin"));

            QString meldung2;
            QVERIFY(!db->lesen(QStringLiteral("Gibtsnicht"), {}, &meldung2));
            QVERIFY(meldung2.contains(QStringLiteral("Gibtsnicht")));
            // An unknown sort field refuses the whole read; the caller does not get the rows
            // unsorted instead.
            QVERIFY(!db->lesen(QStringLiteral("Products"), QStringLiteral("Gibtsnicht"), &meldung2));
        }
        QCOMPARE(pruefsumme(pfad), vorher);
    }

    void datumswerte()
    {
        const QString pfad = jetDatei(QStringLiteral("DateTestDatabase.mdb"));
        if (!QFile::exists(pfad))
            QSKIP("DateTestDatabase.mdb fehlt");
        const QByteArray vorher = pruefsumme(pfad);
        {
            auto db = AltDatenbank::oeffnen(pfad);
            QVERIFY(db);
            auto t = lies(*db, QStringLiteral("DateTest"), QStringLiteral("IDCol"));
            QVERIFY(t);
            QCOMPARE(t->recordCount(), 6);
            // Positions count from 0 in the sorted order, so position 0 is the row with the lowest
            // IDCol.
            t->setAbsolutePosition(0);
            QCOMPARE(t->datum(QStringLiteral("DateCol")), QDate(2021, 12, 2));
            t->setAbsolutePosition(1);
            QCOMPARE(t->datum(QStringLiteral("DateCol")), QDate(9999, 1, 1));
            t->setAbsolutePosition(2);
            // Days before 30 December 1899 count backwards.
            QCOMPARE(t->datum(QStringLiteral("DateTimeCol")), QDate(1898, 1, 1));
            // With 30 December 1899 as day 0, 1 January 1899 is day -363 and 1 January 1900 is day
            // 2, so this row has dates on both sides of zero.
            QCOMPARE(t->datum(QStringLiteral("DateCol")), QDate(1899, 1, 1));
            QCOMPARE(t->datum(QStringLiteral("TimeCol")), QDate(1900, 1, 1));
            t->setAbsolutePosition(3);
            QCOMPARE(t->datum(QStringLiteral("DateCol")), QDate(633, 1, 1));
            t->setAbsolutePosition(5);
            QCOMPARE(t->text(QStringLiteral("LongTextCol")), QStringLiteral("New line\r\nin field"));
        }
        QCOMPARE(pruefsumme(pfad), vorher);
    }

    void accdb()
    {
        const QString pfad = jetDatei(QStringLiteral("ASampleDatabase.accdb"));
        if (!QFile::exists(pfad))
            QSKIP("ASampleDatabase.accdb fehlt");
        QString meldung;
        auto db = AltDatenbank::oeffnen(pfad, &meldung);
        QVERIFY2(db, qPrintable(meldung));
        auto t = lies(*db, QStringLiteral("Asset Items"));
        QVERIFY(t);
        QCOMPARE(t->recordCount(), 65);
        // A list just read stands on its first row, so no moveFirst is needed. The amount is
        // 1995.50.
        QCOMPARE(t->geld(QStringLiteral("Cost")), Geld::ausCent(199550));
    }

    // A SQLite file reads through the same face; a file of neither kind is refused.
    void sqliteUndFremdes()
    {
        const QString pfad = sqliteBuch();
        const QByteArray vorher = pruefsumme(pfad);
        {
            QString meldung;
            auto db = AltDatenbank::oeffnen(pfad, &meldung);
            QVERIFY2(db, qPrintable(meldung));
            QVERIFY(!db->istJet());
            QCOMPARE(db->tabellenName(QStringLiteral("konten")), QStringLiteral("Konten"));
            auto t = lies(*db, QStringLiteral("Konten"), QStringLiteral("name"));
            QVERIFY(t);
            // The calls go through the base class, as they do for the RecordSetQuelle further
            // down, so both are held to the same interface.
            Satzquelle& q = *t;
            QStringList namen;
            for (q.moveFirst(); !q.eof(); q.moveNext())
                namen << q.text(QStringLiteral("NAME"));
            // A sort by character codes would put "Gas" and "Miete" before "auto". Ignoring case,
            // "miete" and "Miete" are equal and stay in the order they were inserted.
            QCOMPARE(namen, QStringList({QStringLiteral("auto"), QStringLiteral("Gas"), QStringLiteral("miete"),
                                         QStringLiteral("Miete")}));
            // Position 1 is "Gas". Its missing amount reads as zero and its missing date as an
            // invalid one, so istNull is what tells a missing amount from a real zero.
            q.setAbsolutePosition(1);
            QVERIFY(q.istNull(QStringLiteral("Euro")));
            QCOMPARE(q.geld(QStringLiteral("Euro")), Geld());
            QVERIFY(!q.datum(QStringLiteral("Datum")).isValid());
            // Position 2 is "miete": 650.5 becomes 65050 cents, and the stored -1 counts as yes.
            q.setAbsolutePosition(2);
            QCOMPARE(q.geld(QStringLiteral("Euro")), Geld::ausCent(65050));
            QCOMPARE(q.flag(QStringLiteral("Erledigt")), true);
            QCOMPARE(q.datum(QStringLiteral("Datum")), QDate(2025, 3, 1));
            q.moveLast();
            // Four rows end at position 3. One step further is eof, where the position is -1 and
            // not 4.
            QCOMPARE(q.absolutePosition(), 3);
            q.moveNext();
            QVERIFY(q.eof());
            QCOMPARE(q.absolutePosition(), -1);
        }
        QCOMPARE(pruefsumme(pfad), vorher);

        // A RecordSet is read through the same face.
        {
            // This comes after the checksum comparison, so whatever the suite's own way of opening
            // does to the file is not held against AltDatenbank. The rows come unsorted here,
            // hence "miete" first.
            auto buch = Datenbank::oeffnen(pfad, {QStringLiteral("Konten")});
            QVERIFY(buch);
            RecordSet rs(buch);
            QVERIFY(rs.setRecordSource(QStringLiteral("select * from Konten")));
            RecordSetQuelle quelle(rs);
            Satzquelle& q = quelle;
            QCOMPARE(q.recordCount(), 4);
            QCOMPARE(q.text(QStringLiteral("name")), QStringLiteral("miete"));
        }

        const QString text = Testrahmen::neuerOrdner() + QStringLiteral("/notiz.mdb");
        {
            // The block closes the file, so that its text has been written out before the reader
            // opens it.
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Dies ist nur ein Text.\n");
        }
        QString meldung;
        QVERIFY(!AltDatenbank::oeffnen(text, &meldung));
        QVERIFY(!meldung.isEmpty());
        QVERIFY(!AltDatenbank::oeffnen(text + QStringLiteral(".fehlt"), &meldung));
        QVERIFY(meldung.contains(QStringLiteral("nicht vorhanden")));
        // A file that claims to be Jet but is not gets a message, not a crash.
        const QString falsch = Testrahmen::neuerOrdner() + QStringLiteral("/kaputt.mdb");
        {
            QFile f(falsch);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The page gets the opening bytes and the format name of a Jet file and is otherwise
            // zeros. The name is 15 characters long and replaces 15, so the page keeps its 4096
            // bytes.
            QByteArray kopf(4096, '\0');
            kopf[1] = 1;
            kopf.replace(4, 15, "Standard Jet DB");
            f.write(kopf);
        }
        QVERIFY(!AltDatenbank::oeffnen(falsch, &meldung));
        QVERIFY(meldung.contains(QStringLiteral("kaputt.mdb")));
    }

    // A damaged Jet file is refused whole, with a German message that names it as damaged
    // or incomplete, however libmdb takes it: cut off inside a page or at a page boundary
    // (a full stick, a broken download), a table's definition beyond the end, a catalog
    // entry that names the catalog or another table, a field count beyond Jet's, and
    // properties that run in circles or stand still (padded with zeros, by which bounds
    // that grew with the length would have grown).
    void beschaedigteJetDatei_data()
    {
        using namespace Jetdateien;
        using Aenderungen = QList<Aenderung>;
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<qint64>("laenge"); // -1: as long as it is
        QTest::addColumn<Aenderungen>("aenderungen");
        const QString nwind = QStringLiteral("nwind.mdb");
        const QString datum = Datumstest::Name;
        const qint64 seite = Datumstest::Seite, mb = qint64(1) << 20;
        // In pages of 2048 bytes, 1518592 is 741 and a half, a cut inside a page. 1507328 is
        // exactly 736 pages and 1523712 exactly 744, cuts at a boundary.
        QTest::newRow("mitten in einer Seite") << nwind << qint64(1518592) << Aenderungen();
        QTest::newRow("Seitengrenze, Katalog im Kreis") << nwind << qint64(1507328) << Aenderungen();
        QTest::newRow("Seitengrenze, weiter hinten") << nwind << qint64(1523712) << Aenderungen();
        QTest::newRow("nach 733 Seiten") << nwind << qint64(733 * 2048) << Aenderungen();
        // Pages count from 0, so a file of 18 pages ends with page 17 and lacks page 18, the one
        // the table's catalog entry names. With 20 pages that one is kept and the cut comes later.
        QTest::newRow("vor der Beschreibung") << datum << 18 * seite << Aenderungen();
        QTest::newRow("vor den Zeilen") << datum << 20 * seite << Aenderungen();
        // Makes the single change that sends the catalog entry from page 18 to another page. The
        // parameter seite hides the constant of that name outside: here it is a page number, there
        // a page's size in bytes.
        const auto id = [](quint32 seite) {
            return Aenderungen{{Datumstest::KatalogId, zahl<quint32>(18), zahl<quint32>(seite)}};
        };
        QTest::newRow("Eintrag hinter dem Ende") << datum << qint64(-1) << id(5000);
        QTest::newRow("Eintrag nennt den Katalog") << datum << qint64(-1) << id(2);
        QTest::newRow("Eintrag nennt eine andere Tabelle") << datum << qint64(-1) << id(Datumstest::AndereTabelle);
        // The count goes from 6 to 65535, the largest value its 16 bits can hold.
        QTest::newRow("65.535 Felder") << datum << qint64(-1)
                                       << Aenderungen{{Datumstest::Felderzahl, zahl<quint16>(6), zahl<quint16>(65535)}};
        QTest::newRow("Eigenschaften im Kreis, 64 MB") << datum << 64 * mb << Datumstest::eigenschaftenImKreis();
        QTest::newRow("Eigenschaften ohne Länge, 16 MB") << datum << 16 * mb << Datumstest::eigenschaftenOhneLaenge();
    }
    void beschaedigteJetDatei()
    {
        QFETCH(QString, quelle);
        QFETCH(qint64, laenge);
        QFETCH(QList<Jetdateien::Aenderung>, aenderungen);
        if (!QFile::exists(jetDatei(quelle)))
            QSKIP("Die Jet-Testdatei fehlt");
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/beschaedigt.mdb");
        QString fehler;
        // Preparing the file is checked on its own; otherwise a copy that failed could pass for a
        // damaged file that was refused.
        QVERIFY2(Jetdateien::abwandeln(quelle, pfad, laenge, aenderungen, &fehler), qPrintable(fehler));
        // Small bounds keep the test short; a whole file is read well within them.
        AltDatenbank::setzeGrenzen(2, qint64(64) << 20);
        QString meldung;
        auto db = AltDatenbank::oeffnen(pfad, &meldung);
        // The bounds belong to the class and not to one object, so they are reset before the first
        // check: a failed QVERIFY would leave the function and carry the small bounds into later
        // tests.
        AltDatenbank::setzeGrenzen(0, 0);
        QVERIFY(!db);
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei beschaedigt.mdb kann nicht gelesen werden: sie ist "
                                                   "beschädigt oder unvollständig")),
                 qPrintable(meldung));
    }

    // A date outside Jet's calendar (the years 100 to 9999) is read as a missing value;
    // the calendar's ends are dates. The other values of its row stay.
    void datumAusserhalb_data()
    {
        QTest::addColumn<double>("tage");
        QTest::addColumn<QVariant>("erwartet");
        // 1e300 fits no integer type, while -700000 is an ordinary number that merely lies before
        // the calendar begins; both must read as missing.
        QTest::newRow("1e300 Tage") << 1e300 << QVariant();
        QTest::newRow("-700.000 Tage") << -700000.0 << QVariant();
        // The limits are tested from both sides. Day -657434 is 1 January 100 and one day less is
        // out; day 2958465 is 31 December 9999, still valid at noon with .5 added, and 2958466 is
        // out.
        QTest::newRow("31.12.99") << -657435.0 << QVariant();
        QTest::newRow("1.1.100") << -657434.0 << QVariant(QDate(100, 1, 1));
        QTest::newRow("31.12.9999 mittags") << 2958465.5 << QVariant(QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
        QTest::newRow("1.1.10000") << 2958466.0 << QVariant();
    }
    void datumAusserhalb()
    {
        QFETCH(double, tage);
        QFETCH(QVariant, erwartet);
        using namespace Jetdateien;
        if (!QFile::exists(jetDatei(Datumstest::Name)))
            QSKIP("DateTestDatabase.mdb fehlt");
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/datum.mdb");
        QString fehler;
        // The local variable tage hides the function of the same name, so the function has to be
        // called with its namespace in front.
        QVERIFY2(abwandeln(
                     Datumstest::Name, pfad, -1,
                     {{Datumstest::ErstesDatum, Jetdateien::tage(Datumstest::ErstesDatumTage), Jetdateien::tage(tage)}},
                     &fehler),
                 qPrintable(fehler));
        QString meldung;
        auto db = AltDatenbank::oeffnen(pfad, &meldung);
        QVERIFY2(db, qPrintable(meldung));
        auto t = lies(*db, QStringLiteral("DateTest"), QStringLiteral("IDCol"));
        QVERIFY(t);
        // The first row is still the one with number 1, so the date read next is the one that was
        // changed, and TimeCol below shows that its neighbour stayed.
        QCOMPARE(t->value(QStringLiteral("IDCol")), QVariant(qlonglong(1)));
        const QVariant v = t->value(QStringLiteral("DateCol"));
        QCOMPARE(v.isNull(), erwartet.isNull());
        QCOMPARE(v, erwartet);
        QCOMPARE(t->datum(QStringLiteral("TimeCol")), QDate(2021, 12, 2));
    }

    // A table name of a foreign file with a quote in it is read as that name, not as SQL.
    void tabellennameMitAnfuehrungszeichen()
    {
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/fremd.zkh");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
            db.setDatabaseName(pfad);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Inside a quoted SQL name a doubled quote stands for one, so the table is called
            // Kon"ten. The reader has to double it again in its own statements to find the table.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"Kon\"\"ten\" (Name TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO \"Kon\"\"ten\" VALUES ('Miete')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
        auto db = AltDatenbank::oeffnen(pfad);
        QVERIFY(db);
        QCOMPARE(db->tabellen(), QStringList{QStringLiteral("Kon\"ten")});
        QCOMPARE(db->felder(QStringLiteral("Kon\"ten")), QStringList{QStringLiteral("Name")});
        auto t = lies(*db, QStringLiteral("Kon\"ten"));
        QVERIFY(t);
        QCOMPARE(t->text(QStringLiteral("Name")), QStringLiteral("Miete"));
    }

    // What an older file's value becomes in one of the suite's files.
    void speicherwert_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("jaNein");
        QTest::addColumn<QVariant>("erwartet");
        // A null value that still has the type int. It has to stay null whether or not the field
        // is a yes/no field, and must not turn into 0, which would mean no.
        const QVariant leer(QMetaType::fromType<int>());
        // With jaNein set, true and -1 both become 1. Without it the kind of value decides: 123456
        // cents become the number 1234.56, a date becomes ISO text, and text that only looks like
        // a date stays as it is.
        QTest::newRow("Jet ja") << QVariant(true) << true << QVariant(1);
        QTest::newRow("alt -1") << QVariant(-1) << true << QVariant(1);
        QTest::newRow("nein") << QVariant(0) << true << QVariant(0);
        QTest::newRow("ja/nein fehlt") << leer << true << leer;
        QTest::newRow("Betrag") << QVariant::fromValue(Geld::ausCent(123456)) << false << QVariant(1234.56);
        QTest::newRow("Datum") << QVariant(QDate(2007, 3, 1)) << false << QVariant(QStringLiteral("2007-03-01"));
        QTest::newRow("kein Datum") << QVariant(QStringLiteral("1.3.2007")) << false
                                    << QVariant(QStringLiteral("1.3.2007"));
        QTest::newRow("fehlt") << leer << false << leer;
    }
    void speicherwert()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, jaNein);
        QFETCH(QVariant, erwartet);
        const QVariant v = Satzliste::alsSpeicherwert(wert, jaNein);
        // Compared on its own because a null int can compare equal to 0; the next line alone might
        // not tell a missing value from no.
        QCOMPARE(v.isNull(), erwartet.isNull());
        QCOMPARE(v, erwartet);
    }
};

TESTKLASSE(TestAltDatenbank)
#include "test_altdatenbank.moc"
