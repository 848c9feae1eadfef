// A household book of version 8 carried into a new book: the name of the new book, the
// hand-over file, the copies with their new category numbers, the refusals and failures
// that leave nothing behind, and a run killed at every step.
#include "altfixturen.h"
#include "absturz.h"
#include "testrahmen.h"

#include "haushaltsbuch/buchuebernahme.h"
#include "haushaltsbuch/uebergabedatei.h"

#include "buch/jahresbuch.h"
#include "sums/summen.h"

#include "datenbank/dateikopie.h"
#include "grundwerte/monate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace importer;

namespace {

using Altfixturen::beispielbuch;
using Altfixturen::buchSchema;
using Altfixturen::zwoelfSummen;

namespace B = Buchuebernahme;

// Adjacent string literals are joined at compile time, so the macro has to expand to a literal.
// The helper process uses this same template.
const QString kVorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx");

// The whole run as the window makes it, into a fresh folder.
struct Lauf {
    // Initialised before the constructor body runs, because neuerPfad needs the folder. Each run
    // gets a folder of its own, so alles() can be compared with an exact list.
    QString ordner = Testrahmen::neuerOrdner();
    QString ziel;
    B::Ergebnis ergebnis;
    B::Fehler fehler;
    bool ok = false;

    // Does the whole import, leaving the outcome in the members for the test to judge. A source
    // that does not open counts as a broken test setup, while a failed import is only recorded in
    // ok, since fehlschlag expects one.
    explicit Lauf(const QString& quelle, const QString& vorlage = kVorlage)
    {
        QString meldung;
        auto db = B::quelleOeffnen(quelle, &meldung);
        GELINGT(db);
        // The fixed date keeps the name predictable. In a fresh folder no name is taken, so the
        // source's own name with the new suffix is expected and the hint is not asked for.
        ziel = B::neuerPfad(ordner, quelle, QDate(2009, 3, 5), nullptr);
        ok = B::importieren(*db, vorlage, ziel, &ergebnis, &fehler);
    }
    // Each row comes back as one string with its columns joined by '|'. The expected values below
    // write ∅ for NULL, which keeps it apart from an empty string.
    QStringList zeilen(const QString& sql) const { return Altdateien::zeilen(ziel, sql); }
    // Everything in the folder, hidden files too.
    QStringList alles() const
    {
        // Without NoDotAndDotDot the list would hold "." and ".." even for an untouched folder and
        // could not equal the empty list that fehlschlag expects.
        return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// ---- a run killed in a helper process ----

int buchuebernehmer(const QStringList& args)
{
    // Static, so the lambdas below can use both without capturing anything. One counter serves
    // both hooks, which numbers file steps and tables in a single sequence.
    static int ziel = 0, gezaehlt = 0;
    ziel = args.at(0).toInt();
    // Every durable step of the file work and every table copied is a place to die.
    Dateikopie::nachSchritt = [](const char*) {
        // The counter is raised before the comparison, so 1 dies at the first step, and a number
        // past the last step lets the run finish. SIGKILL cannot be caught: no destructor or
        // rollback runs, and the disk keeps what a crash would leave.
        if (++gezaehlt == ziel)
            std::raise(SIGKILL);
    };
    B::nachTabelle = [](const QString&) {
        if (++gezaehlt == ziel)
            std::raise(SIGKILL);
    };
    auto db = B::quelleOeffnen(args.at(1), nullptr);
    B::Ergebnis e;
    B::Fehler f;
    // The && keeps a source that did not open from being dereferenced. Exit code 0 means a
    // completed import, 1 a refused or failed one.
    return db && B::importieren(*db, kVorlage, args.at(2), &e, &f) ? 0 : 1;
}
// Constructed during static initialisation, so the helper is registered before main starts. The
// name has to match the one abgebrochen hands to jederSchritt.
Testrahmen::HelferAnmeldung buchuebernehmerAnmeldung("buchuebernehmer", buchuebernehmer);

} // namespace

// Qt Test runs each private slot as a test; a slot with a partner ending in _data runs once per
// row that the partner adds. The killing hooks are set only inside the helper function, so imports
// made directly by these tests run to their own end.
class TestBuchuebernahme : public QObject
{
    Q_OBJECT
private slots:
    void neuerName_data()
    {
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("hinweis");
        // Common beginning of both hints. The comparison covers the whole string, so spelling,
        // spaces and the \r\n have to agree with what neuerPfad writes.
        const QString belegt = QStringLiteral("Eine Datei mit dem Namen 2007 Kassolo ist bereits vohanden!\r\n"
                                              "Die neue Datei erhält den Namen ");
        QTest::newRow("frei") << QStringList() << QStringLiteral("/alt/2007 Kassolo.ksl")
                              << QStringLiteral("2007 Kassolo.zkh") << QString();
        // The date is appended as day-month-year without leading zeros: 5 March 2009 gives
        // "5-3-2009". The hint shows the new name without its suffix.
        QTest::newRow("belegt") << QStringList{QStringLiteral("2007 Kassolo.zkh")}
                                << QStringLiteral("/alt/2007 Kassolo.zkh")
                                << QStringLiteral("2007 Kassolo 5-3-2009.zkh")
                                << belegt + QStringLiteral("2007 Kassolo 5-3-2009");
        // Counting starts at 2: the plain name, the dated name and "(2)" are taken, so "(3)" is
        // chosen. The hint still names the plain file as the one in the way.
        QTest::newRow("datiert belegt") << QStringList{QStringLiteral("2007 Kassolo.zkh"),
                                                       QStringLiteral("2007 Kassolo 5-3-2009.zkh"),
                                                       QStringLiteral("2007 Kassolo 5-3-2009 (2).zkh")}
                                        << QStringLiteral("/alt/2007 Kassolo.ksl")
                                        << QStringLiteral("2007 Kassolo 5-3-2009 (3).zkh")
                                        << belegt + QStringLiteral("2007 Kassolo 5-3-2009 (3)");
        // Only the last suffix is exchanged, so "2007.alt.ksl" becomes "2007.alt.zkh"; the dot in
        // the folder's name plays no part.
        QTest::newRow("Punkt im Namen") << QStringList() << QStringLiteral("/alt.x/2007.alt.ksl")
                                        << QStringLiteral("2007.alt.zkh") << QString();
    }
    void neuerName()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, quelle);
        QFETCH(QString, erwartet);
        const QString ordner = Testrahmen::neuerOrdner();
        // Empty files are enough here, as the rows depend on which names are taken and not on what
        // the files hold.
        for (const QString& n : vorhanden)
            GELINGT(QFile(ordner + QLatin1Char('/') + n).open(QIODevice::WriteOnly));
        // Filled beforehand so that the rows with a free name show that neuerPfad empties the
        // hint, and does not merely leave it untouched.
        QString hinweis = QStringLiteral("vorher");
        QCOMPARE(B::neuerPfad(ordner, quelle, QDate(2009, 3, 5), &hinweis), ordner + QLatin1Char('/') + erwartet);
        QTEST(hinweis, "hinweis");
    }

    void uebergabedatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // null: no file
        QTest::addColumn<int>("stand");
        QTest::addColumn<QString>("ordner");
        const int ok = int(Uebergabedatei::Stand::Ok), leer = int(Uebergabedatei::Stand::Leer);
        QTest::newRow("fehlt") << QByteArray() << int(Uebergabedatei::Stand::Fehlt) << QString();
        // QByteArray("") is empty but not null, so the test writes a file of zero bytes and
        // expects Leer, whereas the null array above writes none and expects Fehlt.
        QTest::newRow("leere Datei") << QByteArray("") << leer << QString();
        // Only the first field counts: the path after the comma does not step in for an empty one.
        QTest::newRow("leeres Feld") << QByteArray(",/home/b\r\n") << leer << QString();
        // Inside quotes a comma belongs to the name. The quotes are dropped and a closing slash is
        // added.
        QTest::newRow("in Anführung") << QByteArray("\"/home/a/Bücher, alt\",weiter\r\n") << ok
                                      << QStringLiteral("/home/a/Bücher, alt/");
        // Without quotes the comma ends the field, so "/home/a/x,y" yields "/home/a/x/".
        QTest::newRow("Komma im Namen") << QByteArray("/home/a/x,y\r\n") << ok << QStringLiteral("/home/a/x/");
        QTest::newRow("ohne Zeilenende") << QByteArray("  /home/a/z") << ok << QStringLiteral("/home/a/z/");
        QTest::newRow("mit Schrägstrich") << QByteArray("/home/a/\r\n") << ok << QStringLiteral("/home/a/");
    }
    void uebergabedatei()
    {
        QFETCH(QByteArray, inhalt);
        const QString datei = Testrahmen::neuerOrdner() + QStringLiteral("/importx.txt");
        if (!inhalt.isNull()) {
            QFile f(datei);
            // For the empty content write returns 0, which equals its size. The file object ends
            // with this block, so the bytes are flushed and the file closed before lesen opens it.
            GELINGT(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
        }
        QString ordner;
        QTEST(int(Uebergabedatei::lesen(datei, &ordner)), "stand");
        QTEST(ordner, "ordner");
    }

    // Categories in the order of lfdnr, each entry attached to the number its category's
    // copy got, in its own kind only; the values as the book stores them.
    void kopie()
    {
        const QString quelle = beispielbuch(Testrahmen::neuerOrdner());
        // Taken before the import and compared after it: the source has to stay byte for byte the
        // same.
        const QByteArray vorher = pruefsumme(quelle);
        Lauf l(quelle);
        QVERIFY2(l.ok, qPrintable(l.fehler.beschreibung));
        QCOMPARE(QFileInfo(l.ziel).fileName(), QStringLiteral("2007 Kassolo.zkh"));
        // Three categories of income, three of fixed costs, none of the third kind. The eight
        // entries are the three in ezEinJan, three in ezFixMae, and one each in ezEinDez and
        // ezSonFeb; the last two are those without an account.
        QCOMPARE(l.ergebnis.kategorien, (std::array<int, 3>{3, 3, 0}));
        QCOMPARE(l.ergebnis.eintraege, 8);
        QCOMPARE(l.ergebnis.ohneKonto, 2);
        QVERIFY(l.ergebnis.summenUebernommen);
        QCOMPARE(pruefsumme(quelle), vorher);

        QCOMPARE(
            l.zeilen(QStringLiteral("SELECT nr, lfdnr, Kname, Steuer, janEuro, janErledigt, janB, Termin, "
                                    "SummeJahr FROM Einnahmen ORDER BY nr")),
            QStringList({QStringLiteral("1|1|Kindergeld|0|500|0||∅|0"),
                         QStringLiteral("2|2|Gehalt|1|2000|1|brutto|∅|0"), QStringLiteral("3|3|Zinsen|0|10|0|∅|∅|0")}));
        // Equal lfdnr: each old number goes with the copy of its own row.
        QCOMPARE(l.zeilen(QStringLiteral("SELECT nr, lfdnr, Kname FROM FixeKosten ORDER BY nr")),
                 QStringList({QStringLiteral("1|1|Strom"), QStringLiteral("2|5|Miete"), QStringLiteral("3|5|Garage")}));
        // The number 2 is that of Gehalt's copy and 1 that of Kindergeld's. Kasse shows that
        // missing amounts stay NULL and do not turn into 0.
        QCOMPARE(
            l.zeilen(QStringLiteral("SELECT nr, Datum, Beschreibung, Stck, Einzelpreis, Euro FROM ezEinJan "
                                    "ORDER BY lfdnr")),
            QStringList({QStringLiteral("2|2007-01-01|Vorschuss|1|100|100"), QStringLiteral("1|2007-01-01|Kasse|∅|∅|∅"),
                         QStringLiteral("2|2007-01-02|Lohn|1|2000|2000")}));
        // Miete and Garage share lfdnr 5, so a lookup by lfdnr would mix up their entries; 2 and 3
        // show that each found its own copy.
        QCOMPARE(l.zeilen(QStringLiteral("SELECT nr, Beschreibung FROM ezFixMae ORDER BY lfdnr")),
                 QStringList({QStringLiteral("2|Miete März"), QStringLiteral("3|Garage März"),
                              QStringLiteral("1|Strom März")}));
        // No category of that number in its own kind: the entry stays, without nr.
        QCOMPARE(l.zeilen(QStringLiteral("SELECT nr, Datum, Beschreibung FROM ezEinDez")),
                 QStringList{QStringLiteral("∅|31.12.2007|Waise")});
        QCOMPARE(l.zeilen(QStringLiteral("SELECT nr, Euro FROM ezSonFeb")), QStringList{QStringLiteral("∅|7")});
        QCOMPARE(l.zeilen(QStringLiteral("SELECT Monat, EinnahmenGes, Saldo FROM Summen WHERE Monat <= 2")),
                 QStringList({QStringLiteral("1|2510|1720"), QStringLiteral("2|0|0")}));
        QCOMPARE(B::abschlussMeldung(quelle, l.ergebnis),
                 QStringLiteral("Die Datei  '2007 Kassolo.ksl' wurde importiert\r\n2 Einzelnachweise ohne Konto"));

        // Kassolo opens the new book and finds the same month totals in its categories.
        QString meldung;
        auto buch = kassolo::Jahresbuch::oeffnen(l.ziel, &meldung);
        QVERIFY2(buch, qPrintable(meldung));
        std::array<kassolo::Summen::Monatswerte, 12> werte;
        QVERIFY2(kassolo::Summen::summenNeuBerechnen(*buch, &werte, &meldung), qPrintable(meldung));
        // Income is 500 + 2000 + 10 = 2510, that is 251000 cents. With costs of 79000 cents the
        // balance is 172000, matching the copied row "1|2510|1720".
        QCOMPARE(werte[0].ein, Geld::ausCent(251000));
        QCOMPARE(werte[0].ausgaben(), Geld::ausCent(79000));
        QCOMPARE(werte[0].saldo(), Geld::ausCent(172000));
    }

    // Month totals that are not twelve rows cannot be told apart: the template's rows stay.
    void summenNichtZwoelf()
    {
        QStringList s = buchSchema();
        // Twelve regular rows and a month 13 make thirteen. The import still succeeds but leaves
        // summenUebernommen false, and the closing message mentions the month totals.
        s << zwoelfSummen(QStringLiteral("1, 2, 3, 5, -4"))
          << QStringLiteral("INSERT INTO Summen VALUES (13, 9, 9, 9, 9, 9)");
        Lauf l(Altdateien::anlegen(Testrahmen::neuerOrdner() + QStringLiteral("/13.zkh"), s));
        QVERIFY(l.ok);
        QVERIFY(!l.ergebnis.summenUebernommen);
        QCOMPARE(l.zeilen(QStringLiteral("SELECT count(*), sum(EinnahmenGes) FROM Summen")),
                 QStringList{QStringLiteral("12|0")});
        QVERIFY(B::abschlussMeldung(l.ziel, l.ergebnis).contains(QStringLiteral("Monatssummen")));
    }

    // Files that are no version-8 book are refused before anything is made.
    void ablehnung_data()
    {
        QTest::addColumn<QString>("datei");
        const QString ordner = Testrahmen::neuerOrdner();
        {
            QFile f(ordner + QStringLiteral("/text.ksl"));
            GELINGT(f.open(QIODevice::WriteOnly) && f.write("Einnahmen;Ausgaben\r\n") > 0);
        }
        Altdateien::anlegen(ordner + QStringLiteral("/ohne.zkh"), buchSchema(false));
        {
            QFile f(ordner + QStringLiteral("/kaputt.zkh"));
            GELINGT(f.open(QIODevice::WriteOnly));
            // The explicit length 16 keeps the NUL that ends SQLite's header string; without it
            // the array would stop before that byte. The filler brings the file to 4096 bytes, so
            // it starts like a database but cannot be read as one.
            f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a'));
        }
        QTest::newRow("Textdatei") << ordner + QStringLiteral("/text.ksl");
        QTest::newRow("ohne Einzelnachweise") << ordner + QStringLiteral("/ohne.zkh");
        QTest::newRow("beschädigt") << ordner + QStringLiteral("/kaputt.zkh");
        QTest::newRow("fremde Jet-Datei") << QStringLiteral(JET_ORDNER "/nwind.mdb");
    }
    void ablehnung()
    {
        QFETCH(QString, datei);
        const QByteArray vorher = pruefsumme(datei);
        QString meldung;
        QVERIFY(!B::quelleOeffnen(datei, &meldung));
        // Only the beginning is compared, so a reason may follow the sentence.
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei '%1' ist kein Haushaltsbuch der Version 8 und wurde "
                                                   "nicht importiert.")
                                        .arg(QFileInfo(datei).fileName())),
                 qPrintable(meldung));
        QCOMPARE(pruefsumme(datei), vorher);
    }

    // A failure at any table rolls the copy back and leaves the folder as it was; the
    // report names the table.
    void fehlschlag_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("zusatz");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("tabelle");
        // A copy of the template gets the trigger, as changing the one in the build folder would
        // make the other tests fail. The trigger stops the run at ezFixMae, after the copying has
        // begun.
        const QString gesperrt = Testrahmen::neuerOrdner() + QStringLiteral("/ksl80.zkx");
        Altdateien::vorlageKopieren(QStringLiteral("ksl80.zkx"), gesperrt);
        Altdateien::anlegen(gesperrt, {QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON ezFixMae "
                                                      "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END")});
        QTest::newRow("Vorlage fehlt") << QStringLiteral("/nirgends/ksl80.zkx") << QStringList() << 53
                                       << QStringLiteral("ksl80.zkx");
        QTest::newRow("Schreibfehler") << gesperrt << QStringList() << 75 << QStringLiteral("ezFixMae");
        // Here the source is at fault, not the target: zusatz is run on the example book, and the
        // amount of 1e300 makes the run fail at Einnahmen.
        QTest::newRow("Betrag unrechenbar")
            << kVorlage << QStringList{QStringLiteral("UPDATE Einnahmen SET febEuro = 1e300 WHERE Nr = 5")} << 75
            << QStringLiteral("Einnahmen");
    }
    void fehlschlag()
    {
        QFETCH(QString, vorlage);
        QFETCH(QStringList, zusatz);
        // A new example book for each row, so a change made by zusatz does not reach the next one.
        const QString quelle = beispielbuch(Testrahmen::neuerOrdner());
        if (!zusatz.isEmpty())
            Altdateien::anlegen(quelle, zusatz);
        Lauf l(quelle, vorlage);
        QVERIFY(!l.ok);
        QTEST(l.fehler.nummer, "nummer");
        QFETCH(QString, tabelle);
        QVERIFY2(l.fehler.beschreibung.contains(tabelle), qPrintable(l.fehler.beschreibung));
        QCOMPARE(l.alles(), QStringList());
    }

    void zielOrdnerFehlt()
    {
        auto db = B::quelleOeffnen(beispielbuch(Testrahmen::neuerOrdner()), nullptr);
        B::Ergebnis e;
        B::Fehler f;
        QVERIFY(!B::importieren(*db, kVorlage, QStringLiteral("/nirgends/da/2007 Kassolo.zkh"), &e, &f));
        QCOMPARE(f.nummer, 76);
    }

    // A name that came into being after it was chosen is not replaced.
    void nieUeberschreiben()
    {
        // Calls importieren directly, because neuerPfad, which Lauf goes through, would step aside
        // from the taken name.
        const QString ordner = Testrahmen::neuerOrdner();
        const QString ziel = ordner + QStringLiteral("/2007 Kassolo.zkh");
        {
            QFile f(ziel);
            GELINGT(f.open(QIODevice::WriteOnly) && f.write("eigenes Buch") > 0);
        }
        auto db = B::quelleOeffnen(beispielbuch(Testrahmen::neuerOrdner()), nullptr);
        B::Ergebnis e;
        B::Fehler f;
        QVERIFY(!B::importieren(*db, kVorlage, ziel, &e, &f));
        QCOMPARE(f.nummer, 75);
        QFile gelesen(ziel);
        QVERIFY(gelesen.open(QIODevice::ReadOnly));
        QCOMPARE(gelesen.readAll(), QByteArray("eigenes Buch"));
        // The hidden filter also shows that the refused run left no working file beside the user's
        // book.
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("2007 Kassolo.zkh")});
    }

    // Killed after any step, a run leaves no book or the whole one; what it left hidden
    // goes at the next start.
    void abgebrochen()
    {
        // One source serves all the runs, since the import does not change it; the target folder
        // is made anew for each.
        const QString quelle = beispielbuch(Testrahmen::neuerOrdner());
        QString ordner;
        const int schritte = Absturz::jederSchritt(
            "buchuebernehmer",
            [&] {
                // Captured by reference, so the check after the kill looks into the folder of that
                // same run. The helper reads the step number as its first argument, ahead of the
                // two given here.
                ordner = Testrahmen::neuerOrdner();
                return QStringList{quelle, ordner + QStringLiteral("/2007 Kassolo.zkh")};
            },
            [&](int) {
                // Stands in for the next start. After it the folder may hold nothing, if the kill
                // came before the book had its name, or exactly the finished book.
                Dateikopie::verwaisteEntfernen(ordner);
                const QStringList da = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
                if (da.isEmpty())
                    return;
                QCOMPARE(da, QStringList{QStringLiteral("2007 Kassolo.zkh")});
                // The example book has one entry in ezSonFeb, so a count of 1 shows that the
                // copied rows are there and not just an empty template.
                QCOMPARE(Altdateien::zeilen(ordner + QStringLiteral("/2007 Kassolo.zkh"),
                                            QStringLiteral("SELECT count(*) FROM ezSonFeb")),
                         QStringList{QStringLiteral("1")});
            });
        // 40 tables and the file steps around them
        QVERIFY2(schritte > 40, qPrintable(QString::number(schritte)));
    }
};

// The moc output included below needs the full class definition, because the Q_OBJECT class is
// declared in this .cpp and not in a header.
TESTKLASSE(TestBuchuebernahme)
#include "test_buchuebernahme.moc"
