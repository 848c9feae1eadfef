// Altovan's window at work: the start by the hand-over file, and runs of the import
// button through the open dialog, the notices and the error report to their ends.
#include "altfixturen.h"
#include "gemeinsam/jetdateien.h"
#include "importumgebung.h"

#include "fenster/frmimport85.h"

#include "anwendung/programm.h"
#include "oberflaeche/wartefenster.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace importer;

namespace {

using Importumgebung::alles;
using Importumgebung::fragen;

struct AltovanUmgebung : SuitenUmgebung {
    QString ziel = home + QStringLiteral("Bücher/");
    QString quellen = home + QStringLiteral("alt/");

    explicit AltovanUmgebung(bool mitVorlage = true)
        : SuitenUmgebung(QString(), mitVorlage ? QStringList{QStringLiteral("ksl80.zkx")} : QStringList())
    {
        Programm::anmelden({QStringLiteral("Altovan"), {}, {}, {}});
        QDir().mkpath(ziel);
        QDir().mkpath(quellen);
    }
    void uebergabe(const QString& inhalt)
    {
        dateiSchreiben(home + QStringLiteral(".config/importx.txt"), inhalt.toUtf8());
    }
};

QString heute()
{
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
}

} // namespace

class TestAltovanfenster : public QObject
{
    Q_OBJECT
private slots:
    // The hand-over file decides whether the window comes up and where the book goes.
    void start_data()
    {
        QTest::addColumn<QString>("inhalt"); // "-": no file; "<ziel>" stands for the folder
        QTest::addColumn<bool>("fenster");
        QTest::addColumn<QStringList>("fragen");
        QTest::newRow("keine Datei") << "-" << false
                                     << QStringList{"Import Daten: Import konnte nicht gestartet werden!"};
        QTest::newRow("leer") << "" << false << QStringList();
        QTest::newRow("in Anführungszeichen") << "\"<ziel>\",weiter\r\n" << true << QStringList();
        QTest::newRow("ohne Zeilenende") << "<ziel>" << true << QStringList();
    }
    void start()
    {
        QFETCH(QString, inhalt);
        QFETCH(bool, fenster);
        AltovanUmgebung u;
        if (inhalt != QLatin1String("-"))
            u.uebergabe(QString(inhalt).replace(QStringLiteral("<ziel>"), u.ziel));
        QPointer<frmImport85> f = frmImport85::oeffnen();
        QCOMPARE(bool(f), fenster);
        QTEST(fragen(), "fragen");
        if (f) {
            QCOMPARE(f->zielOrdner(), u.ziel);
            QVERIFY(f->isVisible());
            f->Command2->click();
            QTRY_VERIFY(!f);
        }
    }

    // One press of the import button, from the choice of the old book to its end.
    void lauf_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("fragen"); // "<heute>" stands for today's day-month-year
        QTest::addColumn<QStringList>("danach"); // the target folder afterwards
        QTest::addColumn<bool>("fensterBleibt");
        const QString geoeffnet = QStringLiteral("oeffnen Daten importieren");
        QTest::newRow("abgebrochen") << "abbrechen" << QStringList{geoeffnet} << QStringList() << true;
        QTest::newRow("importiert") << "buch"
                                    << QStringList{geoeffnet, " Kassolo import alte Version: Die Datei  '2007 "
                                                              "Kassolo.ksl' wurde importiert\r\n2 Einzelnachweise "
                                                              "ohne Konto"}
                                    << QStringList{"2007 Kassolo.zkh"} << false;
        QTest::newRow("Name vergeben")
            << "vergeben"
            << QStringList{geoeffnet,
                           "Import Daten: Eine Datei mit dem Namen 2007 Kassolo ist bereits vohanden!\r\nDie neue "
                           "Datei erhält den Namen 2007 Kassolo <heute>",
                           " Kassolo import alte Version: Die Datei  '2007 Kassolo.ksl' wurde importiert\r\n2 "
                           "Einzelnachweise ohne Konto"}
            << QStringList{"2007 Kassolo <heute>.zkh", "2007 Kassolo.zkh"} << false;
        QTest::newRow("kein Buch") << "textdatei"
                                   << QStringList{geoeffnet, "Import Daten: Die Datei 'notiz.ksl' ist kein "
                                                             "Haushaltsbuch der Version 8 und wurde nicht importiert."
                                                             "\r\nDie Datei \"notiz.ksl\" ist keine Datenbank "
                                                             "dieses Programms und kann nicht geöffnet werden."}
                                   << QStringList() << true;
        QTest::newRow("beschädigt")
            << "beschaedigt"
            << QStringList{geoeffnet, "Import Daten: Die Datei '2007 Kassolo.mdb' ist kein Haushaltsbuch der Version 8 "
                                      "und wurde nicht importiert.\r\nDie Datei 2007 Kassolo.mdb kann nicht gelesen "
                                      "werden: sie ist beschädigt oder unvollständig (die Tabelle „Umsätze“ liegt "
                                      "hinter dem Ende der Datei)."}
            << QStringList() << true;
        QTest::newRow("Vorlage fehlt")
            << "ohneVorlage"
            << QStringList{geoeffnet, "Fehler: Fehler #  53 wurde ausgelöst von Altovan\rDatei nicht gefunden: <prog>"
                                      "ksl80.zkx"}
            << QStringList() << true;
    }
    void lauf()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, fragen);
        QFETCH(QStringList, danach);
        QFETCH(bool, fensterBleibt);
        AltovanUmgebung u(fall != QLatin1String("ohneVorlage"));
        u.uebergabe(u.ziel);
        QString quelle = Altfixturen::beispielbuch(u.quellen);
        if (fall == QLatin1String("textdatei")) {
            quelle = u.quellen + QStringLiteral("notiz.ksl");
            dateiSchreiben(quelle, "Einkaufszettel");
        }
        if (fall == QLatin1String("beschaedigt")) {
            // A Jet file cut off at a page boundary, as a full stick leaves it.
            quelle = u.quellen + QStringLiteral("2007 Kassolo.mdb");
            QString fehler;
            if (!Jetdateien::abwandeln(QStringLiteral("nwind.mdb"), quelle, 733 * 2048, {}, &fehler))
                QSKIP(qPrintable(fehler));
        }
        const QString vorhanden = u.ziel + QStringLiteral("2007 Kassolo.zkh");
        if (fall == QLatin1String("vergeben"))
            dateiSchreiben(vorhanden, "schon da");
        if (fall != QLatin1String("abbrechen"))
            Dialoge::skript().dateien << quelle;

        QPointer<frmImport85> f = frmImport85::oeffnen();
        QVERIFY(f);
        f->Command1->click();
        for (QString& t : fragen)
            t.replace(QStringLiteral("<heute>"), heute()).replace(QStringLiteral("<prog>"), u.prog);
        QCOMPARE(Importumgebung::fragen(), fragen);
        for (QString& d : danach)
            d.replace(QStringLiteral("<heute>"), heute());
        QCOMPARE(alles(u.ziel), danach);
        if (fall == QLatin1String("vergeben")) // never replaced
            QCOMPARE(dateiInhalt(vorhanden), QByteArray("schon da"));
        if (fensterBleibt) {
            QVERIFY(f && f->isVisible());
            f->close();
        } else {
            QTRY_VERIFY(!f); // the window closed, and Altovan ends with it
        }
    }

    // While the old file is read the window answers: its event loop runs (a timer fires),
    // the notice stands over it, and a press of the import button meanwhile goes nowhere.
    void lesenMitHinweis()
    {
        AltovanUmgebung u;
        u.uebergabe(u.ziel);
        const QString quelle = Jetdateien::pfad(QStringLiteral("nwind.mdb"));
        if (!QFile::exists(quelle))
            QSKIP("nwind.mdb fehlt");
        Dialoge::skript().dateien << quelle;
        QPointer<frmImport85> f = frmImport85::oeffnen();
        QVERIFY(f);
        QStringList gesehen;
        QTimer uhr;
        uhr.setInterval(1);
        connect(&uhr, &QTimer::timeout, this, [&] {
            auto* hinweis = qobject_cast<Wartefenster*>(QApplication::activeModalWidget());
            if (!hinweis || !gesehen.isEmpty())
                return;
            gesehen << hinweis->Text->text();
            // A press as the window system hands it over, which the notice keeps away.
            QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, f->Command1->geometry().center());
        });
        uhr.start();
        f->Command1->click();
        uhr.stop();
        QCOMPARE(gesehen, QStringList{QStringLiteral("Die Datei „nwind.mdb“ wird gelesen …")});
        QVERIFY(!QApplication::activeModalWidget());
        // One open dialog and the answer: nwind.mdb is no household book.
        const QStringList gefragt = fragen();
        QCOMPARE(gefragt.size(), 2);
        QVERIFY2(gefragt.last().contains(QStringLiteral("ist kein Haushaltsbuch der Version 8")),
                 qPrintable(gefragt.last()));
        f->close();
    }

    // The folder the hand-over file names has gone: the error report, nothing made, and the
    // window waits for the next try.
    void zielOrdnerFehlt()
    {
        AltovanUmgebung u;
        u.uebergabe(u.ziel + QStringLiteral("weg"));
        Dialoge::skript().dateien << Altfixturen::beispielbuch(u.quellen);
        QPointer<frmImport85> f = frmImport85::oeffnen();
        f->Command1->click();
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Fehler"));
        QVERIFY2(Dialoge::skript().protokoll.last().text.startsWith(
                     QStringLiteral("Fehler #  76 wurde ausgelöst von Altovan\r")),
                 qPrintable(Dialoge::skript().protokoll.last().text));
        QVERIFY(f->isVisible());
        QVERIFY(alles(u.ziel).isEmpty());
        f->close();
    }
};

TESTKLASSE(TestAltovanfenster)
#include "test_altovanfenster.moc"
