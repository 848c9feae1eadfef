// An older shopping list written into "Warlino.zke": articles by position, the option row
// with its pictures, and the cases that must leave the list exactly as it was.
#include "altfixturen.h"
#include "gemeinsam/jetdateien.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include "artikelliste/listenuebernahme.h"

#include "artikel/einkaufsliste.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <csignal>

using namespace importer;

namespace {

using Altfixturen::alteListe;
using Altfixturen::liste;

namespace L = Listenuebernahme;
using L::Ergebnis;

QStringList artikel(const QString& pfad)
{
    return Altdateien::zeilen(pfad, QStringLiteral("SELECT Nr, Artikel FROM Warlino ORDER BY ID"));
}

int listenuebernehmer(const QStringList& args)
{
    static int ziel = 0;
    ziel = args.at(0).toInt();
    Tabellenuebertragung::nachZeile = [](const QString&, int zeile) {
        if (zeile == ziel)
            std::raise(SIGKILL);
    };
    QString meldung;
    return L::importieren(args.at(1), args.at(2), nullptr, &meldung) == Ergebnis::Importiert ? 0 : 1;
}
Testrahmen::HelferAnmeldung listenuebernehmerAnmeldung("listenuebernehmer", listenuebernehmer);

} // namespace

class TestListenuebernahme : public QObject
{
    Q_OBJECT
private slots:
    // Old rows over the list's rows by position, further old rows appended, further rows of
    // the list kept; the option row in every case.
    void artikel_data()
    {
        QTest::addColumn<int>("alt");
        QTest::addColumn<int>("ziel");
        QTest::addColumn<QStringList>("erwartet");
        auto z = [](std::initializer_list<const char*> l) {
            QStringList s;
            for (const char* t : l)
                s << QLatin1String(t);
            return s;
        };
        QTest::newRow("5 alte, 3 in der Liste") << 5 << 3 << z({"1|alt1", "2|alt2", "3|alt3", "4|alt4", "5|alt5"});
        QTest::newRow("3 alte, 3 in der Liste") << 3 << 3 << z({"1|alt1", "2|alt2", "3|alt3"});
        QTest::newRow("3 alte, 5 in der Liste") << 3 << 5 << z({"1|alt1", "2|alt2", "3|alt3", "4|neu4", "5|neu5"});
        QTest::newRow("leere Liste") << 2 << 0 << z({"1|alt1", "2|alt2"});
        QTest::newRow("leere alte Liste") << 0 << 2 << z({"1|neu1", "2|neu2"});
    }
    void artikel()
    {
        QFETCH(int, alt);
        QFETCH(int, ziel);
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = liste(daten, ziel);
        QString meldung;
        L::Zahlen zahlen;
        QCOMPARE(L::importieren(alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), alt), daten, &zahlen,
                                &meldung),
                 Ergebnis::Importiert);
        QCOMPARE(meldung, QStringLiteral("Daten wurden importiert"));
        QTEST(::artikel(pfad), "erwartet");
        QCOMPARE(zahlen.artikel.angehaengt, qMax(0, alt - ziel));
        if (alt > 0)
            QCOMPARE(Altdateien::zeilen(pfad, QStringLiteral("SELECT Stck, Einheit, EinzPreis, GesPreis, Auswaehlen, "
                                                             "RegisterName, Frei FROM Warlino WHERE Artikel = 'alt1'")),
                     QStringList{QStringLiteral("2|Kg|1.5|3|1|Reg|Markt")});
        QCOMPARE(Altdateien::zeilen(pfad, QStringLiteral("SELECT count(*), TabName1, TabSum1, Frei4 FROM Optionen")),
                 QStringList{QStringLiteral("1|Obst|12.5|1")});
        // The shopping list opens what the import wrote.
        warlino::Einkaufsliste geoeffnet;
        QVERIFY2(geoeffnet.oeffnen(pfad, &meldung), qPrintable(meldung));
    }

    // Only the old list's first option row counts; none leaves the list's own.
    void optionen_data()
    {
        QTest::addColumn<QStringList>("alt");
        QTest::addColumn<bool>("zielZeile");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("keine alte Zeile") << QStringList() << true << QStringLiteral("1|Vorher");
        QTest::newRow("mehrere alte Zeilen")
            << QStringList{QStringLiteral("Erste"), QStringLiteral("Zweite")} << true << QStringLiteral("1|Erste");
        QTest::newRow("Liste ohne Zeile") << QStringList{QStringLiteral("Obst")} << false << QStringLiteral("1|Obst");
    }
    void optionen()
    {
        QFETCH(QStringList, alt);
        QFETCH(bool, zielZeile);
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = liste(daten, 1);
        if (!zielZeile)
            Altdateien::anlegen(pfad, {QStringLiteral("DELETE FROM Optionen")});
        QString meldung;
        QCOMPARE(L::importieren(alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), 1, alt), daten,
                                nullptr, &meldung),
                 Ergebnis::Importiert);
        QTEST(Altdateien::zeilen(pfad, QStringLiteral("SELECT count(*), TabName1 FROM Optionen")).value(0), "erwartet");
    }

    // A picture the old list holds as a bitmap comes over as PNG; one that cannot be
    // decoded leaves the list's own, and so does one in a format other than the raster
    // formats: an SVG naming a picture of the user's would bring that picture along.
    void bilder()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = liste(daten, 0);
        QImage punkt(2, 2, QImage::Format_RGB32);
        punkt.fill(Qt::red);
        QByteArray bmp;
        QBuffer puffer(&bmp);
        puffer.open(QIODevice::WriteOnly);
        QVERIFY(punkt.save(&puffer, "BMP"));
        const QString privat = Testrahmen::neuerOrdner() + QStringLiteral("/privat.png");
        QVERIFY(punkt.save(privat, "PNG"));
        const QByteArray svg = svgMitBild(privat);
        const QString alt = alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), 0);
        // Ico1 wrapped in a header of its own, as an Access picture field holds it.
        Altdateien::anlegen(alt, {}, {{QByteArray("OLE-Kopf") + bmp, QByteArray("kein Bild"), svg}},
                            QStringLiteral("UPDATE Optionen SET Ico1 = ?, Ico2 = ?, Ico3 = ?"));
        const QString ico3 = QStringLiteral("SELECT quote(Ico3) FROM Optionen");
        const QStringList vorher = Altdateien::zeilen(pfad, ico3);
        QString meldung;
        QCOMPARE(L::importieren(alt, daten, nullptr, &meldung), Ergebnis::Importiert);
        const QStringList werte = Altdateien::zeilen(pfad, QStringLiteral("SELECT hex(substr(Ico1, 1, 4)), hex(Ico2) "
                                                                          "FROM Optionen"));
        QCOMPARE(werte, QStringList{QStringLiteral("89504E47|0102")});
        QCOMPARE(Altdateien::zeilen(pfad, ico3), vorher);
    }

    // Whatever stops the import, the list stays byte for byte as it was.
    void listeUnveraendert_data()
    {
        QTest::addColumn<QString>("alt"); // empty: a list of five articles
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("zusatz"); // run on the list before the import
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("anfang"); // how the message begins
        const QString text = Testrahmen::neuerOrdner() + QStringLiteral("/text.wlv");
        QFile f(text);
        GELINGT(f.open(QIODevice::WriteOnly) && f.write("Äpfel;Birnen\r\n") > 0);
        f.close();
        QTest::newRow("Textdatei") << text << false << QString() << int(Ergebnis::KeineListe)
                                   << QStringLiteral("Die Datei %1 ist keine Datenbank der Version 8.5.").arg(text);
        // The public Jet files lie beside the project; where they are missing, their rows are.
        if (QFileInfo::exists(QStringLiteral(JET_ORDNER "/nwind.mdb"))) {
            QTest::newRow("fremde Jet-Datei")
                << QStringLiteral(JET_ORDNER "/nwind.mdb") << false << QString() << int(Ergebnis::KeineListe)
                << QStringLiteral("Die Datei " JET_ORDNER "/nwind.mdb ist keine Datenbank der Version 8.5.");
            // A Jet file cut off at a page boundary: refused with the reader's reason.
            const QString beschaedigt = Testrahmen::neuerOrdner() + QStringLiteral("/beschaedigt.wlv");
            QString fehler;
            GELINGT(Jetdateien::abwandeln(QStringLiteral("nwind.mdb"), beschaedigt, 733 * 2048, {}, &fehler));
            QTest::newRow("beschädigte Jet-Datei")
                << beschaedigt << false << QString() << int(Ergebnis::KeineListe)
                << QStringLiteral("Die Datei beschaedigt.wlv kann nicht gelesen werden: sie ist beschädigt oder "
                                  "unvollständig");
        }
        QTest::newRow("Liste geöffnet") << QString() << true << QString() << int(Ergebnis::ListeOffen)
                                        << QStringLiteral("Die Einkaufsliste ist noch geöffnet. Schließen Sie Warlino "
                                                          "und versuchen Sie es erneut.");
        // The fourth old article cannot be appended: the three written before go back.
        QTest::newRow("Schreibfehler")
            << QString() << false
            << QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Warlino BEGIN SELECT RAISE(ABORT, 'kein Platz'); "
                              "END")
            << int(Ergebnis::Fehler) << QStringLiteral("Die Einkaufsliste wurde nicht verändert.\r\n");
    }
    void listeUnveraendert()
    {
        QFETCH(QString, alt);
        QFETCH(bool, offen);
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QFETCH(QString, zusatz);
        const QString pfad = liste(daten, 3);
        if (!zusatz.isEmpty())
            Altdateien::anlegen(pfad, {zusatz});
        if (alt.isEmpty())
            alt = alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), 5);
        const QByteArray vorher = pruefsumme(pfad);
        warlino::Einkaufsliste offeneListe;
        QString meldung;
        if (offen)
            QVERIFY2(offeneListe.oeffnen(pfad, &meldung), qPrintable(meldung));
        QTEST(int(L::importieren(alt, daten, nullptr, &meldung)), "ergebnis");
        QFETCH(QString, anfang);
        QVERIFY2(meldung.startsWith(anfang), qPrintable(meldung));
        QCOMPARE(L::titel(Ergebnis::KeineListe), QStringLiteral("Fehler beim öffnen der Datenbank"));
        offeneListe.schliessen();
        QCOMPARE(pruefsumme(pfad), vorher);
    }

    void zielFehlt()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QString meldung;
        QCOMPARE(L::importieren(alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), 1), daten, nullptr,
                                &meldung),
                 Ergebnis::ZielFehlt);
        QCOMPARE(meldung, QStringLiteral("Datei ") + daten + QStringLiteral("Warlino.zke  nicht gefunden"));
        QCOMPARE(L::titel(Ergebnis::ZielFehlt), QStringLiteral("Daten importieren"));
        QCOMPARE(QDir(daten).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Killed in the middle of the articles, the run leaves the list as it was.
    void abgebrochen()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = liste(daten, 3);
        const QByteArray vorher = pruefsumme(pfad);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--helfer"), QStringLiteral("listenuebernehmer"), QStringLiteral("4"),
                 alteListe(Testrahmen::neuerOrdner() + QStringLiteral("/alt.wlv"), 6), daten});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        // What the next opening sees: a journal left behind is rolled back first.
        {
            const Datenbank::Lesesperre sperre(pfad);
            QVERIFY2(sperre.ok(), qPrintable(sperre.grund()));
        }
        QCOMPARE(pruefsumme(pfad), vorher);
    }
};

TESTKLASSE(TestListenuebernahme)
#include "test_listenuebernahme.moc"
