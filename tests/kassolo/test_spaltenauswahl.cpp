/*
 * Checks the window in which the user chooses the columns of a table before printing it: which
 * columns a month shows, what the check boxes switch, which sum stands in the footer, and what
 * reaches a PDF. oeffnen() prepares a book on disk, changes one row and only then loads the main
 * window for a month. Some tests build frmSpaltenAuswahl directly on the main window's open book;
 * others let the main window's commands open it, so that the kind those commands name takes
 * effect. The print target is static state, which cleanup() resets before it closes the main
 * window.
 */
#include "buchfixture.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/datengrid.h"
#include "grundwerte/farben.h"
#include "mainwindow/frmmain.h"
#include "monthview/frmspaltenauswahl.h"
#include "tabellen/tabellendruck.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace kassolo;

namespace {
// Returns the main window showing the fixture book at the given month. The name "2025 Kassolo.zkh"
// has to match the file that Buchfixture::anlegen creates.
frmMain* oeffnen(KassoloUmgebung& u, int monat)
{
    QDir().mkpath(u.datenPfad());
    const QString pfad = Buchfixture::anlegen(u.datenPfad());
    // Gives income row 1 a July remark, a tax mark and a budget. It has to run before the main
    // window is loaded, so that the window reads the changed row.
    GELINGT(Datenbank::oeffnen(pfad, {})->ausfuehren(
        QStringLiteral("UPDATE Einnahmen SET julB = 'Juli-Notiz', Steuer = 1, Budget = 1234.5 WHERE lfdnr = 1")));
    return hauptfensterLaden(u, monat, QStringLiteral("2025 Kassolo.zkh"));
}
} // namespace

class SpaltenAuswahlTest : public QObject
{
    Q_OBJECT
private slots:
    // The print target is shared by the whole test program; left set, it would send the output of
    // a later test into the PDF of this one.
    void cleanup()
    {
        TabellenDruck::setDruckZiel(QString());
        hauptfensterSchliessen();
    }

    // Month 13 stands for "no month": "Betrag" and "Erledigt" belong to a month and drop out,
    // which leaves six of the eight headings.
    void spaltenModell_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<QStringList>("ueberschriften");
        const QStringList alle{"Kontoname", "Betrag",   "Durchschnitt", "Summe Jahr",
                               "Fällig am", "Erledigt", "Steuer",       "Budget"};
        QTest::newRow("Juli") << 7 << alle;
        QTest::newRow("Dezember") << 12 << alle;
        QTest::newRow("kein Monat") << 13 << QStringList{"Kontoname", "Durchschnitt", "Summe Jahr",
                                                         "Fällig am", "Steuer",       "Budget"};
    }
    // Looks at the columns after opening, then switches check boxes in pairs, so that the headings
    // at the end must equal those at the start.
    void spaltenModell()
    {
        QFETCH(int, monat);
        KassoloUmgebung u;
        // The main window needs a real month, so the row with 13 loads January there, while the
        // dialog itself is still given 13.
        frmMain* f = oeffnen(u, monat <= 12 ? monat : 1);
        frmSpaltenAuswahl d(f->offenesBuch(), Jahresbuch::Art::Ein, monat, std::nullopt, false, f);
        QCOMPARE(frmSpaltenAuswahl::felder().size(), 43);
        QCOMPARE(d.grid->spaltenIndex(QStringLiteral("julEuro")), 8);
        QTEST(d.sichtbareUeberschriften(), "ueberschriften");
        // Counts the visible columns among the 36 month fields. With a month there are two, amount
        // and "Erledigt"; the remark field starts hidden.
        int monatsSpalten = 0;
        for (const char* familie : {"Euro", "Erledigt", "B"})
            for (int m = 1; m <= 12; ++m)
                if (d.grid->sichtbar(Monate::feldPraefix(m) + QLatin1String(familie))) {
                    // A visible month column must belong to the month asked for; with 13 this
                    // comparison fails for whatever column turns up.
                    QCOMPARE(m, monat);
                    ++monatsSpalten;
                }
        QCOMPARE(monatsSpalten, monat <= 12 ? 2 : 0);
        if (monat <= 12) {
            const QString betrag = Monate::feldPraefix(monat) + QStringLiteral("Euro");
            // Widths are kept in whole pixels of 15 twips.
            QVERIFY(qAbs(d.grid->breite(betrag) - 1250) < 15);
            // 700 twips are 46.7 pixels: rounded down that gives 690 and rounded up 705, both
            // within the tolerance. The 1250 above become 1245 or 1260 in the same way.
            QVERIFY(qAbs(d.grid->breite(Monate::feldPraefix(monat) + QStringLiteral("Erledigt")) - 700) < 15);
        }

        // "Bemerkungen" shows the month's remark at the far right and hides it again;
        // "Erledigt" clicked twice is back; nothing changes without a month.
        d.Check1[0]->click();
        // Without a month there is no remark to show, so the click changes nothing and "Budget"
        // stays last.
        QCOMPARE(d.sichtbareUeberschriften().last(),
                 monat <= 12 ? QStringLiteral("Bemerkung") : QStringLiteral("Budget"));
        // July is the month for which oeffnen() stored a remark, so only there a minimum width of
        // the filled column is expected.
        if (monat == 7)
            QVERIFY(d.grid->breite(QStringLiteral("julB")) >= 1000);
        d.Check1[0]->click();
        d.Check1[3]->click();
        QCOMPARE(d.sichtbareUeberschriften().contains(QStringLiteral("Erledigt")), false);
        d.Check1[3]->click();
        // The average does not depend on the month, so this box works for 13 as well.
        d.Check1[5]->click();
        QVERIFY(!d.grid->sichtbar(QStringLiteral("Durchschnitt")));
        d.Check1[5]->click();
        // After an even number of clicks on each box the headings are back at the row's expected
        // list.
        QTEST(d.sichtbareUeberschriften(), "ueberschriften");
        // These two boxes cannot be switched at all, and the record number stays out of the grid.
        QVERIFY(!d.Check1[1]->isEnabled() && !d.Check1[2]->isEnabled());
        QVERIFY(!d.grid->sichtbar(QStringLiteral("lfdnr")));
    }

    // The grid may be edited before printing, but it works on a copy: the changed amount is seen
    // by the dialog and not by the database.
    void eingabenErreichenDasBuchNicht()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        // Every category is listed, whatever the main window's filter hides.
        Haupt::chkNull(f, Jahresbuch::Art::Fix)->click();
        // The filter leaves one of the two fixed costs in the main window; the dialog below must
        // still list both.
        QCOMPARE(f->offenesBuch().fixekosten()->recordCount(), 1);
        frmSpaltenAuswahl d(f->offenesBuch(), Jahresbuch::Art::Fix, f->monat(), std::nullopt, false, f);
        QCOMPARE(d.ado->recordCount(), 2);
        d.aktivieren();
        QVERIFY(!d.grid->gesperrt(QStringLiteral("febEuro")));
        QAbstractItemModel* m = d.grid->ansicht()->model();
        const QModelIndex zelle = m->index(0, d.grid->spaltenIndex(QStringLiteral("febEuro")));
        // Writes through the model, the way a cell editor does, so the grid's own path to the data
        // is used.
        QVERIFY(m->setData(zelle, 999.0));
        QCOMPARE(d.ado->value(0, QStringLiteral("febEuro")).toDouble(), 999.0); // the printed copy

        // A second record set on the same database reads the table anew, so 800.0 is what is
        // really stored and not a value held by the dialog.
        RecordSet frisch(f->buch());
        QVERIFY(frisch.setRecordSource(QStringLiteral("select * from FixeKosten Order by lfdnr")));
        QCOMPARE(frisch.value(0, QStringLiteral("febEuro")).toDouble(), 800.0);
    }

    // The footer depends on the kind named last and on the "Auswahl" switch, which changes both
    // the label and the sum. With no kind named the footer is empty.
    void fusszeile_data()
    {
        QTest::addColumn<int>("art"); // the kind the main window's command named; -1: none
        QTest::addColumn<bool>("nurAuswahl");
        QTest::addColumn<QString>("fuss");
        QTest::newRow("Einnahmen") << 0 << false << "  Summe   2.501,75";
        QTest::newRow("Ausgaben nur Auswahl") << 1 << true << "  Summe nur Auswahl (Checkboxen)  800,00";
        QTest::newRow("Sonstiges") << 2 << false << "  Summe   0,00";
        QTest::newRow("keine genannt") << -1 << false << "";
    }
    void fusszeile()
    {
        QFETCH(int, art);
        QFETCH(bool, nurAuswahl);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        // The kind the main window's command named decides the sum the window is given.
        f->artNennen(art < 0 ? std::nullopt : std::optional<Jahresbuch::Art>(Jahresbuch::Art(art)));
        Haupt::aktion(f, "Auswahl")->setChecked(nurAuswahl); // pressed earlier, the sums shown as they were
        QString fuss;
        imNaechstenDialog([&](QWidget* w) {
            fuss = qobject_cast<frmSpaltenAuswahl*>(w)->fusszeile();
            w->close();
        });
        // Blocks until the handler has read the footer and closed the window, so fuss is filled
        // when it is compared.
        QVERIFY(f->fensterZeigen(QStringLiteral("frmSpaltenAuswahl")));
        QTEST(fuss, "fuss");
        QVERIFY(frmSpaltenAuswahl::kopfzeile().startsWith(QStringLiteral("Kassolo  ")));
        QVERIFY(frmSpaltenAuswahl::kopfzeile().endsWith(QString::number(QDate::currentDate().year())));
    }

    // Prints into a file instead of to a printer and then checks that the grid has its screen
    // colours again.
    void vorschauInsPdf()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The first row colour differs from white, so the check after printing can tell a restored
        // colour from a white one.
        f->offenesBuch().darstellung().farbe1 = 0xC0FFFF;
        f->offenesBuch().darstellung().farbe2 = 0xFFFFFF;
        frmSpaltenAuswahl d(f->offenesBuch(), Jahresbuch::Art::Ein, f->monat(),
                            Haupt::txtSum(f, Jahresbuch::Art::Ein)->text(), false, f);
        QVERIFY(Barrierefrei::ohneNamen(&d).isEmpty());
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/spalten.pdf");
        // Has to be set before Command2_Click(), which sends the output to this target.
        TabellenDruck::setDruckZiel(pdf);
        d.Command2_Click();
        // The minimum size rules out an empty or merely opened file.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        QCOMPARE(d.grid->zeilenFarbe(false), Farben::ausOle(0xC0FFFF)); // the row colours are back
        QCOMPARE(d.grid->kopfSchrift(), Farben::ausOle(0x800000));
    }

    // Opens the window by three routes, a menu action, a button in a frame and a toolbar menu
    // entry, and notes the object name together with the kind named at that moment.
    void einstiegeOeffnenIhrFenster()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        QStringList gesehen;
        // Registers the handler for one window only, so it is called again before each of the
        // three commands.
        auto naechster = [&] {
            imNaechstenDialog([&](QWidget* w) {
                static const char* gruppen[3] = {"Einnahmen", "Ausgaben", "Sonstiges"};
                // Read while the window is still open: the command has to name the kind before it
                // shows the window. The array follows the order of Jahresbuch::Art.
                const std::optional<Jahresbuch::Art> art = f->genannteArt();
                gesehen << w->objectName() + QLatin1Char(' ') + QLatin1String(art ? gruppen[int(*art)] : "");
                // Only the window for "Sonstiges" adds a second entry, so three windows give four
                // strings. An empty string there would mean that the scroll bar is not always
                // shown.
                if (auto* d = qobject_cast<frmSpaltenAuswahl*>(w); d && d->art() == Jahresbuch::Art::Sonst)
                    gesehen << (d->grid->ansicht()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                                    ? QStringLiteral("Rollbalken")
                                    : QString());
                w->close();
            });
        };
        naechster();
        f->findChild<QAction*>(QStringLiteral("mnuDruEin"))->trigger();
        naechster();
        Haupt::steuerung<QAbstractButton>(f, QStringLiteral("Command8"))
            ->click(); // the fixed-cost frame's print button
        naechster();
        f->befehle().Toolbar1_ButtonMenuClick(QStringLiteral("btnDruSon"));
        QCOMPARE(gesehen, (QStringList{"frmSpaltenAuswahl Einnahmen", "frmSpaltenAuswahlFix Ausgaben",
                                       "frmSpaltenAuswahlSonst Sonstiges", "Rollbalken"}));
    }
};

TESTKLASSE(SpaltenAuswahlTest)
#include "test_spaltenauswahl.moc"
