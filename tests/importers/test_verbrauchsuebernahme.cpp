// Consumption data of version 8.5 carried into a new consumption database: the positional
// transfer of one table, the name of the new database, the side files that go along, and
// the whole import with its refusals and a run killed at every step.
#include "altfixturen.h"
#include "gemeinsam/jetdateien.h"
#include "absturz.h"
#include "testrahmen.h"

#include "uebertragung/tabellenuebertragung.h"
#include "verbrauchsdaten/verbrauchsuebernahme.h"

#include "jahr/verbrauchsdatenbank.h"

#include "datenbank/dateikopie.h"
#include "grundwerte/monate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using namespace importer;

namespace {

using Altfixturen::altDatenbank;
using Altfixturen::altStrom;

namespace V = Verbrauchsuebernahme;
namespace T = Tabellenuebertragung;

// The starting database for the imports here; only nichtsGemacht also passes a path that does not
// exist. The macro must expand to a string literal, because the compiler joins it with the rest of
// the path.
const QString kVorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/Vorlverbr8.zkx");

// Runs in a process of its own, so that abgebrochen can kill it without ending the test. The
// arguments are the step to die at, the old file and the target folder; the exit code is 0 only
// when the source opened and the import succeeded. The name "Riduruzid 2007" is fixed here and
// looked for again in abgebrochen, so both must change together.
int verbrauchsuebernehmer(const QStringList& args)
{
    // Comes before the source is opened, so that whatever is counted as a step from here on can be
    // the one that kills the process.
    Absturz::nachSchrittToeten(args.at(0).toInt());
    auto alt = V::quelleOeffnen(args.at(1), nullptr);
    V::Ergebnis e;
    return alt && V::importieren(*alt, kVorlage, args.at(2), QStringLiteral("Riduruzid 2007"), &e, nullptr) ? 0 : 1;
}
// A static object, so the helper is registered before main runs. Its text is the key that
// abgebrochen hands to jederSchritt, and the two must stay the same.
Testrahmen::HelferAnmeldung verbrauchsuebernehmerAnmeldung("verbrauchsuebernehmer", verbrauchsuebernehmer);

} // namespace

// Goes from the parts to the whole: strom and jetQuelle call uebertragen on one table, name and
// nebenDateien check the decisions around it, and the later tests run quelleOeffnen and
// importieren together.
class TestVerbrauchsuebernahme : public QObject
{
    Q_OBJECT
private slots:
    // Rows paired by position in the order of lfdnr; fields by name whatever their case.
    void strom_data()
    {
        // The old file is given as the SQL statements that build it. The expected rows are the
        // selected fields joined by "|", with "∅" for NULL; "weggelassen" counts old rows without
        // a place, and "fehlt" is about the whole table, not about a field.
        QTest::addColumn<QStringList>("alt");
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("zwoelfte");
        QTest::addColumn<int>("weggelassen");
        QTest::addColumn<bool>("fehlt");
        // Old row n carries 1000+n, n, 10n and "An", so a shifted row or a swapped field shows at
        // once: row 12 must read 1012, 12, 120, A12.
        QTest::newRow("12 zu 12") << altStrom(12) << QStringLiteral("1|Januar|1001|1|10|A1")
                                  << QStringLiteral("12|Dezember|1012|12|120|A12") << 0 << false;
        // Rows 11 and 12 have no old partner and keep what the template holds, here December with
        // 0, 0 and two NULLs.
        QTest::newRow("10 alte") << altStrom(10) << QStringLiteral("1|Januar|1001|1|10|A1")
                                 << QStringLiteral("12|Dezember|0|0|∅|∅") << 0 << false;
        // The target keeps its twelve rows under Weglassen, so the thirteenth old row is counted
        // as 1 and not appended.
        QTest::newRow("13 alte") << altStrom(13) << QStringLiteral("1|Januar|1001|1|10|A1")
                                 << QStringLiteral("12|Dezember|1012|12|120|A12") << 1 << false;
        // A field missing in the old table costs only that field: FreiS stays NULL as in the
        // template while its neighbours are carried over, and "fehlt" stays false.
        QTest::newRow("Feld fehlt") << altStrom(12, 1, QStringLiteral("FreiS"))
                                    << QStringLiteral("1|Januar|1001|1|∅|A1")
                                    << QStringLiteral("12|Dezember|1012|12|∅|A12") << 0 << false;
        // An old NULL is a value too: it replaces the 0 that the template has in this field, as
        // the row "Tabelle fehlt" shows.
        QTest::newRow("Null") << altStrom(12, 1, QString(), true) << QStringLiteral("1|Januar|∅|1|10|A1")
                              << QStringLiteral("12|Dezember|1012|12|120|A12") << 0 << false;
        // The month names travel with the rows. Starting at month 5, the twelfth row is eleven
        // months on, which is April, while lfdnr still runs from 1 to 12.
        QTest::newRow("erste Zeile Mai") << altStrom(12, 5) << QStringLiteral("1|Mai|1001|1|10|A1")
                                         << QStringLiteral("12|April|1012|12|120|A12") << 0 << false;
        // A missing table is not an error: uebertragen still returns true, leaves the template's
        // rows as they are and reports the gap through "fehlt" alone.
        QTest::newRow("Tabelle fehlt") << QStringList{QStringLiteral("CREATE TABLE Gas (lfdnr INTEGER)")}
                                       << QStringLiteral("1|Januar|0|0|∅|∅") << QStringLiteral("12|Dezember|0|0|∅|∅")
                                       << 0 << true;
    }
    void strom()
    {
        QFETCH(QStringList, alt);
        const QString ordner = Testrahmen::neuerOrdner();
        auto quelle = AltDatenbank::oeffnen(Altdateien::anlegen(ordner + QStringLiteral("/alt.zk8"), alt));
        QVERIFY(quelle);
        const QString ziel = Altdateien::vorlageKopieren(QStringLiteral("Vorazidurazurezezud/Vorlverbr8.zkx"),
                                                         ordner + QStringLiteral("/neu.zkv"));
        T::Ergebnis e;
        QString fehler;
        {
            // The inner block ends the life of the target connection before the rows are read back
            // from the same file by its path.
            auto db = Datenbank::oeffnen(ziel, {});
            // Relies on the Strom table being the first entry of listen(); another order there
            // would make this test transfer a different table.
            QVERIFY2(T::uebertragen(*quelle, *db, V::listen().at(0), T::Ueberzahl::Weglassen, -1, &e, &fehler),
                     qPrintable(fehler));
        }
        const QStringList zeilen = Altdateien::zeilen(
            ziel, QStringLiteral("SELECT lfdnr, Monat, ZTagStrom, AbschlagZahlings, FreiS, Anmerkungen FROM Strom "
                                 "ORDER BY lfdnr"));
        // Twelve in every data row, whether the old table had 10, 12, 13 rows or did not exist.
        QCOMPARE(zeilen.size(), 12);
        QTEST(zeilen.first(), "erste");
        QTEST(zeilen.last(), "zwoelfte");
        QTEST(e.weggelassen, "weggelassen");
        QTEST(e.fehlt, "fehlt");
    }

    // The same transfer from a real Jet file: rows in the order of the sort field, money
    // as REAL, Jet's yes as 1, further old rows appended where the list allows it.
    void jetQuelle()
    {
        const QString jet = QStringLiteral(JET_ORDNER "/nwind.mdb");
        // The Jet sample is not made by the test itself, so its absence skips the test instead of
        // failing it.
        if (!QFileInfo::exists(jet))
            QSKIP("nwind.mdb fehlt");
        auto quelle = AltDatenbank::oeffnen(jet);
        // istJet makes sure the rows below really come through the Jet reader.
        QVERIFY(quelle && quelle->istJet());
        // Two rows are there to be overwritten. "productid" is spelled differently from the list's
        // "ProductID" to prove the match ignores case, and Eigenes is in no list, so its text must
        // survive.
        const QString ziel = Altdateien::anlegen(
            Testrahmen::neuerOrdner() + QStringLiteral("/ziel.db"),
            {QStringLiteral("CREATE TABLE Products (productid INTEGER, ProductName TEXT, UnitPrice REAL, "
                            "Discontinued INTEGER, Eigenes TEXT)"),
             QStringLiteral("INSERT INTO Products VALUES (0, 'erste', 0, 0, 'bleibt')"),
             QStringLiteral("INSERT INTO Products VALUES (0, 'zweite', 0, 0, 'bleibt')")});
        // Discontinued stands twice on purpose: once among the fields to carry and once in the
        // list after them. The last row expected below shows its yes arriving as 1.
        const T::Liste liste{QStringLiteral("Products"),
                             QStringLiteral("ProductID"),
                             {QStringLiteral("ProductID"), QStringLiteral("ProductName"), QStringLiteral("UnitPrice"),
                              QStringLiteral("Discontinued")},
                             {QStringLiteral("Discontinued")},
                             {}};
        T::Ergebnis e;
        QString fehler;
        {
            auto db = Datenbank::oeffnen(ziel, {});
            QVERIFY(db);
            // The 5 bounds the result: the two existing rows are overwritten and three more
            // appended, 2 + 3 = 5, although the source has more products than that.
            QVERIFY2(T::uebertragen(*quelle, *db, liste, T::Ueberzahl::Anhaengen, 5, &e, &fehler), qPrintable(fehler));
        }
        QCOMPARE(e.ueberschrieben, 2);
        QCOMPARE(e.angehaengt, 3);
        // Sorting by rowid shows the order of insertion, so the overwritten rows come first and
        // the appended ones follow.
        const QStringList zeilen = Altdateien::zeilen(
            ziel, QStringLiteral("SELECT productid, ProductName, UnitPrice, Discontinued, Eigenes FROM Products "
                                 "ORDER BY rowid"));
        QCOMPARE(zeilen.size(), 5);
        QCOMPARE(zeilen.first(), QStringLiteral("1|Chai|18|0|bleibt"));
        // The appended row has NULL in Eigenes, since nothing fills a column outside the list,
        // whereas the overwritten rows kept "bleibt".
        QVERIFY2(zeilen.last().startsWith(QStringLiteral("5|")) && zeilen.last().endsWith(QStringLiteral("|1|∅")),
                 qPrintable(zeilen.last()));
    }

    void name_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("name");
        const int gueltig = int(V::Antwort::Gueltig), ungueltig = int(V::Antwort::Ungueltig);
        // An answer that already begins with the prefix is taken as it stands; the next row shows
        // a bare "2008" getting the prefix and a space in front.
        QTest::newRow("mit Vorsatz") << QStringLiteral("Riduruzid-2008") << gueltig << QStringLiteral("Riduruzid-2008");
        QTest::newRow("ohne Vorsatz") << QStringLiteral("2008") << gueltig << QStringLiteral("Riduruzid 2008");
        // The suggested text confirmed without a change is a valid name, even though it ends in a
        // hyphen.
        QTest::newRow("Vorgabe") << V::NamensVorgabe << gueltig << QStringLiteral("Riduruzid-");
        // Collides with the Riduruzid.zkv that name() writes first. Like the other refusals it
        // leaves the name empty, so a caller cannot go on with a half-checked one.
        QTest::newRow("vorhanden") << QStringLiteral("Riduruzid") << int(V::Antwort::Vorhanden) << QString();
        // A name must not lead out of the data folder, so a path part is refused; a tab in the
        // name is refused the same way.
        QTest::newRow("Ordnerteil") << QStringLiteral("../x") << ungueltig << QString();
        QTest::newRow("Steuerzeichen") << QStringLiteral("20\t08") << ungueltig << QString();
        // A null text is what a cancelled input box gives back, and it has a result of its own,
        // apart from an invalid name.
        QTest::newRow("Abbruch") << QString() << int(V::Antwort::Abbruch) << QString();
    }
    void name()
    {
        QFETCH(QString, antwort);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        dateiSchreiben(ordner + QStringLiteral("Riduruzid.zkv"), "alt");
        // The old base name is compared with the .zkv files of the target folder: Riduruzid.zk8
        // collides with Riduruzid.zkv and gives an empty text, while Verbrauch is free and comes
        // back without its ending.
        QCOMPARE(V::freierName(ordner, QStringLiteral("/alt/Riduruzid.zk8")), QString());
        QCOMPARE(V::freierName(ordner, QStringLiteral("/alt/Verbrauch.zk8")), QStringLiteral("Verbrauch"));
        QString name, meldung;
        QTEST(int(V::antwortPruefen(antwort, ordner, &name, &meldung)), "ergebnis");
        QTEST(name, "name");
        if (QTest::currentDataTag() == QByteArray("vorhanden"))
            QCOMPARE(meldung, QStringLiteral("Datei  Riduruzid  ist schon vorhanden!"));
        // Neither freierName nor antwortPruefen may create or remove anything; the folder still
        // holds just the file written above.
        QCOMPARE(dateienIn(ordner), QStringList{QStringLiteral("Riduruzid.zkv")});
    }

    // Only the old name followed by one of the nine known parts goes along, renamed.
    void nebenDateien()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Only the second and third name fit. X.zk8 is the database itself, X2007_ has more than
        // the old name before the known part, pauschale.dat lacks the name, and x_ differs in
        // case.
        for (const char* n : {"X.zk8", "X_WechselStrom.dat", "X_GrdGebGMon.dat", "X2007_WechselGas.dat",
                              "pauschale.dat", "x_WechselWasser.dat"})
            dateiSchreiben(ordner + QLatin1String(n), n);
        const auto paare = V::nebenDateien(ordner + QStringLiteral("X.zk8"), QStringLiteral("Y"));
        QCOMPARE(paare.size(), 2);
        // The pair joins a full source path with a bare new file name, so the target folder is
        // left to the caller. The order is fixed too, and it is not alphabetical: WechselStrom
        // comes before GrdGebGMon.
        QCOMPARE(paare.at(0),
                 qMakePair(ordner + QStringLiteral("X_WechselStrom.dat"), QStringLiteral("Y_WechselStrom.dat")));
        QCOMPARE(paare.at(1),
                 qMakePair(ordner + QStringLiteral("X_GrdGebGMon.dat"), QStringLiteral("Y_GrdGebGMon.dat")));
    }

    // The new database opens in the consumption program, for its owner alone whatever the
    // umask (meter readings are the household's own); its side files came along.
    void import()
    {
        // With this mask a plainly created file would get 0666 & ~022 = 0644 and be readable by
        // others, so the 0600 checked below must come from the import itself.
        const mode_t maske = ::umask(022);
        // The mask belongs to the whole process, and a failing QVERIFY returns early; the guard
        // restores it on that path as well.
        const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
        const QString alt = Testrahmen::neuerOrdner() + QStringLiteral("/Verbrauch.zk8");
        altDatenbank(alt);
        dateiSchreiben(QFileInfo(alt).path() + QStringLiteral("/Verbrauch_WechselStrom.dat"),
                       "\"01.04.2007\",1234\r\n");
        // A second folder, apart from the old file's, so that the listings below contain nothing
        // but what the import made.
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QString meldung;
        auto quelle = V::quelleOeffnen(alt, &meldung);
        QVERIFY2(quelle, qPrintable(meldung));
        V::Ergebnis e;
        QVERIFY2(V::importieren(*quelle, kVorlage, daten, QStringLiteral("Riduruzid 2007"), &e, &meldung),
                 qPrintable(meldung));
        QCOMPARE(dateienIn(daten), QStringList({QStringLiteral("Riduruzid 2007.zkv"),
                                                QStringLiteral("Riduruzid 2007_WechselStrom.dat")}));
        // Counts hidden entries and folders too, so a work file or journal left behind would raise
        // the number above 2.
        QCOMPARE(QDir(daten).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        QCOMPARE(dateiRechte(e.pfad), 0600);
        QCOMPARE(verbrauch::Verbrauchsdatenbank::pruefen(e.pfad, &meldung),
                 verbrauch::Verbrauchsdatenbank::Pruefung::Ok);
        QCOMPARE(Altdateien::zeilen(e.pfad, QStringLiteral("SELECT Monat, VGas FROM Gas ORDER BY lfdnr LIMIT 1")),
                 QStringList{QStringLiteral("April|101")});
        // The query has no LIMIT, so comparing with a list of one entry also proves that ZStaende
        // has a single row.
        QCOMPARE(Altdateien::zeilen(e.pfad, QStringLiteral("SELECT GrundGebS, MwstStrom, FreiZ3 FROM ZStaende")),
                 QStringList{QStringLiteral("103|103|103")});
        QCOMPARE(e.nebenDateien, 1);
        // The old settings table has two rows and the new one takes one, which leaves 1 over. The
        // closing message has a further line for it, hence startsWith below.
        QCOMPARE(e.weggelassen.value(QStringLiteral("ZStaende")), 1);
        QVERIFY(V::abschlussMeldung(e).startsWith(QStringLiteral("Daten wurden importiert\r\n")));
        // Side files are copied byte for byte, including the CR LF at the end of the line.
        QCOMPARE(pruefsumme(daten + QStringLiteral("Riduruzid 2007_WechselStrom.dat")),
                 pruefsumme(QFileInfo(alt).path() + QStringLiteral("/Verbrauch_WechselStrom.dat")));
    }

    // An old file without a table or some fields is imported, and the message says what was
    // not in it; a complete one is only "imported".
    void fehlendeTeileGenannt()
    {
        const QString alt = altDatenbank(Testrahmen::neuerOrdner() + QStringLiteral("/Verbrauch.zk8"));
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        V::Ergebnis e;
        QString meldung;
        // The opened source is a temporary that lives until the whole expression is done: open
        // during the import, closed before the old file is altered below.
        QVERIFY2(V::importieren(*V::quelleOeffnen(alt, nullptr), kVorlage, daten, QStringLiteral("Ganz"), &e, &meldung),
                 qPrintable(meldung));
        // These words occur in both kinds of line about missing parts, so their absence rules out
        // either one.
        QVERIFY2(!V::abschlussMeldung(e).contains(QStringLiteral("alten Datei")), qPrintable(V::abschlussMeldung(e)));

        // Runs on the file that already exists and takes parts out of it: one table, two columns
        // of Strom and one of Wasser, to get each form of the message.
        Altdateien::anlegen(alt,
                            {QStringLiteral("DROP TABLE Gas"), QStringLiteral("ALTER TABLE Strom DROP COLUMN FreiS"),
                             QStringLiteral("ALTER TABLE Strom DROP COLUMN Anmerkungen"),
                             QStringLiteral("ALTER TABLE Wasser DROP COLUMN FreiW")});
        // Needs another name, because "Ganz" is already taken in the same folder. The same result
        // object is handed in again, so it must not carry over anything from the first run.
        QVERIFY2(V::importieren(*V::quelleOeffnen(alt, nullptr), kVorlage, daten, QStringLiteral("Teil"), &e, &meldung),
                 qPrintable(meldung));
        // Only the first four lines are compared, as the message can go on with the surplus rows.
        // Anmerkungen is named before FreiS although it was dropped after it, and one column takes
        // the singular wording.
        QCOMPARE(
            V::abschlussMeldung(e).split(QStringLiteral("\r\n")).mid(0, 4),
            (QStringList{"Daten wurden importiert",
                         "Die Tabelle Gas war nicht in der alten Datei; ihre Werte wurden nicht übernommen.",
                         "Die Spalten Anmerkungen, FreiS der Tabelle Strom waren nicht in der alten Datei; ihre Werte "
                         "wurden nicht übernommen.",
                         "Die Spalte FreiW der Tabelle Wasser war nicht in der alten Datei; ihre Werte wurden nicht "
                         "übernommen."}));
    }

    void keineDatenbank_data()
    {
        QTest::addColumn<QString>("datei");
        const QString ordner = Testrahmen::neuerOrdner();
        // Three ways of being the wrong file: no database at all, a readable SQLite file without
        // the expected tables, and a readable Jet file without them. All get the same message,
        // with the full path.
        dateiSchreiben(ordner + QStringLiteral("/text.zk8"), "Strom;Gas\r\n");
        Altdateien::anlegen(ordner + QStringLiteral("/fremd.zk8"), {QStringLiteral("CREATE TABLE Kunden (Name TEXT)")});
        QTest::newRow("Textdatei") << ordner + QStringLiteral("/text.zk8");
        QTest::newRow("keine der Tabellen") << ordner + QStringLiteral("/fremd.zk8");
        QTest::newRow("fremde Jet-Datei") << QStringLiteral(JET_ORDNER "/nwind.mdb");
    }
    void keineDatenbank()
    {
        QFETCH(QString, datei);
        QString meldung;
        QVERIFY(!V::quelleOeffnen(datei, &meldung));
        QCOMPARE(meldung, QStringLiteral("Die Datei %1 ist keine Datenbank der Version 8.5.").arg(datei));
    }

    // A Jet file cut off at a page boundary is refused with the reader's reason.
    void beschaedigteJetDatei()
    {
        const QString datei = Testrahmen::neuerOrdner() + QStringLiteral("/beschaedigt.zk8");
        QString meldung;
        // 733 * 2048 = 1,501,184 bytes, so the pages that remain are whole and the damage lies
        // only in what is gone. The copy is named .zk8, so the refusal with the Jet reader's
        // reason shows that the format is told by content, not by ending.
        if (!Jetdateien::abwandeln(QStringLiteral("nwind.mdb"), datei, 733 * 2048, {}, &meldung))
            QSKIP(qPrintable(meldung));
        QVERIFY(!V::quelleOeffnen(datei, &meldung));
        // Here the message names just the file, not its path, and goes on with the reader's
        // detail, so only the beginning is compared.
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei beschaedigt.zk8 kann nicht gelesen werden: sie ist "
                                                   "beschädigt oder unvollständig")),
                 qPrintable(meldung));
    }

    // A missing template makes nothing; neither does a name taken in the meantime.
    void nichtsGemacht()
    {
        auto quelle = V::quelleOeffnen(altDatenbank(Testrahmen::neuerOrdner() + QStringLiteral("/alt.zk8")), nullptr);
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        V::Ergebnis e;
        QString meldung;
        QVERIFY(!V::importieren(*quelle, QStringLiteral("/nirgends/Vorlverbr8.zkx"), daten, QStringLiteral("N"), &e,
                                &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("Vorlverbr8.zkx")), qPrintable(meldung));
        // Written only after the first refusal, so the listing below covers both attempts: a trace
        // of either would stand beside N.zkv. The content is no database, which must not matter,
        // since the name alone decides.
        dateiSchreiben(daten + QStringLiteral("N.zkv"), "eigene");
        QVERIFY(!V::importieren(*quelle, kVorlage, daten, QStringLiteral("N"), &e, &meldung));
        QCOMPARE(meldung, QStringLiteral("Datei  N  ist schon vorhanden!"));
        QCOMPARE(QDir(daten).entryList(QDir::Hidden | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("N.zkv")});
        // The checksum proves that the existing file was not emptied or overwritten before the
        // refusal.
        QCOMPARE(pruefsumme(daten + QStringLiteral("N.zkv")),
                 QCryptographicHash::hash("eigene", QCryptographicHash::Sha256));
    }

    // Killed after any step: no database, or the whole one; its side files all or none.
    void abgebrochen()
    {
        const QString alt = Testrahmen::neuerOrdner() + QStringLiteral("/Verbrauch.zk8");
        altDatenbank(alt);
        for (const char* n : {"Verbrauch_WechselStrom.dat", "Verbrauch_WechselGas.dat"})
            dateiSchreiben(QFileInfo(alt).path() + QLatin1Char('/') + QLatin1String(n), n);
        // Shared by both lambdas through the reference capture: the first sets a fresh folder for
        // each run, the second examines the folder of that same run.
        QString daten;
        const int schritte = Absturz::jederSchritt(
            "verbrauchsuebernehmer",
            [&] {
                daten = Testrahmen::neuerOrdner();
                // Two of the helper's three arguments; the step number, which the helper reads
                // first, is not among them.
                return QStringList{alt, daten};
            },
            [&](int) {
                // Clears the work copies a killed run may leave, and must come before the listing,
                // which would otherwise count them as results.
                Dateikopie::verwaisteEntfernen(daten);
                // A finished import means three entries: the database and the two side files
                // written above. An empty folder is the only other outcome allowed.
                const QStringList da =
                    QDir(daten).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
                if (da.isEmpty())
                    return;
                // Never the database without its side files: the year would miss its meter
                // changes, and its name would keep the import from being repeated.
                QVERIFY2(da.size() == 3, qPrintable(da.join(QLatin1Char(','))));
                QCOMPARE(
                    verbrauch::Verbrauchsdatenbank::pruefen(daten + QStringLiteral("/Riduruzid 2007.zkv"), nullptr),
                    verbrauch::Verbrauchsdatenbank::Pruefung::Ok);
            });
        // Without this the test would pass even if no step had been counted and nothing had been
        // checked.
        QVERIFY(schritte > 0);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
TESTKLASSE(TestVerbrauchsuebernahme)
#include "test_verbrauchsuebernahme.moc"
