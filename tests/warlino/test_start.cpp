/*
 * Follows a program start from the choice of the data folder, through laying down the list, to the
 * open main window and its place on the screen. Decisions that need no files, such as
 * Startorte::ermitteln and Fensterplatz, get made-up drives, stored values and screens. The other
 * tests work on real files in a WarlinoUmgebung with its own program and home folder. Most of
 * those go through Start::hauptfensterOeffnen, where a failed start shows as a null window and one
 * message in the dialog script.
 */
#include "tabellen/datengrid.h"
#include "gemeinsam/dateien.h"
#include "mainwindow/fensterplatz.h"
#include "mainwindow/start.h"
#include "warlinoumgebung.h"

#include <QLabel>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace warlino;

class StartTest : public QObject
{
    Q_OBJECT
private slots:
    // The data folder from the drive the program lies on.
    void datenordner_data()
    {
        QTest::addColumn<QString>("prog");
        QTest::addColumn<int>("typ"); // of the drive /media/stick/
        QTest::addColumn<QString>("daten");
        QTest::newRow("installiert") << "/opt/zk/" << int(Plattform::Wechselbar) << "/home/anna/ZK-Kassolo/";
        // Both "/" and "/media/stick/" lead to this path. The stick's own entry has to win, as the
        // fixed drive "/" would send the data to the home folder.
        QTest::newRow("Stick") << "/media/stick/Tools/" << int(Plattform::Wechselbar) << "/media/stick/Tools/";
        // Without the closing slash the path must still count as lying on "/media/stick/", and the
        // data path comes back with the slash added.
        QTest::newRow("Wurzel des Sticks") << "/media/stick" << int(Plattform::Wechselbar) << "/media/stick/";
        // Same path, other drive type: a fixed or network drive does not make the program
        // portable.
        QTest::newRow("feste Platte") << "/media/stick/Tools/" << int(Plattform::Fest) << "/home/anna/ZK-Kassolo/";
        QTest::newRow("Netzwerk") << "/media/stick/Tools/" << int(Plattform::Netzwerk) << "/home/anna/ZK-Kassolo/";
    }
    void datenordner()
    {
        QFETCH(QString, prog);
        QFETCH(int, typ);
        QFETCH(QString, daten);
        const QList<Plattform::Laufwerk> laufwerke{{"/", Plattform::Fest, "/dev/vda"},
                                                   {"/media/stick/", typ, "/dev/sdb1"}};
        const Startorte::Orte o = Startorte::ermitteln(prog, QStringLiteral("/home/anna/"), laufwerke);
        QCOMPARE(o.datenPfad, daten);
        // Portable means exactly that the data stay beside the program instead of in the home
        // folder.
        QCOMPARE(o.portabel, daten != QLatin1String("/home/anna/ZK-Kassolo/"));
        QVERIFY(o.progPfad.endsWith(QLatin1Char('/')));
    }

    // A new list is the template; an existing one is left, also beside other lists.
    void listeAnlegen_data()
    {
        // "vorher" names the files lying in the data folder, "neu" says whether the template has
        // to be copied.
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<bool>("neu");
        QTest::newRow("vorhanden") << QStringList{"Warlino.zke", "Wlo8Layout.grx"} << false;
        QTest::newRow("fehlt") << QStringList{"Wlo8Layout.grx"} << true;
        QTest::newRow("nur andere Listen") << QStringList{"Alt.zke", "Wlo8Layout.grx"} << true;
    }
    void listeAnlegen()
    {
        QFETCH(QStringList, vorher);
        QFETCH(bool, neu);
        WarlinoUmgebung u;
        const Startorte::Orte o = Startorte::einrichten(u.prog, u.home, Plattform::laufwerke());
        // einrichten must have created the folder, because the files below are written straight
        // into it.
        QVERIFY(QFileInfo(o.datenPfad).isDir());
        for (const QString& n : vorher)
            dateiSchreiben(o.datenPfad + n, "alt");
        QString meldung;
        QVERIFY2(Startorte::listeAnlegen(o, &meldung), qPrintable(meldung));
        // The earlier files hold "alt", so a checksum equal to the template's proves a fresh copy
        // and a different one proves that the list was left alone.
        QCOMPARE(pruefsumme(o.liste()) == pruefsumme(u.prog + QStringLiteral("Warlino.zkx")), neu);
        // In each case a layout file lies there beforehand; it has to vanish with a new list and
        // stay with an existing one.
        QCOMPARE(QFile::exists(o.layout()), !neu);
        QVERIFY(QFileInfo(o.liste()).isWritable());
    }

    // The failed start must leave no list file behind, not even an empty one: the next start would
    // find it and take it for an existing list instead of using the template.
    void ohneVorlageEineMeldungUndKeinFenster()
    {
        WarlinoUmgebung u;
        QFile::remove(u.prog + QStringLiteral("Warlino.zkx"));
        QVERIFY(!Start::hauptfensterOeffnen(Artikeldatenbank::Edition::Plus));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QVERIFY(Dialoge::skript().protokoll.first().text.contains(QStringLiteral("Warlino.zke")));
        QVERIFY(!QFile::exists(u.home + QStringLiteral("ZK-Kassolo/Warlino.zke")));
    }

    // A damaged or foreign file is named once and stays as it was.
    void fremdeDateiBleibt()
    {
        WarlinoUmgebung u;
        // The data folder does not exist before the first start, so the test has to make it to
        // place its file there.
        QDir().mkpath(u.home + QStringLiteral("ZK-Kassolo"));
        const QString pfad = u.home + QStringLiteral("ZK-Kassolo/Warlino.zke");
        dateiSchreiben(pfad, "Das ist keine Einkaufsliste.");
        const QByteArray vorher = pruefsumme(pfad);
        QVERIFY(!Start::hauptfensterOeffnen(Artikeldatenbank::Edition::Standard));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QVERIFY(Dialoge::skript().protokoll.first().text.contains(QStringLiteral("Warlino.zke")));
        QCOMPARE(pruefsumme(pfad), vorher);
    }

    // A first start on an empty home: the list comes from the template, so nothing is summed up
    // yet. The start also makes the data folder the working directory; currentPath has no closing
    // slash, hence the one added for the comparison.
    void startOeffnetRegisterEins()
    {
        WarlinoUmgebung u;
        frmWarlino* f = Start::hauptfensterOeffnen(Artikeldatenbank::Edition::Plus);
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->tab(), 1);
        QCOMPARE(f->tabText(1), QStringLiteral("Lebensmittel"));
        QCOMPARE(steuerung<QLabel>(f, "txtSum")->text(), QStringLiteral("0,00"));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), u.home + QStringLiteral("ZK-Kassolo/"));
        // Closing has to delete the window. QPointer turns null at that moment, and QTRY_VERIFY
        // keeps events running in case the deletion waits for the event loop.
        QPointer<frmWarlino> weg(f);
        f->close();
        QTRY_VERIFY(!weg);
    }

    // Numbers an older run left with gaps and doubles are mended once the window has been
    // painted, not before; the window shows the same rows in the same place throughout.
    void nummernNachDemErstenBild()
    {
        WarlinoUmgebung u;
        const Startorte::Orte o = Startorte::einrichten(u.prog, u.home, Plattform::laufwerke());
        // The list is put in place before the start, which therefore finds it and leaves the
        // template aside. Register 1 has the numbers 7, 3 and 3, register 2 just a 5.
        QVERIFY(QFile::copy(probeListe({{1, 7, "Brot", 1.0, true},
                                        {1, 3, "Milch", 1.0, true},
                                        {1, 3, "Eier", 1.0, false},
                                        {2, 5, "Zopf", 1.0, false}}),
                            o.liste()));
        // Looks into the file through a connection of its own, so it sees what has been saved, not
        // what the window holds. Order matters at the end: the query is gone with the inner block,
        // then the last handle is released, and only then may the name be removed, or Qt warns
        // that the connection is still in use.
        auto nummern = [&] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("nachsehen"));
            db.setDatabaseName(o.liste());
            QStringList n;
            if (db.open()) {
                // ID settles equal numbers: Milch and Eier both have 3, and Milch comes first.
                QSqlQuery q(QStringLiteral("SELECT Artikel || Nr FROM Warlino ORDER BY RegisterNr, Nr, ID"), db);
                while (q.next())
                    n << q.value(0).toString();
            }
            db = {};
            QSqlDatabase::removeDatabase(QStringLiteral("nachsehen"));
            return n.join(QLatin1Char(' '));
        };
        QPointer<frmWarlino> f = Start::hauptfensterOeffnen(Artikeldatenbank::Edition::Plus);
        QVERIFY(f);
        // Asked before the test lets events run, so the old numbers must still be there.
        QCOMPARE(nummern(), QStringLiteral("Milch3 Eier3 Brot7 Zopf5"));
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Each register counts from 1 in its existing order: Milch 3, Eier 3, Brot 7 become 1, 2,
        // 3, and Zopf in register 2 goes from 5 to 1.
        QTRY_COMPARE(nummern(), QStringLiteral("Milch1 Eier2 Brot3 Zopf1"));
        QCOMPARE(f->liste().artikel()->recordCount(), 3);
        QCOMPARE(f->liste().artikel()->value(0, Artikeldatenbank::Artikel).toString(), QStringLiteral("Milch"));
        const DatenGrid* grid = steuerung<DatenGrid>(f, "TDBGrid1");
        // Renumbering must not move the cursor from the first row and the unit column.
        QCOMPARE(grid->aktuelleZeile(), 0);
        QCOMPARE(grid->aktuelleSpalte(), grid->spaltenIndex(Artikeldatenbank::Einheit));
        f->close();
        QTRY_VERIFY(!f);
    }

    // Stored values arrive as text and each is judged by itself. Missing ones give 1000, 1000,
    // 12000 and 8280; a width below 12000 is raised to it, while a height of 3000 is kept.
    void fensterplatz_data()
    {
        QTest::addColumn<QStringList>("gespeichert"); // left, top, width, height; "-" missing
        QTest::addColumn<QList<int>>("platz");
        QTest::newRow("nichts gespeichert") << QStringList{"-", "-", "-", "-"} << QList<int>{1000, 1000, 12000, 8280};
        QTest::newRow("zu schmal, niedrig")
            << QStringList{"200", "300", "9000", "3000"} << QList<int>{200, 300, 12000, 3000};
        QTest::newRow("breit") << QStringList{"0", "0", "15000", "9000"} << QList<int>{0, 0, 15000, 9000};
        // Text and an empty value give 1000, "12,5" ends at 12000, and the valid height beside
        // them still counts.
        QTest::newRow("keine Zahlen") << QStringList{"links", "", "12,5", "9000"}
                                      << QList<int>{1000, 1000, 12000, 9000};
    }
    void fensterplatz()
    {
        QFETCH(QStringList, gespeichert);
        QFETCH(QList<int>, platz);
        // A missing value is an invalid QVariant, which is not the same case as a stored empty
        // text.
        auto wert = [&](int i) {
            return gespeichert.at(i) == QLatin1String("-") ? QVariant() : QVariant(gespeichert.at(i));
        };
        const Fensterplatz::Platz p = Fensterplatz::ausWerten(wert(0), wert(1), wert(2), wert(3));
        QCOMPARE((QList<int>{p.links, p.oben, p.breite, p.hoehe}), platz);
    }

    // A window that touches no screen moves to the top left of the first one with its size kept;
    // any other stays where it is. At -700, -500 the window of 800 by 600 still shows a corner of
    // 100 by 100, so it stays. At -900, -700 it ends 100 short of the screen both ways, so it
    // moves.
    void fensterAufDenBildschirm()
    {
        const QList<QRect> schirme{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
        QCOMPARE(Fensterplatz::aufBildschirm({5000, 4000, 800, 600}, schirme), QRect(0, 0, 800, 600));
        QCOMPARE(Fensterplatz::aufBildschirm({2000, 100, 800, 600}, schirme), QRect(2000, 100, 800, 600));
        QCOMPARE(Fensterplatz::aufBildschirm({-700, -500, 800, 600}, schirme), QRect(-700, -500, 800, 600));
        QCOMPARE(Fensterplatz::aufBildschirm({-900, -700, 800, 600}, schirme), QRect(0, 0, 800, 600));
    }
};

TESTKLASSE(StartTest)
#include "test_start.moc"
