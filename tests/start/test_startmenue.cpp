/*
 * Checks the start menu's logic without opening a window. Hits, made up from plain paths or
 * reported by a real walk, go into a Fundliste, which then yields the list entries, the caption,
 * the path for a program's button and the Kassolo folder. Other tests take the steps around that:
 * choosing the folder where the walk begins from a table of drives, picking the click sound, and
 * starting a program through a hook that stands in for the real start. Tests that need files build
 * them in a fresh folder of their own.
 */
#include "suche/cfindfile.h"
#include "suche/startmenue.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using namespace cdmenue;

using Startmenue::Fundliste;

namespace {
// Empty files will do, since only names and places count here. Callers pass paths whose folders do
// not exist yet and rely on the folders being made.
void datei(const QString& pfad) { dateiSchreiben(pfad, QByteArray()); }

// Feeds hits in the given order, split the way the finder reports them: the folder keeps its
// trailing "/". For "/s/a/Vernado" the last slash is at 4, so the cut is at 5 and gives "Vernado"
// and "/s/a/".
Fundliste fund(const QStringList& pfade)
{
    Fundliste f;
    for (const QString& p : pfade) {
        const int schnitt = int(p.lastIndexOf(u'/')) + 1;
        f.treffer(p.mid(schnitt), p.left(schnitt));
    }
    return f;
}
} // namespace

class StartmenueTest : public QObject
{
    Q_OBJECT
private slots:
    void knoepfeUndBeschriftung_data()
    {
        QTest::addColumn<QStringList>("treffer"); // in the order of the walk
        // Grouped by program in the order Kassolo, Vernado, Dativo, and in walk order within a
        // program; so the Dativo found first in "alle drei" comes last.
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QStringList>("pfade"); // Kassolo, Vernado, Dativo; empty: no button
        QTest::addColumn<QString>("kassoloOrdner");
        QTest::newRow("alle drei") << QStringList{"/s/t/Dativo", "/s/Kassolo", "/s/a/Vernado"}
                                   << QStringList{"Kassolo", "Vernado", "Dativo"} << "Kassolo   Vernado   Dativo"
                                   << QStringList{"/s/Kassolo", "/s/a/Vernado", "/s/t/Dativo"} << "/s/";
        QTest::newRow("nur Kassolo") << QStringList{"/s/k/Kassolo"} << QStringList{"Kassolo"} << "Kassolo"
                                     << QStringList{"/s/k/Kassolo", "", ""} << "/s/k/";
        QTest::newRow("ohne Kassolo") << QStringList{"/s/Dativo", "/s/Vernado"} << QStringList{"Vernado", "Dativo"}
                                      << "Vernado   Dativo" << QStringList{"", "/s/Vernado", "/s/Dativo"} << "";
        // A hit in another spelling is listed but gets no path, and the caption stays the one used
        // when nothing was found.
        QTest::newRow("Großbuchstaben") << QStringList{"/s/KASSOLO"} << QStringList{"KASSOLO"} << "Kassolo  und Vernado"
                                        << QStringList{"", "", ""} << "";
        // The last exactly spelled hit wins: "/s/b/" replaces "/s/a/", while "kassolo" in between
        // is listed without touching the path. The caption still names the program once.
        QTest::newRow("zwei Kassolo") << QStringList{"/s/a/Kassolo", "/s/kassolo", "/s/b/Kassolo"}
                                      << QStringList{"Kassolo", "kassolo", "Kassolo"} << "Kassolo"
                                      << QStringList{"/s/b/Kassolo", "", ""} << "/s/b/";
        QTest::newRow("nichts") << QStringList{} << QStringList{} << "Kassolo  und Vernado" << QStringList{"", "", ""}
                                << "";
    }

    void knoepfeUndBeschriftung()
    {
        QFETCH(QStringList, treffer);
        QFETCH(QStringList, liste);
        QFETCH(QString, beschriftung);
        QFETCH(QStringList, pfade);
        QFETCH(QString, kassoloOrdner);
        const Fundliste f = fund(treffer);
        QCOMPARE(f.listenEintraege(), liste);
        QCOMPARE(f.beschriftung(), beschriftung);
        for (Startmenue::Programm p : Startmenue::Programme) {
            // The enum value is the index, so each row needs one path per program, in enum order.
            QCOMPARE(f.pfad(p), pfade[p]);
            QCOMPARE(f.gefunden(p), !pfade[p].isEmpty());
        }
        QCOMPARE(f.kassoloOrdner(), kassoloOrdner);
    }

    // One walk for all three names gives what three walks, one per name, would give; the
    // folders named as the programs are no programs.
    void einLaufWieDrei()
    {
        const QString stick = Testrahmen::neuerOrdner() + "/";
        datei(stick + "Dativo");
        datei(stick + "Programme/Kassolo/Kassolo");
        datei(stick + "Programme/Vernado/Vernado");
        datei(stick + "Programme/Vernado/alt/vernado");
        datei(stick + "Sicherung/Kassolo");
        datei(stick + "Sicherung/tief/er/Dativo");
        Fundliste f;
        QString meldung;
        QVERIFY(Startmenue::suchen(stick, f, &meldung));

        // The reference result: one walk per name, joined in program order. Equality therefore
        // demands that the single walk's hits are regrouped by program without disturbing the walk
        // order inside a group.
        QStringList dreiLaeufe;
        for (Startmenue::Programm p : Startmenue::Programme) {
            cFindFile finder;
            finder.sSearchpath(stick);
            finder.sFileToFind(Startmenue::datei(p));
            // Without this mask the folders Programme/Kassolo and Programme/Vernado would match as
            // well.
            finder.sFileFlag(cFindFile::StandardMaske & ~cFindFile::Ordner);
            connect(&finder, &cFindFile::MatchFound, [&](const QString& name) { dreiLaeufe << name; });
            QVERIFY(finder.sStartSearch());
        }
        QCOMPARE(f.listenEintraege(), dreiLaeufe);
        // Six files were laid out; with the two folders it would be eight. The fixed number also
        // keeps two equally empty lists from passing.
        QCOMPARE(f.listenEintraege().size(), 6);
        QVERIFY(f.gefunden(Startmenue::Kassolo) && f.gefunden(Startmenue::Vernado) && f.gefunden(Startmenue::Dativo));
        QCOMPARE(f.pfad(Startmenue::Vernado), stick + "Programme/Vernado/Vernado");
        QCOMPARE(f.pfad(Startmenue::Kassolo), f.kassoloOrdner() + "Kassolo");
        // Both Kassolo files are spelled exactly and the later one wins, so the result hangs on
        // which sibling folder is walked last; either is accepted.
        QVERIFY(f.kassoloOrdner() == stick + "Programme/Kassolo/" || f.kassoloOrdner() == stick + "Sicherung/");
    }

    void suchWurzel_data()
    {
        using Plattform::Laufwerk;
        QTest::addColumn<QString>("programmOrdner");
        QTest::addColumn<QString>("wurzel");
        QTest::newRow("Stick") << "/media/ich/STICK/Menue/"
                               << "/media/ich/STICK/";
        QTest::newRow("Stickwurzel") << "/media/ich/STICK/"
                                     << "/media/ich/STICK/";
        QTest::newRow("CD") << "/media/ich/CD/Menue/"
                            << "/media/ich/CD/";
        // On a fixed disk the walk keeps to the program folder: the system disk holds
        // other accounts' files under the names searched for.
        QTest::newRow("anderer Stick") << "/media/ich/STICK2/"
                                       << "/media/ich/STICK2/";
        QTest::newRow("Festplatte") << "/home/ich/bin/"
                                    << "/home/ich/bin/";
        // The result ends in "/" even when the program folder was given without one.
        QTest::newRow("Festplatte ohne Schrägstrich") << "/opt/suite"
                                                      << "/opt/suite/";
        QTest::newRow("zweite Festplatte") << "/daten/suite/"
                                           << "/daten/suite/";
    }

    void suchWurzel()
    {
        QFETCH(QString, programmOrdner);
        QFETCH(QString, wurzel);
        // "/" covers each of the paths and stands first, so the closest drive has to win, not the
        // first match. The trailing "/" matters too: "/media/ich/STICK2/" does not lie below
        // "/media/ich/STICK/" and falls to the fixed disk.
        const QList<Plattform::Laufwerk> laufwerke{{"/", Plattform::Fest, "/dev/sda1"},
                                                   {"/daten/", Plattform::Fest, "/dev/sda2"},
                                                   {"/media/ich/STICK/", Plattform::Wechselbar, "/dev/sdb1"},
                                                   {"/media/ich/CD/", Plattform::Optisch, "/dev/sr0"}};
        QCOMPARE(Startmenue::suchWurzel(programmOrdner, laufwerke), wurzel);
        // With no drives known there is no root, not even the program folder.
        QCOMPARE(Startmenue::suchWurzel(programmOrdner, {}), QString());
    }

    void suchWurzelUeberVerweis()
    {
        // Made canonical because the expected root is compared as text, and the scratch folder may
        // itself be reached through a link.
        const QString ordner = QFileInfo(Testrahmen::neuerOrdner()).canonicalFilePath();
        GELINGT(QDir().mkpath(ordner + "/stick/Menue"));
        GELINGT(QFile::link(ordner + "/stick", ordner + "/verweis"));
        // The table knows the stick only by its real path. Compared unresolved, "/verweis/Menue/"
        // would fall to "/" and the walk would stay in the program folder.
        const QList<Plattform::Laufwerk> laufwerke{{"/", Plattform::Fest, {}},
                                                   {ordner + "/stick/", Plattform::Wechselbar, {}}};
        QCOMPARE(Startmenue::suchWurzel(ordner + "/verweis/Menue/", laufwerke), ordner + "/stick/");
    }

    // The files are added step by step, so the order matters: no sound at first, then the one in
    // the start folder, and at last the one beside Kassolo, which takes precedence.
    void klickTon()
    {
        const QString kassolo = Testrahmen::neuerOrdner() + "/";
        const QString start = Testrahmen::neuerOrdner() + "/";
        QCOMPARE(Startmenue::klickTon(kassolo, start), QString());
        datei(start + "click.wav");
        QCOMPARE(Startmenue::klickTon(kassolo, start), start + "click.wav");
        // An empty Kassolo folder is what the hit list gives when Kassolo was not found; the start
        // folder must still serve.
        QCOMPARE(Startmenue::klickTon(QString(), start), start + "click.wav");
        datei(kassolo + "click.wav");
        QCOMPARE(Startmenue::klickTon(kassolo, start), kassolo + "click.wav");
    }

    void starten()
    {
        const QString ordner = Testrahmen::neuerOrdner() + "/";
        QStringList gestartet;
        bool gelingt = true;
        Plattform::setzeStartHook([&](const QString& pfad) {
            gestartet << pfad;
            return gelingt;
        });
        // Declared after the variables the hook captures by reference, so it removes the hook
        // before they go, also when a failed check leaves the function early.
        const auto aufraeumen = qScopeGuard([] { Plattform::setzeStartHook(nullptr); });
        datei(ordner + "Vernado");
        QString meldung;
        QVERIFY(Startmenue::starten(ordner + "Vernado", &meldung));
        QCOMPARE(gestartet, QStringList{ordner + "Vernado"});

        QVERIFY(!Startmenue::starten(ordner + "Kassolo", &meldung));
        QCOMPARE(meldung, "Das Programm " + ordner + "Kassolo wurde nicht gefunden.");
        // Still one entry: a missing file is noticed before the hook is asked.
        QCOMPARE(gestartet.size(), 1);

        // The file exists now but the start itself fails, which has to give a different message
        // from the missing file.
        gelingt = false;
        QVERIFY(!Startmenue::starten(ordner + "Vernado", &meldung));
        QCOMPARE(meldung, "Das Programm " + ordner + "Vernado konnte nicht gestartet werden.");
    }
};

TESTKLASSE(StartmenueTest)
#include "test_startmenue.moc"
