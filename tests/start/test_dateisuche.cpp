#include "suche/cfindfile.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <algorithm>

using namespace cdmenue;

namespace {
void datei(const QString& pfad, const QByteArray& inhalt = "abc") { dateiSchreiben(pfad, inhalt); }

// Runs a search and gives the full paths reported, in order.
struct Suche {
    cFindFile finder;
    QStringList treffer;
    int fragen = 0;
    bool abbrechen = false;
    QString meldung;

    Suche()
    {
        QObject::connect(&finder, &cFindFile::MatchFound,
                         [this](const QString& name, const QString& ordner) { treffer << ordner + name; });
        QObject::connect(&finder, &cFindFile::StopSearch, [this](bool& Cancel) {
            ++fragen;
            Cancel = abbrechen;
        });
    }

    bool los(const QString& ordner, const QString& muster)
    {
        finder.sSearchpath(ordner);
        finder.sFileToFind(muster);
        return finder.sStartSearch(&meldung);
    }
};
} // namespace

class DateisucheTest : public QObject
{
    Q_OBJECT
    QString wurzel;

private slots:
    void init()
    {
        // Kassolo in the start folder, one and two levels down (once in capitals), in a
        // hidden folder; a link back to the start folder and a link that bears the name.
        wurzel = Testrahmen::neuerOrdner();
        datei(wurzel + "/Kassolo");
        datei(wurzel + "/b/Kassolo", "12345");
        datei(wurzel + "/b/c/KASSOLO");
        datei(wurzel + "/.versteckt/Kassolo");
        datei(wurzel + "/d/anderes");
        GELINGT(QFile::link(wurzel, wurzel + "/d/schleife"));
        GELINGT(QFile::link(wurzel + "/b/Kassolo", wurzel + "/d/kassolo"));
    }

    void ordnerVorUnterordner()
    {
        Suche s;
        QVERIFY(s.los(wurzel, "kassolo"));
        QCOMPARE(s.treffer.size(), 4);
        QCOMPARE(s.treffer.first(), wurzel + "/Kassolo");
        QVERIFY(s.treffer.indexOf(wurzel + "/b/Kassolo") < s.treffer.indexOf(wurzel + "/b/c/KASSOLO"));
        QVERIFY(s.treffer.contains(wurzel + "/.versteckt/Kassolo"));
        QCOMPARE(s.fragen, 4); // before b, c, .versteckt and d; never through the links
    }

    void angabenEinesTreffers()
    {
        cFindFile finder;
        finder.sSearchpath(wurzel + "/b/"); // with the trailing "/" as well
        finder.sFileToFind("Kassolo");
        finder.sInclSubfolders(false);
        int fragen = 0;
        connect(&finder, &cFindFile::StopSearch, [&fragen](bool&) { ++fragen; });
        QStringList namen;
        connect(&finder, &cFindFile::MatchFound,
                [&](const QString& name, const QString& ordner, const QDateTime&, qint64 groesse, const QDateTime&,
                    const QDateTime& geschrieben, const QString& kurz) {
                    namen << name;
                    QCOMPARE(ordner, wurzel + "/b/");
                    QCOMPARE(groesse, 5);
                    const qint64 sekunden = QFileInfo(wurzel + "/b/Kassolo").lastModified().toSecsSinceEpoch();
                    QCOMPARE(geschrieben, QDateTime::fromSecsSinceEpoch(sekunden, Qt::UTC));
                    QCOMPARE(geschrieben.timeSpec(), Qt::UTC);
                    QVERIFY(kurz.isEmpty());
                });
        QVERIFY(finder.sStartSearch());
        QCOMPARE(namen, QStringList{"Kassolo"});
        QCOMPARE(fragen, 0);
        QCOMPARE(finder.sSearchpath(), wurzel + "/b/");
    }

    void stoppen()
    {
        Suche s;
        s.abbrechen = true;
        QVERIFY(s.los(wurzel, "Kassolo"));
        QCOMPARE(s.treffer, QStringList{wurzel + "/Kassolo"});
        QCOMPARE(s.fragen, 1);
    }

    void nichtGefunden()
    {
        Suche s;
        QVERIFY(s.los(wurzel, "Dativo"));
        QVERIFY(s.treffer.isEmpty());
        QVERIFY(s.los(wurzel + "/gibtsnicht", "*"));
        QVERIFY(s.treffer.isEmpty());
    }

    void maske_data()
    {
        QTest::addColumn<int>("maske");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("Vorgabe") << 439 << QStringList{".x.wav", "a.wav", "n.wav", "o.wav", "v.wav"};
        QTest::newRow("ohne Ordner") << 439 - 16 << QStringList{".x.wav", "a.wav", "n.wav", "v.wav"};
        QTest::newRow("ohne versteckt") << 439 - 2 << QStringList{"a.wav", "n.wav", "o.wav", "v.wav"};
        QTest::newRow("nur normal") << 128 << QStringList{"n.wav", "v.wav"};
    }

    void maske()
    {
        QFETCH(int, maske);
        QFETCH(QStringList, namen);
        const QString ordner = Testrahmen::neuerOrdner();
        datei(ordner + "/.x.wav");
        datei(ordner + "/a.wav");
        GELINGT(QFile::setPermissions(ordner + "/a.wav", QFileDevice::ReadOwner | QFileDevice::ReadUser));
        datei(ordner + "/n.wav");
        datei(ordner + "/n.txt");
        GELINGT(QDir().mkpath(ordner + "/o.wav"));
        datei(ordner + "/.h/v.wav"); // a hidden folder is searched whatever the mask
        Suche s;
        s.finder.sFileFlag(maske);
        QVERIFY(s.los(ordner, "*.WAV"));
        QStringList gefunden;
        for (const QString& t : s.treffer)
            gefunden << QFileInfo(t).fileName();
        gefunden.sort();
        QCOMPARE(gefunden, namen);
    }

    void mehrereMusterEinmal()
    {
        Suche s;
        s.finder.sSearchpath(wurzel + "/b");
        s.finder.setzeMuster({"Kassolo", "K*", "Dativo"});
        s.finder.sInclSubfolders(false);
        QVERIFY(s.finder.sStartSearch());
        QCOMPARE(s.treffer, QStringList{wurzel + "/b/Kassolo"});
    }

    // Names without wildcards: any case, only the whole name, also where case folding
    // turns a longer name into the pattern (the Kelvin sign folds to "k").
    void woertlicheMuster()
    {
        const QString ordner = Testrahmen::neuerOrdner() + "/";
        const QStringList namen{"KASSOLO", "Kassolo.exe", "Kassol", QString::fromUtf8("\u212Aassolo"),
                                "Dativo",  "Dativ0"};
        for (const QString& n : namen)
            datei(ordner + n);
        Suche s;
        s.finder.sSearchpath(ordner);
        s.finder.setzeMuster({"Kassolo", "Dativo"});
        QVERIFY(s.finder.sStartSearch());
        s.treffer.sort();
        QCOMPARE(s.treffer, (QStringList{ordner + "Dativo", ordner + "KASSOLO", ordner + namen[3]}));
    }

    // Walked in steps, a search reports exactly what the walk at once reports, in the same
    // order, while the event loop runs in its middle: a step that has used its time ends
    // between two folders or between two entries of a folder, and the next goes on there.
    void schrittweiseWieAufEinmal()
    {
        for (int i = 0; i < 150; ++i)
            datei(wurzel + QStringLiteral("/b/viele/Kassolo%1").arg(i));
        datei(wurzel + "/e/f/Kassolo9");
        Suche aufEinmal;
        QVERIFY(aufEinmal.los(wurzel, "kassolo*"));

        Suche s;
        s.finder.sSearchpath(wurzel);
        s.finder.sFileToFind("kassolo*");
        // Slow reports use up a step's time within a folder, slow questions between folders.
        connect(&s.finder, &cFindFile::MatchFound, [] { QThread::usleep(300); });
        connect(&s.finder, &cFindFile::StopSearch, [] { QThread::msleep(11); });
        QSignalSpy ende(&s.finder, &cFindFile::SucheBeendet);
        // Whenever the event loop has its turn: the questions asked and the reports made
        // from the large folder so far.
        QList<int> fragen, viele;
        QTimer takt;
        connect(&takt, &QTimer::timeout, [&] {
            fragen << s.fragen;
            viele << int(s.treffer.filter("/viele/").size());
        });
        takt.start(0);
        QVERIFY(s.finder.schrittweiseSuchen());
        QVERIFY(s.finder.laeuft());
        QVERIFY(s.treffer.isEmpty()); // nothing before the event loop
        QVERIFY(!s.finder.schrittweiseSuchen());
        QVERIFY(!s.finder.sStartSearch(&s.meldung));
        QVERIFY(ende.wait(10000));
        takt.stop();
        QCOMPARE(ende.first().value(0).toBool(), true);
        QVERIFY(!s.finder.laeuft());
        QCOMPARE(s.treffer, aufEinmal.treffer);
        QCOMPARE(s.fragen, aufEinmal.fragen);
        QVERIFY(std::any_of(fragen.begin(), fragen.end(), [&](int n) { return n > 0 && n < s.fragen; }));
        QVERIFY(std::any_of(viele.begin(), viele.end(), [](int n) { return n > 0 && n < 150; }));
    }

    // Halted from its own report, a stepwise search ends there and says nothing more;
    // the finder can search again.
    void anhaltenImHandler()
    {
        Suche s;
        s.finder.sSearchpath(wurzel);
        s.finder.sFileToFind("Kassolo");
        connect(&s.finder, &cFindFile::MatchFound, [&] { s.finder.anhalten(); });
        QSignalSpy ende(&s.finder, &cFindFile::SucheBeendet);
        QVERIFY(s.finder.schrittweiseSuchen());
        QTRY_VERIFY(!s.finder.laeuft());
        QTest::qWait(50);
        QCOMPARE(s.treffer, QStringList{wurzel + "/Kassolo"});
        QCOMPARE(s.fragen, 0);
        QCOMPARE(ende.size(), 0);
        s.treffer.clear();
        QVERIFY(s.finder.sStartSearch()); // halts again at its first report
        QCOMPARE(s.treffer, QStringList{wurzel + "/Kassolo"});
    }

    // A folder left out is not entered, nor anything below it, with or without "/".
    void ausgenommeneOrdner()
    {
        for (const QString& b : {wurzel + "/b", wurzel + "/b/"}) {
            Suche s;
            s.finder.setzeAusgenommen({b, wurzel + "/gibtsnicht"});
            QVERIFY(s.los(wurzel, "kassolo"));
            QCOMPARE(s.treffer, (QStringList{wurzel + "/Kassolo", wurzel + "/.versteckt/Kassolo"}));
        }
    }

    void keineZweiteSucheWaehrendDerSuche()
    {
        Suche s;
        bool zweite = true;
        QString meldung;
        connect(&s.finder, &cFindFile::MatchFound, [&] { zweite = s.finder.sStartSearch(&meldung); });
        QVERIFY(s.los(wurzel + "/b", "Kassolo"));
        QVERIFY(!zweite);
        QCOMPARE(meldung, QStringLiteral("Es läuft bereits eine Suche."));
    }
};

TESTKLASSE(DateisucheTest)
#include "test_dateisuche.moc"
