// Belvano's window at work: a run of the import button from the choice of the old list
// to its message, with the list left exactly as it was whenever the run does not finish.
#include "altfixturen.h"
#include "importumgebung.h"

#include "fenster/frmimport.h"

#include "grundwerte/belegung.h"
#include "anwendung/programm.h"

#include <QPointer>
#include <QPushButton>
#include <memory>

using namespace importer;

namespace {

using Importumgebung::fragen;

// The base class is set up first, so home is ready when the two paths are built from it. Both end
// in a slash because file names are appended to them directly.
struct BelvanoUmgebung : SuitenUmgebung {
    QString alt = home + QStringLiteral("alt/");
    QString daten = home + QStringLiteral("ZK-Kassolo/");

    BelvanoUmgebung() : SuitenUmgebung(QString(), {QStringLiteral("Warlino.zkx")})
    {
        Programm::anmelden({QStringLiteral("Belvano"), {}, {}, {}});
        QDir().mkpath(alt);
        // Copying the template in Altfixturen::liste() makes no folders, so this one has to exist
        // beforehand.
        QDir().mkpath(daten);
    }
};

} // namespace

// One test body serves every row: the name in fall picks the preparation, the other two columns
// hold the expected dialogs and article count.
class TestBelvanofenster : public QObject
{
    Q_OBJECT
private slots:
    void lauf_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("fragen");
        // -1 means that there must be no list at all.
        QTest::addColumn<int>("artikel"); // in the list afterwards
        const QString geoeffnet = QStringLiteral("oeffnen Daten importieren");
        const QString fehler = QStringLiteral("Fehler beim öffnen der Datenbank: ");
        QTest::newRow("abgebrochen") << "abbrechen" << QStringList{geoeffnet} << 3;
        // The list starts with 3 articles and the old one brings 5; the 5 expected here means they
        // replace the former ones, as adding them would give 8.
        QTest::newRow("importiert") << "liste" << QStringList{geoeffnet, "Import Daten: Daten wurden importiert"} << 5;
        QTest::newRow("Liste fehlt") << "ohneListe"
                                     << QStringList{geoeffnet,
                                                    "Daten importieren: Datei <daten>Warlino.zke  nicht gefunden"}
                                     << -1;
        QTest::newRow("keine Liste")
            << "textdatei"
            << QStringList{geoeffnet, fehler + "Die Datei <alt>notiz.wlv ist keine Datenbank der Version 8.5."} << 3;
        QTest::newRow("Liste geöffnet")
            << "offen"
            << QStringList{geoeffnet, fehler + "Die Einkaufsliste ist noch geöffnet. Schließen Sie Warlino und "
                                               "versuchen Sie es erneut."}
            << 3;
    }
    void lauf()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, fragen);
        QFETCH(int, artikel);
        BelvanoUmgebung u;
        const QString ziel = u.daten + QStringLiteral("Warlino.zke");
        if (fall != QLatin1String("ohneListe"))
            Altfixturen::liste(u.daten, 3);
        // Taken once the list is in place and before the import starts, to be compared at the end.
        const QByteArray vorher = pruefsumme(ziel);
        QString quelle = Altfixturen::alteListe(u.alt + QStringLiteral("Warlino.wlv"), 5);
        if (fall == QLatin1String("textdatei")) {
            quelle = u.alt + QStringLiteral("notiz.wlv");
            // The ending is that of an old list, so only the content can give the file away.
            dateiSchreiben(quelle, "Einkaufszettel");
        }
        // A shopping list that holds the list open marks it so.
        std::unique_ptr<Belegung> offen;
        // Held until the function ends, thus during the whole import, and released before the
        // environment declared above it goes.
        if (fall == QLatin1String("offen"))
            offen = std::make_unique<Belegung>(ziel, Belegung::Art::Geteilt);
        // When cancelling, no file is queued for the open dialog.
        if (fall != QLatin1String("abbrechen"))
            Dialoge::skript().dateien << quelle;

        // The QPointer turns null when the window is deleted, which the checks below rely on.
        QPointer<frmImport> f = frmImport::oeffnen(frmImport::Art::Belvano);
        QVERIFY(f);
        f->Command1->click();
        for (QString& t : fragen)
            t.replace(QStringLiteral("<daten>"), u.daten).replace(QStringLiteral("<alt>"), u.alt);
        // Qualified because the local fragen hides the function of that name.
        QCOMPARE(Importumgebung::fragen(), fragen);
        if (artikel < 0) {
            QVERIFY(!QFileInfo::exists(ziel));
        } else {
            QCOMPARE(Altdateien::zeilen(ziel, QStringLiteral("SELECT count(*) FROM Warlino")),
                     QStringList{QString::number(artikel)});
        }
        if (fall == QLatin1String("liste")) {
            QTRY_VERIFY(!f); // the window closed, and Belvano ends with it
            return;
        }
        // An equal count would not reveal a list that was rewritten with 3 articles; the checksum
        // does.
        QCOMPARE(pruefsumme(ziel), vorher); // byte for byte as it was
        QVERIFY(f && f->isVisible());
        f->close();
    }
};

TESTKLASSE(TestBelvanofenster)
#include "test_belvanofenster.moc"
