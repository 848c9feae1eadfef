/*
 * Exercises the consumption program from the bare yearly calculation up to the main window built
 * on it. The first tests call the calculation, date, month and flat-rate file functions directly;
 * the later ones put a database into a data folder with JahrImDatenordner, seed it by SQL, and
 * then open frmVerbrauch on it. Seeding has to come before j.fenster(), because the window reads,
 * computes and fills its fields from what it finds then; a later change by SQL needs a requery()
 * to be seen. Results are checked twice where it matters, in the field and in the database.
 * Messages and input boxes run through the script in Dialoge::skript(), whose protocol the tests
 * read back.
 */
#include "oberflaeche/barrierefrei.h"
#include "grundwerte/datum.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsrechnung.h"
#include "mainwindow/frmverbrauch.h"
#include "mainwindow/diagrammseite.h"
#include "mainwindow/mediumseite.h"
#include "mainwindow/startwechsel.h"
#include "grundwerte/monate.h"
#include "jahrimdatenordner.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"
#include "startwindow/frmverbrstart.h"
#include "testrahmen.h"
#include "verbrauchumgebung.h"
#include "oberflaeche/zahlfeld.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>

using namespace verbrauch;

// Its Monate (the twelve rows of a year) shares its name with the month names of
// monate.h, so both are written with their namespace here.
using namespace Verbrauchsrechnung;

namespace {
// Twelve months of one meter: consumption and amount per month, no readings.
Verbrauchsrechnung::Monate monate(const std::array<double, 12>& verbrauch, const std::array<double, 12>& betrag,
                                  int zaehler = 0)
{
    // Value-initialised, so the meter not named by zaehler keeps empty fields in all twelve
    // months. The calculation has to treat such an empty field differently from a stored 0.
    Verbrauchsrechnung::Monate m{};
    for (int k = 0; k < 12; ++k) {
        // A short list such as {100} fills the remaining array elements with 0.0, so those months
        // hold a real 0 and are not empty. A test that needs an empty month has to reset it
        // itself, as rechnungRaender() does.
        m[k].verbrauch[zaehler] = verbrauch[k];
        m[k].betrag[zaehler] = Geld::ausDouble(betrag[k]);
        // A reading of 0 counts as no reading: the calculation then falls back to the start
        // reading for the end of the year.
        m[k].stand[zaehler] = 0.0;
    }
    return m;
}

// Types into a field as a user does and leaves it.
void eintippen(ZahlFeld* f, const QString& text)
{
    // Selecting first makes the typed keys replace the old content; without it the digits would
    // join whatever the field shows. Key events are used so that the field's key filter and edit
    // handling run, and abschliessen() ends the entry without the window having to hold the focus.
    f->selectAll();
    QTest::keyClicks(f, text);
    f->abschliessen();
}

// Returns the captions in row order, so that a whole column of labels can be compared with a list
// of month names in one step.
QStringList texte(const std::array<QLabel*, 12>& l)
{
    QStringList t;
    for (QLabel* x : l)
        t << x->text();
    return t;
}
} // namespace

// Each slot builds its own folder and database, so no slot depends on another having run. A slot
// ending in _data supplies the rows for the slot of the same name, which then runs once for each
// row.
class HauptfensterVerbrauchTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, also when a check has
    // failed and returned early. The windows are therefore removed here and not at the end of the
    // single tests.
    void cleanup() { fensterAufraeumen(); }

    // The two amounts are month amounts already priced in euros. The first row shows the scheme:
    // 100 + 19 = 119 and 50 + 9.5 = 59.5, together 178.5. Rows with the flat rate instead derive
    // the day amount from consumption, free quantity and price.
    void rechnung_data()
    {
        QTest::addColumn<int>("medium");
        QTest::addColumn<double>("tagBetrag");
        QTest::addColumn<double>("zweitBetrag");
        QTest::addColumn<double>("tagVerbrauch");
        QTest::addColumn<bool>("pauschale");
        QTest::addColumn<double>("frei");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<QList<double>>("erwartet"); // betrag0, mwst0, summe0, betrag1, mwst1, summe1, gesamt
        // Day 100 and night 50 euros at 19 % VAT.
        QTest::newRow("strom mwst") << 0 << 100.0 << 50.0 << 500.0 << false << 0.0 << 0.0
                                    << QList<double>{100, 19, 119, 50, 9.5, 59.5, 178.5};
        // Flat rate: 2000 kWh, 1500 free, 20 cents: 100 euros whatever the month amounts.
        QTest::newRow("pauschale") << 0 << 999.0 << 0.0 << 2000.0 << true << 1500.0 << 0.0
                                   << QList<double>{100, 19, 119, 0, 0, 0, 119};
        // Consumption equal to the free quantity leaves 1500 - 1500 = 0 kWh to pay, so the amount
        // is 0 although the month amounts say 999. This is the border between a charge and none.
        QTest::newRow("pauschale gleich")
            << 0 << 999.0 << 0.0 << 1500.0 << true << 1500.0 << 0.0 << QList<double>{0, 0, 0, 0, 0, 0, 0};
        // Free kWh 0: the sum of the month amounts.
        QTest::newRow("pauschale ohne frei")
            << 0 << 77.0 << 0.0 << 2000.0 << true << 0.0 << 0.0 << QList<double>{77, 14.63, 91.63, 0, 0, 0, 91.63};
        // The night tariff is never reduced.
        QTest::newRow("pauschale nacht") << 0 << 999.0 << 50.0 << 1000.0 << true << 1500.0 << 0.0
                                         << QList<double>{0, 0, 0, 50, 9.5, 59.5, 59.5};
        // Both water meters are taxed separately and then added: 60 + 11.4 = 71.4 and 40 + 7.6 =
        // 47.6 give 119.
        QTest::newRow("wasser") << 1 << 60.0 << 40.0 << 30.0 << false << 0.0 << 0.0
                                << QList<double>{60, 11.4, 71.4, 40, 7.6, 47.6, 119};
        // The factor turns 100 m³ into 1050 kWh, but the amount stays at the 80 euros of the
        // months: those are priced already, and applying the factor again would charge it twice.
        QTest::newRow("gas") << 2 << 80.0 << 0.0 << 100.0 << false << 0.0 << 10.5
                             << QList<double>{80, 15.2, 95.2, 0, 0, 0, 95.2};
    }
    // Runs one data row through berechnen(). The whole year sits in month one, which is enough
    // because the yearly figures are sums over the months.
    void rechnung()
    {
        QFETCH(int, medium);
        QFETCH(double, tagBetrag);
        QFETCH(double, zweitBetrag);
        QFETCH(double, tagVerbrauch);
        QFETCH(bool, pauschale);
        QFETCH(double, frei);
        QFETCH(double, faktor);
        QFETCH(QList<double>, erwartet);
        Verbrauchsrechnung::Monate m{};
        // The whole year in the first month, the rest empty fields.
        m[0].verbrauch = {tagVerbrauch, 10.0};
        // Geld holds the amounts, so they are compared exactly further down, while VAT and totals
        // are plain doubles and need a tolerance.
        m[0].betrag = {Geld::ausDouble(tagBetrag), Geld::ausDouble(zweitBetrag)};
        Eingaben e;
        e.mwst = {19, 19};
        e.pauschale = pauschale;
        e.kwFrei = frei;
        // A price in cents that matters only for the flat rate with a free quantity. In the row
        // without free kWh, 2000 kWh at this price would be 400 euros, yet 77 is expected, the sum
        // of the month amounts.
        e.tagPreis = 20;
        e.faktor = faktor;
        const Ergebnis r = berechnen(Medium(medium), m, e);
        QCOMPARE(r.zaehler[0].betrag.alsDouble(), erwartet[0]);
        // qFuzzyCompare() works relative to the values, so against an expected 0 even a tiny
        // rounding remainder would fail. Adding 1 to both sides makes the rows that expect 0
        // comparable.
        QVERIFY(qFuzzyCompare(1 + r.zaehler[0].mwst, 1 + erwartet[1]));
        QVERIFY(qFuzzyCompare(1 + r.zaehler[0].summe, 1 + erwartet[2]));
        QCOMPARE(r.zaehler[1].betrag.alsDouble(), erwartet[3]);
        QVERIFY(qFuzzyCompare(1 + r.zaehler[1].mwst, 1 + erwartet[4]));
        QVERIFY(qFuzzyCompare(1 + r.gesamt, 1 + erwartet[6]));
        // The consumption is always shown, also beside an amount of 0.
        QCOMPARE(r.zaehler[0].verbrauch, tagVerbrauch);
        // Only the gas row carries a factor: 100 m³ x 10.5 = 1050 kWh.
        if (medium == 2)
            QCOMPARE(r.gasKwh, 1050.0);
    }

    // Checks the edges of the yearly calculation. The same Eingaben object is carried through and
    // extended step by step, so the start readings set for electricity are still in it when water
    // is computed.
    void rechnungRaender()
    {
        // Gas factor 1 or less: kWh = m³.
        Eingaben e;
        // The border value 1, the 0 of an unset factor and a fraction below 1 must all leave 100
        // m³ as 100 kWh.
        for (double f : {1.0, 0.0, 0.5}) {
            e.faktor = f;
            QCOMPARE(GasBerechnen(monate({100}, {}), e).gasKwh, 100.0);
        }
        // A negative month lowers the year; empty fields add nothing; the latest reading
        // is the last above 0, else the start reading.
        Verbrauchsrechnung::Monate m = monate({100, -30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {10, -3});
        // The month is emptied, not set to 0. The result must then show an empty month as well,
        // which the check on monatsVerbrauch[5] below asks for.
        m[5].verbrauch[0].reset();
        // The later reading is the lower one, so the test tells the last reading apart from the
        // highest: 1070 is expected and not 1100. The second meter has no reading above 0 and ends
        // at its start reading of 500.
        m[0].stand[0] = 1100;
        m[1].stand[0] = 1070;
        e.anfStand = {1000, 500};
        Ergebnis r = StromBerechnen(m, e);
        // 100 - 30 = 70 kWh, and 10 - 3 = 7 euros, which is 700 cents. Clamping a negative month
        // to 0 would give 100 and 1000 instead.
        QCOMPARE(r.zaehler[0].verbrauch, 70.0);
        QCOMPARE(r.zaehler[0].betrag, Geld::ausCent(700));
        QCOMPARE(r.zaehler[0].endStand, 1070.0);
        QCOMPARE(r.zaehler[1].endStand, 500.0);
        QVERIFY(!r.monatsVerbrauch[5]);
        QCOMPARE(r.monatsSumme[1], Geld::ausCent(-300));
        // Readings without prices: consumption shown, amounts 0.
        r = WasserBerechnen(monate({5, 5, 5}, {}), e);
        QCOMPARE(r.zaehler[0].verbrauch, 15.0);
        QCOMPARE(r.gesamt, 0.0);
        // The VAT on the water base fees only when fee and rate are above 0.
        e.grundgebuehr = {100, 50};
        // 7 % of a fee of 100 is 7. The second fee of 50 has a rate of 0 and so carries no VAT.
        e.mwst = {7, 0};
        r = WasserBerechnen(Verbrauchsrechnung::Monate{}, e);
        QCOMPARE(r.mwstGrundgebuehr[0], 7.0);
        QCOMPARE(r.mwstGrundgebuehr[1], 0.0);
        // The monthly amount rule.
        QCOMPARE(monatsBetrag(Zaehler::TagStrom, 300, 25, 0), 75.0);
        // Water is priced in euros per unit, 30 x 2 = 60, whereas electricity and gas are priced
        // in cents: 300 x 25 cents = 75 euros. For gas the factor comes in first, 100 x 10 x 5
        // cents = 50 euros, and a factor of 0.5 counts as 1, which gives 5 euros.
        QCOMPARE(monatsBetrag(Zaehler::Wasser, 30, 2, 0), 60.0);
        QCOMPARE(monatsBetrag(Zaehler::Gas, 100, 5, 10), 50.0);
        QCOMPARE(monatsBetrag(Zaehler::Gas, 100, 5, 0.5), 5.0);
    }

    // The small readers under the loading code: month names, dates, and numbers with text behind
    // them.
    void monateUndDaten()
    {
        using namespace Jahresdaten;
        // The second argument is the value returned when the text is no month name. A name has to
        // match exactly: another spelling, a small first letter, a trailing blank or an empty text
        // all give back the 7.
        QCOMPARE(StartMonatErmitteln(QStringLiteral("März"), 7), 3);
        for (const char* t : {"Maerz", "märz", "März ", ""})
            QCOMPARE(StartMonatErmitteln(QString::fromUtf8(t), 7), 7);
        // Dates German day.month.year whatever the locale; kept as typed.
        QCOMPARE(Datum::lesen(QStringLiteral("1.1.2009"), Datum::Ablesung), std::optional<QDate>(QDate(2009, 1, 1)));
        // Day and month may have one digit or two, but the year needs all four: "1.1.09" is
        // refused below, as are other separators and a day that does not exist.
        QVERIFY(Datum::lesen(QStringLiteral("01.01.2009"), Datum::Ablesung));
        for (const char* t : {"", "32.01.2009", "1/1/2009", "2009-01-01", "1.1.09"})
            QVERIFY2(!Datum::lesen(QLatin1String(t), Datum::Ablesung), t);
        // Takes the number at the start and ignores the text behind it; a text without a number
        // gives 0.
        QCOMPARE(Zahl::fuehrend(QStringLiteral("12kWh")), 12.0);
        QCOMPARE(Zahl::fuehrend(QString()), 0.0);
    }

    // The flat-rate setting lives in a file of its own in the data folder. Reading it has three
    // outcomes: no value, true and false.
    void pauschaleDatei()
    {
        VerbrauchUmgebung u;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Without a file the optional is empty, which is not the same as a stored false. A caller
        // can thus tell a setting never made from one switched off.
        QVERIFY(!Jahresdaten::PauschaleLesen(ordner));
        QVERIFY(Jahresdaten::PauschaleSchreiben(ordner, true, nullptr));
        QCOMPARE(dateiInhalt(ordner + QStringLiteral("pauschale.dat")), QByteArray("#TRUE#\r\n"));
        QCOMPARE(Jahresdaten::PauschaleLesen(ordner), std::optional<bool>(true));
        QVERIFY(Jahresdaten::PauschaleSchreiben(ordner, false, nullptr));
        QCOMPARE(Jahresdaten::PauschaleLesen(ordner), std::optional<bool>(false));
        // Unreadable: off.
        dateiSchreiben(ordner + QStringLiteral("pauschale.dat"), "Unsinn\r\n");
        QCOMPARE(Jahresdaten::PauschaleLesen(ordner), std::optional<bool>(false));
        // Not writable: reported.
        QString fehler;
        // The folder "fehlt/" was never created, so the file cannot be opened for writing. The
        // function has to return false and also fill in the message.
        QVERIFY(!Jahresdaten::PauschaleSchreiben(ordner + QStringLiteral("fehlt/"), true, &fehler));
        QVERIFY(!fehler.isEmpty());
    }

    // Loads a year without a window and with a fixed date, so that the expected rows are constants
    // and do not depend on the day the test runs.
    void ladenOhneFenster()
    {
        JahrImDatenordner j;
        // The leading :: picks the namespace with the month names; without it the name would clash
        // with the Monate type brought in by the using directive above.
        const QStringList april = ::Monate::abrechnungsjahr(4);
        for (int k = 0; k < 12; ++k)
            j.sql(QStringLiteral("update Gas set Monat = ? where lfdnr = ?"), {april.at(k), k + 1});
        // Water names no month at all: its current row stays where it was.
        j.sql(QStringLiteral("update Wasser set Monat = 'Maerz' where lfdnr = 1"));
        j.sql(QStringLiteral("update Wasser set Monat = null where lfdnr > 1"));
        Verbrauchsjahr jahr(j.db, j.u.datenPfad(), QStringLiteral("Test.zkv"));
        QVERIFY(jahr.oeffnen());
        // Row 4 and start month 9 are set by hand before loading, because they differ from
        // anything loading would compute in June. If they are still there afterwards, loading left
        // them alone.
        jahr.zeileVon(Medium::Wasser) = 4;
        jahr.startMonatVon(Medium::Wasser) = 9;
        Jahresdaten::laden(jahr, QDate(2024, 6, 15));
        QCOMPARE(jahr.aktMonatName, QStringLiteral("Juni"));
        QCOMPARE(jahr.startMonatVon(Medium::Gas), 4);
        // Rows count from 0: with an April start, April is row 0, May row 1 and June row 2.
        // Electricity starts in January, so the same date gives row 5 there. The record set must
        // stand on the same row as the stored row number.
        QCOMPARE(jahr.zeileVon(Medium::Gas), 2); // April start opened in June
        QCOMPARE(jahr.satz(Medium::Gas).absolutePosition(), 2);
        QCOMPARE(jahr.zeileVon(Medium::Strom), 5);
        QCOMPARE(jahr.zeileVon(Medium::Wasser), 4);
        QCOMPARE(jahr.startMonatVon(Medium::Wasser), 9); // "Maerz" is no month name
        // This test writes no meter-change file for waste water; loading then yields month 12 with
        // a reading of 0.
        QCOMPARE(jahr.wechselVon(Zaehler::Abwasser).monat, 12);
        QCOMPARE(jahr.wechselVon(Zaehler::Abwasser).stand, 0.0);
        // VerbrMonat row k takes row k of each medium's own year.
        j.sql(QStringLiteral("update Gas set VGas = lfdnr * 10"));
        // The values were changed past the record set, which still holds those of its last query.
        // VerbrMonatFuellen() would copy the old consumption without this.
        GELINGT(jahr.satz(Medium::Gas).requery());
        QString fehler;
        QVERIFY(Jahresdaten::VerbrMonatFuellen(jahr, &fehler));
        // Gas begins its year in April and electricity in January, yet gas row 1 goes into row 1
        // of VerbrMonat: 1 x 10 = 10 at the top and 12 x 10 = 120 at the bottom. Copying by month
        // name would shift them.
        QCOMPARE(j.spalte(QStringLiteral("VerbrMonat"), QStringLiteral("VGas")).at(0), 10.0);
        QCOMPARE(j.spalte(QStringLiteral("VerbrMonat"), QStringLiteral("VGas")).at(11), 120.0);
    }

    // The main window names and reads the database it is handed, with its side files.
    void hauptfensterAufSeinerDatenbank()
    {
        // The side file next to it is found by the database name without its ending: 2023.zkv goes
        // with 2023_WechselGas.dat. The change in month 5 shows that this file was read.
        JahrImDatenordner j(QStringLiteral("2023.zkv"));
        dateiSchreiben(j.u.datenPfad() + QStringLiteral("2023_WechselGas.dat"), "5,1234.5\r\n");
        frmVerbrauch* f = j.fenster();
        QCOMPARE(f->windowTitle(),
                 QStringLiteral("Verbrauchsberechnung       ") + j.u.datenPfad() + QStringLiteral("2023.zkv"));
        QCOMPARE(f->jahr().datenPfad(), j.u.datenPfad());
        QCOMPARE(f->jahr().datenbankName(), QStringLiteral("2023.zkv"));
        QCOMPARE(f->jahr().wechselVon(Zaehler::Gas).monat, 5);
    }

    // Follows one prepared database through the first load: start months, current rows, first
    // computation, spoken names, and then the tabs one after another.
    void ladenUndRegister()
    {
        JahrImDatenordner j;
        // A billing year from April; today's month decides the current row.
        const QStringList april = ::Monate::abrechnungsjahr(4);
        // The consumption rises from 100 to 111, so the year gives 12 x 100 + 66 = 1266 and each
        // row can be told from its neighbours. The fourth month has no advance payment, which
        // leaves 11 x 50 = 550.
        for (int k = 0; k < 12; ++k)
            j.sql(QStringLiteral("update Strom set Monat = ?, VTagStrom = ?, JeEinheitTagStrom = ?, "
                                 "VNachtStrom = ?, AbschlagZahlings = ? where lfdnr = ?"),
                  {april.at(k), 100 + k, 20 + k, 1500, k == 3 ? 0 : 50, k + 1});
        // A stored factor of 0 and 'off' for the night tariff are the two settings whose effect on
        // the display is checked further down.
        j.sql(QStringLiteral("update ZStaende set MwstStrom = 19, Faktor = 0, FreiZ3 = 'off'"));
        dateiSchreiben(j.u.datenPfad() + QStringLiteral("Test_WechselGas.dat"), "5,1234.5\r\n");
        frmVerbrauch* f = j.fenster();
        Verbrauchsjahr& jahr = f->jahr();
        QCOMPARE(jahr.startMonatVon(Medium::Strom), 4);
        QCOMPARE(jahr.startMonatVon(Medium::Wasser), 1);
        QCOMPARE(texte(f->Frame1->monatsNamen), april);
        QCOMPARE(f->Frame1->marken[0]->text(), QStringLiteral("April"));
        QCOMPARE(f->Frame2->monatsNamen[0]->text(), QStringLiteral("Januar"));
        const int heute = QDate::currentDate().month();
        // Adding 12 keeps the remainder from going negative for months before the start. In
        // January, (1 - 4 + 12) % 12 = 9, and row 9 of a year from April is January.
        QCOMPARE(jahr.zeileVon(Medium::Strom), (heute - 4 + 12) % 12);
        QCOMPARE(jahr.zeileVon(Medium::Gas), heute - 1);
        QCOMPARE(jahr.satz(Medium::Strom).absolutePosition(), jahr.zeileVon(Medium::Strom));
        // The price field shows the price of the current row, not of the first one; the prices
        // rise by 1 per row, so a wrong row would show.
        QCOMPARE(f->Frame1->preis[0]->zahl(), 20.0 + jahr.zeileVon(Medium::Strom));
        QCOMPARE(jahr.wechselVon(Zaehler::Gas).monat, 5);
        QCOMPARE(jahr.wechselVon(Zaehler::Gas).stand, 1234.5);
        QCOMPARE(jahr.wechselVon(Zaehler::TagStrom).monat, 12);
        // The first computation: 1266 kWh by day, advance payments 11 x 50.
        QCOMPARE(f->Frame1->verbrauch[0]->zahl(), 1266.0);
        QCOMPARE(f->Frame1->abschlagSumme->zahl(), 550.0);
        // Loading ticks the months whose advance payment is 0. Row 3 was seeded with 0 and row 4
        // with 50, so only the first of the two is ticked.
        QVERIFY(f->Frame1->marken[3]->isChecked());
        QVERIFY(!f->Frame1->marken[4]->isChecked());
        QCOMPARE(f->Frame1->monatsWerte[11]->text(), QStringLiteral("111"));
        QCOMPARE(f->ergebnis(Medium::Strom).zaehler[0].verbrauch, 1266.0);
        // The month totals are written.
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("PGesammt")).at(0), 0.0);
        // The night tariff hidden by FreiZ3.
        QVERIFY(!f->Frame1->findChild<QGroupBox*>(QStringLiteral("FrameNachtstrom"))->isVisibleTo(f->Frame1));
        // The entry names what a click would do next, so a hidden night tariff offers to be shown.
        QCOMPARE(f->mnuNachtstrom->text(), QStringLiteral("Nachtstrom einblenden"));
        QVERIFY(f->windowTitle().endsWith(QStringLiteral("Test.zkv")));
        // Fails with the object name of the first control that offers a screen reader no name.
        // This catches new controls added without one.
        for (QWidget* w : Barrierefrei::ohneNamen(f))
            QFAIL(qPrintable(QStringLiteral("ohne Namen: ") + w->objectName()));
        // Screen readers hear the title and the rotated months: the mark and the payment of
        // the row captioned April are April's; a month's consumption is read by its value,
        // with the month as its label.
        QCOMPARE(Barrierefrei::name(f), f->windowTitle());
        QCOMPARE(Barrierefrei::name(f->Frame1->marken[0]), QStringLiteral("April"));
        QCOMPARE(Barrierefrei::name(f->Frame1->abschlaege[0]), QStringLiteral("Abschlag April"));
        QCOMPARE(Barrierefrei::name(f->Frame1->monatsWerte[11]), QStringLiteral("111"));
        // Row 11 of a year that starts in April is March; a label fixed to calendar order would
        // say December here.
        QCOMPARE(Barrierefrei::beschriftung(f->Frame1->monatsWerte[11]), QStringLiteral("März"));

        // The tabs: headings, colours, the toolbar keys, the stored factor 0 shown as 1.
        f->TabStrip->setCurrentIndex(2);
        QCOMPARE(f->txtAuswRegister->text(), QStringLiteral("Zählerstände und Preise  Gas"));
        QCOMPARE(f->txtAuswRegister->palette().color(QPalette::Text), QColor(0x80, 0x80, 0));
        // The 1 is display only. The database keeps its 0, because merely opening the tab must not
        // write a value the user never entered.
        QCOMPARE(f->Frame3->faktor->zahl(), 1.0);
        QCOMPARE(j.wert(QStringLiteral("select Faktor from ZStaende")).toDouble(), 0.0);
        QVERIFY(f->werkzeug(QStringLiteral("Löschen"))->isEnabled());
        QVERIFY(!f->werkzeug(QStringLiteral("Nachtstrom"))->isEnabled());
        QVERIFY(!f->mnuHochrechnung->isEnabled());
        // gewaehlterReiter() counts from 1, the index of the tab strip from 0, so index 2 is tab
        // 3.
        QCOMPARE(f->gewaehlterReiter(), 3);
        f->TabStrip->setCurrentIndex(3);
        QCOMPARE(f->txtAuswRegister->text(), QString());
        QVERIFY(!f->werkzeug(QStringLiteral("Löschen"))->isEnabled());
        f->TabStrip->setCurrentIndex(0);
        QVERIFY(f->mnuHochrechnung->isEnabled());
        QVERIFY(f->Frame1->optErster->isChecked());
        // "Anzeige Nachtstrom" shows the night values; a tab load lights nothing.
        f->Frame1->optZweiter->click();
        QCOMPARE(f->Frame1->monatsWerte[0]->text(), QStringLiteral("1500"));
        // The colour marks the button that lights up after a change by the user. Filling the
        // fields from the database must not count as such a change.
        QVERIFY(!f->Frame1->uebernehmen->styleSheet().contains(QStringLiteral("c0ffc0")));
    }

    // index counts from 1 like gewaehlterReiter(). Only the electricity tab offers the night
    // tariff, the forecast and the start date; the last three tabs hold no readings, so deleting
    // is off there too.
    void registerWechsel_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("farbe");
        QTest::addColumn<QString>("tasten"); // Nachtstrom, Löschen, Hochrechnung enabled; start date shown
        QTest::newRow("Strom") << 1 << "Zählerstände und Preise Strom"
                               << "#ff0000"
                               << "1111";
        QTest::newRow("Wasser") << 2 << "Zählerstände und Preise Wasser"
                                << "#0000ff"
                                << "0100";
        QTest::newRow("Gas") << 3 << "Zählerstände und Preise  Gas"
                             << "#808000"
                             << "0100";
        QTest::newRow("Übersicht") << 4 << ""
                                   << ""
                                   << "0000";
        QTest::newRow("Drucken") << 5 << ""
                                 << ""
                                 << "0000";
        QTest::newRow("Diagramm") << 6 << ""
                                  << ""
                                  << "0000";
    }
    // Opens the window afresh for each tab, so every row starts from the state after loading.
    void registerWechsel()
    {
        QFETCH(int, index);
        QFETCH(QString, kopf);
        QFETCH(QString, farbe);
        QFETCH(QString, tasten);
        JahrImDatenordner j;
        frmVerbrauch* f = j.fenster();
        // Chosen as a click chooses it: the press on the tab, then the tab strip's change.
        emit f->TabStrip->tabBarClicked(index - 1);
        f->TabStrip->setCurrentIndex(index - 1);
        QCOMPARE(f->txtAuswRegister->text(), kopf);
        if (!farbe.isEmpty())
            QCOMPARE(f->txtAuswRegister->palette().color(QPalette::Text), QColor(farbe));
        // Joins four yes/no states into one text such as "0100", so a failure shows all of them at
        // once. isHidden() asks about the date field itself, whatever the state of the window
        // around it.
        const QString ist = QString::number(f->werkzeug(QStringLiteral("Nachtstrom"))->isEnabled()) +
                            QString::number(f->werkzeug(QStringLiteral("Löschen"))->isEnabled()) +
                            QString::number(f->werkzeug(QStringLiteral("Hochrechnung"))->isEnabled()) +
                            QString::number(!f->txtDatumStrom->isHidden());
        QCOMPARE(ist, tasten);
        QCOMPARE(f->mnuHochrechnung->isEnabled(), index == 1);
        QCOMPARE(f->gewaehlterReiter(), index);
        // Every record set stands on its current month's row afterwards.
        for (Medium m : alleMedien)
            QCOMPARE(f->jahr().satz(m).absolutePosition(), f->jahr().zeileVon(m));
        // Out of range changes nothing.
        f->TabStrip_Click(7);
        // Tabs run from 1 to 6, so 7 is the first number past the end. The chosen tab has to stay
        // as it was.
        QCOMPARE(f->gewaehlterReiter(), index);
    }

    // Each row names a field by its object name, the text typed into it, and a query whose result
    // proves that the entry reached the database.
    void felderSpeichern_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("abfrage");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("anfang strom") << "txtAnfStandST"
                                      << "900"
                                      << "select AnfStandTagS from ZStaende" << 900.0;
        QTest::newRow("mwst strom") << "txtMwStS"
                                    << "7"
                                    << "select MwstStrom from ZStaende" << 7.0;
        // German notation: the period groups thousands and the comma is the decimal sign, so this
        // is 1234.5.
        QTest::newRow("grundgebuehr") << "txtGrundgebS"
                                      << "1.234,5"
                                      << "select GrundGebS from ZStaende" << 1234.5;
        QTest::newRow("anfang wasser") << "txtAnfStandW"
                                       << "40"
                                       << "select AnfStandWasser from ZStaende" << 40.0;
        // Types into the fresh-water field but asks for the waste-water start reading. It must
        // keep its seeded 8, as the two are separate values.
        QTest::newRow("abwasser mit") << "txtAnfStandW"
                                      << "40"
                                      << "select AnfStandAbwasser from ZStaende" << 8.0;
        QTest::newRow("faktor 0") << "txtFaktor"
                                  << "0"
                                  << "select Faktor from ZStaende" << 0.0;
        // A price typed once goes to all twelve months and reprices them: 300 kWh x 25 cents = 75
        // euros a month. The seeded prices differ from row to row, so a month left out would spoil
        // the sum.
        QTest::newRow("tagpreis") << "txtTPreis"
                                  << "25"
                                  << "select sum(PTagStrom) from Strom" << 12 * 75.0;
        // With the seeded factor of 10, 100 m³ x 10 x 5 cents = 50 euros a month.
        QTest::newRow("gaspreis") << "txtPreisGas"
                                  << "5"
                                  << "select sum(PGas) from Gas" << 12 * 50.0;
        QTest::newRow("wasserpreis") << "txtPreisWasser"
                                     << "2"
                                     << "select sum(PWasser) from Wasser" << 12 * 60.0;
    }
    // Seeds the consumptions on which the expected sums rest, types into one field and reads the
    // result back by SQL, so a field that only displays the value does not pass.
    void felderSpeichern()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingabe);
        QFETCH(QString, abfrage);
        QFETCH(double, erwartet);
        JahrImDatenordner j;
        j.sql(QStringLiteral("update Strom set VTagStrom = 300, JeEinheitTagStrom = lfdnr"));
        j.sql(QStringLiteral("update Gas set VGas = 100"));
        j.sql(QStringLiteral("update Wasser set VWasser = 30"));
        j.sql(QStringLiteral("update ZStaende set Faktor = 10, AnfStandAbwasser = 8"));
        frmVerbrauch* f = j.fenster();
        // Found by object name, which makes these names part of what the tests rely on; renaming a
        // field ends the row at the check below.
        auto* z = f->findChild<ZahlFeld*>(feld);
        QVERIFY(z);
        eintippen(z, eingabe);
        QCOMPARE(j.wert(abfrage).toDouble(), erwartet);
        if (feld == QLatin1String("txtFaktor")) {
            QCOMPARE(f->Frame3->faktor->zahl(), 1.0); // shown as 1: no conversion
            // The typed 0 is stored as it is but computed as 1: 12 x 100 m³ = 1200 kWh.
            QCOMPARE(f->Frame3->gasKwh->zahl(), 1200.0);
        }
        if (feld == QLatin1String("txtTPreis")) {
            QCOMPARE(f->Frame1->betrag[0]->zahl(), 900.0); // recomputed
            // The month total is rewritten too. No night consumption was seeded, so it equals the
            // day amount of 75.
            QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("PGesammt")).at(5), 75.0);
        }
    }

    // Covers entries that must not reach the database, and the keys the fields refuse.
    void preisUnveraendertUndTasten()
    {
        JahrImDatenordner j;
        j.sql(QStringLiteral("update Strom set JeEinheitTagStrom = lfdnr, VTagStrom = 10"));
        frmVerbrauch* f = j.fenster();
        // Leaving a price field untouched keeps the differing month prices.
        f->Frame1->preis[0]->abschliessen();
        // The field shows one month's price only. Writing it back on leaving without an edit would
        // overwrite the other eleven; row 12 still holding 12 shows that this does not happen.
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("JeEinheitTagStrom")).at(11), 12.0);
        // A water price that is no number writes no row.
        eintippen(f->Frame2->preis[0], QStringLiteral("-"));
        QCOMPARE(j.wert(QStringLiteral("select count(*) from Wasser where JeEinheitWasser <> 0")).toInt(), 0);
        // VAT fields take digits, comma and period only.
        f->Frame1->mwstSatz[0]->clear();
        // The keys are sent one at a time, so the filter drops the letters singly and the rest
        // comes together as 19,5.
        QTest::keyClicks(f->Frame1->mwstSatz[0], QStringLiteral("1a9x,5"));
        QCOMPARE(f->Frame1->mwstSatz[0]->text(), QStringLiteral("19,5"));
        // A comma in a whole-unit field gets its hint and is dropped.
        f->Frame3->anfStand[0]->clear();
        QTest::keyClicks(f->Frame3->anfStand[0], QStringLiteral("12,5"));
        // Only the comma is lost. The digit after it is still taken, so 12,5 becomes 125, and the
        // hint is there to make the user notice.
        QCOMPARE(f->Frame3->anfStand[0]->text(), QStringLiteral("125"));
        const auto& p = Dialoge::skript().protokoll;
        QVERIFY(!p.isEmpty());
        QCOMPARE(p.last().text, QStringLiteral("Bitte nur volle m³ eingeben!"));
        QCOMPARE(p.last().titel, QStringLiteral("Eingabe Anfangszählerstand"));
    }

    // A payment typed into one month is copied into the ticked months below it. The copy follows
    // each keystroke, while the sum and the database follow only when the field is left.
    void abschlaege()
    {
        JahrImDatenordner j;
        j.sql(QStringLiteral("update Strom set AbschlagZahlings = 10"));
        frmVerbrauch* f = j.fenster();
        // Clears the ticks first, so that exactly the two set next take part in the copying.
        for (QCheckBox* c : f->Frame1->marken)
            c->setChecked(false);
        f->Frame1->marken[2]->setChecked(true);
        f->Frame1->marken[4]->setChecked(true);
        f->Frame1->abschlaege[0]->selectAll();
        QTest::keyClicks(f->Frame1->abschlaege[0], QStringLiteral("45"));
        // Row 0 was typed, rows 2 and 4 are ticked and follow, and rows 1 and 5 keep their 10.
        QCOMPARE(f->Frame1->abschlaege[2]->zahl(), 45.0);
        QCOMPARE(f->Frame1->abschlaege[4]->zahl(), 45.0);
        QCOMPARE(f->Frame1->abschlaege[1]->zahl(), 10.0);
        QCOMPARE(f->Frame1->abschlaege[5]->zahl(), 10.0);
        QVERIFY(f->Frame1->uebernehmen->styleSheet().contains(QStringLiteral("c0ffc0")));
        QCOMPARE(f->Frame1->abschlagSumme->zahl(), 120.0); // refreshed only when left
        f->Frame1->abschlaege[0]->abschliessen();
        // Three months at 45 and nine at 10 make 225. Leaving the typed field also stores the
        // copied rows, which the query on row 4 confirms.
        QCOMPARE(f->Frame1->abschlagSumme->zahl(), 45 * 3 + 10 * 9.0);
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("AbschlagZahlings")).at(4), 45.0);
        f->Frame1->uebernehmen->click();
        QVERIFY(!f->Frame1->uebernehmen->isEnabled());
        // The last month copies nothing but lights the button.
        QTest::keyClicks(f->Frame1->abschlaege[11], QStringLiteral("7"));
        // There is no month below row 11 to copy into, but the entry is still a change, so the
        // button used before becomes available again.
        QVERIFY(f->Frame1->uebernehmen->isEnabled());
        // Twelve times 50 give 600.
        f->Frame1->aufNull->click();
        // The button writes its zeros straight to the database; no field has to be left first.
        QCOMPARE(j.wert(QStringLiteral("select sum(AbschlagZahlings) from Strom")).toDouble(), 0.0);
        for (QCheckBox* c : f->Frame1->marken)
            c->setChecked(true);
        eintippen(f->Frame1->abschlaege[0], QStringLiteral("50"));
        QCOMPARE(f->Frame1->abschlagSumme->zahl(), 600.0);
        // Inverting twice restores the marks; all ticked, inverting unticks all.
        f->Frame1->umkehren->click();
        for (QCheckBox* c : f->Frame1->marken)
            QVERIFY(!c->isChecked());
        f->Frame1->umkehren->click();
        QVERIFY(f->Frame1->marken[7]->isChecked());
        // Water: its button starts disabled; a tab load marks the months with 0.
        QVERIFY(!f->Frame2->uebernehmen->isEnabled());
        // The ticks for a medium are set when its tab is shown, not when the window opens, so they
        // are still missing before the switch. The switch itself must not enable the button.
        QVERIFY(!f->Frame2->marken[0]->isChecked());
        f->TabStrip->setCurrentIndex(1);
        QVERIFY(f->Frame2->marken[0]->isChecked());
        QVERIFY(!f->Frame2->uebernehmen->isEnabled());
    }

    // An invalid QVariant stands for an answer that stores no reading. "12kWh" is the special
    // case: it is not a clean number and leaves 0, unlike Zahl::fuehrend(), which would read 12.
    void startStandUndPauschale_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("abbrechen");
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<double>("feld");
        QTest::newRow("0") << "0" << false << QVariant() << 0.0;
        QTest::newRow("leer") << "" << false << QVariant() << 0.0;
        QTest::newRow("abbrechen") << "" << true << QVariant() << 0.0;
        QTest::newRow("1500") << "1500" << false << QVariant(1500.0) << 1500.0;
        QTest::newRow("12kWh") << "12kWh" << false << QVariant(0.0) << 0.0;
    }
    void startStandUndPauschale()
    {
        QFETCH(QString, antwort);
        QFETCH(bool, abbrechen);
        QFETCH(QVariant, gespeichert);
        QFETCH(double, feld);
        JahrImDatenordner j;
        // A start reading of 0 is what makes the first activation ask for one.
        j.sql(QStringLiteral("update ZStaende set AnfStandTagS = 0"));
        frmVerbrauch* f = j.fenster();
        // The script tells the two cases apart by the string: a null QString is a cancelled box,
        // an empty but non-null one is OK pressed on an empty field.
        Dialoge::skript().eingaben << (abbrechen ? QString() : antwort.isNull() ? QStringLiteral("") : antwort);
        f->ersteAktivierung();
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Anfangszählerstand eingeben"));
        QCOMPARE(f->Frame1->anfStand[0]->zahl(), feld);
        const QVariant v = j.wert(QStringLiteral("select AnfStandTagS from ZStaende"));
        QCOMPARE(v.toDouble(), gespeichert.isValid() ? gespeichert.toDouble() : 0.0);
        // A second activation asks nothing.
        const auto fragen = Dialoge::skript().protokoll.size();
        // The question belongs to the first activation only. Asking again would trouble the user
        // each time the window comes back to the front, above all after cancelling.
        f->ersteAktivierung();
        QCOMPARE(Dialoge::skript().protokoll.size(), fragen);

        // What follows does not depend on the answer, so one row is enough to carry it.
        if (antwort != QLatin1String("1500"))
            return;
        // The flat rate switched on: the file, the free-kWh field, the forecast off.
        f->mnuPauschale->trigger();
        QCOMPARE(dateiInhalt(j.u.datenPfad() + QStringLiteral("pauschale.dat")), QByteArray("#TRUE#\r\n"));
        QVERIFY(f->Frame1->kwImJahrFrei->isVisibleTo(f->Frame1));
        QVERIFY(!f->mnuHochrechnung->isEnabled());
        QCOMPARE(f->mnuHochrechnung->text(), QStringLiteral("Hochrechnung nicht aktiv wenn Pauschale aktiviert"));
        QCOMPARE(f->werkzeug(QStringLiteral("Hochrechnung"))->toolTip(), f->mnuHochrechnung->text());
        f->mnuPauschale->trigger();
        // The same entry switches back. Off is written as a value; the file is not removed.
        QCOMPARE(dateiInhalt(j.u.datenPfad() + QStringLiteral("pauschale.dat")), QByteArray("#FALSE#\r\n"));
        QCOMPARE(f->mnuHochrechnung->text(), QStringLiteral("Hochrechnung auf das Jahr"));
        // The night tariff: hidden and shown again, stored in FreiZ3; hidden, the base-fee
        // frame moves up into the place of the night-tariff inputs.
        f->resize(1280, 1024);
        // Fixed sizes and an activated layout give the frames real positions; without them the y
        // values compared below could still be those from before the layout ran.
        f->Frame1->resize(1200, 900);
        f->Frame1->layout()->activate();
        const int nachtOben = f->Frame1->findChild<QGroupBox*>(QStringLiteral("FrameNachtstrom"))->y();
        const int grundOben = f->Frame1->findChild<QGroupBox*>(QStringLiteral("Frame13"))->y();
        QVERIFY(nachtOben < grundOben);
        f->mnuNachtstrom->trigger();
        f->Frame1->layout()->activate();
        // The position of the hidden frame was noted while it was still shown, so equality means
        // that the space is closed up and no gap remains.
        QCOMPARE(f->Frame1->findChild<QGroupBox*>(QStringLiteral("Frame13"))->y(), nachtOben);
        QVERIFY(!f->Frame1->findChild<QGroupBox*>(QStringLiteral("Frame23"))->isVisibleTo(f->Frame1));
        QCOMPARE(j.wert(QStringLiteral("select FreiZ3 from ZStaende")).toString(), QStringLiteral("off"));
        // The toolbar goes the same way as the menu entry: it reverses the state, updates the tick
        // of the entry and stores 'on', and the base-fee frame returns to its old place.
        f->Toolbar1_ButtonClick(QStringLiteral("Nachtstrom"));
        QVERIFY(f->Frame1->findChild<QGroupBox*>(QStringLiteral("Frame23"))->isVisibleTo(f->Frame1));
        QVERIFY(f->mnuNachtstrom->isChecked());
        f->Frame1->layout()->activate();
        QCOMPARE(f->Frame1->findChild<QGroupBox*>(QStringLiteral("Frame13"))->y(), grundOben);
        QCOMPARE(j.wert(QStringLiteral("select FreiZ3 from ZStaende")).toString(), QStringLiteral("on"));
    }

    // Replaces the windows behind the names by small functions that only note their name. This
    // checks which button or menu entry leads to which name, and what the main window does after
    // such a window has returned.
    void befehleUndFensterliste()
    {
        JahrImDatenordner j;
        j.sql(QStringLiteral("update Gas set VGas = 100, PGas = 5"));
        frmVerbrauch* f = j.fenster();
        QStringList gezeigt;
        const QStringList namen = {"frmEingabeVerbrauchS",   "frmEingabeVerbrauchNS", "frmEingabeVerbrauchW",
                                   "frmEingabeVerbrauchAbW", "frmEingabeVerbrauch",   "frmPreisJeKws",
                                   "frmPreisJeKwsN",         "frmPreisJeKubikW",      "frmPreisJeKubikAbW",
                                   "frmPreisJeKubikG",       "frmGrdGebMo",           "frmGrdGebMoW",
                                   "frmGrdGebMoAW",          "frmGrdGebMoG",          "frmDiagrammGas",
                                   "frmDiagrVergleich",      "frmHochrechnung",       "frmHilfe",
                                   "frmHilfeZaehlerWechs",   "WerteNeuBerechnen",     "WerteLoeschen",
                                   "StartMonatAnpassenS"};
        // Registering a name again replaces the earlier function. The two special ones below
        // therefore note their names themselves, or the count would fall short.
        for (const QString& n : namen)
            f->fensterliste().anmelden(n, [&gezeigt, n] { gezeigt << n; });
        // A reading window that wrote a month: the medium is recomputed afterwards.
        f->fensterliste().anmelden(QStringLiteral("frmEingabeVerbrauch"), [&] {
            gezeigt << QStringLiteral("frmEingabeVerbrauch");
            // Changes the row without any signal, so the main window has to recompute on its own
            // once the call returns.
            GELINGT(j.db->ausfuehren(QStringLiteral("update Gas set VGas = 200, PGas = 7 where lfdnr = 1")));
            GELINGT(f->jahr().satz(Medium::Gas).requery());
        });
        // A price window that changed its price.
        f->fensterliste().anmelden(QStringLiteral("frmPreisJeKubikG"), [&] {
            gezeigt << QStringLiteral("frmPreisJeKubikG");
            GELINGT(j.db->ausfuehren(QStringLiteral("update Gas set JeEinheitGas = 8")));
            GELINGT(f->jahr().satz(Medium::Gas).requery());
            // A price change is announced by this signal, on which the price field has to show the
            // new 8.
            emit f->jahr().geaendert();
        });
        for (QPushButton* b :
             {f->Frame1->eingabeKnopf[0], f->Frame1->eingabeKnopf[1], f->Frame2->eingabeKnopf[0],
              f->Frame2->eingabeKnopf[1], f->Frame3->eingabeKnopf[0], f->Frame1->preisKnopf[0],
              f->Frame1->preisKnopf[1], f->Frame2->preisKnopf[0], f->Frame2->preisKnopf[1], f->Frame3->preisKnopf[0],
              f->Frame1->grundgebKnopf[0], f->Frame2->grundgebKnopf[0], f->Frame2->grundgebKnopf[1],
              f->Frame3->grundgebKnopf[0], f->Frame5->cmdGas, f->Frame5->Command1, f->Frame1->beginn})
            b->click();
        for (QAction* a : {f->mnuHochrechnung, f->mnuHelp, f->mnuHelpZW, f->mnuRechnen, f->mnuDelete})
            a->trigger();
        f->Toolbar1_ButtonClick(QStringLiteral("Drucken"));
        // 17 buttons and 5 menu entries make 22 calls, one for each name. "Drucken" calls none of
        // them, and an entry calling twice would raise the count.
        QCOMPARE(gezeigt.size(), 22);
        for (const QString& n : namen)
            QVERIFY2(gezeigt.contains(n), qPrintable(n));
        // The first month went from 100 to 200 while the other eleven stayed: 200 + 11 x 100 =
        // 1300.
        QCOMPARE(f->Frame3->verbrauch[0]->zahl(), 1300.0);
        QCOMPARE(f->Frame3->preis[0]->zahl(), 8.0);
        QCOMPARE(j.spalte(QStringLiteral("VerbrMonat"), QStringLiteral("VGas")).at(0), 200.0);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Werte neu berechnen"));
        QVERIFY(!f->werkzeug(QStringLiteral("Löschen"))->isEnabled());
        // The page changes while the tab strip stays on index 0, so code that needs the page shown
        // must ask seiten and not the tab strip.
        QVERIFY(f->TabStrip->currentIndex() == 0); // "Drucken" leaves the tab
        QVERIFY(f->seiten->currentWidget() == f->Frame4);
        // ... and builds the yearly statement there.
        QVERIFY(f->Frame4->findChild<FlexGrid*>()->tabelle()->zeilen() >= 32);

        // After a delete the tab shows what the file holds; the marks stay.
        f->fensterliste().anmelden(QStringLiteral("WerteLoeschen"), [&] {
            GELINGT(j.db->ausfuehren(QStringLiteral("update Strom set AbschlagZahlings = 0, VTagStrom = 0")));
            GELINGT(j.db->ausfuehren(QStringLiteral("update ZStaende set AnfStandNachtS = 0")));
            // Both record sets have to be read again, since the fields are refilled from them and
            // not from the file. The payments come from the electricity rows, the start reading
            // from the settings.
            GELINGT(f->jahr().satz(Medium::Strom).requery());
            GELINGT(f->jahr().einstellungen().requery());
        });
        // All payments are 0 after the delete, and loading a tab would tick such a month. The tick
        // taken away here must stay away, so the refresh may not set the marks anew.
        f->Frame1->marken[5]->setChecked(false);
        f->mnuDelete->trigger();
        QCOMPARE(f->Frame1->anfStand[1]->zahl(), 0.0);
        QCOMPARE(f->Frame1->abschlagSumme->zahl(), 0.0);
        QVERIFY(!f->Frame1->marken[5]->isChecked());
        // Unregistered, a command opens nothing; "Speichern" is a hint of its own title.
        f->fensterliste().anmelden(QStringLiteral("frmHilfe"), {});
        // An empty function takes the place of the noting one; calling the name must then do
        // nothing instead of invoking an empty std::function, which would throw.
        f->mnuHelp->trigger();
        f->Toolbar1_ButtonClick(QStringLiteral("Speichern"));
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Datenbank Riduruzid sichern"));
        // "Ende" ends the program.
        f->Toolbar1_ButtonClick(QStringLiteral("Ende"));
        QCOMPARE(j.u.beendet, 1);
    }

    // The toolbar buttons act through their keys, umlauts included.
    void werkzeugLoeschenUndOeffnen()
    {
        JahrImDatenordner j;
        // The window deletes itself on the way back to the start window. QPointer turns null at
        // that moment, whereas a plain pointer would dangle.
        QPointer<frmVerbrauch> f = j.fenster();
        bool geloescht = false;
        f->fensterliste().anmelden(QStringLiteral("WerteLoeschen"), [&geloescht] { geloescht = true; });
        f->werkzeug(QStringLiteral("Löschen"))->trigger();
        QVERIFY(geloescht);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Datenbank Riduruzid löschen"));
        f->show();
        f->werkzeug(QStringLiteral("Öffnen"))->trigger();
        // The deletion may need the event loop to run, so the test waits for it and does not check
        // at once.
        QVERIFY(QTest::qWaitFor([&] { return f.isNull(); }));
        // Going back to the start window closes the main window too, but must not count as ending
        // the program.
        QCOMPARE(j.u.beendet, 0);
        bool startFenster = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            startFenster = startFenster || (qobject_cast<frmVerbrStart*>(w) && w->isVisible());
        QVERIFY(startFenster);
    }

    // "Werte neu berechnen" re-prices the tab's medium and tells the user once.
    void werteNeuBerechnenMeldetEinmal()
    {
        JahrImDatenordner j;
        frmVerbrauch* f = j.fenster();
        const auto& p = Dialoge::skript().protokoll;
        // The count is taken after opening, so only messages caused by the command are measured; a
        // second one for the same recalculation would make the difference 2.
        const auto vorher = p.size();
        f->mnuRechnen->trigger();
        QCOMPARE(p.size(), vorher + 1);
        QCOMPARE(p.last().titel, QStringLiteral("Werte neu berechnen"));
    }

    // Walks from the main window to the start window and from there into a second main window with
    // a dialog over it, while the program keeps running.
    void zurueckZumStartUndRechner()
    {
        JahrImDatenordner j;
        // The calculator entry shows when the calculator is in the program folder.
        dateiSchreiben(j.u.prog + QStringLiteral("Rechner"), "#!/bin/sh\n");
        QPointer<frmVerbrauch> f = j.fenster();
        QVERIFY(f->mnuRechner->isVisible());
        f->mnuRechner->trigger();
        // The environment records the path of the program to start, which lets the test see
        // exactly which file would have been run.
        QCOMPARE(j.u.gestartet, QStringList{j.u.prog + QStringLiteral("Rechner")});
        // "Öffnen": back to the start window, the program goes on.
        f->show();
        f->mnuOpen->trigger();
        QVERIFY(QTest::qWaitFor([&] { return f.isNull(); }));
        QCOMPARE(j.u.beendet, 0);
        frmVerbrStart* start = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmVerbrStart*>(w))
                start = s;
        QVERIFY(start && start->isVisible());
        // Over the start window (a double click), "Neu anlegen" goes back and opens the
        // dialog for a further database; cancelling it leaves the start window.
        QFile::remove(j.u.prog + QStringLiteral("Rechner"));
        bool dialog = false;
        // The action has to be set up before the double click, because the checks inside run while
        // that call is still under way. The inner one is likewise prepared before the menu entry
        // that opens its dialog.
        imNaechstenDialog([&](QWidget* w) {
            auto* haupt = qobject_cast<frmVerbrauch*>(w);
            QVERIFY(haupt);
            QVERIFY(!haupt->mnuRechner->isVisible());
            imNaechstenDialog([&](QWidget* d) {
                // Only notes the name; the check follows outside, where it also fails if the
                // dialog never appeared.
                dialog = d->objectName() == QLatin1String("frmNeuVerbrauch");
                d->close();
            });
            haupt->mnuNew->trigger();
        });
        start->filFiles_DblClick();
        QVERIFY(dialog);
        QCOMPARE(j.u.beendet, 0);
        QVERIFY(start->isVisible());
    }

    // A change that spans twelve rows is kept whole or not at all, in the database, in the record
    // set and in the field. Triggers make one chosen row refuse the write.
    void schreibfehlerUndOffeneEingabe()
    {
        JahrImDatenordner j;
        j.sql(QStringLiteral("update Strom set JeEinheitTagStrom = lfdnr, VTagStrom = 10"));
        frmVerbrauch* f = j.fenster();
        // A month row that cannot be written: nothing of the price is kept, the user is told.
        j.sql(QStringLiteral("create trigger sperre before update of JeEinheitTagStrom on Strom when new.lfdnr = 7 "
                             "begin select raise(abort, 'gesperrt'); end"));
        // The trigger stops row 7, when the rows before it may already have the new price. Row 1
        // still holding 1 shows that those were taken back.
        eintippen(f->Frame1->preis[0], QStringLiteral("30"));
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Fehler"));
        QVERIFY(Dialoge::skript().protokoll.last().text.startsWith(QStringLiteral("Fehler #  3027")));
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("JeEinheitTagStrom")).at(0), 1.0);
        QCOMPARE(f->jahr().satz(Medium::Strom).value(0, QStringLiteral("JeEinheitTagStrom")).toDouble(), 1.0);
        // The field drops the typed 30 and shows the price of the current row again. Prices were
        // seeded with lfdnr, which counts from 1, hence the row number plus 1.
        QCOMPARE(f->Frame1->preis[0]->zahl(), f->jahr().zeileVon(Medium::Strom) + 1.0);
        // The advance payments are one change too.
        j.sql(QStringLiteral("create trigger sperre2 before update of AbschlagZahlingG on Gas when new.lfdnr = 12 "
                             "begin select raise(abort, 'gesperrt'); end"));
        const auto fragen = Dialoge::skript().protokoll.size();
        eintippen(f->Frame3->abschlaege[0], QStringLiteral("20"));
        // One failed change gives one message, not one for each row.
        QCOMPARE(Dialoge::skript().protokoll.size(), fragen + 1);
        QCOMPARE(j.wert(QStringLiteral("select sum(AbschlagZahlingG) from Gas")).toDouble(), 0.0);
        QCOMPARE(f->jahr().satz(Medium::Gas).value(0, QStringLiteral("AbschlagZahlingG")).toDouble(), 0.0);
        // An edit still open when the window closes is stored.
        f->show();
        // Focus is given only in an active window, and the open edit tested here depends on the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Frame1->grundgeb[0]->setFocus();
        QTest::keyClicks(f->Frame1->grundgeb[0], QStringLiteral("99"));
        // Closes while the field still has the focus, so closing itself has to finish the entry.
        // Closed this way the window also ends the program, unlike the way back through "Öffnen".
        f->close();
        QCOMPARE(j.wert(QStringLiteral("select GrundGebS from ZStaende")).toDouble(), 99.0);
        QCOMPARE(j.u.beendet, 1);
    }

    // The font size depends on the window height with a step at 768: one pixel less gives 8
    // points, from 768 on fields have 11 and buttons 10.
    void schriftNachHoehe()
    {
        JahrImDatenordner j;
        frmVerbrauch* f = j.fenster();
        f->show();
        // This field is left out of the scaling, so its size from before is kept to compare with.
        const int frei = f->Frame1->kwImJahrFrei->font().pointSize();
        f->resize(1000, 767);
        // The new size may arrive only with a later event, so the macro keeps checking until it
        // does.
        QTRY_COMPARE(f->height(), 767);
        QCOMPARE(f->Frame1->preis[0]->font().pointSize(), 8);
        QCOMPARE(f->Frame1->monatsWerte[0]->font().pointSize(), 8);
        QCOMPARE(f->Frame1->eingabeKnopf[0]->font().pointSize(), 8);
        f->resize(1000, 768);
        QTRY_COMPARE(f->height(), 768);
        QCOMPARE(f->Frame1->preis[0]->font().pointSize(), 11);
        QCOMPARE(f->Frame3->abschlaege[3]->font().pointSize(), 11);
        QCOMPARE(f->Frame1->eingabeKnopf[0]->font().pointSize(), 10);
        QCOMPARE(f->Frame1->kwImJahrFrei->font().pointSize(), frei);
    }

    // The start date is kept as text in FreiZ4 and is checked when the focus leaves the field.
    void startDatum()
    {
        JahrImDatenordner j;
        j.sql(QStringLiteral("update ZStaende set FreiZ4 = '01.02.2010'"));
        frmVerbrauch* f = j.fenster();
        f->ersteAktivierung();
        QCOMPARE(f->txtDatumStrom->text(), QStringLiteral("01.02.2010"));
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->txtDatumStrom->setFocus();
        f->txtDatumStrom->clear();
        QTest::keyClicks(f->txtDatumStrom, QStringLiteral("1/1-2009a"));
        // Slash, hyphen and letter are refused while digits and periods pass, so the remaining
        // digits run together.
        QCOMPARE(f->txtDatumStrom->text(), QStringLiteral("112009"));
        f->txtDatumStrom->clear();
        QTest::keyClicks(f->txtDatumStrom, QStringLiteral("1.1.2009"));
        // Moving the focus ends the entry. The date is stored as typed, as "1.1.2009" and not
        // padded to two digits.
        f->Frame1->anfStand[0]->setFocus();
        QCOMPARE(j.wert(QStringLiteral("select FreiZ4 from ZStaende")).toString(), QStringLiteral("1.1.2009"));
        const auto fragen = Dialoge::skript().protokoll.size();
        f->txtDatumStrom->setFocus();
        f->txtDatumStrom->clear();
        QTest::keyClicks(f->txtDatumStrom, QStringLiteral("32.01.2009"));
        f->Frame1->anfStand[0]->setFocus();
        QCOMPARE(Dialoge::skript().protokoll.size(), fragen + 1);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Eingabe Datum"));
        QCOMPARE(j.wert(QStringLiteral("select FreiZ4 from ZStaende")).toString(), QStringLiteral("1.1.2009"));
        // The refused text stays in the field for the user to correct, while the database keeps
        // the last valid date.
        QCOMPARE(f->txtDatumStrom->text(), QStringLiteral("32.01.2009"));
    }

    // A tab switch hides the start date while it may hold the focus: only a date the user
    // typed is checked and stored, never what the field shows from loading.
    void registerWechselLaesstDatumInRuhe_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("ohne Datum") << QString();
        QTest::newRow("mit Datum") << QStringLiteral("01.02.2010");
    }
    void registerWechselLaesstDatumInRuhe()
    {
        QFETCH(QString, gespeichert);
        JahrImDatenordner j;
        // An empty column is bound as a null value, so this row starts from a database without any
        // date and not from one with an empty text.
        j.sql(QStringLiteral("update ZStaende set FreiZ4 = ?"), {gespeichert.isEmpty() ? QVariant() : gespeichert});
        frmVerbrauch* f = j.fenster();
        f->ersteAktivierung();
        QCOMPARE(f->txtDatumStrom->text(), gespeichert);
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The forecast window stored another date meanwhile; the main window keeps showing its own.
        j.sql(QStringLiteral("update ZStaende set FreiZ4 = '03.03.2011'"));
        const auto fragen = Dialoge::skript().protokoll.size();
        // Covers both ways the focus can touch the date: it sits there when the tab switch hides
        // the field, or it sits on a price field that is hidden and has to pass it on. The casts
        // give the list one common type.
        for (QWidget* w : {static_cast<QWidget*>(f->txtDatumStrom), static_cast<QWidget*>(f->Frame1->preis[0])}) {
            f->TabStrip->setCurrentIndex(0);
            w->setFocus();
            f->TabStrip->setCurrentIndex(1);
            f->TabStrip->setCurrentIndex(3);
        }
        QCOMPARE(Dialoge::skript().protokoll.size(), fragen);
        // The date stored meanwhile must survive. Had any switch written the field back, the older
        // date or an empty one would stand here.
        QCOMPARE(j.wert(QStringLiteral("select FreiZ4 from ZStaende")).toString(), QStringLiteral("03.03.2011"));
    }
};

TESTKLASSE(HauptfensterVerbrauchTest)
#include "test_hauptfenster_verbrauch.moc"
