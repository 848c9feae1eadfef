#include "datensicherung.h"
#include "satzdatei.h"
#include "testrahmen.h"
#include "verbrauchsdatenbank.h"
#include "verbrauchsordner.h"
#include "ungueltigedatei.h"
#include "verbrauchumgebung.h"

#include "plattform.h"

#include <QSqlQuery>
#include <unistd.h>

namespace {
QString vorlage() { return VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage); }

QString mitSchraegstrich(const QString& o) { return o + QLatin1Char('/'); }
} // namespace

class VerbrauchslogikTest : public QObject
{
    Q_OBJECT
private slots:
    void vorlageHaeltDieTabellen()
    {
        QString meldung;
        auto db = Verbrauchsdatenbank::oeffnen(vorlage(), &meldung);
        QVERIFY2(db, qPrintable(meldung));
        QSqlQuery q(db->verbindung());
        for (const QString& t : Verbrauchsdatenbank::monatsTabellen()) {
            QVERIFY(q.exec(QStringLiteral("SELECT lfdnr, Monat FROM %1 ORDER BY lfdnr").arg(t)));
            QStringList monate;
            int n = 0;
            while (q.next()) {
                QCOMPARE(q.value(0).toInt(), ++n);
                monate << q.value(1).toString();
            }
            QCOMPARE(monate.size(), 12);
            QCOMPARE(monate.at(2), QStringLiteral("März"));
            QCOMPARE(monate.last(), QStringLiteral("Dezember"));
        }
        // Fields are reached without regard to case; numbers keep their fractions.
        QVERIFY(q.exec(QStringLiteral("SELECT AbschlagZahlingS, VAbWasser FROM Strom, Wasser LIMIT 1")));
        QVERIFY(q.exec(QStringLiteral("SELECT typeof(AnfStandTagS), typeof(FreiZ3), typeof(GrundgebS) FROM ZStaende")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("null")); // the main window asks for it
        QCOMPARE(db->felder(Verbrauchsdatenbank::ZStaende).size(), 27);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Strom).size(), 15);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Wasser).size(), 14);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Gas).size(), 10);
        QCOMPARE(db->felder(Verbrauchsdatenbank::VerbrMonat).size(), 9);
    }

    void datenordner()
    {
        const QString home = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QString prog = mitSchraegstrich(Testrahmen::neuerOrdner());
        // Installed: below home, made with its parents.
        Verbrauchsordner::Einrichtung e = Verbrauchsordner::einrichten(prog, home, false);
        const QString standard = home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/");
        QCOMPARE(e.datenPfad, standard);
        QCOMPARE(e.standardPfad, standard);
        QVERIFY(QFileInfo(standard).isDir());
        QVERIFY(e.basisPfad.isEmpty() && e.hinweis.isEmpty());

        // Portable: beside the program.
        e = Verbrauchsordner::einrichten(prog, home, true);
        QCOMPARE(e.datenPfad, prog + QStringLiteral("Vorazidurazurezezud/"));
        QVERIFY(QFileInfo(e.datenPfad).isDir());

        // Moved: below the base folder of the setting, its subfolder made.
        const QString basis = Testrahmen::neuerOrdner();
        QVERIFY(SatzDatei::schreiben(standard + Verbrauchsordner::PfadDatei, {{basis}}));
        e = Verbrauchsordner::einrichten(prog, home, false);
        QCOMPARE(e.datenPfad, basis + QStringLiteral("/Vorazidurazurezezud/"));
        QCOMPARE(e.basisPfad, basis + QStringLiteral("/"));
        QVERIFY(QFileInfo(e.datenPfad).isDir() && e.hinweis.isEmpty());
        QVERIFY(Verbrauchsordner::pfadSchreiben(standard, basis));
        QCOMPARE(dateiInhalt(standard + Verbrauchsordner::PfadDatei), QByteArray("\"" + basis.toUtf8() + "/\"\r\n"));
    }

    void schlechteEinstellung_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("leer") << QByteArray();
        QTest::newRow("leerer Text") << QByteArray("\"\"\r\n");
        QTest::newRow("relativ") << QByteArray("\"Daten/Verbrauch\"\r\n");
        QTest::newRow("fehlender Ordner") << QByteArray("\"/gibt/es/nicht\"\r\n");
        QTest::newRow("Datei statt Ordner") << QByteArray("\"/proc/version\"\r\n");
    }
    void schlechteEinstellung()
    {
        QFETCH(QByteArray, inhalt);
        const QString home = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QString standard = Verbrauchsordner::standardOrdner(QString(), home, false);
        dateiSchreiben(standard + Verbrauchsordner::PfadDatei, inhalt);
        const Verbrauchsordner::Einrichtung e = Verbrauchsordner::einrichten(QStringLiteral("/prog/"), home, false);
        QCOMPARE(e.datenPfad, standard);
        QVERIFY(e.basisPfad.isEmpty());
        QVERIFY(e.hinweis.contains(standard));                                 // the user is told which folder is used
        QCOMPARE(dateiInhalt(standard + Verbrauchsordner::PfadDatei), inhalt); // the setting stays for a later fix
    }

    void portabelNurVomWechsellaufwerk()
    {
        using L = Plattform::Laufwerk;
        const QList<L> tabelle = {{QStringLiteral("/"), Plattform::Fest, {}},
                                  {QStringLiteral("/media/stick/"), Plattform::Wechselbar, {}},
                                  {QStringLiteral("/media/cd/"), Plattform::Optisch, {}}};
        QVERIFY(Plattform::istPortabel(QStringLiteral("/media/stick/Kassolo/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/media/cd/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/opt/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/media/sticker/"), tabelle)); // not below the mount
    }

    void vorauswahl_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<int>("index");
        QTest::newRow("leer") << QStringList() << -1;
        QTest::newRow("Standard hinter anderen") << QStringList{"2023.zkv", "Riduruzid 2024.zkv", "Riduruzid.zkv"} << 2;
        QTest::newRow("nur in anderer Schreibung") << QStringList{"Alt.zkv", "riduruzid.zkv"} << 0;
        QTest::newRow("ohne Standard") << QStringList{"B.zkv", "C.zkv"} << 0;
    }
    void vorauswahl()
    {
        QFETCH(QStringList, liste);
        QFETCH(int, index);
        QCOMPARE(Verbrauchsordner::vorauswahl(liste), index);
    }

    void listeUndStandarddatenbank()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QString prog = mitSchraegstrich(Testrahmen::neuerOrdner());
        QString grund;
        QCOMPARE(Verbrauchsordner::standardDatenbankAnlegen(daten, prog, &grund), ENOENT); // no template
        QVERIFY(!grund.isEmpty());
        QVERIFY(dateienIn(daten).isEmpty());
        QVERIFY(QFile::copy(vorlage(), prog + Verbrauchsdatenbank::Vorlage));
        QFile::setPermissions(prog + Verbrauchsdatenbank::Vorlage, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        QCOMPARE(Verbrauchsordner::standardDatenbankAnlegen(daten, prog), 0);
        QVERIFY(QFileInfo(daten + QStringLiteral("Riduruzid.zkv")).isWritable()); // even from a read-only template
        // An existing default database is never replaced.
        dateiSchreiben(daten + QStringLiteral("Riduruzid.zkv"), "meine Daten");
        QCOMPARE(Verbrauchsordner::standardDatenbankAnlegen(daten, prog), 0);
        QCOMPARE(dateiInhalt(daten + QStringLiteral("Riduruzid.zkv")), QByteArray("meine Daten"));

        for (const char* n : {"b.ZKV", "a.zkv", "Riduruzid_WechselGas.dat", "c.zkv.alt"})
            dateiSchreiben(daten + QLatin1String(n), "x");
        QDir().mkdir(daten + QStringLiteral("ordner.zkv"));
        QCOMPARE(Verbrauchsordner::datenbanken(daten), (QStringList{"a.zkv", "b.ZKV", "Riduruzid.zkv"}));
    }

    void nebenDateien()
    {
        QCOMPARE(Verbrauchsdatenbank::nebenDateien(QStringLiteral("Riduruzid 2024.zkv")),
                 (QStringList{"Riduruzid 2024_WechselStrom.dat", "Riduruzid 2024_WechselNachtstrom.dat",
                              "Riduruzid 2024_WechselWasser.dat", "Riduruzid 2024_WechselAbWasser.dat",
                              "Riduruzid 2024_WechselGas.dat", "Riduruzid 2024_GrdGebStrMon.dat",
                              "Riduruzid 2024_GrdGebWMon.dat", "Riduruzid 2024_GrdGebAWMon.dat",
                              "Riduruzid 2024_GrdGebGMon.dat"}));
    }

    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("Jahr") << "Riduruzid 2024" << true;
        QTest::newRow("Umlaut") << "Wärme Öl" << true;
        QTest::newRow("20 Zeichen") << QString(20, QLatin1Char('x')) << true;
        QTest::newRow("21 Zeichen") << QString(21, QLatin1Char('x')) << false;
        QTest::newRow("leer") << "" << false;
        QTest::newRow("Punkt") << "2024.zkv" << false;
        QTest::newRow("Schrägstrich") << "../../etc/x" << false;
        QTest::newRow("Rückstrich") << "a\\b" << false;
        QTest::newRow("Doppelpunkt") << "a:b" << false;
        QTest::newRow("Senkrechter Strich") << "a|b" << false;
        QTest::newRow("Komma") << "a,b" << false;
        QTest::newRow("Zeilenumbruch") << "a\nb" << false;
        QTest::newRow("Tabulator") << "a\tb" << false;
    }
    void name()
    {
        QFETCH(QString, name);
        QFETCH(bool, gueltig);
        QCOMPARE(Verbrauchsdatenbank::nameGueltig(name), gueltig);
    }

    void ungueltigeDateienUnveraendert_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("Jet") << "jet" << int(Verbrauchsdatenbank::Pruefung::Jet);
        QTest::newRow("kurz") << "kurz" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("fremd") << "fremd" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("fremde Kennung") << "kennung" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("elf Zeilen") << "elf" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("beschädigt") << "kaputt" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
    }
    void ungueltigeDateienUnveraendert()
    {
        QFETCH(QString, art);
        QFETCH(int, ergebnis);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/X.zkv");
        ungueltigeDatei(pfad, art);
        const QByteArray vorher = dateiInhalt(pfad);
        QString meldung;
        QCOMPARE(int(Verbrauchsdatenbank::pruefen(pfad, &meldung)), ergebnis);
        QVERIFY(meldung.contains(QStringLiteral("X.zkv")));
        QVERIFY(!Verbrauchsdatenbank::oeffnen(pfad, &meldung));
        QCOMPARE(dateiInhalt(pfad), vorher);
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-journal")));
    }

    void loeschenSchontAndere()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QStringList andere = {"Riduruzid 2024.zkv", "Riduruzid 2024_WechselStrom.dat", "Riduruzid_alt.dat",
                                    "pauschale.dat",      "riduruzid_WechselGas.dat",        "DiagrEinst.txt"};
        for (const QString& n :
             andere + Verbrauchsdatenbank::nebenDateien(QStringLiteral("Riduruzid.zkv")) + QStringList{"Riduruzid.zkv"})
            dateiSchreiben(daten + n, "x");
        QVERIFY(Verbrauchsdatenbank::loeschen(daten, QStringLiteral("Riduruzid.zkv")).isEmpty());
        QStringList erwartet = andere;
        erwartet.sort();
        QCOMPARE(dateienIn(daten), erwartet);
    }

    void sicherungUndRuecksicherung()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QString ziel = mitSchraegstrich(Testrahmen::neuerOrdner());
        for (const char* n : {"Riduruzid.zkv", "Riduruzid 2024.zkv", "Riduruzid_WechselStrom.dat",
                              "Riduruzid 2024_GrdGebGMon.dat", "pauschale.dat", "Pfad_von_KSL.txt", "DiagrEinst.txt"})
            dateiSchreiben(daten + QLatin1String(n), n);
        QVERIFY(Datensicherung::gleicherOrdner(daten, daten.chopped(1)));
        QVERIFY(!Datensicherung::gleicherOrdner(daten, ziel));
        QVERIFY(Datensicherung::sichern(daten, ziel).isEmpty());
        QCOMPARE(dateienIn(ziel), (QStringList{"Riduruzid 2024.zkv", "Riduruzid 2024_GrdGebGMon.dat", "Riduruzid.zkv",
                                               "Riduruzid_WechselStrom.dat", "pauschale.dat"}));
        // A target that cannot take a file: the one is listed, and nothing of the set arrives.
        const QString zweites = mitSchraegstrich(Testrahmen::neuerOrdner());
        QDir().mkdir(zweites + QStringLiteral("pauschale.dat"));
        const QList<Datensicherung::Fehlschlag> f = Datensicherung::sichern(daten, zweites);
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().datei, QStringLiteral("pauschale.dat"));
        QCOMPARE(f.first().nummer, EISDIR);
        QCOMPARE(QDir(zweites).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pauschale.dat")});
        if (::geteuid() != 0) { // root passes over permissions
            const QString gesperrt = mitSchraegstrich(Testrahmen::neuerOrdner());
            QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QCOMPARE(Datensicherung::sichern(daten, gesperrt).size(), 1);
            QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }

        // The restore takes the database and its own side files only.
        const QString neu = mitSchraegstrich(Testrahmen::neuerOrdner());
        QVERIFY(Datensicherung::wiederherstellen(ziel, QStringLiteral("Riduruzid.zkv"), neu).isEmpty());
        QCOMPARE(dateienIn(neu), (QStringList{"Riduruzid.zkv", "Riduruzid_WechselStrom.dat"}));
        QCOMPARE(dateiInhalt(neu + QStringLiteral("Riduruzid.zkv")), QByteArray("Riduruzid.zkv"));
    }
};

TESTKLASSE(VerbrauchslogikTest)
#include "test_verbrauchslogik.moc"
