/*
 * Checks the HTML export of a category grid, from the main window through the save dialog to the
 * written file. Each case opens the fixture book on a month, with one SQL statement run on it
 * beforehand where needed, and then calls exportieren() on the frame of one category kind. Answers
 * for the file dialog must be queued in Dialoge::skript().dateien before that call. Afterwards the
 * result, the protocol of dialogs and the list of opened files are compared.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "mainwindow/frmmain.h"

#include <QComboBox>
#include <QToolButton>

using namespace kassolo;

namespace {
// Opens the fixture book on a month; extra rows go into the book before it is opened.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QString& zusatz = QString())
{
    // The extra statement need not be an insert: ohneKontenNurDieMeldung uses it to empty a table.
    // GELINGT makes a statement the book rejects visible at once, not as a puzzling grid later.
    return hauptfensterMitBuch(u, monat, BuchVorgaben::mit([zusatz](Datenbank& db) {
                                   if (!zusatz.isEmpty())
                                       GELINGT(db.ausfuehren(zusatz));
                               }));
}

} // namespace

class HtmlExportTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { hauptfensterSchliessen(); }

    void kategorienZeigenWasDasGridZeigt()
    {
        KassoloUmgebung u;
        // Collects the paths handed over for opening, so it has to exist before the export runs.
        Geoeffnet geoeffnet;
        // The name contains "&", "<" and ">" to show that text is escaped in the page. The amount
        // goes into febEuro because the window is opened on month 2.
        frmMain* f = oeffnen(u, 2,
                             QStringLiteral("INSERT INTO FixeKosten (lfdnr, Kname, febEuro) "
                                            "VALUES (3, 'Miete & <Neben>', 1234.56)"));
        Haupt::chkNull(f, Jahresbuch::Art::Fix)->click(); // "Erstattung" has 0 in February: not shown, not exported
        const QString ziel = u.datenPfad() + QStringLiteral("fix.html");
        Dialoge::skript().dateien << ziel;
        QVERIFY(Haupt::rahmen(f, Jahresbuch::Art::Fix)->exportieren());

        const QString html = dateiLesen(ziel);
        QVERIFY(html.contains(QStringLiteral(">Kontoname</FONT></TD>"))); // the header line
        QVERIFY(html.contains(QStringLiteral(">Miete</TD>")));
        QVERIFY(html.contains(QStringLiteral(">Miete &amp; &lt;Neben&gt;</TD>")));
        QVERIFY(html.contains(QStringLiteral("ALIGN=RIGHT>1.234,56</TD>")));
        // The footer adds up the rows shown: 1.234,56 of the new category and 800,00 of "Miete"
        // make 2.034,56.
        QVERIFY(html.contains(QStringLiteral(">2.034,56</B></TD>"))); // the month footer
        QVERIFY(!html.contains(QStringLiteral("Erstattung")));
        // "Gehalt" is an income category, so it would appear only if the export reached beyond its
        // own frame.
        QVERIFY(!html.contains(QStringLiteral("Gehalt")));
        QVERIFY(!html.contains(QStringLiteral(">Fällig am<"))); // hidden in the "ALLE" view
        QCOMPARE(html.count(QStringLiteral("<TR>")), 4);        // header, two categories, footer

        const auto& p = Dialoge::skript().protokoll;
        // Exactly two entries in this order: the save dialog with its suggested file name, then
        // the message naming the path really chosen.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Speichern unter"));
        QCOMPARE(p.at(0).text, QStringLiteral("FixeKosten.html"));
        QCOMPARE(p.at(1).text, QStringLiteral("Datei gespeichert unter ") + ziel);
        QCOMPARE(geoeffnet.pfade, QStringList{ziel});
    }

    void fehlschlagWirdGemeldetUndNichtsGeoeffnet()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 1);
        // The folder "fehlt" is never created, so the file can't be opened for writing.
        const QString ziel = u.datenPfad() + QStringLiteral("fehlt/Einnahmen.html");
        Dialoge::skript().dateien << ziel << QString(); // then a cancelled dialog
        QVERIFY(!Haupt::rahmen(f, Jahresbuch::Art::Ein)->exportieren());
        QVERIFY(!Haupt::rahmen(f, Jahresbuch::Art::Ein)->exportieren());

        const auto& p = Dialoge::skript().protokoll;
        // The first call leaves two entries, dialog and error message, the cancelled second one
        // only its dialog.
        QCOMPARE(p.size(), 3);
        QCOMPARE(p.at(1).art, QStringLiteral("meldung"));
        QCOMPARE(p.at(1).text, QStringLiteral("Die Datei konnte nicht gespeichert werden:\r") + ziel +
                                   QStringLiteral("\rDie Datei oder der Ordner ist nicht vorhanden."));
        QCOMPARE(p.at(2).art, QStringLiteral("speichern")); // the cancel shows nothing more
        QVERIFY(geoeffnet.pfade.isEmpty());
        QVERIFY(!QFile::exists(ziel));
    }

    void ohneKontenNurDieMeldung()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1, QStringLiteral("DELETE FROM Einnahmen"));
        // No file answer is queued, since the empty grid is noticed before the save dialog; the
        // single protocol entry confirms that.
        QVERIFY(!Haupt::rahmen(f, Jahresbuch::Art::Ein)->exportieren());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Kassolo"));
    }
};

TESTKLASSE(HtmlExportTest)
#include "test_htmlexport.moc"
