// Zuvanto's window at work: a run of the import button through the open dialog, the
// question for another name and the messages to its end.
#include "altfixturen.h"
#include "importumgebung.h"

#include "fenster/frmimport.h"

#include "anwendung/programm.h"

#include <QPointer>
#include <QPushButton>

using namespace importer;

namespace {

using Importumgebung::fragen;

// A null text in a list of answers stands for "Abbrechen" in the input box.
const QString kAbbruch;

// The initialiser of alt reads home, which works because the base class is constructed before the
// members.
struct ZuvantoUmgebung : SuitenUmgebung {
    QString alt = home + QStringLiteral("alt/");

    // With false the program folder gets an empty list of files, and so no template; vorlageFehlt
    // depends on that.
    explicit ZuvantoUmgebung(bool mitVorlage = true)
        : SuitenUmgebung(QStringLiteral("Vorazidurazurezezud/"),
                         mitVorlage ? QStringList{QStringLiteral("Vorlverbr8.zkx")} : QStringList())
    {
        Programm::anmelden({QStringLiteral("Zuvanto"), {}, {}, {}});
        QDir().mkpath(alt);
    }
    // The folder where the import puts its results, kept apart from alt so that old and new files
    // never mix in a listing.
    QString daten() const { return home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/"); }
};

} // namespace

class TestZuvantofenster : public QObject
{
    Q_OBJECT
private slots:
    void lauf_data()
    {
        // "fall" steers the setup in lauf: "abbrechen" queues no file, "vergeben" puts a database
        // of the same name in the way, "textdatei" swaps the source, and "frei" changes nothing.
        // "fragen" is the full log of dialogs in their order.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("eingaben");
        QTest::addColumn<QStringList>("fragen");
        QTest::addColumn<QStringList>("danach"); // the data folder afterwards
        const QString geoeffnet = QStringLiteral("oeffnen Daten importieren");
        const QString frage = QStringLiteral("Import Daten: Eine Datei mit dem Namen Riduruzid.zk8 ist bereits "
                                             "vohanden!\r\nGeben Sie bitte einen anderen Namen für die importierte "
                                             "Datei ein.");
        // The old settings table holds two rows; the new database keeps one.
        const QString fertig =
            QStringLiteral("Import Daten: Daten wurden importiert\r\nVon der Tabelle ZStaende wurden "
                           "1 überzählige Zeilen nicht übernommen.");
        const QStringList vorhanden{"Riduruzid.zkv"};
        QTest::newRow("abgebrochen") << "abbrechen" << QStringList() << QStringList{geoeffnet} << QStringList();
        QTest::newRow("Name frei") << "frei" << QStringList() << QStringList{geoeffnet, fertig}
                                   << QStringList{"Riduruzid.zkv", "Riduruzid_WechselStrom.dat"};
        QTest::newRow("Riduruzid-2008") << "vergeben" << QStringList{"Riduruzid-2008"}
                                        << QStringList{geoeffnet, frage, fertig}
                                        << QStringList{"Riduruzid-2008.zkv", "Riduruzid-2008_WechselStrom.dat",
                                                       "Riduruzid.zkv"};
        QTest::newRow("2008") << "vergeben" << QStringList{"2008"} << QStringList{geoeffnet, frage, fertig}
                              << QStringList{"Riduruzid 2008.zkv", "Riduruzid 2008_WechselStrom.dat", "Riduruzid.zkv"};
        // The question comes but no answer is scripted, so the box returns its suggestion
        // "Riduruzid-", which is accepted as a name.
        QTest::newRow("Vorgabe") << "vergeben" << QStringList() << QStringList{geoeffnet, frage, fertig}
                                 << QStringList{"Riduruzid-.zkv", "Riduruzid-_WechselStrom.dat", "Riduruzid.zkv"};
        // A taken name ends the run with a message, while an invalid one, as in the next row,
        // brings the same question again until it is cancelled.
        QTest::newRow("Name vorhanden") << "vergeben" << QStringList{"Riduruzid"}
                                        << QStringList{geoeffnet, frage,
                                                       "Import Daten: Datei  Riduruzid  ist schon vorhanden!"}
                                        << vorhanden;
        QTest::newRow("kein Dateiname, dann abgebrochen")
            << "vergeben" << QStringList{"../x", kAbbruch} << QStringList{geoeffnet, frage, frage} << vorhanden;
        // "<alt>" stands for the old folder, whose path is known only once lauf has created its
        // environment.
        QTest::newRow("keine Datenbank")
            << "textdatei" << QStringList()
            << QStringList{geoeffnet, "Fehler beim öffnen der Datenbank: Die Datei <alt>notiz.zk8 ist keine "
                                      "Datenbank der Version 8.5."}
            << QStringList();
    }
    void lauf()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, eingaben);
        QFETCH(QStringList, fragen);
        QFETCH(QStringList, danach);
        ZuvantoUmgebung u;
        QString quelle = Altfixturen::altDatenbank(u.alt + QStringLiteral("Riduruzid.zk8"));
        dateiSchreiben(u.alt + QStringLiteral("Riduruzid_WechselStrom.dat"), "Zählerwechsel");
        // Does not begin with the old name, so it must be absent from every expected folder
        // listing.
        dateiSchreiben(u.alt + QStringLiteral("pauschale.dat"), "nicht dabei");
        if (fall == QLatin1String("textdatei")) {
            quelle = u.alt + QStringLiteral("notiz.zk8");
            dateiSchreiben(quelle, "Einkaufszettel");
        }
        // QPointer turns null when the window is deleted, which is how the end of a successful run
        // is recognised below.
        QPointer<frmImport> f = frmImport::oeffnen(frmImport::Art::Zuvanto);
        QVERIFY(f);
        // Written after the window is open, so the name has to be checked when the button is
        // clicked and not earlier.
        if (fall == QLatin1String("vergeben"))
            dateiSchreiben(u.daten() + QStringLiteral("Riduruzid.zkv"), "schon da");
        if (fall != QLatin1String("abbrechen"))
            Dialoge::skript().dateien << quelle;
        Dialoge::skript().eingaben = eingaben;

        f->Command1->click();
        for (QString& t : fragen)
            t.replace(QStringLiteral("<alt>"), u.alt);
        // The qualified name is needed: the local variable fragen hides the function brought in by
        // the using declaration.
        QCOMPARE(Importumgebung::fragen(), fragen);
        QCOMPARE(Importumgebung::alles(u.daten()), danach);
        if (fall == QLatin1String("vergeben")) // never replaced
            QCOMPARE(dateiInhalt(u.daten() + QStringLiteral("Riduruzid.zkv")), QByteArray("schon da"));
        if (fragen.constLast().startsWith(QLatin1String("Import Daten: Daten wurden importiert"))) {
            // The window may be deleted only once the event loop runs again, so the check is
            // repeated for a while instead of made once.
            QTRY_VERIFY(!f); // the window closed, and Zuvanto ends with it
        } else {
            QVERIFY(f && f->isVisible());
            f->close();
        }
    }

    // Without its template the run stops before anything is made; the window waits.
    void vorlageFehlt()
    {
        ZuvantoUmgebung u(false);
        Dialoge::skript().dateien << Altfixturen::altDatenbank(u.alt + QStringLiteral("Riduruzid.zk8"));
        QPointer<frmImport> f = frmImport::oeffnen(frmImport::Art::Zuvanto);
        f->Command1->click();
        const Dialoge::Frage letzte = Dialoge::skript().protokoll.last();
        QCOMPARE(letzte.titel, QStringLiteral("Fehler beim öffnen der Datenbank"));
        QVERIFY2(letzte.text.contains(QStringLiteral("Vorlverbr8.zkx")), qPrintable(letzte.text));
        // Covers side files as well: the missing template must be noticed before the first of them
        // is copied.
        QVERIFY(Importumgebung::alles(u.daten()).isEmpty());
        QVERIFY(f->isVisible());
        f->close();
    }
};

TESTKLASSE(TestZuvantofenster)
#include "test_zuvantofenster.moc"
