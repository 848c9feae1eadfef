#include "buch/global.h"
#include "buch/startlogik.h"
#include "satzdatei.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>

namespace {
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
    void datenordner()
    {
        const QString home = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString prog = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Installed: below home, created when missing; home's address files named.
        Startlogik::Ordner o = Startlogik::ordnerEinrichten(prog, home, false);
        QCOMPARE(o.datenPfad, home + QStringLiteral("ZK-Kassolo/"));
        QVERIFY(QDir(o.datenPfad).exists());
        QCOMPARE(o.briefPfad, home + QStringLiteral("ZK-Posmaro/"));
        QCOMPARE(o.adressDb60, home + QStringLiteral("Vernado/address60.zka"));
        QCOMPARE(o.adressDb50, o.datenPfad + QStringLiteral("address50.adr"));
        QVERIFY(!QDir(o.briefPfad).exists()); // left to the word processor

        // A setting naming an existing base folder moves the data folder below it.
        const QString basis = Testrahmen::neuerOrdner();
        QVERIFY(SatzDatei::schreiben(o.datenPfad + QStringLiteral("PfadDatenbank.txt"), {{basis}}));
        o = Startlogik::ordnerEinrichten(prog, home, false);
        QCOMPARE(o.datenPfad, basis + QStringLiteral("/ZK-Kassolo/"));
        QVERIFY(QDir(o.datenPfad).exists());
        QCOMPARE(o.adressDb50, home + QStringLiteral("ZK-Kassolo/address50.adr"));

        // Portable: the data stay beside the program, whatever the setting says.
        o = Startlogik::ordnerEinrichten(prog, home, true);
        QCOMPARE(o.datenPfad, prog + QStringLiteral("Daten/"));
        QVERIFY(o.briefPfad.isEmpty() && o.adressDb60.isEmpty() && o.adressDb50.isEmpty());

        // A setting naming a missing folder is deleted silently.
        QVERIFY(SatzDatei::schreiben(home + QStringLiteral("ZK-Kassolo/PfadDatenbank.txt"),
                                     {{basis + QStringLiteral("/weg")}}));
        o = Startlogik::ordnerEinrichten(prog, home, false);
        QCOMPARE(o.datenPfad, home + QStringLiteral("ZK-Kassolo/"));
        QVERIFY(!QFile::exists(home + QStringLiteral("ZK-Kassolo/PfadDatenbank.txt")));
    }

    void portabel()
    {
        using L = Plattform::Laufwerk;
        const QList<L> tabelle = {{QStringLiteral("/"), Plattform::Fest, {}},
                                  {QStringLiteral("/media/stick/"), Plattform::Wechselbar, {}},
                                  {QStringLiteral("/media/cd/"), Plattform::Optisch, {}},
                                  {QStringLiteral("/mnt/netz/"), Plattform::Netzwerk, {}}};
        QVERIFY(Startlogik::istPortabel(QStringLiteral("/media/stick/Suite/"), tabelle));
        QVERIFY(Startlogik::istPortabel(QStringLiteral("/media/stick/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/media/stick2/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/media/cd/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/mnt/netz/Suite/"), tabelle));
        QVERIFY(!Startlogik::istPortabel(QStringLiteral("/opt/suite/"), tabelle));
    }

    void jahr_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("jahr");
        QTest::newRow("buch") << "2024 Kassolo.zkh" << 2024;
        QTest::newRow("mit stempel") << "2024 Kassolo15957.zkh" << 2024;
        QTest::newRow("weiteres") << "2024 Familie Kassolo.zkh" << 2024;
        QTest::newRow("ohne ziffer") << "Test.zkh" << 0;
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
        QCOMPARE(Startlogik::vorauswahl(d, 2025), QString());
        anlegen(d + QStringLiteral("2023 Kassolo.zkh"));
        anlegen(d + QStringLiteral("2025 Familie Kassolo.zkh"));
        QCOMPARE(Startlogik::vorauswahl(d, 2025), QString()); // neither this nor last year's book
        anlegen(d + QStringLiteral("2024 Kassolo.zkh"));
        QFile::setPermissions(d + QStringLiteral("2024 Kassolo.zkh"), QFileDevice::ReadOwner);
        QCOMPARE(Startlogik::vorauswahl(d, 2025), QStringLiteral("2024 Kassolo.zkh"));
        QVERIFY(QFile::permissions(d + QStringLiteral("2024 Kassolo.zkh")) & QFileDevice::WriteOwner);
        anlegen(d + QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(Startlogik::vorauswahl(d, 2025), QStringLiteral("2025 Kassolo.zkh"));
        anlegen(d + QStringLiteral("notiz.txt"));
        QCOMPARE(Startlogik::buecher(d),
                 (QStringList{QStringLiteral("2023 Kassolo.zkh"), QStringLiteral("2024 Kassolo.zkh"),
                              QStringLiteral("2025 Familie Kassolo.zkh"), QStringLiteral("2025 Kassolo.zkh")}));
    }

    void alteBuecher()
    {
        const QDateTime jetzt(QDate(2025, 3, 15), QTime(9, 5, 7));
        QCOMPARE(Startlogik::zeitstempel(jetzt), QStringLiteral("15957"));
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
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
        QTest::newRow("ohne ordner") << "Buch.zkh"
                                     << "Buch"
                                     << ""
                                     << "zkh";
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
        QString o, n, e = QStringLiteral("vorher");
        Global::fileSplit(pfad, o, n, e);
        QCOMPARE(o, ordner);
        QCOMPARE(n, name);
        QCOMPARE(e, erweiterung);
    }

    void pfadTeilenUndExistenz()
    {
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
        QDir().mkpath(p + QStringLiteral("Vorazidurazurezezud"));
        anlegen(p + QStringLiteral("Scribolo"));
        anlegen(p + QStringLiteral("Kapselo"));
        Startlogik::Programme pr = Startlogik::vorhandeneProgramme(p);
        QVERIFY(!pr.verbrauch && pr.brief && !pr.warlino && pr.kapselo);
        anlegen(p + QStringLiteral("Vorazidurazurezezud/Riduruzid"));
        QVERIFY(Startlogik::vorhandeneProgramme(p).verbrauch);
    }
};

TESTKLASSE(StartlogikTest)
#include "test_startlogik.moc"
