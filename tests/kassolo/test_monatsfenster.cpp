/*
 * Drives the month preview, the view of accounts marked as done, the HTML export and the PDF print
 * from a loaded main window. A test writes a fixture book, loads the window at a given month and
 * triggers menu actions, or builds a view directly to print it. Dialogs are scripted, so answers
 * and file names must be queued before the action that asks for them; imDialogAls takes one
 * function with the checks and one that closes the window. The dialog protocol, the opened paths
 * and the colours read back from the PDF are compared afterwards.
 */
#include "buchfixture.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "mainwindow/frmmain.h"
#include "monthview/anmeldung.h"
#include "monthview/frmansichtsumerl.h"
#include "monthview/frmdruckvorschau.h"
#include "tabellen/tabellendruck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

using namespace kassolo;

namespace {
// monat counts from 1, so 2 puts the month box on index 1. The extra SQL runs before the window
// loads the book, so the first reading already sees it.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QString& zusatz = QString())
{
    QDir().mkpath(u.datenPfad());
    const QString pfad = Buchfixture::anlegen(u.datenPfad());
    // Splitting an empty string still yields one empty part, which would be run as a statement.
    // The text is cut at every semicolon, so a statement must not hold one in a literal and the
    // last one must not end with one.
    if (!zusatz.isEmpty())
        for (const QString& sql : zusatz.split(QLatin1Char(';')))
            GELINGT(Datenbank::oeffnen(pfad, {})->ausfuehren(sql));
    return hauptfensterLaden(u, monat, QStringLiteral("2025 Kassolo.zkh"));
}

// The colours lines are drawn with on the pages of a PDF written by Qt ("r g b SCN" in its
// compressed page streams).
QList<QRgb> strichFarben(const QString& pfad)
{
    QFile f(pfad);
    // An unreadable file gives an empty list, so a check that a colour is absent also needs one
    // that another colour is present.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray roh = f.readAll();
    QByteArray inhalt;
    for (qsizetype von = roh.indexOf("stream\n"); von >= 0; von = roh.indexOf("stream\n", von)) {
        von += 7;
        const qsizetype bis = roh.indexOf("endstream", von);
        if (bis < 0)
            break;
        const qsizetype objekt = roh.lastIndexOf(" obj", von);
        // qUncompress wants the expected size in front; it grows its buffer when that is short.
        if (roh.mid(objekt, von - objekt).contains("/FlateDecode"))
            inhalt += qUncompress(QByteArray::fromHex("00010000") + roh.mid(von, bis - von));
        von = bis;
    }
    QList<QRgb> farben;
    // SCN sets the stroke colour in PDF. The pattern is case-sensitive, so fill colours (scn),
    // such as row backgrounds, do not match.
    static const QRegularExpression scn(QStringLiteral("([0-9.]+) ([0-9.]+) ([0-9.]+) SCN"));
    for (auto m = scn.globalMatch(QString::fromLatin1(inhalt)); m.hasNext();) {
        const auto t = m.next();
        // The components run from 0 to 1 and are rounded to 8 bits: "0 0 0.50196 SCN" becomes
        // qRgb(0, 0, 128).
        farben << QColor::fromRgbF(t.captured(1).toFloat(), t.captured(2).toFloat(), t.captured(3).toFloat()).rgb();
    }
    return farben;
}
} // namespace

class MonatsFensterTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, even when a failed check has left
    // the slot early. The print target is static and would otherwise carry over into the next
    // test.
    void cleanup()
    {
        TabellenDruck::setDruckZiel(QString());
        hauptfensterSchliessen();
    }

    void oeffnerStelltMonatUndBoxenWiederHer_data()
    {
        QTest::addColumn<bool>("ausblenden");
        QTest::newRow("Nullbeträge ausblenden") << true;
        QTest::newRow("alle zeigen") << false;
    }
    // The window opens on February, is moved to January and December from inside the preview, and
    // must leave the main window as it was before, whichever answer the question gets.
    void oeffnerStelltMonatUndBoxenWiederHer()
    {
        QFETCH(bool, ausblenden);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        Dialoge::skript().antworten << (ausblenden ? Dialoge::Antwort::Ja : Dialoge::Antwort::Nein);
        // A failed check inside the function leaves just that function, and a window that never
        // opens runs no checks at all. The flag turns the second case into a failure.
        bool gesehen = false;
        imDialogAls<frmDruckVorschau>(
            [&](frmDruckVorschau* d) {
                gesehen = true;
                QCOMPARE(d->cboMonat->currentIndex(), 1);
                QCOMPARE(Haupt::chkNull(f, Jahresbuch::Art::Fix)->isChecked(), ausblenden);
                // The reference is kept over the month change, so the later January title also
                // shows that the same table object is refilled.
                const FlexTabelle& t = *d->grdDruckMonat->tabelle();
                // Erstattung (0 in February) and Tanken (none) are hidden by the filters.
                QCOMPARE(t.zeilen(), 13);
                QCOMPARE(t.text(3, 3), QStringLiteral("Miete"));
                // A hidden account empties its cell but does not shorten the table, because
                // another column still has three entries.
                QCOMPARE(t.text(4, 3), ausblenden ? QString() : QStringLiteral("Erstattung"));
                QCOMPARE(t.text(3, 6), ausblenden ? QString() : QStringLiteral("Tanken"));
                // The table has 10 fixed rows plus the longest of the three lists, here 13 = 10 +
                // 3. The sums therefore stand in row 3 + 4 = 7 and the balance in row 3 + 8 = 11.
                QCOMPARE(t.text(7, 1), QStringLiteral("2501,75")); // recomputed before opening
                QCOMPARE(t.text(11, 1), QStringLiteral("1701,75"));

                // A month picked here moves the main window first.
                d->cboMonat->setCurrentIndex(0);
                // The handler is called directly, so the test does not depend on which combo box
                // signal leads to it. The box index counts from 0, monat() and the file name from
                // 1.
                d->cboMonat_Click();
                QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 0);
                QCOMPARE(f->monat(), 1);
                QCOMPARE(d->dateiVorschlag(), QStringLiteral("Monat 1.html"));
                QCOMPARE(t.text(1, 0), QStringLiteral("Übersicht Monat  Januar"));

                // The combined table keeps its kind over a month change, and the
                // landscape toggle goes back to the month table.
                d->Check2->click();
                QVERIFY(d->grdDruckMonat->isHidden());
                QCOMPARE(d->dateiVorschlag(), QStringLiteral("Monat-2 1.html"));
                d->cboMonat->setCurrentIndex(11);
                d->cboMonat_Click();
                QVERIFY(d->Check2->isChecked());
                QCOMPARE(d->grdAusgaben->tabelle()->text(1, 0), QStringLiteral("Übersicht Monat  Dezember"));
                QCOMPARE(d->dateiVorschlag(), QStringLiteral("Monat-2 12.html"));
                d->chkQuer->click();
                QVERIFY(!d->Check2->isChecked());
                QVERIFY(!d->grdDruckMonat->isHidden());
                // The caption names the layout the next click leads to, so it reads portrait while
                // landscape is active.
                QCOMPARE(d->chkQuer->text(), QStringLiteral("Umschalten &Hochformat"));
                QCOMPARE(d->grdDruckMonat->tabelle()->spaltenBreite(0), 3600);
                QCOMPARE(d->dateiVorschlag(), QStringLiteral("Monat 12.html"));
            },
            [](frmDruckVorschau* d) { d->cmdClose->click(); });
        f->findChild<QAction*>(QStringLiteral("mnuFilePrint"))->trigger();
        QVERIFY(gesehen);
        // December was the last month chosen in the preview, yet the main window is back on
        // February after closing.
        QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 1);
        QCOMPARE(f->monat(), 2);
        for (QToolButton* b : {Haupt::chkNull(f, Jahresbuch::Art::Ein), Haupt::chkNull(f, Jahresbuch::Art::Fix),
                               Haupt::chkNull(f, Jahresbuch::Art::Sonst)})
            QVERIFY(!b->isChecked());
        // Both fixed costs are counted again, including Erstattung, which the filter had taken out
        // when the answer was yes.
        QCOMPARE(f->offenesBuch().fixekosten()->recordCount(), 2);
        const auto& p = Dialoge::skript().protokoll;
        // One entry in all: changing the month twice inside the preview does not ask again.
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("Null-Beträge ausblenden?"));
    }

    void hinweisBeiNurAuswahlUndKeineFrageBeiGetickterBox()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // With one box already ticked the question about zero amounts is dropped, which leaves the
        // hint as the single protocol entry.
        Haupt::chkNull(f, Jahresbuch::Art::Ein)->click();
        Haupt::aktion(f, "Auswahl")->trigger();
        QVERIFY(f->nurAuswahl());
        // There is nothing to check inside the window, but it still has to be closed for the
        // action to finish.
        imDialogAls<frmDruckVorschau>([](frmDruckVorschau*) {}, [](frmDruckVorschau* d) { d->reject(); });
        f->findChild<QAction*>(QStringLiteral("mnuUebersichtMonat"))->trigger();
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("HINWEIS"));
        QVERIFY(p.at(0).text.startsWith(QStringLiteral("Sie haben den Button [Saldo nur Auswahl] gedrückt.\n")));
        QVERIFY(Haupt::chkNull(f, Jahresbuch::Art::Ein)->isChecked()); // the user's own tick stays
    }

    void ohneKontenNurDieMeldung()
    {
        KassoloUmgebung u;
        frmMain* f =
            oeffnen(u, 1, QStringLiteral("DELETE FROM Einnahmen; DELETE FROM FixeKosten; DELETE FROM SonstigeKosten"));
        f->findChild<QAction*>(QStringLiteral("mnuFilePrint"))->trigger();
        f->findChild<QAction*>(QStringLiteral("mnuExpMon"))->trigger();
        const auto& p = Dialoge::skript().protokoll;
        // One message per action. A file dialog of the export would have added an entry of its
        // own.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(1).text, QStringLiteral("Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!"));
    }

    void exportAusDemHauptfensterMitAktuellemSaldo()
    {
        KassoloUmgebung u;
        // Collects the paths handed over for opening, so it has to exist before the export is
        // triggered.
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 3);
        // An amount changed in the book without a recomputation in the main window.
        QVERIFY(f->offenesBuch().einnahmen()->schreibeFeld(0, QStringLiteral("maeEuro"), 2100.5));
        const QString ziel = u.datenPfad() + QStringLiteral("Monat 3.html");
        // Both names are queued up front and used in order, one per export; the empty one stands
        // for cancelling.
        Dialoge::skript().dateien << ziel << QString(); // then a cancelled dialog
        QAction* exp = f->findChild<QAction*>(QStringLiteral("mnuExpMon"));
        exp->trigger();
        QCOMPARE(Dialoge::skript().protokoll.at(0).text, QStringLiteral("Monat 3.html"));
        QCOMPARE(geoeffnet.pfade, QStringList{ziel});
        const QString html = dateiLesen(ziel);
        QVERIFY(html.contains(QStringLiteral("Kassolo 2025")));
        QVERIFY(html.contains(QStringLiteral(">Saldo<")));
        // The changed amount reaches the page although nothing in this test asked for a
        // recomputation. The angle brackets tie the match to a whole cell.
        QVERIFY(html.contains(QStringLiteral(">2.100,5<")));
        QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 2);

        // With the first export deleted, a file found after the cancelled one could come from
        // nothing but a second write.
        QFile::remove(ziel);
        exp->trigger();
        QVERIFY(!QFile::exists(ziel));
        QCOMPARE(Dialoge::skript().protokoll.size(), 3);
    }

    void druckInsPdf()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The preview is built here without the menu action, so the sums have to be brought up to
        // date by hand first.
        f->summenNeuBerechnen();
        // The window lives on the stack and is gone before cleanup closes the main window it was
        // given.
        frmDruckVorschau d(f->offenesBuch(), monatsVorgaben(*f), f);
        QVERIFY(Barrierefrei::ohneNamen(&d).isEmpty());
        const QString ordner = Testrahmen::neuerOrdner();
        int nr = 0;
        auto drucken = [&] {
            // A new file for each print, druck1 to druck3, so the size check cannot pass on the
            // output of an earlier layout.
            const QString pdf = ordner + QStringLiteral("/druck%1.pdf").arg(++nr);
            TabellenDruck::setDruckZiel(pdf);
            d.MonatDrucken();
            QVERIFY(QFileInfo(pdf).size() > 1000);
            QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        };
        drucken();          // portrait
        d.chkQuer->click(); // landscape
        drucken();
        d.Check2->click(); // the combined table
        drucken();
        QVERIFY(d.grdDruckMonat->isHidden());
    }

    // The month table has white cells without grid lines, on screen and on paper; only the
    // sum, "Summe Ausgaben" and balance rows carry their dark-blue lines.
    void monatsTabelleOhneGitter()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        f->summenNeuBerechnen();
        frmDruckVorschau d(f->offenesBuch(), monatsVorgaben(*f), f);
        d.show();
        const FlexTabelle& t = *d.grdDruckMonat->tabelle();
        QTableView* v = d.grdDruckMonat->tabellenAnsicht();
        d.grdDruckMonat->darstellungAnwenden();
        const QImage bild = v->viewport()->grab().toImage();
        const QRect zelle = v->visualRect(v->model()->index(3, 0)); // a category name
        // The samples lie in the middle of the right and lower edges, where a line of the cell
        // would show and its text does not get in the way.
        QCOMPARE(bild.pixelColor(zelle.right(), zelle.center().y()), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(zelle.center().x(), zelle.bottom()), QColor(Qt::white));
        // The sum row is the sixth from the end whatever the number of categories: with 13 rows it
        // is row 7.
        const int summen = t.zeilen() - 6;
        const QRect summe = v->visualRect(v->model()->index(summen, 0));
        QCOMPARE(bild.pixelColor(summe.center().x(), summe.top()), QColor(0, 0, 128));
        // The sum labels are shown whole in the portrait layout (3 pixels beside the text).
        for (int s : {0, 3, 6}) {
            // Measured with the font of the cell itself, since the sum row is bold and needs more
            // room than the view's normal font. Columns 0, 3 and 6 hold the labels.
            const int noetig = QFontMetrics(t.zellSchrift(summen, s)).horizontalAdvance(t.text(summen, s)) + 6;
            QVERIFY2(v->columnWidth(s) >= noetig, qPrintable(t.text(summen, s)));
        }

        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/monat.pdf");
        TabellenDruck::setDruckZiel(pdf);
        d.MonatDrucken();
        const QList<QRgb> farben = strichFarben(pdf);
        // Finding the dark blue also proves that the list is not empty; without that the check for
        // missing grey would pass on nothing.
        QVERIFY(farben.contains(qRgb(0, 0, 128)));
        QVERIFY(!farben.contains(qRgb(192, 192, 192)));
    }

    void erledigteKonten()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        frmMain* f = oeffnen(u, 2);
        bool gesehen = false;
        const QString ziel = u.datenPfad() + QStringLiteral("erl.html");
        imDialogAls<frmAnsichtSumErl>(
            [&](frmAnsichtSumErl* d) {
                gesehen = true;
                // Nothing is marked in February: the message came before the window.
                QCOMPARE(Dialoge::skript().protokoll.size(), 1);
                QCOMPARE(d->grdDruckMonat->tabelle()->text(2, 0), QString());
                d->cboMonat->setCurrentIndex(0);
                d->cboMonat_Click();
                QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 0);
                const FlexTabelle& t = *d->grdDruckMonat->tabelle();
                // No income is marked, so the table has no income block: one expense plus 9 fixed
                // rows.
                QCOMPARE(t.zeilen(), 1 + 9); // only the rent is marked in January
                QCOMPARE(t.text(2, 0), QStringLiteral("Ausgaben"));
                QCOMPARE(t.text(3, 0), QStringLiteral("Miete"));
                QCOMPARE(t.text(6, 0), QStringLiteral("Summe nicht ausgewählt Ausgaben"));
                QCOMPARE(t.anzeigeText(6, 1), QStringLiteral("10,13")); // -50 + 60,125
                // Ticking twice shows that the row is both emptied and rebuilt in the same table.
                d->chkNotAuswahl->click();
                QCOMPARE(t.text(6, 0), QString());
                d->chkNotAuswahl->click();
                QCOMPARE(t.text(6, 0), QStringLiteral("Summe nicht ausgewählt Ausgaben"));
                QCOMPARE(d->dateiVorschlag(), QStringLiteral("Übersicht Monat Januar ausgewaehlte Konten.html"));
                Dialoge::skript().dateien << ziel;
                QVERIFY(d->Command5_Click());
            },
            [](frmAnsichtSumErl* d) { d->cmdClose->click(); });
        f->findChild<QAction*>(QStringLiteral("mnuSumErl"))->trigger();
        QVERIFY(gesehen);
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.at(0).text,
                 QStringLiteral("Es wurden keine Konten über die Checkboxen Erledigt [Erl.] ausgewählt!"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Drucke ausgewählte Konten"));
        QVERIFY(dateiLesen(ziel).contains(QStringLiteral(">Miete<")));
        // One path, from the export inside the window; showing the view and changing the month
        // open nothing.
        QCOMPARE(geoeffnet.pfade, QStringList{ziel});
        // The main window stays on the month chosen last.
        QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 0);

        // The print of the table, portrait.
        frmAnsichtSumErl d(f->offenesBuch(), monatsVorgaben(*f), f);
        QVERIFY(Barrierefrei::ohneNamen(&d).isEmpty());
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/erl.pdf");
        TabellenDruck::setDruckZiel(pdf);
        d.MonatsansichtDrucken();
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// meta-object code to be built.
TESTKLASSE(MonatsFensterTest)
#include "test_monatsfenster.moc"
