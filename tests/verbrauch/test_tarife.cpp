/*
 * Checks the tariff part of the program with Qt Test: the yearly cost statement, the listing by
 * meter, unit prices, monthly base fees and the forecast. A test builds a fresh billing year,
 * writes fields into its database, reads the record sets again and then calls a function or drives
 * a window. Results are checked in table cells, stored fields, files on disk or the record of
 * dialogs. Dialog script, print target and open hook are shared by the whole process, so they are
 * set up or reset around each test.
 */
#include "oberflaeche/barrierefrei.h"
#include "grundwerte/datum.h"
#include "oberflaeche/fensterliste.h"
#include "fensterrundgang.h"
#include "gemeinsam/fifowache.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "offenesjahr.h"
#include "tabellen/tabellendruck.h"
#include "tariffs/anmeldung.h"
#include "tariffs/eingaben.h"
#include "tariffs/frmgrdgebmo.h"
#include "tariffs/frmhochrechnung.h"
#include "tariffs/frmpreisjeeinheit.h"
#include "tariffs/grundgebuehren.h"
#include "tariffs/hochrechnung.h"
#include "tariffs/preise.h"
#include "tariffs/uebersicht.h"
#include "tariffs/uebersichtansicht.h"
#include "testansicht.h"
#include "testrahmen.h"
#include "grundwerte/twips.h"
#include "verbrauchumgebung.h"
#include "oberflaeche/zahlfeld.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace verbrauch;

// Lets this type travel in a QVariant, on which the data column and QFETCH of listeBloecke depend.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(verbrauch::ZaehlerAuswahl)

namespace {
// An open billing year on a fresh copy of the template.
struct TarifJahr : OffenesJahr {
    // The file name matters where a path is derived from it: the base-fee file is named after the
    // database.
    explicit TarifJahr(const QString& dateiname = Verbrauchsdatenbank::StandardName) : OffenesJahr(dateiname)
    {
        laden();
    }
    // Sets a field of month row p (0..11) or, without a medium, of the settings row.
    void setze(Medium m, int p, const QString& feld, const QVariant& wert)
    {
        // Table and field names cannot be bound as SQL parameters, so they go into the text and
        // only the value and the row number are bound. lfdnr counts from 1, so row 0 is lfdnr 1
        // and row 11 is lfdnr 12.
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE %1 SET %2 = ? WHERE lfdnr = ?").arg(tabellenName(m), feld),
                               {wert, p + 1}));
        // The update goes straight to the database, past the record set of the year, so that is
        // read again before the code under test uses it.
        GELINGT(jahr->satz(m).requery());
    }
    // Has no WHERE clause: the value goes into whatever rows ZStaende has, and the tests read it
    // back from row 0.
    void einstellung(const QString& feld, const QVariant& wert)
    {
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE ZStaende SET %1 = ?").arg(feld), {wert}));
        GELINGT(jahr->einstellungen().requery());
    }
    // The month names of a billing year starting in start.
    void startMonat(Medium m, int start)
    {
        // The twelve names are written to the rows in billing order, so with start 6 row 0 holds
        // Juni and row 11 Mai.
        const QStringList namen = Monate::abrechnungsjahr(start);
        for (int p = 0; p < 12; ++p)
            setze(m, p, QStringLiteral("Monat"), namen.at(p));
        // The start month is held a second time outside the table. The base-fee window labels its
        // months by this value even when the names in the table are left alone, so both are set
        // together here.
        jahr->startMonatVon(m) = start;
    }
    // Reads through the record set of the year, not by a new SQL query; abfrage is the direct way
    // to the database.
    QVariant wert(Medium m, int p, const char* feld) { return jahr->satz(m).value(p, QLatin1String(feld)); }
};

// Shared inputs with round results: with a base fee of 80 the net is 100 + 20 + 80 = 200, VAT at
// 19% is 38, gross 238, and advances of 250 leave a balance of 12. Fields not set here keep their
// defaults, and tests change their own copy.
UebersichtEingaben stromEingaben()
{
    UebersichtEingaben e;
    e.aktJahr = 2011;
    e.aktMonat = 3;
    e.betragTS = Geld::ausDouble(100);
    e.betragNS = Geld::ausDouble(20);
    e.mwStS = 19;
    e.sumAbschlS = Geld::ausDouble(250);
    return e;
}

// The shown texts of a column over rows von..bis.
QStringList spalte(const FlexTabelle& t, int s, int von, int bis)
{
    // Both ends count, so 21..30 gives ten entries; an empty cell adds an empty string, which
    // keeps the positions in step with the rows.
    QStringList l;
    for (int z = von; z <= bis; ++z)
        l << t.anzeigeText(z, s);
    return l;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name. Each test makes its own TarifJahr, so none depends on what another has stored,
// and the order of the slots does not matter.
class TarifeTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and again before each data row. With the script on, message boxes end
    // up in a record that the tests read, instead of waiting for a user.
    void init() { Dialoge::skriptStarten(); }
    void cleanup()
    {
        // Runs after a failed check too, since that only returns from the test function. Without
        // the resets one failing test could pass its print target or hook on to the next.
        Dialoge::skriptBeenden();
        TabellenDruck::setDruckZiel(QString());
        // The hook of the export test refers to a local list of that test, so it must not be
        // called once the test has returned.
        Plattform::setzeOeffnenHook(nullptr);
    }

    // ---- cost statement ----

    void uebersichtOhneUndMitPauschale()
    {
        // One table is built four times in a row, so the test also covers the change between the
        // layouts: what a longer statement has written must be gone after a shorter one.
        TarifJahr d;
        d.einstellung(QStringLiteral("GrundGebS"), 80);
        // Twelve months at 50 give the sum of 600 in row 16.
        for (int p = 0; p < 12; ++p)
            d.setze(Medium::Strom, p, QStringLiteral("PGesammt"), 50);
        FlexTabelle t;
        UebersichtEingaben e = stromEingaben();
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.zeilen(), 32);
        QCOMPARE(t.text(0, 0), QStringLiteral("Verbrauchs-Abrechnung  2011  /  Riduruzid"));
        QCOMPARE(t.text(18, 0), QStringLiteral("Grundgebühr"));
        QCOMPARE(t.text(30, 0), QStringLiteral("Saldo Strom"));
        // text gives the stored cell value and anzeigeText the formatted one, so a sum is compared
        // here with two decimals and a comma.
        QCOMPARE(t.anzeigeText(16, 1), QStringLiteral("600,00"));
        // Only the named cells are bold.
        QVERIFY(t.fett(0, 3) && t.fett(16, 0) && t.fett(30, 3));
        QVERIFY(!t.fett(3, 0) && !t.fett(16, 1) && !t.fett(30, 1));
        QCOMPARE(t.hintergrund(30, 7), qint64(0xE0E0E0));
        QCOMPARE(t.hintergrund(21, 2), qint64(0xC0FFFF));

        // The check mark alone, with no free kWh, changes nothing.
        e.pauschale = true;
        e.kwImJahrFrei = 0;
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.zeilen(), 32);

        // The flat rate covers 1500 kWh at 20 cents, which is 300 euros. It is taken off the month
        // sum of 600 and leaves 300 for the surplus. The two rows go in after the sum, so the
        // total grows from 32 to 34 rows.
        e.kwImJahrFrei = 1500;
        e.tPreis = 20;
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.zeilen(), 34);
        QCOMPARE(t.text(17, 0), QStringLiteral("Pauschal 1500 kWh"));
        QCOMPARE(t.text(17, 1), QStringLiteral("-300"));
        QCOMPARE(t.text(18, 0), QStringLiteral("Mehrverbrauch ist"));
        QCOMPARE(t.anzeigeText(18, 1), QStringLiteral("300,00"));
        QVERIFY(!t.fett(17, 0) && !t.fett(18, 0));
        // Net total: the surplus and the base fee, not the main window's amounts.
        QCOMPARE(t.anzeigeText(23, 1), QStringLiteral("380,00"));
        // Everything below the month sum moves down by two: the balance from row 30 to 32, the net
        // total from 21 to 23. That net is 300 + 80 = 380, where the main window's amounts would
        // give 200.
        QCOMPARE(t.text(32, 0), QStringLiteral("Saldo Strom"));

        // Switched off again: no flat-rate row nor colour remains.
        e.pauschale = false;
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.zeilen(), 32);
        // Row 17 is a blank spacer again, and row 23, which held the net total in the longer
        // layout, is back to being the VAT row without a colour.
        QCOMPARE(t.text(17, 0), QString());
        QCOMPARE(t.hintergrund(23, 0), qint64(0));
    }

    void uebersichtBetraege()
    {
        TarifJahr d;
        d.einstellung(QStringLiteral("GrundGebS"), 80);
        FlexTabelle t;
        UebersichtErstellen(t, d.j(), stromEingaben());
        // Net 100 + 20 + 80 = 200, VAT 38, gross 238, advances 250, balance 250 - 238 = 12. A
        // positive balance is money in the customer's favour. The empty entries are the spacer
        // rows between the amounts.
        QCOMPARE(spalte(t, 1, 21, 30), (QStringList{QStringLiteral("200,00"),
                                                    {},
                                                    QStringLiteral("38,00"),
                                                    {},
                                                    {},
                                                    QStringLiteral("238,00"),
                                                    {},
                                                    QStringLiteral("250,00"),
                                                    {},
                                                    QStringLiteral("12,00")}));
        QCOMPARE(t.text(23, 0), QStringLiteral("19% MwSt Strom"));
        // The month sum shows only when the day amount is known.
        UebersichtEingaben e = stromEingaben();
        // Without the day amount the night amount of 20 is not counted either: the net total drops
        // from 200 to the base fee of 80, and the month sum stays blank rather than showing 0.
        e.betragTS.reset();
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.text(16, 1), QString());
        QCOMPARE(t.anzeigeText(21, 1), QStringLiteral("80,00"));
    }

    void saldoAufCent_data()
    {
        QTest::addColumn<double>("abschlaege");
        QTest::addColumn<QString>("saldo");
        // All three balances fall on half a cent, and a half goes to the even cent: 0,125 becomes
        // 0,12 and 0,135 becomes 0,14. The negative case follows the same rule, so -0,125 becomes
        // -0,12.
        QTest::newRow("0,125 abwärts") << 10.125 << QStringLiteral("0,12");
        QTest::newRow("0,135 aufwärts") << 10.135 << QStringLiteral("0,14");
        QTest::newRow("-0,125") << 9.875 << QStringLiteral("-0,12");
    }
    void saldoAufCent()
    {
        QFETCH(double, abschlaege);
        QFETCH(QString, saldo);
        TarifJahr d;
        UebersichtEingaben e;
        e.betragTS = Geld::ausDouble(10);
        e.betragNS = Geld::ausDouble(0);
        // With no VAT and no night amount the balance is simply the advances less 10, for example
        // 10.125 - 10 = 0.125.
        e.mwStS = 0;
        e.sumAbschlS = Geld::ausDouble(abschlaege);
        FlexTabelle t;
        UebersichtErstellen(t, d.j(), e);
        QCOMPARE(t.anzeigeText(30, 1), saldo);
    }

    void uebersichtMonateJeMedium()
    {
        TarifJahr d;
        // Only electricity is moved to June. The month columns of the other media must still run
        // from January to December, so each block has to take its names from its own medium.
        d.startMonat(Medium::Strom, 6);
        FlexTabelle t;
        UebersichtErstellen(t, d.j(), stromEingaben());
        QCOMPARE(t.text(3, 0), QStringLiteral("Juni"));
        QCOMPARE(t.text(14, 0), QStringLiteral("Mai"));
        QCOMPARE(t.text(3, 3), QStringLiteral("Januar"));
        QCOMPARE(t.text(14, 6), QStringLiteral("Dezember"));
        // Building the statement must leave the record set on its first row, where other users of
        // the same record set expect it.
        QCOMPARE(d.j().satz(Medium::Strom).absolutePosition(), 0);
        // The spacers take what the other columns leave of the full width.
        int summe = 0;
        for (int s = 0; s < 8; ++s)
            summe += t.spaltenBreite(s);
        // The check allows a difference of one, so that rounding when the remaining width is
        // shared out does not fail it.
        QVERIFY(qAbs(summe - Uebersicht::GesamtBreite) <= 1);
    }

    // ---- listing ----

    void listeBloecke_data()
    {
        // The flags of the selection start with day and night electricity and end with gas. An
        // empty listing has 15 rows and each chosen meter adds 15, so one meter gives 30 and five
        // give 90.
        QTest::addColumn<ZaehlerAuswahl>("auswahl");
        QTest::addColumn<bool>("pauschale");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        QTest::newRow("nichts") << ZaehlerAuswahl{} << false << 15 << 1
                                << QStringLiteral("Jahresübersicht alle Beträge in Euro");
        QTest::newRow("nur Gas") << ZaehlerAuswahl{false, false, false, false, true} << false << 30 << 2
                                 << QStringLiteral("Gas");
        // A block does not depend on the one before it: night electricity alone starts in row 2,
        // where the day block would otherwise stand.
        QTest::newRow("Nacht ohne Tag") << ZaehlerAuswahl{false, true, false, false, false} << false << 30 << 2
                                        << QStringLiteral("Nachtstrom");
        QTest::newRow("alle") << ZaehlerAuswahl{true, true, true, true, true} << false << 90 << 87
                              << QStringLiteral("Summe Gesamt");
        // The flat rate leaves the size at 90 rows but takes two of them inside the day block, so
        // the grand total moves from row 87 to 89.
        QTest::newRow("alle mit Pauschale")
            << ZaehlerAuswahl{true, true, true, true, true} << true << 90 << 89 << QStringLiteral("Summe Gesamt");
    }
    void listeBloecke()
    {
        QFETCH(ZaehlerAuswahl, auswahl);
        QFETCH(bool, pauschale);
        QFETCH(int, zeilen);
        QFETCH(int, zeile);
        QFETCH(QString, text);
        TarifJahr d;
        UebersichtEingaben e = stromEingaben();
        // Every meter gets a consumption, so the number of rows depends on the selection alone.
        e.verbrauchTS = 3000;
        e.verbrauchNS = 500;
        e.verbrauchW = 80;
        e.verbrauchAbW = 80;
        e.verbrauchG = 1000;
        e.gasKWh = 10000;
        e.grundgebS = e.grundgebW = e.grundgebAbW = e.grundgebG = Geld::ausDouble(60);
        e.betragW = e.betragAbW = e.betragG = Geld::ausDouble(100);
        e.pauschale = pauschale;
        e.kwImJahrFrei = 1500;
        e.tPreis = 20;
        FlexTabelle t;
        AuswahlTabelleErstellen(t, d.j(), e, auswahl);
        QCOMPARE(t.zeilen(), zeilen);
        QCOMPARE(t.text(zeile, 0), text);
        // currentDataTag returns a char pointer; the QByteArray makes this a comparison of the
        // text and not of two addresses.
        if (QTest::currentDataTag() == QByteArray("alle mit Pauschale")) {
            QCOMPARE(t.text(16, 0), QStringLiteral("Pauschale"));
            QCOMPARE(t.text(16, 1), QStringLiteral("-1500"));
            // 3000 kWh less the free 1500 leave 1500. At 20 cents that is 300 net and, with 19%
            // VAT, 357 gross.
            QCOMPARE(t.anzeigeText(17, 1), QStringLiteral("1.500,00"));
            QCOMPARE(t.anzeigeText(17, 3), QStringLiteral("300,00"));
            QCOMPARE(t.anzeigeText(17, 5), QStringLiteral("357,00"));
            QCOMPARE(t.text(15, 3), QString()); // sums row without amounts
            QCOMPARE(t.text(89, 3).isEmpty(), false);
        }
    }

    void listeMonatswerte()
    {
        TarifJahr d;
        // Gas shows where each figure comes from: the month is computed as 100 m³ x 0.5 = 50,
        // while the sums row shows the 100 kWh passed in as gasKWh.
        d.setze(Medium::Gas, 0, QStringLiteral("VGas"), 100);
        d.setze(Medium::Gas, 0, QStringLiteral("PGas"), 40);
        d.setze(Medium::Strom, 0, QStringLiteral("PTagStrom"), 20);
        UebersichtEingaben e;
        e.verbrauchTS = 100;
        e.verbrauchG = 100;
        e.gasKWh = 100;
        e.faktor = 0.5;
        e.mwStS = 0;
        e.mwStG = 19;
        e.grundgebG = Geld::ausDouble(10);
        e.betragG = Geld::ausDouble(40);
        // Fits the amount and the rate above: 19% of 40 is 7.6.
        e.mwStGas = 7.6;
        FlexTabelle t;
        // Only day electricity and gas are chosen, so the gas block follows the day block
        // directly.
        AuswahlTabelleErstellen(t, d.j(), e, ZaehlerAuswahl{true, false, false, false, true});
        // VAT 0: VAT cells 0, gross equal to net.
        QCOMPARE(t.anzeigeText(3, 4), QStringLiteral("0,00"));
        QCOMPARE(t.anzeigeText(3, 5), QStringLiteral("20,00"));
        // Gas: month m³ times the factor, the sums row from the main window's kWh.
        const int gas = 20; // after the day block on rows 2..17 and two empty rows
        QCOMPARE(t.text(gas, 0), QStringLiteral("Gas"));
        QCOMPARE(t.anzeigeText(gas + 1, 1), QStringLiteral("50,00"));
        // 40 plus 19% is 47.60 and the base fee of 10 plus 19% is 11.90; together they make the
        // 59.50 of the last row. The day block keeps its own rate of 0.
        QCOMPARE(t.anzeigeText(gas + 1, 5), QStringLiteral("47,60"));
        QCOMPARE(t.anzeigeText(gas + 13, 1), QStringLiteral("100,00"));
        QCOMPARE(t.text(gas + 14, 0), QStringLiteral("Grundgebühr"));
        QCOMPARE(t.anzeigeText(gas + 14, 5), QStringLiteral("11,90"));
        QCOMPARE(t.anzeigeText(gas + 15, 5), QStringLiteral("59,50"));
    }

    void statementsDruckenUndExportieren()
    {
        TarifJahr d;
        QStringList geoeffnet;
        // Takes the place of opening the file in another program: it notes the path and returns
        // true as if that had worked.
        Plattform::setzeOeffnenHook([&geoeffnet](const QString& p) {
            geoeffnet << p;
            return true;
        });
        UebersichtEingaben e = stromEingaben();
        e.verbrauchTS = 1000;
        // The views are given a function that delivers the inputs, not the inputs themselves; here
        // it hands out a fixed copy.
        UebersichtAnsicht uebersicht(d.j(), [e] { return e; });
        uebersicht.resize(900, 600);
        uebersicht.UebersichtErstellen();
        AuswahlAnsicht liste(d.j(), [e] { return e; });
        liste.resize(900, 600);
        liste.AuswahlTabelleErstellen();
        // Only day electricity has a consumption. Four of the five blocks of 15 rows drop out,
        // which leaves 30 rows.
        QCOMPARE(liste.grdDruckAlle->tabelle()->zeilen(), 90 - 4 * 15);
        QVERIFY(Barrierefrei::ohneNamen(&uebersicht).isEmpty());
        QVERIFY(Barrierefrei::ohneNamen(&liste).isEmpty());

        const QString pdf = d.ordner + QStringLiteral("druck.pdf");
        // Sends the print job to a file instead of a printer.
        TabellenDruck::setDruckZiel(pdf);
        uebersicht.cmdDrucken_Click();
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // print that never happened and one that is all but empty.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // The second view prints to the same path; without this the next check could pass on the
        // first view's file.
        QFile::remove(pdf);
        liste.Command11_Click();
        QVERIFY(QFileInfo(pdf).size() > 1000);

        uebersicht.cmdExpHtml_Click();
        const QString datei = d.ordner + QStringLiteral("Verbrauchsabrechnung 3.html");
        QVERIFY(QString::fromUtf8(dateiInhalt(datei)).contains(QStringLiteral("Saldo Strom")));
        QCOMPARE(Dialoge::skript().protokoll.last().text, QStringLiteral("Datei gespeichert unter ") + datei);
        QCOMPARE(geoeffnet, QStringList{datei});
        liste.Command10_Click();
        QVERIFY(QFileInfo::exists(d.ordner + QStringLiteral("Verbrauchsliste 3.html")));

        // A file that cannot be written is reported and not opened.
        geoeffnet.clear();
        QVERIFY(QFile::remove(datei));
        // A folder at the path of the file makes the write fail whatever rights the user has. The
        // exported file has to be removed first, because a folder cannot be made where a file
        // stands.
        QVERIFY(QDir().mkpath(datei));
        uebersicht.cmdExpHtml_Click();
        // The reason (a folder stands there) in Qt's own words follows.
        QVERIFY(Dialoge::skript().protokoll.last().text.startsWith(
            QStringLiteral("Die Datei konnte nicht gespeichert werden:\r") + datei + QLatin1Char('\r')));
        QVERIFY(geoeffnet.isEmpty());
    }

    // ---- prices ----

    void preisFenster()
    {
        TarifJahr d;
        // The billing year starts in April, so index 0 is April and index 9 is January. Check
        // boxes, price fields and table rows share this index.
        d.startMonat(Medium::Strom, 4);
        for (int p = 0; p < 12; ++p) {
            d.setze(Medium::Strom, p, QStringLiteral("VTagStrom"), 100 + p);
            d.setze(Medium::Strom, p, QStringLiteral("JeEinheitTagStrom"), p < 6 ? 25.0 : 0.0);
        }
        frmPreisJeEinheit f(d.j(), Zaehler::TagStrom);
        QCOMPARE(f.windowTitle(), QStringLiteral("Eingabe Preis je Kilowattstunde Strom in Cent"));
        QCOMPARE(f.Check[0]->text(), QStringLiteral("April"));
        QCOMPARE(f.Check[9]->text(), QStringLiteral("Januar"));
        // The window starts with a tick at the months that have no price yet, here the six rows
        // set to 0, so filling in a new price leaves the earlier ones alone.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.Check[std::size_t(i)]->isChecked(), i >= 6);
        QVERIFY(Barrierefrei::ohneNamen(&f).isEmpty());
        QVERIFY(f.txtPreis->text().isEmpty());

        // A typed price appears at once in the ticked months and only there; nothing is stored
        // until the button is clicked.
        f.txtPreis->setText(QStringLiteral("28,5"));
        QCOMPARE(f.txtMonat[6]->text(), QStringLiteral("28,500"));
        QCOMPARE(f.txtMonat[5]->text(), QStringLiteral("25,000"));
        // Created after the setup, so it counts only signals sent by the click.
        QSignalSpy geaendert(&d.j(), &Verbrauchsjahr::geaendert);
        f.Command1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!geaendert.isEmpty());
        for (int p = 0; p < 12; ++p) {
            // Only the ticked rows get the new price, and their cost is worked out with it from
            // cents to euros: row 6 has 106 x 28.5 / 100 = 30.21.
            QCOMPARE(d.wert(Medium::Strom, p, "JeEinheitTagStrom").toDouble(), p < 6 ? 25.0 : 28.5);
            if (p >= 6)
                QCOMPARE(d.wert(Medium::Strom, p, "PTagStrom").toDouble(), (100 + p) * 28.5 / 100);
        }

        // An empty price writes nothing and closes.
        frmPreisJeEinheit leer(d.j(), Zaehler::NachtStrom);
        // One window class serves several meters and takes its object name from the meter, which
        // is how the window list tells the windows apart.
        QCOMPARE(leer.objectName(), QStringLiteral("frmPreisJeKwsN"));
        leer.Command1->click();
        QCOMPARE(leer.result(), int(QDialog::Accepted));
        QCOMPARE(d.wert(Medium::Strom, 0, "JeEinheitNachtStrom").toDouble(), 0.0);

        // Text that is no number is refused with a message; the window stays.
        frmPreisJeEinheit falsch(d.j(), Zaehler::TagStrom);
        falsch.txtPreis->setText(QStringLiteral("1,2,3"));
        falsch.Command1->click();
        // Rejected is also the result a QDialog has before it is closed, so this shows that the
        // click did not accept the dialog.
        QCOMPARE(falsch.result(), int(QDialog::Rejected));
        QVERIFY(Dialoge::skript().protokoll.last().text.contains(QStringLiteral("keine gültige Zahl")));
    }

    void preisUebernehmen_data()
    {
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<double>("preis");
        QTest::addColumn<double>("verbrauch");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<double>("kosten");
        // Water and sewage are priced in euros per unit, so 10 x 2.345 = 23.45 without dividing by
        // 100.
        QTest::newRow("Wasser") << int(Zaehler::Wasser) << 2.345 << 10.0 << 0.0 << 23.45;
        QTest::newRow("Abwasser") << int(Zaehler::Abwasser) << 2.0 << 10.0 << 0.0 << 20.0;
        // Gas is turned from m³ into kWh first and priced in cents: 100 x 10.5 x 6.5 / 100 =
        // 68.25. A factor of 0 or below counts as 1, which gives 6.5 in the next two rows.
        QTest::newRow("Gas") << int(Zaehler::Gas) << 6.5 << 100.0 << 10.5 << 68.25;
        QTest::newRow("Gas Faktor 0") << int(Zaehler::Gas) << 6.5 << 100.0 << 0.0 << 6.5;
        QTest::newRow("Gas Faktor negativ") << int(Zaehler::Gas) << 6.5 << 100.0 << -2.0 << 6.5;
    }
    void preisUebernehmen()
    {
        QFETCH(int, zaehler);
        QFETCH(double, preis);
        QFETCH(double, verbrauch);
        QFETCH(double, faktor);
        QFETCH(double, kosten);
        TarifJahr d;
        const Zaehler z = Zaehler(zaehler);
        // Gives the table and the column names that belong to the meter, so one test body serves
        // them all.
        const ZaehlerFelder& f = felder(z);
        d.einstellung(QStringLiteral("Faktor"), faktor);
        d.setze(f.medium, 9, QLatin1String(f.verbrauch), verbrauch);
        // Sewage must not touch the water price of the same month, so a known value is put there
        // before the call.
        d.setze(Medium::Wasser, 9, QStringLiteral("JeEinheitWasser"), 1.5);
        // The braces set all twelve flags to false. The index is the row in the billing year, not
        // the calendar month; the untouched row 8 is checked as well.
        Preise::Monatsauswahl nur9{};
        nur9[9] = true;
        QString fehler;
        QSignalSpy geaendert(&d.j(), &Verbrauchsjahr::geaendert);
        QVERIFY(Preise::uebernehmen(d.j(), z, preis, nur9, &fehler));
        QCOMPARE(d.wert(f.medium, 9, f.preis).toDouble(), preis);
        // A product such as 10 x 2.345 is not exact in binary, so the cost is compared with a
        // small tolerance.
        QVERIFY(qAbs(d.wert(f.medium, 9, f.kosten).toDouble() - kosten) < 1e-9);
        QCOMPARE(d.wert(f.medium, 8, f.preis).toDouble(), 0.0);
        if (z == Zaehler::Abwasser)
            QCOMPARE(d.wert(Medium::Wasser, 9, "JeEinheitWasser").toDouble(), 1.5);
        // One call sends one change signal, however many fields it writes.
        QCOMPARE(geaendert.size(), 1);
    }

    void preisFehlerSchreibtNichts()
    {
        TarifJahr d;
        d.setze(Medium::Strom, 0, QStringLiteral("VTagStrom"), QVariant()); // empty consumption
        // Refuses the update of the last month only, so the failure can come after other months
        // have been written. The prices must still be stored for all months or for none: row 0 has
        // to read 0 afterwards and no change may be signalled.
        GELINGT(d.db->ausfuehren(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Strom WHEN new.lfdnr = 12 "
                                                "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        Preise::Monatsauswahl alle;
        alle.fill(true);
        QString fehler;
        QSignalSpy geaendert(&d.j(), &Verbrauchsjahr::geaendert);
        QVERIFY(!Preise::uebernehmen(d.j(), Zaehler::TagStrom, 30, alle, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("gesperrt")));
        QCOMPARE(d.wert(Medium::Strom, 0, "JeEinheitTagStrom").toDouble(), 0.0);
        QVERIFY(geaendert.isEmpty());
        // Without the lock the empty consumption leaves an empty cost.
        GELINGT(d.db->ausfuehren(QStringLiteral("DROP TRIGGER sperre")));
        QVERIFY(Preise::uebernehmen(d.j(), Zaehler::TagStrom, 30, alle, &fehler));
        // An unknown consumption gives an unknown cost, not 0, while the price itself is stored
        // all the same.
        QVERIFY(d.wert(Medium::Strom, 0, "PTagStrom").isNull());
        QCOMPARE(d.wert(Medium::Strom, 0, "JeEinheitTagStrom").toDouble(), 30.0);
    }

    // ---- base fees ----

    void grundgebuehrUebernehmen()
    {
        TarifJahr d(QStringLiteral("Wohnung 2024.zkv"));
        // The file lies in the folder of the database and takes its name without the extension,
        // blanks included, followed by an ending for the meter.
        const QString datei = d.ordner + QStringLiteral("Wohnung 2024_GrdGebStrMon.dat");
        QCOMPARE(Grundgebuehren::dateiPfad(d.j(), Zaehler::TagStrom), datei);
        d.jahr->startMonatVon(Medium::Strom) = 4;
        {
            // The block ends the life of the first window before the results are checked, so the
            // second window has to read its values from the file.
            frmGrdGebMo f(d.j(), Zaehler::TagStrom);
            // A new database gets its file of zeros at once.
            QCOMPARE(dateiInhalt(datei), QByteArray("0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
            QCOMPARE(f.lblMo[0]->text(), QStringLiteral("April"));
            QCOMPARE(f.lblMo[11]->text(), QStringLiteral("März"));
            QVERIFY(Barrierefrei::ohneNamen(&f).isEmpty());
            f.txtVerbrauch[0]->setText(QStringLiteral("10"));
            // setText does not pass through the input check of a line edit, so a minus sign can
            // get in this way. Typed keys do pass through it, as the keyClicks below show.
            f.txtVerbrauch[2]->setText(QStringLiteral("-5"));
            f.txtVerbrauch[3]->setText(QStringLiteral("10,5"));
            // A negative fee is no fee: the user is told, nothing is stored, the input stays.
            f.Command1->click();
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QCOMPARE(Dialoge::skript().protokoll.last().text,
                     QStringLiteral("Die Grundgebühr für Juni darf nicht negativ sein."));
            QCOMPARE(f.txtVerbrauch[2]->text(), QStringLiteral("-5"));
            QCOMPARE(dateiInhalt(datei), QByteArray("0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
            QVERIFY(d.j().einstellungen().value(0, QStringLiteral("GrundGebS")).isNull());
            // The field itself takes no minus sign.
            f.txtVerbrauch[2]->clear();
            QTest::keyClicks(f.txtVerbrauch[2], QStringLiteral("-5"));
            QCOMPARE(f.txtVerbrauch[2]->text(), QStringLiteral("5"));
            f.Command1->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        // The file separates the months with commas and therefore writes decimals with a point,
        // 10.5, whatever the window shows. The database keeps only the sum of the year: 10 + 5 +
        // 10.5 = 25.5.
        QCOMPARE(dateiInhalt(datei), QByteArray("10,0,5,10.5,0,0,0,0,0,0,0,0\r\n"));
        QCOMPARE(d.j().einstellungen().value(0, QStringLiteral("GrundGebS")).toDouble(), 25.5);
        frmGrdGebMo wieder(d.j(), Zaehler::TagStrom);
        // The field gives an optional number; -1 can never be a valid fee, so an empty field fails
        // the check.
        QCOMPARE(wieder.txtVerbrauch[2]->wert().value_or(-1), 5.0);
        QCOMPARE(wieder.txtVerbrauch[3]->text(), QStringLiteral("10,50"));
        // Without the window a negative fee is refused just the same.
        Grundgebuehren::Monatsgebuehren negativ{};
        negativ[4] = -1;
        QString fehler;
        QVERIFY(!Grundgebuehren::uebernehmen(d.j(), Zaehler::TagStrom, negativ, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("negativ")));
        QCOMPARE(d.j().einstellungen().value(0, QStringLiteral("GrundGebS")).toDouble(), 25.5);
        QCOMPARE(dateiInhalt(datei), QByteArray("10,0,5,10.5,0,0,0,0,0,0,0,0\r\n"));

        // Water follows its own billing year.
        d.jahr->startMonatVon(Medium::Wasser) = 10;
        frmGrdGebMo wasser(d.j(), Zaehler::Wasser);
        QCOMPARE(wasser.objectName(), QStringLiteral("frmGrdGebMoW"));
        QCOMPARE(wasser.lblMo[0]->text(), QStringLiteral("Oktober"));
    }

    void grundgebuehrDatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QList<double>>("werte");
        // The zeros after the numbers check that months without an entry become 0.
        QTest::newRow("fünf Zahlen") << QByteArray("1,2,3,4,5\r\n") << QList<double>{1, 2, 3, 4, 5, 0, 0};
        // Blanks, a number without a leading zero and an exponent are all read, and the line end
        // may be absent.
        QTest::newRow("Schreibweisen") << QByteArray(" .5, 1E-04,7") << QList<double>{0.5, 0.0001, 7, 0};
        // Reading stops at the first entry that is no number: the 4 behind the x is not taken, so
        // it cannot land in a wrong month.
        QTest::newRow("Text beendet") << QByteArray("3,x,4") << QList<double>{3, 0, 0};
        QTest::newRow("leer") << QByteArray() << QList<double>{0};
    }
    void grundgebuehrDatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QList<double>, werte);
        const Grundgebuehren::Monatsgebuehren g = Grundgebuehren::zerlegen(inhalt);
        for (int i = 0; i < werte.size(); ++i)
            QCOMPARE(g[std::size_t(i)], werte.at(i));
        // No row supplies twelve numbers, so the last month is 0 in every case, the empty file
        // included.
        QCOMPARE(g[11], 0.0);
    }

    void grundgebuehrSpeicherFehler()
    {
        TarifJahr d;
        // Makes each update of the settings fail while files can still be written. The fee file
        // must then keep the zeros it got when the window opened, so that file and stored sum do
        // not drift apart.
        GELINGT(d.db->ausfuehren(QStringLiteral(
            "CREATE TRIGGER sperre BEFORE UPDATE ON ZStaende BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        frmGrdGebMo f(d.j(), Zaehler::Gas);
        const QString datei = Grundgebuehren::dateiPfad(d.j(), Zaehler::Gas);
        f.txtVerbrauch[0]->setText(QStringLiteral("12"));
        f.Command1->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(Dialoge::skript().protokoll.last().text.contains(QStringLiteral("nicht gespeichert")));
        QCOMPARE(dateiInhalt(datei), QByteArray("0,0,0,0,0,0,0,0,0,0,0,0\r\n"));
    }

    // A FIFO at the place of the fee file: the window opens with zeros without waiting at
    // it, and taking the fees over names the place and changes nothing.
    void grundgebuehrStelleKeineDatei()
    {
        TarifJahr d;
        const QString datei = Grundgebuehren::dateiPfad(d.j(), Zaehler::Gas);
        // Read by SQL and not through the record set, so the comparison at the end is with what
        // the database really holds.
        const QVariant vorher = d.abfrage(QStringLiteral("SELECT GrundgebG FROM ZStaende"));
        // Opening a FIFO normally blocks until the other end is opened too, so code that treats it
        // like a plain file would hang the window here.
        FifoWache fifo(datei);
        frmGrdGebMo f(d.j(), Zaehler::Gas);
        QCOMPARE(f.txtVerbrauch[0]->wert(), std::optional<double>(0));
        f.txtVerbrauch[0]->setText(QStringLiteral("12"));
        f.Command1->click();
        QVERIFY2(!fifo.beenden(), fifo.gelesen().left(40).constData());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        const QString text = Dialoge::skript().protokoll.last().text;
        QVERIFY2(text.contains(QFileInfo(datei).fileName() + QStringLiteral("\u201C ist keine gewöhnliche Datei")),
                 qPrintable(text));
        QCOMPARE(d.abfrage(QStringLiteral("SELECT GrundgebG FROM ZStaende")), vorher);
    }

    // Each base-fee window opens with at least its design's client area of 6135 x 6195
    // twips, so its title is not cut, whatever its rows need.
    void grundgebuehrFenstergroesse_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmGrdGebMo", "frmGrdGebMoW", "frmGrdGebMoAW", "frmGrdGebMoG"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void grundgebuehrFenstergroesse()
    {
        QFETCH(QString, name);
        TarifJahr d;
        Fensterliste liste;
        QWidget eltern;
        TestAnsicht ansicht;
        ansicht.eltern = &eltern;
        // The windows are registered and opened by name through the list, the way the program does
        // it, so the size measured is the one a user gets.
        TarifeAnmelden(liste, d.j(), ansicht);
        const Fensterrundgang::Gesehen g = Fensterrundgang::beobachten([&] { liste.zeigen(name); });
        QVERIFY(g.freigelegt);
        // A lower limit and not an exact size, since the rows may need more room. At 96 dpi a
        // pixel is 15 twips, which makes 409 x 413 pixels.
        QVERIFY2(g.groesse.width() >= Twips::px(6135), qPrintable(QString::number(g.groesse.width())));
        QVERIFY2(g.groesse.height() >= Twips::px(6195), qPrintable(QString::number(g.groesse.height())));
    }

    // ---- forecast ----

    void tageBisher_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ablesung");
        QTest::addColumn<int>("tage");
        QTest::newRow("Januar") << QStringLiteral("01.01.2009") << QStringLiteral("01.07.2009") << 181;
        QTest::newRow("März") << QStringLiteral("15.03.2009") << QStringLiteral("15.09.2009") << 184;
        QTest::newRow("vor Schaltjahr") << QStringLiteral("1.3.2011") << QStringLiteral("01.09.2011") << 184;
        QTest::newRow("gleicher Tag") << QStringLiteral("01.03.2011") << QStringLiteral("01.03.2011") << 0;
        // The forecast covers one year, so the days are capped at 365; the real distance here is
        // 424.
        QTest::newRow("über ein Jahr") << QStringLiteral("01.01.2009") << QStringLiteral("01.03.2010") << 365;
    }
    void tageBisher()
    {
        QFETCH(QString, start);
        QFETCH(QString, ablesung);
        QFETCH(int, tage);
        // lesen gives an optional that is used without a check, so the dates in the table above
        // must all be valid.
        QCOMPARE(
            Hochrechnung::tageBisher(*Datum::lesen(start, Datum::Ablesung), *Datum::lesen(ablesung, Datum::Ablesung)),
            tage);
    }

    void hochrechnung()
    {
        // 1000 kWh in 100 days are 10 a day, at 20 cents 2 euros a day. Over 365 days that is 730
        // net and 868.70 with 19% VAT. The base fee of 60 becomes 71.40, and the sum is 940.10.
        const Hochrechnung::Ergebnis r = Hochrechnung::rechnen(100, 1000, 20, 19, Geld::ausCent(6000));
        QCOMPARE(r.durchschnitt, 10.0);
        QCOMPARE(r.preisJeTag, 2.0);
        QVERIFY(qAbs(r.netto - 730) < 1e-9);
        QVERIFY(qAbs(r.inklMwSt - 868.7) < 1e-9);
        QCOMPARE(r.grundgebInklMwSt, Geld::ausCent(7140));
        QVERIFY(qAbs(r.inklGrundgeb - 940.1) < 1e-9);
    }

    // The start date is read by the main window and the forecast alike: what one stores
    // the other shows.
    void startDatumLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("datum");
        // An invalid QDate as the expected value means that the reader must refuse the text.
        QTest::newRow("Beispiel") << QStringLiteral("01.01.2009") << QDate(2009, 1, 1);
        QTest::newRow("kurz") << QStringLiteral(" 1.3.2011 ") << QDate(2011, 3, 1);
        QTest::newRow("Kommas") << QStringLiteral("1,1,26") << QDate();
        QTest::newRow("zweistelliges Jahr") << QStringLiteral("5.3.26") << QDate();
        QTest::newRow("kein Tag") << QStringLiteral("31.02.2011") << QDate();
        QTest::newRow("ISO") << QStringLiteral("2011-03-01") << QDate();
    }
    void startDatumLesen()
    {
        QFETCH(QString, text);
        QFETCH(QDate, datum);
        QCOMPARE(Datum::lesen(text, Datum::Ablesung).value_or(QDate()), datum);
        // The forecast stores only what the main window reads back.
        TarifJahr d;
        // A valid date is stored beforehand, so a refused input shows by this one staying in
        // place.
        d.einstellung(QStringLiteral("FreiZ4"), QStringLiteral("01.01.2009"));
        frmHochrechnung f(d.j(), UebersichtEingaben{});
        f.show();
        // The date is stored when the field loses focus, and focus moves reliably only in an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtDatumStrom->setFocus();
        f.txtDatumStrom->clear();
        QTest::keyClicks(f.txtDatumStrom, text.trimmed());
        QTest::keyClick(f.txtDatumStrom, Qt::Key_Tab);
        const QString soll = datum.isValid() ? text.trimmed() : QStringLiteral("01.01.2009");
        // Storing may happen later in the event loop, so the check is repeated until the value is
        // there or the time is up.
        QTRY_COMPARE(d.j().einstellungen().value(0, QStringLiteral("FreiZ4")).toString(), soll);
        // Gives a late message the time to appear; otherwise the check for an empty record could
        // pass too early.
        QTest::qWait(20);
        QCOMPARE(Dialoge::skript().protokoll.isEmpty(), datum.isValid());
        // A stored text the reader refuses is not shown as a start date.
        d.einstellung(QStringLiteral("FreiZ4"), text);
        frmHochrechnung wieder(d.j(), UebersichtEingaben{});
        QCOMPARE(wieder.txtDatumStrom->text().isEmpty(), !datum.isValid());
    }

    void hochrechnungFenster()
    {
        TarifJahr d;
        d.einstellung(QStringLiteral("FreiZ4"), QStringLiteral("01.01.2009"));
        UebersichtEingaben e;
        e.verbrauchTS = 1000;
        e.tPreis = 20;
        e.mwStS = 19;
        e.grundgebS = Geld::ausDouble(60);
        frmHochrechnung f(d.j(), e);
        QCOMPARE(f.txtDatumStrom->text(), QStringLiteral("01.01.2009"));
        QVERIFY(Barrierefrei::ohneNamen(&f).isEmpty());
        // From 1 January to 11 April 2009 it is 31 + 28 + 31 + 10 = 100 days, so the window must
        // show the same figures as the plain calculation in hochrechnung.
        f.Text1->setText(QStringLiteral("11.04.2009"));
        f.chkGrundgeb->click();
        QCOMPARE(f.txtAnzTagBisher->text(), QStringLiteral("100"));
        QCOMPARE(f.lblInklMwSt->text(), QStringLiteral("868,70"));
        QCOMPARE(f.lblInklGrundgeb->text(), QStringLiteral("940,10"));
        // isHidden looks at the widget's own flag. isVisible would be false here in any case,
        // because the window is never shown in this test.
        QVERIFY(!f.lblInklGrundgeb->isHidden());

        // A reading before the start is refused.
        f.Text1->setText(QStringLiteral("31.12.2008"));
        f.Command12->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Das Datum der letzten Ablesung liegt vor dem Start-Datum!"));
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Eingabe Datum"));

        // A start in April while the electricity year starts in January.
        f.txtDatumStrom->setText(QStringLiteral("01.04.2009"));
        f.Text1->setText(QStringLiteral("01.05.2009"));
        f.Command12->click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Der Startmonat Januar stimmt nicht mit dem Monat des Start-Datums  April (für die "
                                "Hochrechnung) überein! \nPassen Sie entweder  das Start-Datum oder den Startmonat "
                                "entsprechend an."));
        // 1 April to 1 May would be 30 days; the 100 shows that a refused input leaves the earlier
        // result standing.
        QCOMPARE(f.txtAnzTagBisher->text(), QStringLiteral("100"));

        // The form prints into the PDF of the test.
        const QString pdf = d.ordner + QStringLiteral("formular.pdf");
        TabellenDruck::setDruckZiel(pdf);
        // The number of recorded dialogs must not change, so printing neither asks nor reports
        // anything.
        const int fragen = Dialoge::skript().protokoll.size();
        f.Command1->click();
        QCOMPARE(Dialoge::skript().protokoll.size(), fragen);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // After printing, the button must be there again for further work in the window.
        QVERIFY(!f.Command12->isHidden());
    }

    void tastenUndVerlassen()
    {
        TarifJahr d;
        frmHochrechnung f(d.j(), UebersichtEingaben{});
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtDatumStrom->setFocus();
        // The letter is dropped while typing, and only the date arrives in the field.
        QTest::keyClicks(f.txtDatumStrom, QStringLiteral("a01.02.2009"));
        QCOMPARE(f.txtDatumStrom->text(), QStringLiteral("01.02.2009"));
        // Enter moves on like Tab; a valid date is stored on leaving.
        QTest::keyClick(f.txtDatumStrom, Qt::Key_Return);
        QTRY_COMPARE(d.j().einstellungen().value(0, QStringLiteral("FreiZ4")).toString(), QStringLiteral("01.02.2009"));
        QVERIFY(!f.txtDatumStrom->hasFocus());
        // An invalid one is warned about once.
        f.txtDatumStrom->setFocus();
        QTest::keyClick(f.txtDatumStrom, Qt::Key_Backspace);
        f.txtDatumStrom->setText(QStringLiteral("31.02.2009"));
        QTest::keyClick(f.txtDatumStrom, Qt::Key_Tab);
        // Waits a little so that a second warning, if the field sent one, would be in the record
        // before it is counted.
        QTest::qWait(50);
        int warnungen = 0;
        for (const Dialoge::Frage& frage : Dialoge::skript().protokoll)
            warnungen += frage.text.startsWith(QStringLiteral("Ungültige Datumseingabe! ")) ? 1 : 0;
        QCOMPARE(warnungen, 1);
        QCOMPARE(d.j().einstellungen().value(0, QStringLiteral("FreiZ4")).toString(), QStringLiteral("01.02.2009"));
        f.close();

        // In the base-fee window Enter goes on to the next month and stops at the last.
        frmGrdGebMo g(d.j(), Zaehler::Gas);
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        g.txtVerbrauch[10]->setFocus();
        QTest::keyClick(g.txtVerbrauch[10], Qt::Key_Return);
        QVERIFY(g.txtVerbrauch[11]->hasFocus());
        QTest::keyClick(g.txtVerbrauch[11], Qt::Key_Return);
        QVERIFY(g.txtVerbrauch[11]->hasFocus());
        // In a QDialog the Enter key normally sets off the default button; the window still being
        // open shows that Enter in the last month does not do so.
        QVERIFY(g.isVisible());
    }

    void anmeldung()
    {
        TarifJahr d;
        Fensterliste liste;
        QWidget eltern;
        TestAnsicht ansicht;
        ansicht.eltern = &eltern;
        TarifeAnmelden(liste, d.j(), ansicht);
        for (const char* name :
             {"frmPreisJeKws", "frmPreisJeKwsN", "frmPreisJeKubikW", "frmPreisJeKubikAbW", "frmPreisJeKubikG",
              "frmGrdGebMo", "frmGrdGebMoW", "frmGrdGebMoAW", "frmGrdGebMoG", "frmHochrechnung"})
            QVERIFY2(liste.angemeldet(QLatin1String(name)), name);
        // The forecast takes the main window's values as they stand when it opens.
        ansicht.eingaben.verbrauchTS = 4321;
        QString gezeigt;
        // Has to be in place before the window opens. It notes the shown text and then closes the
        // dialog, so the run goes on without a user.
        imNaechstenDialog([&gezeigt](QWidget* w) {
            gezeigt = w->findChild<ZahlFeld*>(QStringLiteral("txtVerbrBisher"))->text();
            static_cast<QDialog*>(w)->reject();
        });
        QVERIFY(liste.zeigen(QStringLiteral("frmHochrechnung")));
        // The number field groups thousands with a point.
        QCOMPARE(gezeigt, QStringLiteral("4.321"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it; without that its meta-object code would be undefined when linking.
TESTKLASSE(TarifeTest)
#include "test_tarife.moc"
