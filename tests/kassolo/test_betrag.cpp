/*
 * Tests changing one month's amount of an account, from reading the typed number to the totals in
 * the main window. Betragsrechnung is fed plain values first; the later tests open a main window
 * on a prepared book with February as its month. A step is handed to imBetragsdialog before
 * bearbeiten() opens the dialog and works the widgets while it is open; afterwards the tables, sum
 * fields and message log are compared. One test builds the dialogs itself and calls laden() and
 * then aktivieren(). Expected totals rest on the fixture's February amounts, such as 2000,00 for
 * Gehalt and 500,50 for Bonus.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "categories/betragsrechnung.h"
#include "categories/frmbearbeiten.h"
#include "mainwindow/frmmain.h"

#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QLabel>

using namespace kassolo;

namespace {
// The strings in zusatz are SQL statements that go in with the book's set-up; the tests use them
// to add rows, a trigger or a deletion.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QStringList& zusatz = {})
{
    return hauptfensterMitBuch(u, monat, BuchVorgaben::mit(zusatzZeilen(zusatz)));
}

// Asks the open book's own connection, so values just written are seen without reopening the file.
// Just the first column of the first row is read. A NULL, an empty result or a failed statement
// comes out as 0.0, so an expected 0.0 does not tell a zero from a missing row.
double feld(frmMain* f, const QString& sql)
{
    QSqlQuery q(f->buch()->verbindung());
    q.exec(sql);
    q.next();
    return q.value(0).toDouble();
}

// Works the month-amount dialog that the main window's command opens, then closes it.
void imBetragsdialog(std::function<void(frmBearbeiten*)> schritt)
{
    // QVERIFY and QCOMPARE inside the step return from that lambda only, so the calling test goes
    // on after a failed check.
    imDialogAls<frmBearbeiten>(schritt, [](frmBearbeiten* d) { d->Command2->click(); });
}
} // namespace

// QtTest runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name. QFETCH finds a column by its name and type, so both slots have to be changed
// together.
class BetragTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, failed ones included, so no
    // main window is carried over into the next run.
    void cleanup() { hauptfensterSchliessen(); }

    void zahlLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("wert");
        QTest::newRow("komma") << "12,5" << true << 12.5;
        QTest::newRow("gruppen") << " 1.234,5 " << true << 1234.5;
        QTest::newRow("minus") << "-3" << true << -3.0;
        QTest::newRow("nur bruch") << ",5" << true << 0.5;
        // The dot separates groups of three digits, as in "1.234,5". Taking "12.5" for 125 or for
        // 12,5 would book a wrong amount unnoticed, so it is no number.
        QTest::newRow("punkt als komma") << "12.5" << false << 0.0;
        QTest::newRow("wort") << "abc" << false << 0.0;
        // Empty text and a lone sign are no number rather than zero, which lets the caller tell a
        // missing amount from a typed 0.
        QTest::newRow("leer") << "" << false << 0.0;
        QTest::newRow("vorzeichen allein") << "-" << false << 0.0;
        // Exponents are turned down as a notation. The next row has plain, correctly grouped
        // digits and fails by its size alone: 10^12 is already beyond the accepted range.
        QTest::newRow("exponent") << "1E308" << false << 0.0;
        QTest::newRow("zu gross") << "1.000.000.000.000" << false << 0.0;
    }
    void zahlLesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        const auto gelesen = Betragsrechnung::zahlLesen(text);
        QCOMPARE(bool(gelesen), zahl);
        // The result holds a value only for a readable number, so it may be dereferenced only in
        // that case.
        if (zahl)
            QCOMPARE(gelesen->alsDouble(), wert);
    }

    void durchschnitt_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<qint64>("elfMonateRoh"); // each of the first eleven months
        QTest::addColumn<qint64>("dezemberRoh");
        QTest::addColumn<QString>("erwartet");
        // Raw values count ten-thousandths: 1000000 is 100,00. Eleven months of 100 and a December
        // of 120 make 1220, and 1220 / 12 = 101,666... is shown as 101,67.
        QTest::newRow("101,67") << 0 << qint64(1000000) << qint64(1200000) << "101,67";
        // 1201,50 / 12 is exactly 100,125, the case where rounding rules differ: half to even
        // would give 100,12.
        QTest::newRow("halber cent weg von null") << 1 << qint64(1000000) << qint64(1015000) << "100,13"; // 1201,50
        QTest::newRow("sonst 13,00") << 2 << qint64(120000) << qint64(240000) << "13,00";
        // 0,0594 / 12: four decimals first give 0,0050 -> 0,01; the exact quotient 0,00495 -> 0,00.
        QTest::newRow("vierstellig zuerst") << 0 << qint64(0) << qint64(594) << "0,01";
        // The same 0,0594 as in the row before, but this kind rounds once, from the exact quotient
        // 0,00495. One shared formula for all kinds would break one of the two rows.
        QTest::newRow("sonst genau") << 2 << qint64(0) << qint64(594) << "0,00";
        // -101,50 / 12 = -8,4583... rounds to -8,46; cutting off the digits would give -8,45.
        QTest::newRow("negativ") << 2 << qint64(0) << qint64(-1015000) << "-8,46";
    }
    void durchschnitt()
    {
        QFETCH(int, art);
        QFETCH(qint64, elfMonateRoh);
        QFETCH(qint64, dezemberRoh);
        QFETCH(QString, erwartet);
        std::array<Geld, 12> monate{};
        monate.fill(Geld::ausRoh(elfMonateRoh));
        // December has to be set after fill(), which writes all twelve months.
        monate[11] = Geld::ausRoh(dezemberRoh);
        QCOMPARE(Betragsrechnung::durchschnitt(monate, Jahresbuch::Art(art)).text(), erwartet);
    }

    // The four operations on Bonus (February 500,50), booked, and the sums after closing.
    void buchenUndSummen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("stand");
        QTest::addColumn<double>("durchschnitt");
        QTest::addColumn<QString>("monatsSumme");
        // The February total starts at 2000 + 500,50 + 1,25 = 2.501,75. Adding 12,50 gives 513,00
        // for Bonus and 2.514,25 in all; the average is 513,00 / 12 = 42,75, with nothing coming
        // from the other months.
        QTest::newRow("addieren") << "cmdAddieren"
                                  << "12,5"
                                  << "513,00" << 42.75 << "2.514,25";
        // An amount may fall below zero: 500,50 - 600 = -99,50. Its average -8,2916... becomes
        // -8,29, and the total drops by the full 600.
        QTest::newRow("subtrahieren") << "cmdSubtrahieren"
                                      << "600"
                                      << "-99,50" << -8.29 << "1.901,75";
        QTest::newRow("ersetzen") << "cmdErsetzen"
                                  << "12,5"
                                  << "12,50" << 1.04 << "2.013,75";
        // The typed 12,5 has no influence here; the amount becomes zero and the total loses the
        // whole 500,50.
        QTest::newRow("loeschen") << "cmdLoeschen"
                                  << "12,5"
                                  << "0,00" << 0.0 << "2.001,25";
    }
    void buchenUndSummen()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, eingabe);
        QFETCH(QString, stand);
        QFETCH(double, durchschnitt);
        QFETCH(QString, monatsSumme);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        // Set by the last statement of the step. It stays false if the dialog never opened or a
        // check inside returned early, and the test then fails after bearbeiten().
        bool gelaufen = false;
        imBetragsdialog([&](frmBearbeiten* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Konto Einnahmen bearbeiten"));
            QCOMPARE(d->lstAuswahl->count(), 3);
            QCOMPARE(d->lstAuswahl->currentRow(), 0); // the main window's current row
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("2.000,00"));
            QVERIFY(!d->cmdBuchen->isEnabled());
            d->lstAuswahl->setCurrentRow(1);
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("500,50"));
            QCOMPARE(d->txtEingabe->text(), QStringLiteral("0,00"));

            // A word is no input: it becomes "0" and nothing else changes.
            tippen(d, "txtEingabe", QStringLiteral("Wort"));
            // The button is found by its object name, so the names in the data rows must match
            // those of the dialog. With a word as input even cmdLoeschen leaves the 500,50 alone,
            // although it ignores the value of a valid number.
            d->findChild<QPushButton*>(knopf)->click();
            QCOMPARE(d->txtEingabe->text(), QStringLiteral("0"));
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("500,50"));
            QVERIFY(!d->cmdBuchen->isEnabled());

            tippen(d, "txtEingabe", eingabe);
            d->findChild<QPushButton*>(knopf)->click();
            QCOMPARE(d->txtKtoStand->text(), stand);
            QVERIFY(d->cmdBuchen->isEnabled());
            d->cmdBuchen->click();
            // A booking disarms the button until the next operation, so a second click cannot book
            // again. The displayed amount is already the booked one and must not move.
            QVERIFY(!d->cmdBuchen->isEnabled());
            QCOMPARE(d->txtKtoStand->text(), stand);
            // The booking's own average; the main window recomputes it after closing.
            QCOMPARE(feld(f, QStringLiteral("SELECT Durchschnitt FROM Einnahmen WHERE Kname = 'Bonus'")), durchschnitt);
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            gelaufen = true;
        });
        Haupt::rahmen(f, Jahresbuch::Art::Ein)->bearbeiten();
        QVERIFY(gelaufen);
        QVERIFY(!f->offenesBuch().aenderungOffen()); // taken by the main window
        // The sound file is noted after a successful booking; the refused booking and the one
        // without a chosen account further down leave this field empty.
        QCOMPARE(f->offenesBuch().darstellung().wavDatei, u.prog + QStringLiteral("Kasse.wav"));
        // The table holds numbers, so the German text is read back first: "-99,50" becomes -99.5.
        const double erwartet = Betragsrechnung::zahlLesen(stand).value().alsDouble();
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM Einnahmen WHERE Kname = 'Bonus'")), erwartet);
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM Einnahmen WHERE Kname = 'Gehalt'")), 2000.0);
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Ein)->text(), monatsSumme);
        // The total must agree in two places, the field in the window and the row of month 2 in
        // Summen.
        QCOMPARE(feld(f, QStringLiteral("SELECT EinnahmenGes FROM Summen WHERE Monat = 2")),
                 Betragsrechnung::zahlLesen(monatsSumme).value().alsDouble());
        // Neither the rejected word nor the booking itself brings up a message.
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // Rows without a name are not listed and shift nothing; the hint on itemized entries
    // follows a booking only for entries of the month and the kind.
    void namenloseZeileUndEinzelnachweise()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(
            u, 2,
            {QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, febEuro) VALUES (2, NULL, 5), (3, 'Kino', 10)"),
             QStringLiteral("INSERT INTO ezSonFeb (nr, Datum, Euro) SELECT nr, '2025-02-03', 10 FROM "
                            "SonstigeKosten WHERE Kname = 'Kino'"),
             QStringLiteral("INSERT INTO ezSonJan (nr, Datum, Euro) SELECT nr, '2025-01-03', 1 FROM "
                            "SonstigeKosten WHERE Kname = 'Tanken'"),
             QStringLiteral("INSERT INTO ezFixFeb (nr, Datum, Euro) SELECT nr, '2025-02-03', 1 FROM "
                            "SonstigeKosten WHERE Kname = 'Tanken'")});
        imBetragsdialog([&](frmBearbeiten* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("  Konto Sonstige Kosten bearbeiten"));
            // The table has three rows here, but the nameless one is left out. Kino is therefore
            // entry 1 of the list while being the third row; using the list index as a row number
            // would hit the nameless row.
            QCOMPARE(d->lstAuswahl->count(), 2);
            QCOMPARE(d->lstAuswahl->item(1)->text(), QStringLiteral("Kino"));
            d->lstAuswahl->setCurrentRow(1);
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("10,00"));
            tippen(d, "txtEingabe", QStringLiteral("24"));
            d->cmdErsetzen->click();
            d->cmdBuchen->click();
            // Kino has an entry in ezSonFeb, which matches both month and kind, so this booking
            // adds one hint to the log.
            QCOMPARE(Dialoge::skript().protokoll.size(), 1);
            QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Hinweis Einzelnachweise"));

            d->lstAuswahl->setCurrentRow(0); // Tanken: entries in January and of fixed costs only
            tippen(d, "txtEingabe", QStringLiteral("7"));
            d->cmdAddieren->click();
            d->cmdBuchen->click();
            // Still the one hint from Kino. A lookup that ignored the month would find Tanken in
            // ezSonJan, and one that ignored the kind would find its nr in ezFixFeb.
            QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        });
        Haupt::rahmen(f, Jahresbuch::Art::Sonst)->bearbeiten();
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM SonstigeKosten WHERE Kname = 'Kino'")), 24.0);
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM SonstigeKosten WHERE Kname IS NULL")), 5.0);
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM SonstigeKosten WHERE Kname = 'Tanken'")), 7.0);
        // 24 + 5 + 7 = 36: the nameless row cannot be chosen, yet its amount still counts in the
        // total.
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Sonst)->text(), QStringLiteral("36,00"));
    }

    // A save the book refuses is reported; nothing is booked, no sound, the amount stays
    // ready for another try.
    void fehlgeschlagenesBuchen()
    {
        KassoloUmgebung u;
        // The trigger aborts just updates of febEuro in FixeKosten. Reading still works, so the
        // dialog can show 800 + 100 = 900,00 and the failure comes only with the booking.
        frmMain* f = oeffnen(u, 2,
                             {QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE OF febEuro ON FixeKosten BEGIN "
                                             "SELECT RAISE(ABORT, 'gesperrt'); END")});
        imBetragsdialog([&](frmBearbeiten* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Konto Fixe Kosten bearbeiten"));
            tippen(d, "txtEingabe", QStringLiteral("100"));
            d->cmdAddieren->click();
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("900,00"));
            d->cmdBuchen->click();
            QVERIFY(d->cmdBuchen->isEnabled());
            const auto& p = Dialoge::skript().protokoll;
            QCOMPARE(p.size(), 1);
            QCOMPARE(p.at(0).titel, QStringLiteral("Fehler"));
            QVERIFY(p.at(0).text.contains(QStringLiteral("frmBearbeitenFix")));
        });
        Haupt::rahmen(f, Jahresbuch::Art::Fix)->bearbeiten();
        QVERIFY(f->offenesBuch().darstellung().wavDatei.isEmpty());
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM FixeKosten WHERE Kname = 'Miete'")), 800.0);
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Fix)->text(), QStringLiteral("800,00"));
    }

    // A category that is not found leaves the list without a choice: the heading blinks,
    // the amount reads 0,00 and a booking writes nothing. An empty kind never opens.
    void ohneAuswahlUndOhneKonto()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2, {QStringLiteral("DELETE FROM SonstigeKosten")});
        // Neither value matches an account of fixed costs, so the dialog has nothing to fall back
        // on and the list stays at row -1.
        Kontowahl wahl{QStringLiteral("99"), 7};
        {
            frmBearbeiten d(f->offenesBuch(), Jahresbuch::Art::Fix, f->monat(), wahl.konto, wahl.position, f);
            QVERIFY(d.laden());
            d.aktivieren();
            QCOMPARE(d.lstAuswahl->currentRow(), -1);
            QVERIFY(d.Timer->isActive());
            QCOMPARE(d.Label3->text(), QStringLiteral("Konto auswählen"));
            QCOMPARE(d.txtKtoStand->text(), QStringLiteral("0,00"));
            tippen(&d, "txtEingabe", QStringLiteral("5"));
            d.cmdErsetzen->click();
            d.cmdBuchen->click();
            QVERIFY(d.cmdBuchen->isEnabled()); // stays armed
            QVERIFY(f->offenesBuch().aenderungOffen());
            QVERIFY(f->offenesBuch().darstellung().wavDatei.isEmpty());
            QCOMPARE(feld(f, QStringLiteral("SELECT COUNT(*) FROM FixeKosten WHERE febEuro = 5")), 0.0);
            wahl.position = d.kontoPos();
        }
        // With "0" and the position handed back by the first dialog the outcome differs from "99":
        // the dialog settles on Gehalt and reports its number "1".
        wahl.konto = QStringLiteral("0");
        {
            frmBearbeiten d(f->offenesBuch(), Jahresbuch::Art::Ein, f->monat(), wahl.konto, wahl.position, f);
            QVERIFY(d.laden());
            d.aktivieren();
            QCOMPARE(d.aktKonto(), QStringLiteral("1"));
            wahl = {d.aktKonto(), d.kontoPos()};
            QCOMPARE(d.lstAuswahl->currentItem()->text(), QStringLiteral("Gehalt"));
        }
        // laden() returns false for a kind without accounts, so aktivieren() is not called. The
        // single log entry also shows that the two dialogs before it raised no message.
        frmBearbeiten leer(f->offenesBuch(), Jahresbuch::Art::Sonst, f->monat(), wahl.konto, wahl.position, f);
        QVERIFY(!leer.laden());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden \r"
                                              " legen Sie erst ein Konto sonstige Kosten an!"));
    }

    // The paste picture takes a number from the clipboard and only then empties it.
    void zwischenspeicherUndTastatur()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        imBetragsdialog([&](frmBearbeiten* d) {
            QApplication::clipboard()->setText(QStringLiteral("1234,5"));
            // The handler is called directly in place of a mouse movement; it looks at the
            // clipboard anew and sets the colour state and tooltip. The tooltip quotes the text as
            // copied, "1234,5", while the input field later gets the formatted "1.234,50".
            d->imgZwSp_Bewegung();
            QVERIFY(d->zwSpGruen());
            QCOMPARE(d->imgZwSp->toolTip(), QStringLiteral("Betrag  1234,5  aus Zwischenspeicher einfügen"));
            d->imgZwSp->click();
            QCOMPARE(d->txtEingabe->text(), QStringLiteral("1.234,50"));
            QVERIFY(QApplication::clipboard()->text().isEmpty());
            QVERIFY(!d->zwSpGruen());

            QApplication::clipboard()->setText(QStringLiteral("Wort"));
            d->imgZwSp_Bewegung();
            QCOMPARE(d->imgZwSp->toolTip(), QStringLiteral("Kein Betrag im Zwischenspeicher"));
            // Text that is no number changes nothing: the earlier amount stays in the field and
            // the foreign text stays in the clipboard.
            d->imgZwSp->click();
            QCOMPARE(d->txtEingabe->text(), QStringLiteral("1.234,50"));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Wort"));

            // The keyboard path: Enter leaves the input for the add button, Enter adds,
            // Enter books.
            QApplication::setActiveWindow(d);
            d->lstAuswahl->setCurrentRow(2); // Zinsen, February 1,25
            d->txtEingabe->setText(QStringLiteral("2"));
            // Return in the input field just moves the focus; the amount still reads 1,25. The
            // next Return adds, 1,25 + 2 = 3,25, and hands the focus on to the booking button.
            QTest::keyClick(d->txtEingabe, Qt::Key_Return);
            QVERIFY(d->cmdAddieren->hasFocus());
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("1,25"));
            QTest::keyClick(d->cmdAddieren, Qt::Key_Return);
            QCOMPARE(d->txtKtoStand->text(), QStringLiteral("3,25"));
            QVERIFY(d->cmdBuchen->hasFocus());
            QTest::keyClick(d->cmdBuchen, Qt::Key_Return);
            QVERIFY(!d->cmdBuchen->isEnabled());
        });
        Haupt::rahmen(f, Jahresbuch::Art::Ein)->bearbeiten();
        QCOMPARE(feld(f, QStringLiteral("SELECT febEuro FROM Einnahmen WHERE Kname = 'Zinsen'")), 3.25);
    }
};

TESTKLASSE(BetragTest)
#include "test_betrag.moc"
