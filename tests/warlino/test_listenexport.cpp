/*
 * Puts one article through both HTML exports, the register grid and the composed print page, and
 * reads back the files they write. Every test runs between skriptStarten and skriptBeenden, so the
 * messages an export shows end up in a protocol the test can check, while a Geoeffnet object holds
 * the paths that were to be opened. The first test expects both files, the second blocks the
 * folder and expects a message and no opened file.
 */
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "druck/druckseite.h"
#include "druck/listenexport.h"
#include "tabellen/flextabelle.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"
#include "listenfixture.h"
#include "testrahmen.h"

#include <QFileInfo>

using namespace warlino;

namespace A = Artikeldatenbank;

class ListenexportTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }
    void registerUndSeite();
    void nichtSchreibbar();
};

// Both files land in the data folder under their names, user text escaped, a second
// export replaces the first; the user is told and the file is opened.
void ListenexportTest::registerUndSeite()
{
    // The name holds characters that mean markup in HTML, so an unescaped copy would show up in
    // either file.
    const QString pfad = probeListe({{3, 1, "<b>&Brot", 2.5, true, "Nord"}});
    const QString ordner = QFileInfo(pfad).absolutePath() + QLatin1Char('/');
    Einkaufsliste liste;
    QString meldung;
    QVERIFY(liste.oeffnen(pfad, &meldung));
    Einkaufsliste::Ansicht a;
    a.registerNr = 3;
    QVERIFY(liste.ansichtSetzen(a, &meldung));
    DatenGrid grid;
    grid.setRecordSet(liste.artikel());
    grid.setSpalten(A::gridFelder(A::Edition::Plus));

    Geoeffnet geoeffnet;
    // The old content "alt" lies under the same name beforehand; the checks below pass only if the
    // export has replaced it.
    dateiSchreiben(ordner + "Warlino-3.html", "alt");
    QVERIFY(Listenexport::registerExportieren(nullptr, grid, 3, ordner));
    const QString datei = dateiLesen(ordner + "Warlino-3.html");
    QVERIFY(datei.contains("&lt;b&gt;&amp;Brot"));
    QVERIFY(!datei.contains("<b>&Brot"));
    QVERIFY(datei.contains("charset=utf-8"));
    QCOMPARE(Dialoge::skript().protokoll.last().text, "Datei wurde exportiert nach  " + ordner + "Warlino-3.html");
    QCOMPARE(geoeffnet.pfade, QStringList{ordner + "Warlino-3.html"});

    FlexTabelle seite;
    Druckseite::Angaben angaben;
    angaben.registerNamen = QStringList(8, QStringLiteral("R"));
    angaben.heute = QDate(2026, 12, 5);
    angaben.monatName = QStringLiteral("Dezember");
    QVERIFY(Druckseite::erstellen(*liste.datenbank(), angaben, &seite, &meldung));
    QVERIFY(Listenexport::seiteExportieren(nullptr, seite, angaben.heute, ordner));
    // The name is made from the date passed in: two-digit day, month name, year, so 2026-12-05
    // gives "05 Dezember 2026".
    const QString name = ordner + "Warlino 05 Dezember 2026.html";
    QVERIFY(dateiLesen(name).contains("&lt;b&gt;&amp;Brot"));
    // The price 2.5 has to appear with a decimal comma and two places.
    QVERIFY(dateiLesen(name).contains("2,50"));
    QCOMPARE(Dialoge::skript().protokoll.last().text, "Datei gespeichert unter " + name);
    QCOMPARE(geoeffnet.pfade.last(), name);
}

// A data folder that cannot be written: the user is told which file failed, nothing opens.
void ListenexportTest::nichtSchreibbar()
{
    // A plain file takes the place of the folder. chopped(1) drops the closing slash so that
    // "datei" can be created, and each path below it then leads through a file, which fails
    // whatever rights the test runs with.
    const QString ordner = Testrahmen::neuerOrdner() + "/datei/";
    dateiSchreiben(ordner.chopped(1), "keine Ordner");
    Geoeffnet geoeffnet;
    FlexTabelle seite;
    seite.setZeilen(2);
    seite.setSpalten(2);
    QVERIFY(!Listenexport::seiteExportieren(nullptr, seite, QDate(2026, 12, 5), ordner));
    QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    QCOMPARE(Dialoge::skript().protokoll.at(0).text,
             "Die Datei " + ordner +
                 "Warlino 05 Dezember 2026.html konnte nicht geschrieben werden.\rEin Teil des Pfades "
                 "ist kein Ordner.");
    QVERIFY(geoeffnet.pfade.isEmpty());
}

TESTKLASSE(ListenexportTest)
#include "test_listenexport.moc"
