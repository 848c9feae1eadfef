#include "buchfixture.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "mainwindow/frmmain.h"
#include "mainwindow/htmlexport.h"
#include "mainwindow/monatstabelle.h"

#include <QComboBox>
#include <QToolButton>

namespace {
// Opens the fixture book on a month; extra rows go into the book before it is opened.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QString& zusatz = QString())
{
    QDir().mkpath(u.datenPfad());
    const QString pfad = Buchfixture::anlegen(u.datenPfad());
    if (!zusatz.isEmpty())
        GELINGT(Datenbank::oeffnen(pfad, {})->ausfuehren(zusatz));
    return hauptfensterLaden(u, monat, QStringLiteral("2025 Kassolo.zkh"));
}

} // namespace

class HtmlExportTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { delete frmMain::instanz(); }

    void kategorienZeigenWasDasGridZeigt()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 2,
                             QStringLiteral("INSERT INTO FixeKosten (lfdnr, Kname, febEuro) "
                                            "VALUES (3, 'Miete & <Neben>', 1234.56)"));
        f->chkNullFix->click(); // "Erstattung" has 0 in February: not shown, not exported
        const QString ziel = u.datenPfad() + QStringLiteral("fix.html");
        Dialoge::skript().dateien << ziel;
        QVERIFY(HtmlExport::kategorien(f, Jahresbuch::Art::Fix));

        const QString html = dateiLesen(ziel);
        QVERIFY(html.contains(QStringLiteral(">Kontoname</FONT></TD>"))); // the header line
        QVERIFY(html.contains(QStringLiteral(">Miete</TD>")));
        QVERIFY(html.contains(QStringLiteral(">Miete &amp; &lt;Neben&gt;</TD>")));
        QVERIFY(html.contains(QStringLiteral("ALIGN=RIGHT>1.234,56</TD>")));
        QVERIFY(html.contains(QStringLiteral(">2.034,56</B></TD>"))); // the month footer
        QVERIFY(!html.contains(QStringLiteral("Erstattung")));
        QVERIFY(!html.contains(QStringLiteral("Gehalt")));
        QVERIFY(!html.contains(QStringLiteral(">Fällig am<"))); // hidden in the "ALLE" view
        QCOMPARE(html.count(QStringLiteral("<TR>")), 4); // header, two categories, footer

        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Speichern unter"));
        QCOMPARE(p.at(0).text, QStringLiteral("FixeKosten.html"));
        QCOMPARE(p.at(1).text, QStringLiteral("Datei gespeichert unter ") + ziel);
        QCOMPARE(geoeffnet.pfade, QStringList{ziel});
        QVERIFY(Global::gDateiName.isEmpty());
    }

    void fehlschlagWirdGemeldetUndNichtsGeoeffnet()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 1);
        const QString ziel = u.datenPfad() + QStringLiteral("fehlt/Einnahmen.html");
        Dialoge::skript().dateien << ziel << QString(); // then a cancelled dialog
        QVERIFY(!HtmlExport::kategorien(f, Jahresbuch::Art::Ein));
        QVERIFY(!HtmlExport::kategorien(f, Jahresbuch::Art::Ein));

        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 3);
        QCOMPARE(p.at(1).art, QStringLiteral("meldung"));
        QCOMPARE(p.at(1).text, QStringLiteral("Die Datei konnte nicht gespeichert werden:\r") + ziel);
        QCOMPARE(p.at(2).art, QStringLiteral("speichern")); // the cancel shows nothing more
        QVERIFY(geoeffnet.pfade.isEmpty());
        QVERIFY(!QFile::exists(ziel));
        QVERIFY(Global::gDateiName.isEmpty());
    }

    void ohneKontenNurDieMeldung()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1, QStringLiteral("DELETE FROM Einnahmen"));
        QVERIFY(!HtmlExport::kategorien(f, Jahresbuch::Art::Ein));
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Kassolo"));
    }

    void monatsUebersichtAlsTabelle()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 5, QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, maiEuro) VALUES (2, 'Kino', 12.5)"));
        f->SummenNeuBerechnen(); // the balance the overview shows is the stored one
        const QString ziel = u.datenPfad() + QStringLiteral("Monat 5.html");
        Dialoge::skript().dateien << ziel;
        QVERIFY(HtmlExport::monatsUebersicht(f));
        QCOMPARE(Dialoge::skript().protokoll.at(0).text, QStringLiteral("Monat 5.html"));
        QCOMPARE(geoeffnet.pfade, QStringList{ziel});

        // Three incomes are the longest kind: 13 rows, sums in 7, spending in 9, balance in 11.
        const MonatsTabelle t(f, 5);
        QCOMPARE(t.zeilenAnzahl(), 13);
        QCOMPARE(t.zelle(0, 3).text, QStringLiteral("Kassolo 2025"));
        QCOMPARE(t.zelle(1, 0).text, QStringLiteral("Übersicht Monat  Mai"));
        QCOMPARE(t.zelle(3, 0).text, QStringLiteral("Gehalt"));
        QCOMPARE(t.zelle(3, 1).text, QStringLiteral("2.000,00"));
        QCOMPARE(t.zelle(4, 1).text, QStringLiteral("0,00")); // listed although 0 (no filter on)
        QCOMPARE(t.zelle(4, 6).text, QStringLiteral("Kino"));
        QCOMPARE(t.zelle(5, 6).text, QString());
        QCOMPARE(t.zelle(7, 6).text, QStringLiteral("Summe sonst. Kosten"));
        QCOMPARE(t.zelle(7, 7).text, QStringLiteral("12,50"));
        QCOMPARE(t.zelle(9, 0).text, QStringLiteral("Summe Ausgaben"));
        QCOMPARE(t.zelle(9, 1).text, QStringLiteral("12,50"));
        QCOMPARE(t.zelle(11, 0).text, QStringLiteral("Saldo"));
        QCOMPARE(t.zelle(11, 1).text, QStringLiteral("1.987,50"));
        QVERIFY(t.zelle(11, 5).fett && t.zelle(11, 5).hintergrund == 0xC0FFFF);

        const QString html = dateiLesen(ziel);
        QVERIFY(html.contains(QStringLiteral("COLSPAN=8><B>Kassolo 2025</B>")));
        QVERIFY(html.contains(QStringLiteral("COLSPAN=2><B>Fixe Kosten</B>")));
        QVERIFY(html.contains(QStringLiteral(">1.987,50</B></TD>")));
    }

    void titelAusDemDateinamen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Standard") << QStringLiteral("2008 Kassolo.zkh") << QStringLiteral("Kassolo 2008");
        QTest::newRow("zwei Wörter") << QStringLiteral("2008 Familie Kassolo.zkh") << QStringLiteral("Familie Kassolo 2008");
        QTest::newRow("umbenannt") << QStringLiteral("2008 Familie.zkh") << QStringLiteral("Familie 2008");
    }
    void titelAusDemDateinamen()
    {
        QFETCH(QString, datei);
        QFETCH(QString, titel);
        QCOMPARE(MonatsTabelle::titel(datei, 2008), titel);
    }
};

TESTKLASSE(HtmlExportTest)
#include "test_htmlexport.moc"
