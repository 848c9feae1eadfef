/*
 * Checks what happens when the program starts: which folders, drives and books it picks, how it
 * reads a year from a file name, renames old books and finds the suite's other programs. Pure
 * rules get strings or a drive table; the others work on real files in a fresh folder from
 * Testrahmen::neuerOrdner, so no test depends on another. Within a test the order does count,
 * because files are added step by step and each check relies on those before it. Two further tests
 * pin how Global splits paths, above all those without a folder.
 */
#include "buch/global.h"
#include "buch/startlogik.h"
#include "dateien/satzdatei.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>

using namespace kassolo;

namespace {
// Creates the file or replaces its content; the folder must exist already. Leaving the function
// destroys f, which flushes and closes it, so the next check finds the bytes on disk.
void anlegen(const QString& pfad, const QByteArray& inhalt = "x")
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
}
} // namespace

class StartlogikTest : public QObject
{
    Q_OBJECT
private slots:
    // The folders of the suite's other programs, named when installed only. (The data
    // folder's rules are the shell's, tested there.)
    void andereOrdner()
    {
        const QString home = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString standard = home + QStringLiteral("ZK-Kassolo/");
        const Startlogik::AndereOrdner o = Startlogik::andereOrdner(home, standard, false);
        QCOMPARE(o.briefPfad, home + QStringLiteral("ZK-Posmaro/"));
        QCOMPARE(o.adressDb60, home + QStringLiteral("Vernado/address60.zka"));
        QCOMPARE(o.adressDb50, standard + QStringLiteral("address50.adr"));
        QVERIFY(!QDir(o.briefPfad).exists()); // left to the word processor
        const Startlogik::AndereOrdner p = Startlogik::andereOrdner(home, standard, true);
        QVERIFY(p.briefPfad.isEmpty() && p.adressDb60.isEmpty() && p.adressDb50.isEmpty());
    }

    void portabel()
    {
        using L = Plattform::Laufwerk;
        // Every path below also lies under "/", a fixed drive, so the longest matching mount point
        // has to win: /media/stick/Suite/ fits both "/" and "/media/stick/" and counts as
        // removable.
        const QList<L> tabelle = {{QStringLiteral("/"), Plattform::Fest, {}},
                                  {QStringLiteral("/media/stick/"), Plattform::Wechselbar, {}},
                                  {QStringLiteral("/media/cd/"), Plattform::Optisch, {}},
                                  {QStringLiteral("/mnt/netz/"), Plattform::Netzwerk, {}}};
        QVERIFY(Startlogik::istPortabel(QStringLiteral("/media/stick/Suite/"), tabelle));
        QVERIFY(Startlogik::istPortabel(QStringLiteral("/media/stick/"), tabelle));
        // The closing slash of the mount point keeps stick2 from matching stick; the path falls
        // back to the fixed root.
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/media/stick2/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/media/cd/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/mnt/netz/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/opt/suite/"), tabelle));
    }

    // Qt Test finds this by its _data suffix and runs jahr() once per row. The column names must
    // match those in QFETCH.
    void jahr_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("jahr");
        QTest::newRow("buch") << "2024 Kassolo.zkh" << 2024;
        // Digits behind the name, as in a time stamp, do not join the year.
        QTest::newRow("mit stempel") << "2024 Kassolo15957.zkh" << 2024;
        QTest::newRow("weiteres") << "2024 Familie Kassolo.zkh" << 2024;
        QTest::newRow("ohne ziffer") << "Test.zkh" << 0;
        // A blank between digits is skipped and does not end the number: 20 and 4 give 204.
        QTest::newRow("leerzeichen") << "20 4 Kassolo.zkh" << 204;
        QTest::newRow("kurz") << "99x.zkh" << 99;
    }
    void jahr()
    {
        QFETCH(QString, name);
        QFETCH(int, jahr);
        QCOMPARE(Startlogik::jahrAusDateiname(name), jahr);
    }

    void vorauswahlUndBuecherliste()
    {
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QString gewaehlt;
        // Lists the folder afresh on each call, so files added between two checks count. gewaehlt
        // is cleared first, so a name found in it afterwards was written by this call. A negative
        // index means no book and must not reach at().
        auto wahl = [&](const QString& vorher) {
            gewaehlt.clear();
            const QStringList b = Startlogik::buecher(d);
            const int i = Startlogik::vorauswahl(d, b, 2025, vorher, &gewaehlt);
            return i < 0 ? QString() : b.at(i);
        };
        QCOMPARE(wahl(QString()), QString());
        anlegen(d + QStringLiteral("2023 Kassolo.zkh"));
        anlegen(d + QStringLiteral("2025 Familie Kassolo.zkh"));
        // Neither this nor last year's book: the one chosen before, else the last.
        QCOMPARE(wahl(QStringLiteral("2023 Kassolo.zkh")), QStringLiteral("2023 Kassolo.zkh"));
        // The name is not in the list, so the last entry is taken. "2025 Familie Kassolo.zkh" does
        // not count as this year's book despite its year, or it would have won the check above as
        // well.
        QCOMPARE(wahl(QStringLiteral("weg.zkh")), QStringLiteral("2025 Familie Kassolo.zkh"));
        QVERIFY(gewaehlt.isEmpty());
        anlegen(d + QStringLiteral("2024 Kassolo.zkh"));
        // Write-protected here so that the check of WriteOwner below can show that choosing the
        // book makes it writable again.
        QFile::setPermissions(d + QStringLiteral("2024 Kassolo.zkh"), QFileDevice::ReadOwner);
        QCOMPARE(wahl(QStringLiteral("2023 Kassolo.zkh")), QStringLiteral("2024 Kassolo.zkh"));
        QCOMPARE(gewaehlt, QStringLiteral("2024 Kassolo.zkh"));
        QVERIFY(QFile::permissions(d + QStringLiteral("2024 Kassolo.zkh")) & QFileDevice::WriteOwner);
        anlegen(d + QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(wahl(QString()), QStringLiteral("2025 Kassolo.zkh"));
        anlegen(d + QStringLiteral("notiz.txt"));
        // The list is sorted by name, and the fallback to the last entry depends on that order.
        QCOMPARE(Startlogik::buecher(d),
                 (QStringList{QStringLiteral("2023 Kassolo.zkh"), QStringLiteral("2024 Kassolo.zkh"),
                              QStringLiteral("2025 Familie Kassolo.zkh"), QStringLiteral("2025 Kassolo.zkh")}));
    }

    void alteBuecher()
    {
        // Day 15, hour 9, minute 5 and second 7 are joined without leading zeros: 15957.
        const QDateTime jetzt(QDate(2025, 3, 15), QTime(9, 5, 7));
        QCOMPARE(Startlogik::zeitstempel(jetzt), QStringLiteral("15957"));
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // For 2024 the .qth file meets a .zkh file that already has its new name. The contents
        // show who ends up where: "alt" takes the plain name, "neu" moves to the stamped one and
        // is not overwritten. 2019 has no such clash and gets no stamp.
        anlegen(d + QStringLiteral("2024 Kassolo.zkh"), "neu");
        anlegen(d + QStringLiteral("2024 Kassolo.qth"), "alt");
        anlegen(d + QStringLiteral("2019 Kassolo.qth"), "2019");
        Startlogik::alteBuecherUmbenennen(d, jetzt);
        auto inhalt = [&](const QString& n) {
            QFile f(d + n);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        QCOMPARE(inhalt(QStringLiteral("2024 Kassolo.zkh")), QByteArray("alt"));
        QCOMPARE(inhalt(QStringLiteral("2024 Kassolo15957.zkh")), QByteArray("neu"));
        QCOMPARE(inhalt(QStringLiteral("2019 Kassolo.zkh")), QByteArray("2019"));
        QVERIFY(QDir(d).entryList({QStringLiteral("*.qth")}, QDir::Files).isEmpty());
    }

    void pfadeTeilen_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erweiterung");
        QTest::newRow("buch") << "/daten/2005 Kassolo.qth"
                              << "/daten/"
                              << "2005 Kassolo"
                              << "qth";
        QTest::newRow("punkt im ordner") << "/daten.alt/Buch"
                                         << "/daten.alt/"
                                         << "Buch"
                                         << "";
        // Without a slash the part before the dot lands in the folder output, and the name stays
        // empty.
        QTest::newRow("ohne ordner") << "Buch.zkh"
                                     << "Buch"
                                     << ""
                                     << "zkh";
        // With neither slash nor dot the extension is not written at all, and the caller's old
        // value survives.
        QTest::newRow("nichts davon") << "Buch"
                                      << "Buch"
                                      << ""
                                      << "vorher";
    }
    void pfadeTeilen()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, ordner);
        QFETCH(QString, name);
        QFETCH(QString, erweiterung);
        // The preset value tells an extension that was emptied ("punkt im ordner") from one left
        // untouched ("nichts davon").
        QString o, n, e = QStringLiteral("vorher");
        Global::fileSplit(pfad, o, n, e);
        QCOMPARE(o, ordner);
        QCOMPARE(n, name);
        QCOMPARE(e, erweiterung);
    }

    void pfadTeilenUndExistenz()
    {
        // Both strings are reused, so the second call must clear the Kasse.wav that the first left
        // in f. The bar marks the border between the halves, so one compare checks both.
        QString o, f;
        Global::PfadTeilen(QStringLiteral("/daten/Kasse.wav"), o, f);
        QCOMPARE(o + QLatin1Char('|') + f, QStringLiteral("/daten/|Kasse.wav"));
        Global::PfadTeilen(QStringLiteral("/daten/"), o, f);
        QCOMPARE(o + QLatin1Char('|') + f, QStringLiteral("/daten/|"));
        Global::PfadTeilen(QStringLiteral("Kasse.wav"), o, f);
        QCOMPARE(o + QLatin1Char('|') + f, QStringLiteral("Kasse.wav|"));
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        anlegen(d + QStringLiteral("a.zkh"));
        QVERIFY(Global::FileExists(d + QStringLiteral("a.zkh")));
        QVERIFY(!Global::FileExists(d + QStringLiteral("*.zkh"))); // no wildcards
        QVERIFY(!Global::FileExists(d));                           // a folder is no file
        QVERIFY(Global::OrdnerVorhanden(d));
        QVERIFY(!Global::OrdnerVorhanden(d + QStringLiteral("a.zkh")));
    }

    void programmeFreigeben()
    {
        const QString p = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The folder alone does not set verbrauch; it takes the file inside, added further down.
        QDir().mkpath(p + QStringLiteral("Vorazidurazurezezud"));
        anlegen(p + QStringLiteral("Scribolo"));
        anlegen(p + QStringLiteral("Kapselo"));
        Startlogik::Programme pr = Startlogik::vorhandeneProgramme(p);
        QVERIFY(!pr.verbrauch && pr.brief && !pr.warlino && pr.kapselo);
        anlegen(p + QStringLiteral("Vorazidurazurezezud/Riduruzid"));
        // Asked anew, because pr still holds the state from before that file existed.
        QVERIFY(Startlogik::vorhandeneProgramme(p).verbrauch);
    }
};

TESTKLASSE(StartlogikTest)
#include "test_startlogik.moc"
