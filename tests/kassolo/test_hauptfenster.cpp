/*
 * Drives the main window and its options box over a prepared 2025 book and compares what the
 * widgets show with what the book's tables and "OptDesign.txt" hold. A test builds a
 * KassoloUmgebung, opens the window for a month, works controls through their clicks or handlers,
 * and then reads grids, text boxes, Optionen and Summen. Expected amounts depend on the prepared
 * book, so a change to its rows shifts several tests at once. Dialogs are answered from a script
 * whose queued colours must be filled before the clicks that use them, and whose log serves to
 * count error reports.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmoptions.h"
#include "dateien/satzdatei.h"
#include "sums/summen.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QRadioButton>
#include <optional>

using namespace kassolo;

namespace {
// Months count from 1 here, while the month combo box counts from 0: month 2 is February and index
// 1 in cboMonat.
frmMain* oeffnen(KassoloUmgebung& u, int monat) { return hauptfensterMitBuch(u, monat, BuchVorgaben::bestehend()); }

// Reads one column of Summen straight from the book's connection, so a test can tell the stored
// sum from the one on screen. With no row for the month the result is 0, which is why the callers
// compare with amounts other than 0.
double summenFeld(frmMain* f, const char* feld, int monat)
{
    QSqlQuery q(f->buch()->verbindung());
    // A column name cannot be a bound parameter, so it is put into the text; the month is bound as
    // usual.
    q.prepare(QStringLiteral("SELECT %1 FROM Summen WHERE Monat = ?").arg(QLatin1String(feld)));
    q.addBindValue(monat);
    q.exec();
    q.next();
    return q.value(0).toDouble();
}

// The year sum of the first income row as the window held it when it was first painted.
struct JahrBeimErstenBild : QObject {
    // Must outlive the observer's use: the filter reads the open book through this pointer at the
    // first paint.
    frmMain* f;
    // Empty until the first paint, so "not painted yet" stays distinct from a painted sum of 0.
    std::optional<double> wert;
    explicit JahrBeimErstenBild(frmMain* fenster) : f(fenster) { f->installEventFilter(this); }
    // An event filter runs before the window handles the event itself, so the value is taken ahead
    // of the first drawing. Later paints leave it alone because wert is already set.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == f && e->type() == QEvent::Paint && !wert)
            wert = f->offenesBuch().einnahmen()->value(0, QStringLiteral("SummeJahr")).toDouble();
        // False passes the event on; true would swallow the paint and the window would stay
        // undrawn.
        return false;
    }
};
} // namespace

// Qt Test runs the private slots one by one, except cleanup(), which it calls after each of them.
// The class needs Q_OBJECT for that, and as it is defined in a .cpp its .moc has to be included
// after the definition.
class HauptfensterTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs also after a failed check, which leaves the test function early, so a window left open
    // does not reach the next test. The test's locals are already destroyed by then.
    void cleanup() { hauptfensterSchliessen(); }

    // Shown as the start window shows it, the window paints before the year sums of every
    // row are walked and stored; they follow right after its first picture.
    void jahrSummenNachDemErstenBild()
    {
        // This test does not use oeffnen(), because it has to change the stored sums before
        // loading and hook the observer in between loading and showing.
        KassoloUmgebung u;
        hauptfensterSchliessen();
        const QString name = QStringLiteral("2025 Kassolo.zkh");
        QDir().mkpath(u.datenPfad());
        Buchfixture::anlegen(u.datenPfad(), name);
        // The 1 is a marker that the real year sum of 24000 cannot be mistaken for: reading 1 at
        // the first paint proves that the walk had not run yet.
        QVERIFY(Datenbank::oeffnen(u.datenPfad() + name, {})
                    ->ausfuehren(QStringLiteral("UPDATE Einnahmen SET SummeJahr = 1")));
        Global::gDatenPfad = u.datenPfad();
        Global::gProgPfad = u.prog;
        frmMain* f = laufendesHauptfenster();
        QString meldung;
        QVERIFY2(f->laden(name, &meldung), qPrintable(meldung));
        // Installed after laden() and before show(), otherwise the first paint could be missed.
        const JahrBeimErstenBild beobachter(f);
        f->show();
        // QTRY_VERIFY keeps the event loop running while it waits; the paint event is delivered
        // there.
        QTRY_VERIFY(beobachter.wert.has_value());
        QCOMPARE(*beobachter.wert, 1.0);
        QTRY_COMPARE(f->offenesBuch().einnahmen()->value(0, QStringLiteral("SummeJahr")).toDouble(), 24000.0);
        // The check above reads the open recordset; this query reads the table, so the new sum
        // must have been written as well.
        QSqlQuery q(f->buch()->verbindung());
        QVERIFY(q.exec(QStringLiteral("SELECT SummeJahr FROM Einnahmen ORDER BY lfdnr LIMIT 1")) && q.next());
        QCOMPARE(q.value(0).toDouble(), 24000.0);
    }

    void ladenZeigtMonatUndSummen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        QCOMPARE(f->offenesBuch().jahr(), 2025);
        QCOMPARE(Haupt::txtJahr(f)->text(), QStringLiteral("2025"));
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
        // Only the chosen month's columns are shown: febEuro and febErledigt appear, janEuro and
        // dezErledigt do not.
        QVERIFY(Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("febEuro")) &&
                !Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("janEuro")));
        QVERIFY(Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("febErledigt")) &&
                !Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("dezErledigt")));
        QVERIFY(!Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("febB")) &&
                !Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("Budget"))); // "ALLE"
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Ein)->text(), QStringLiteral("2.501,75"));
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Ein)->fussText(QStringLiteral("febEuro")), QStringLiteral("2.501,75"));
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Fix)->text(), QStringLiteral("800,00"));
        // Income less costs for February: 2501.75 - 800.00 = 1701.75. The same figure has to
        // appear in the status panel and in the heading.
        QCOMPARE(Haupt::txtSaldo(f)->text(), QStringLiteral("1.701,75"));
        QCOMPARE(Haupt::sbPanel1(f)->text(), QStringLiteral("Saldo für Monat Februar = 1.701,75"));
        QCOMPARE(Haupt::txtJahr2(f)->text(), QStringLiteral("Saldo Monat Februar = 1.701,75"));
        QCOMPARE(summenFeld(f, "EinnahmenGes", 2), 2501.75);
        QCOMPARE(summenFeld(f, "AusgabenGes", 2), 800.0);
        QCOMPARE(f->offenesBuch().einnahmen()->zahl(QStringLiteral("SummeJahr")), 24000.0); // yearly pass at activation
        QVERIFY(Barrierefrei::ohneNamen(f).isEmpty());

        // The done-marks selection changes what is shown, not what Summen holds.
        Haupt::cboMonat(f)->setCurrentIndex(0);
        // The handler is called directly, as in the other tests that change month or tab, so the
        // check does not rest on which signal the combo box is connected to.
        f->cboMonat_Click();
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Fix)->text(), QStringLiteral("750,00"));
        Haupt::aktion(f, "Auswahl")->setChecked(true);
        // setChecked() emits toggled() but not triggered(), so the sums are refreshed explicitly.
        f->MonatSummenAktualisieren();
        // The selection raises the total from 750 to 800, so the rows it leaves out add up to -50.
        // A total that grows under the selection is correct here.
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Fix)->text(), QStringLiteral("800,00"));
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Fix)->fussText(QStringLiteral("janEuro")), QStringLiteral("800,00"));
        QCOMPARE(summenFeld(f, "FixeKostGes", 1), 750.0);
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Sonst)->text(), QStringLiteral("0,00")); // nothing marked done
        Haupt::aktion(f, "Auswahl")->setChecked(false);
        f->MonatSummenAktualisieren();
        // 60.125 is exact in binary, so this is a true tie: rounding half up gives 60,13, where
        // rounding to even would give 60,12.
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Sonst)->text(), QStringLiteral("60,13")); // 60,125 shown rounded
    }

    void nullFilterFolgtDemMonatUndBleibtGespeichert()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Haupt::chkNull(f, Jahresbuch::Art::Ein)->click();
        QVERIFY(f->nullFilter(Jahresbuch::Art::Ein));
        // In SQL, NULL <> 0 is not true, so this one condition drops empty amounts along with
        // zeros.
        QCOMPARE(f->offenesBuch().einnahmen()->recordSource(),
                 QStringLiteral("select * from Einnahmen WHERE janEuro <> 0 Order by lfdnr"));
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1); // 0 and NULL hidden
        QCOMPARE(Haupt::chkNull(f, Jahresbuch::Art::Ein)->toolTip(),
                 QStringLiteral("Zeilen mit Betrag  0,00  anzeigen"));
        QVERIFY(f->offenesBuch().optionen()->flag(0, QStringLiteral("Freixjn")));
        QCOMPARE(f->offenesBuch().fixekosten()->recordCount(), 2); // the other kinds stay unfiltered
        // The filter has to move on to febEuro. All three rows have an amount in February; a
        // condition still on janEuro would leave one.
        Haupt::cboMonat(f)->setCurrentIndex(1);
        f->cboMonat_Click();
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
        QCOMPARE(Haupt::txtSum(f, Jahresbuch::Art::Ein)->text(), QStringLiteral("2.501,75"));

        // Renumbering numbers the whole table, also while the filter hides rows.
        Haupt::cboMonat(f)->setCurrentIndex(0);
        f->cboMonat_Click();
        // Multiplying by ten opens gaps, 10, 20, 30. Had only the visible row been renumbered, the
        // hidden ones would keep their multiples of ten.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("UPDATE Einnahmen SET lfdnr = lfdnr * 10")));
        Haupt::rahmen(f, Jahresbuch::Art::Ein)->neuSortieren();
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
        QSqlQuery q(f->buch()->verbindung());
        // The inner query sorts first so that the numbers are joined in order. The ".0" shows that
        // SQLite holds lfdnr as a real number.
        q.exec(QStringLiteral("SELECT group_concat(lfdnr) FROM (SELECT lfdnr FROM Einnahmen ORDER BY lfdnr)"));
        q.next();
        QCOMPARE(q.value(0).toString(), QStringLiteral("1.0,2.0,3.0"));

        // Reopening the book restores the filter.
        f->close();
        // The same u is used again, so the window comes back to the same data folder. The filters
        // are kept per kind: Ein returns filtered, Fix does not.
        f = oeffnen(u, 1);
        QVERIFY(Haupt::chkNull(f, Jahresbuch::Art::Ein)->isChecked() && f->nullFilter(Jahresbuch::Art::Ein) &&
                !f->nullFilter(Jahresbuch::Art::Fix));
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
    }

    void erweiterterSaldoUndAnsichten()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        f->summenNeuBerechnen();
        // trigger() behaves like a user's choice: it switches the check mark and emits
        // triggered(), unlike setChecked().
        Haupt::aktion(f, "mnuSaldoBis")->trigger();
        QVERIFY(Haupt::aktion(f, "mnuSaldoBis")->isChecked());
        QCOMPARE(f->offenesBuch().optionen()->text(QStringLiteral("Freiytxt")), QStringLiteral("SaldoBis"));
        // February's 1701.75 plus January's 1189.875 (2000 income less 750 and 60.125) makes
        // 2891.625, shown as 2,891.63 in German notation.
        QCOMPARE(Haupt::sbPanel1(f)->text(),
                 QStringLiteral("Saldo für Monat Februar = 1.701,75      Saldo gesamt bis Februar = "
                                "2.891,63"));
        // The running balance is only a matter of display; Summen keeps the balance of the single
        // month.
        QCOMPARE(summenFeld(f, "Saldo", 2), 1701.75);
        // The backup at closing is switched in the same menu and kept in the book.
        QVERIFY(Haupt::aktion(f, "mnuSichCopy")->isEnabled() && !Haupt::aktion(f, "mnuSichCopy")->isChecked());
        Haupt::aktion(f, "mnuSichCopy")->trigger();
        QCOMPARE(f->offenesBuch().optionen()->text(QStringLiteral("Freixtxt")), QStringLiteral("ja"));
        Haupt::aktion(f, "mnuSichCopy")->trigger();
        QCOMPARE(f->offenesBuch().optionen()->text(QStringLiteral("Freixtxt")), QString());

        // isVisible() is true only when the parent windows are shown too, so the view checks below
        // need the window on screen.
        f->show();
        // Tab 2 shows one kind alone with its budget columns, tab 0 puts the kinds side by side,
        // tab 1 stacks them.
        Haupt::TabStrip(f)->setCurrentIndex(2);
        f->TabStrip_Click();
        QVERIFY(Haupt::rahmen(f, Jahresbuch::Art::Ein)->isVisible() &&
                !Haupt::rahmen(f, Jahresbuch::Art::Fix)->isVisible() &&
                !Haupt::rahmen(f, Jahresbuch::Art::Sonst)->isVisible());
        QVERIFY(Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("febB")) &&
                Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("Budget")));
        // Matches a year's income of 24501.75 spread over twelve months: 2041.8125, shown with two
        // decimals.
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Ein)->fussText(QStringLiteral("Durchschnitt")),
                 QStringLiteral("2.041,81"));
        Haupt::TabStrip(f)->setCurrentIndex(0);
        f->TabStrip_Click();
        QVERIFY(Haupt::rahmen(f, Jahresbuch::Art::Fix)->isVisible() &&
                !Haupt::grid(f, Jahresbuch::Art::Ein)->sichtbar(QStringLiteral("Budget")));
        QVERIFY(Haupt::rahmen(f, Jahresbuch::Art::Fix)->x() > Haupt::rahmen(f, Jahresbuch::Art::Ein)->x() &&
                Haupt::rahmen(f, Jahresbuch::Art::Fix)->y() == Haupt::rahmen(f, Jahresbuch::Art::Ein)->y());
        Haupt::TabStrip(f)->setCurrentIndex(1);
        f->TabStrip_Click();
        QVERIFY(Haupt::rahmen(f, Jahresbuch::Art::Fix)->y() > Haupt::rahmen(f, Jahresbuch::Art::Ein)->y() &&
                Haupt::rahmen(f, Jahresbuch::Art::Fix)->x() == Haupt::rahmen(f, Jahresbuch::Art::Ein)->x());
    }

    void optionenSchreibenBuchUndDesign()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("OptDesign.txt"))); // written with defaults
        // Colours are handed out in the order queued: the click on Label1 takes 0x00FF00, the one
        // on cmdHeadFont takes 0x0000FF. Swapping the clicks would swap the results.
        Dialoge::skript().farben << 0x00FF00 << 0x0000FF;
        {
            frmOptions dlg(f->offenesBuch(),
                           {Haupt::grid(f, Jahresbuch::Art::Ein), Haupt::grid(f, Jahresbuch::Art::Fix),
                            Haupt::grid(f, Jahresbuch::Art::Sonst)},
                           f);
            dlg.show();
            QVERIFY(!dlg.cmdHeadBack->isVisible()); // design 3
            QVERIFY(!dlg.cmdFarben->isEnabled());
            dlg.Label1->click();
            dlg.cmdHeadFont->click();
            dlg.Option2[1]->click();
            // The design is already set in the book's settings by the click on the option, before
            // cmdFarben is pressed.
            QCOMPARE(f->offenesBuch().darstellung().design, 1);
            dlg.cmdFarben->click();
            dlg.cmdFontReset->click();
            dlg.chkMusik->setChecked(false);
        }
        QCOMPARE(f->offenesBuch().optionen()->value(0, QStringLiteral("farbe1")).toInt(), 0x00FF00);
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Fix)->zeilenFarbe(false), QColor(0, 255, 0));
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Sonst)->design(), 1);
        // The low byte of the number is red: 0x0000FF becomes QColor(255, 0, 0).
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Ein)->kopfSchrift(), QColor(255, 0, 0));
        // Field 1 holds the header font colour and field 2 the design. Field 0 stays at white,
        // 0xFFFFFF, as no click here changed it.
        const Satz s = SatzDatei::ersterSatz(u.datenPfad() + QStringLiteral("OptDesign.txt"));
        QCOMPARE(s.ganzzahl(0), qint64(16777215));
        QCOMPARE(s.ganzzahl(1), qint64(0x0000FF));
        QCOMPARE(s.ganzzahl(2), qint64(1));
        QCOMPARE(f->offenesBuch().optionen()->text(QStringLiteral("fName")), QStringLiteral("MS Sans Serif"));
        QVERIFY(!f->offenesBuch().optionen()->flag(0, QStringLiteral("Musik")));
        QVERIFY(!f->offenesBuch().darstellung().musik);
    }

    // An option the book refuses is reported and not applied: the box and the grids keep
    // what the book holds.
    void optionenSchreibfehler()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The trigger makes each UPDATE that touches a row of Optionen fail while reading still
        // works. It is created after opening, so it cannot disturb the loading.
        GELINGT(f->buch()->ausfuehren(QStringLiteral(
            "CREATE TRIGGER sperre BEFORE UPDATE ON Optionen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        const bool musik = f->offenesBuch().optionen()->flag(0, QStringLiteral("Musik"));
        const QColor zeile = Haupt::grid(f, Jahresbuch::Art::Fix)->zeilenFarbe(false);
        Dialoge::skriptStarten().farben << 0x00FF00;
        {
            frmOptions dlg(f->offenesBuch(),
                           {Haupt::grid(f, Jahresbuch::Art::Ein), Haupt::grid(f, Jahresbuch::Art::Fix),
                            Haupt::grid(f, Jahresbuch::Art::Sonst)},
                           f);
            dlg.show();
            dlg.Option2[1]->click();
            dlg.Label1->click();
            dlg.cmdFarben->click();
            dlg.chkMusik->click();
            // The click has flipped the box, so it must be set back once the book refuses the
            // value.
            QCOMPARE(dlg.chkMusik->isChecked(), musik);
        }
        QStringList fehler;
        for (const Dialoge::Frage& fr : Dialoge::skript().protokoll)
            if (fr.titel == QLatin1String("Fehler"))
                fehler << fr.text;
        // Four clicks, two reports: cmdFarben and chkMusik are the ones that write to the book.
        // The size is checked first because constFirst() needs a list that is not empty.
        QCOMPARE(fehler.size(), 2);
        QVERIFY2(fehler.constFirst().startsWith(QStringLiteral("Fehler #  3027 wurde ausgelöst von ")),
                 qPrintable(fehler.constFirst()));
        QCOMPARE(f->offenesBuch().optionen()->flag(0, QStringLiteral("Musik")), musik);
        QCOMPARE(Haupt::grid(f, Jahresbuch::Art::Fix)->zeilenFarbe(false), zeile);
    }

    // "OptDesign.txt" that cannot be written (a folder stands at its place) is reported:
    // the grids keep their header colours and design, the box keeps the choice, and
    // applying it once more when the place is free stores and applies it.
    void optionenDesignNichtSpeicherbar()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        const QString datei = u.datenPfad() + QStringLiteral("OptDesign.txt");
        // The subfolder keeps the folder from being empty, so a plain delete or rename cannot
        // clear the place either.
        GELINGT(QFile::remove(datei) && QDir().mkpath(datei + QStringLiteral("/belegt")));
        DatenGrid* ein = Haupt::grid(f, Jahresbuch::Art::Ein);
        const QColor kopfSchrift = ein->kopfSchrift();
        const int design = ein->design();
        Dialoge::skriptStarten().farben << 0x00FF00 << 0x0000FF;
        // Not put in a block of its own this time: the same box has to stay open for the second
        // attempt.
        frmOptions dlg(f->offenesBuch(),
                       {ein, Haupt::grid(f, Jahresbuch::Art::Fix), Haupt::grid(f, Jahresbuch::Art::Sonst)}, f);
        dlg.show();
        dlg.Label1->click();
        dlg.cmdHeadFont->click();
        dlg.Option2[1]->click();
        dlg.cmdFarben->click();
        // Collects the reports afresh at each call, so the count can be compared before and after
        // the second attempt.
        const auto fehler = [] {
            QStringList aus;
            for (const Dialoge::Frage& fr : Dialoge::skript().protokoll)
                if (fr.titel == QLatin1String("Fehler"))
                    aus << fr.text;
            return aus;
        };
        QCOMPARE(fehler().size(), 1);
        // What was not stored stays; the row colours the book took do not.
        QVERIFY2(fehler().constFirst().contains(QStringLiteral("Kopf- und Fußzeilen")) &&
                     fehler().constFirst().contains(datei) &&
                     fehler().constFirst().contains(QStringLiteral("gespeichert werden; sie bleiben, wie sie waren.")),
                 qPrintable(fehler().constFirst()));
        // The box must stay usable: open, with cmdFarben enabled, so the choice can be applied
        // again.
        QVERIFY(dlg.isVisible() && dlg.cmdFarben->isEnabled());
        QCOMPARE(frmOptions::farbeVon(dlg.cmdHeadFont), 0x0000FF);
        QCOMPARE(ein->kopfSchrift(), kopfSchrift);
        QCOMPARE(ein->design(), design);
        // The row colours the book took are applied.
        QCOMPARE(ein->zeilenFarbe(false), QColor(0, 255, 0));

        // removeRecursively() is needed because the folder holds "belegt".
        GELINGT(QDir(datei).removeRecursively());
        // No colour is picked again: both queued ones are used up, so the values stored now come
        // from what the box kept.
        dlg.cmdFarben->click();
        // Still the one report from the first attempt; the second adds none.
        QCOMPARE(fehler().size(), 1);
        QCOMPARE(ein->kopfSchrift(), QColor(255, 0, 0));
        QCOMPARE(ein->design(), 1);
        const Satz s = SatzDatei::ersterSatz(datei);
        QCOMPARE(s.ganzzahl(1), qint64(0x0000FF));
        QCOMPARE(s.ganzzahl(2), qint64(1));
    }
};

TESTKLASSE(HauptfensterTest)
#include "test_hauptfenster.moc"
