/*
 * Tests the entry of meter readings and the year-wide commands against real databases made from
 * the template. A typical test prepares rows with plain SQL, calls laden() so that the record sets
 * read those rows, runs a command or drives a window, and then compares the file's cells, the
 * record set and the side files. Dialogs are answered from queues in Dialoge::skript(), filled
 * before the action that asks, and what was asked is read back from its protokoll. One test starts
 * this executable a second time as a writer and kills it, to see that a year is stored whole or
 * not at all.
 */
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "offenesjahr.h"
#include "readings/ablesung.h"
#include "readings/anmeldung.h"
#include "readings/frmeingabeverbrauch.h"
#include "readings/hilfebilder.h"
#include "readings/jahresbefehle.h"
#include "startwindow/frmverbrstart.h"
#include "testansicht.h"
#include "testrahmen.h"
#include "verbrauchumgebung.h"
#include "oberflaeche/zahlfeld.h"

#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <cstdio>

using namespace verbrauch;

using Dialoge::Antwort;

namespace {

// The open year with the readers these tests look at rows with.
struct Jahr : OffenesJahr {
    using OffenesJahr::OffenesJahr;
    // Reads one cell by its zero-based row position with a query of its own instead of the record
    // set, so a test sees what is stored. A NULL cell, a missing row and a failed statement all
    // give a null QVariant.
    QVariant roh(const QString& tabelle, const QString& feld, int zeile) const
    {
        QSqlQuery q(db->verbindung());
        // Table and column names cannot be bound as SQL values, so they are put into the text. The
        // two-argument arg() fills %1 and %2 in one pass and leaves %3 for the row.
        q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET %3").arg(feld, tabelle).arg(zeile));
        return q.next() ? q.value(0) : QVariant();
    }
    double wert(const QString& tabelle, const QString& feld, int zeile) const
    {
        // NULL becomes 0.0 here; where a test must tell an empty cell from a stored 0 it has to
        // use roh.
        return roh(tabelle, feld, zeile).toDouble();
    }
    QVariantList spalte(const QString& tabelle, const QString& feld) const
    {
        // The list has twelve entries whatever the table holds, so two snapshots of a column can
        // be compared directly.
        QVariantList l;
        for (int i = 0; i < 12; ++i)
            l << roh(tabelle, feld, i);
        return l;
    }
    // The year object builds the path of a side file, and it exists only after laden(); before
    // that the result is an empty string.
    QString datei(const QString& art) const { return jahr ? jahr->nebenDatei(art) : QString(); }
};

// Lets a test write just the leading months: zwoelf({1200, 0, 1500}) is these three followed by
// nine zeros. A 0 stands for a month without a reading, both here and in the apply step.
QList<double> zwoelf(std::initializer_list<double> anfang)
{
    QList<double> l(anfang);
    while (l.size() < 12)
        l << 0;
    return l;
}

// The default wechselZeile of 12 means no meter change, since the month rows are 0 to 11. value(i)
// gives 0 beyond the end of a short list, so the missing months count as not read.
Ablesung::Eingaben eingaben(const QList<double>& staende, int wechselZeile = 12, double wechselStand = 0)
{
    Ablesung::Eingaben e;
    for (int i = 0; i < 12; ++i)
        e.staende[std::size_t(i)] = staende.value(i);
    e.wechselZeile = wechselZeile;
    e.wechselStand = wechselStand;
    return e;
}

// A row without a consumption gives an empty string, which keeps it apart from a row whose
// consumption is a real 0.
QStringList beschriftungen(const Ablesung::Ergebnis& r)
{
    QStringList l;
    for (const auto& v : r.verbrauch)
        l << (v ? Ablesung::verbrauchText(*v) : QString());
    return l;
}

// Fills the day-tariff rows and applies them round after round, alternating two sets of
// readings, until it is killed.
int ablesungsschreiber(const QStringList& args)
{
    // The first argument is the folder with its trailing slash. The parent has already made the
    // database there, so the constructor opens that file and does not copy the template again.
    Jahr j(QStringLiteral("Riduruzid.zkv"), args.value(0));
    Verbrauchsjahr& jahr = j.laden();
    // Set a has eleven readings starting at 1100, set b ten starting at 1050, both in steps of
    // 100. The first row therefore tells which set a file should hold, and row 10 (2100 or 0) also
    // differs, so a mixture of two rounds cannot pass for either.
    const Ablesung::Eingaben a = eingaben(zwoelf({1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100}));
    const Ablesung::Eingaben b = eingaben(zwoelf({1050, 1150, 1250, 1350, 1450, 1550, 1650, 1750, 1850, 1950}));
    for (int runde = 1;; ++runde) {
        if (!Ablesung::uebernehmen(jahr, Zaehler::TagStrom, runde % 2 ? a : b).ok)
            return 4;
        // The parent waits for this output before it starts its delay, so at least one complete
        // round is stored when the kill comes. Without the flush the text would stay in the
        // buffer, as stdout to a pipe is not written line by line.
        if (runde == 1) {
            std::printf("bereit\n");
            std::fflush(stdout);
        }
    }
}
// Constructed before main, which looks the name up after --helfer. The name has to match the one
// abgebrochenesUebernehmen passes, otherwise the process ends with 2 and never reports ready.
Testrahmen::HelferAnmeldung schreiber("ablesungsschreiber", ablesungsschreiber);

// Uses hide() and not close(): closing an entry window with typed changes asks whether to apply
// them, which would need a scripted answer and could write to the database. A null pointer is
// accepted.
void fensterSchliessen(QWidget* w)
{
    if (w)
        w->hide();
    delete w;
}

} // namespace

// Each private slot is a test that Qt Test finds through the meta-object; a slot with the suffix
// _data supplies the rows for the slot of the same name. The tests share no database, since each
// Jahr without a named folder gets a fresh one.
class AblesungTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and each of its data rows, so a row
    // starts with an empty protocol and no answers left from the row before.
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }

    // The apply step on each meter: consumption and cost of the rows with a reading,
    // the count from the year's start and across a meter change, the month's total of
    // both electricity tariffs, and the same result when applied twice.
    void uebernehmen_data()
    {
        // The prices show how cost is counted. Electricity and gas divide by 100: 200 units at 30
        // cost 200 * 30 / 100 = 60. Gas is also multiplied by the factor. Water and waste water
        // multiply directly: 12 units at 2.5 cost 30.
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<double>("anfang");
        QTest::addColumn<QList<double>>("staende");
        QTest::addColumn<int>("wechselZeile");
        QTest::addColumn<double>("wechselStand");
        QTest::addColumn<double>("preis");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<QStringList>("verbrauch");
        QTest::addColumn<QList<double>>("kosten");
        const int tag = int(Zaehler::TagStrom);
        QStringList leer(12);
        // Starts from twelve empty captions and fills the named rows, so a data row lists just the
        // months that have a consumption.
        auto mit = [&leer](std::initializer_list<std::pair<int, const char*>> werte) {
            QStringList l = leer;
            for (const auto& [i, t] : werte)
                l[i] = QLatin1String(t);
            return l;
        };
        // The month without a reading is skipped and the next one counts from the last reading
        // present: 1500 - 1200 = 300, costing 300 * 30 / 100 = 90.
        QTest::newRow("Lücken") << tag << 1000.0 << zwoelf({1200, 0, 1500}) << 12 << 0.0 << 30.0 << 0.0
                                << mit({{0, "200"}, {2, "300"}}) << zwoelf({60, 0, 90});
        // A reading of 0 means not read even if the year starts at 0, so row 0 stays without a
        // caption and row 1 counts 500 - 0.
        QTest::newRow("Anfang 0") << tag << 0.0 << zwoelf({0, 500}) << 12 << 0.0 << 30.0 << 0.0 << mit({{1, "500"}})
                                  << zwoelf({0, 150});
        QTest::newRow("Nachtstrom") << int(Zaehler::NachtStrom) << 100.0 << zwoelf({300}) << 12 << 0.0 << 30.0 << 0.0
                                    << mit({{0, "200"}}) << zwoelf({60});
        // The factor enters the cost but not the consumption: 100 * 8 * 10 / 100 = 80, while the
        // caption stays at 100.
        QTest::newRow("Gas") << int(Zaehler::Gas) << 1000.0 << zwoelf({1100}) << 12 << 0.0 << 8.0 << 10.0
                             << mit({{0, "100"}}) << zwoelf({80});
        // A factor of 0 counts as 1, giving 100 * 8 / 100 = 8; multiplying by it would make every
        // gas cost 0.
        QTest::newRow("Gas ohne Faktor") << int(Zaehler::Gas) << 1000.0 << zwoelf({1100}) << 12 << 0.0 << 8.0 << 0.0
                                         << mit({{0, "100"}}) << zwoelf({8});
        QTest::newRow("Wasser") << int(Zaehler::Wasser) << 100.0 << zwoelf({112}) << 12 << 0.0 << 2.5 << 0.0
                                << mit({{0, "12"}}) << zwoelf({30});
        // Fractions are kept, and the caption has the German comma: 104.5 - 100 = 4.5, shown as
        // "4,5".
        QTest::newRow("Abwasser") << int(Zaehler::Abwasser) << 100.0 << zwoelf({104.5}) << 12 << 0.0 << 2.0 << 0.0
                                  << mit({{0, "4,5"}}) << zwoelf({9});
        // A reading below the one before it is accepted and gives a negative consumption and cost,
        // -100 and -30. The next row counts on from the lower reading: 1150 - 1100 = 50.
        QTest::newRow("niedriger") << tag << 1000.0 << zwoelf({1200, 1100, 1150}) << 12 << 0.0 << 30.0 << 0.0
                                   << mit({{0, "200"}, {1, "-100"}, {2, "50"}}) << zwoelf({60, -30, 15});
        // The row of the change, 3, is the last one of the old meter: 2000 - 1900 = 100. Row 4 is
        // the first of the new meter and counts from its start reading, 40 - 5 = 35, and row 5
        // goes on with 70 - 40 = 30.
        QTest::newRow("Wechsel") << tag << 1000.0 << zwoelf({1300, 1600, 1900, 2000, 40, 70}) << 3 << 5.0 << 100.0
                                 << 0.0 << mit({{0, "300"}, {1, "300"}, {2, "300"}, {3, "100"}, {4, "35"}, {5, "30"}})
                                 << zwoelf({300, 300, 300, 100, 35, 30});
        // If the month after the change has no reading, the new meter's start waits for the next
        // one: row 5 counts 70 - 5 = 65, not 70 - 2000.
        QTest::newRow("Wechsel, Folgemonat leer")
            << tag << 1000.0 << zwoelf({1300, 1600, 1900, 2000, 0, 70, 90}) << 3 << 5.0 << 100.0 << 0.0
            << mit({{0, "300"}, {1, "300"}, {2, "300"}, {3, "100"}, {5, "65"}, {6, "20"}})
            << zwoelf({300, 300, 300, 100, 0, 65, 20});
        // The start reading of the new meter has no effect until a later row has a reading, so the
        // result is that of the old meter alone.
        QTest::newRow("Wechsel ohne spätere Stände")
            << tag << 1000.0 << zwoelf({1300, 1600, 1900, 2000}) << 3 << 5.0 << 100.0 << 0.0
            << mit({{0, "300"}, {1, "300"}, {2, "300"}, {3, "100"}}) << zwoelf({300, 300, 300, 100});
        // A change in the last row has no row after it to count from the new start. Row 10 is the
        // first reading of the year, 2000 - 1000 = 1000, and row 11 adds 2100 - 2000 = 100.
        QList<double> dezember = zwoelf({});
        dezember[10] = 2000;
        dezember[11] = 2100;
        QTest::newRow("Wechsel im Dezember")
            << tag << 1000.0 << dezember << 11 << 5.0 << 100.0 << 0.0 << mit({{10, "1000"}, {11, "100"}}) << [] {
                   QList<double> k = zwoelf({});
                   k[10] = 1000;
                   k[11] = 100;
                   return k;
               }();
        // Single precision would lose the last digits of large readings.
        QTest::newRow("großer Zählerstand")
            << tag << 99999999.0 << zwoelf({100000001}) << 12 << 0.0 << 100.0 << 0.0 << mit({{0, "2"}}) << zwoelf({2});
        // With no readings at all the step still has work to do: consumption and cost planted by
        // the test must be overwritten with 0.
        QTest::newRow("alles 0") << tag << 1000.0 << zwoelf({}) << 12 << 0.0 << 30.0 << 0.0 << leer << zwoelf({});
    }
    void uebernehmen()
    {
        QFETCH(int, zaehler);
        QFETCH(double, anfang);
        QFETCH(QList<double>, staende);
        QFETCH(int, wechselZeile);
        QFETCH(double, wechselStand);
        QFETCH(double, preis);
        QFETCH(double, faktor);
        QFETCH(QStringList, verbrauch);
        QFETCH(QList<double>, kosten);
        const Zaehler z = Zaehler(zaehler);
        const ZaehlerFelder& f = felder(z);
        const QString tabelle = tabellenName(f.medium);
        Jahr j;
        // 77 and 9 are leftovers planted in the consumption and cost columns. A step that merely
        // skipped the months without a reading would leave them standing, where the expected value
        // is 0.
        j.sql(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = 77, %4 = 9")
                  .arg(tabelle, QLatin1String(f.preis), QLatin1String(f.verbrauch), QLatin1String(f.kosten)),
              {preis});
        // The factor is set for whichever meter is tested, and the water and electricity rows pass
        // 0; their expected costs hold only if 0 does not enter them.
        j.sql(QStringLiteral("UPDATE ZStaende SET %1 = ?, Faktor = ?").arg(QLatin1String(f.anfStand)),
              {anfang, faktor});
        // The other tariff's cost stays and enters the month's total.
        j.sql(QStringLiteral("UPDATE Strom SET PNachtStrom = 5, PTagStrom = 5"));
        // Loaded after the direct SQL, so that the record sets are opened on the prepared rows and
        // not on the template's.
        Verbrauchsjahr& jahr = j.laden();
        // The second round meets rows that already hold its own result. A cost added to the
        // month's total instead of replacing the old one would show up here.
        for (int runde = 0; runde < 2; ++runde) {
            const Ablesung::Ergebnis r = Ablesung::uebernehmen(jahr, z, eingaben(staende, wechselZeile, wechselStand));
            QVERIFY2(r.ok, qPrintable(r.fehler));
            QCOMPARE(beschriftungen(r), verbrauch);
            for (int i = 0; i < 12; ++i) {
                QCOMPARE(j.wert(tabelle, QLatin1String(f.stand), i), staende.at(i));
                // The expected number is taken from the caption itself, so that display and file
                // must agree: "4,5" is read back as 4.5, and an empty caption stands for a stored
                // 0.
                QCOMPARE(j.wert(tabelle, QLatin1String(f.verbrauch), i),
                         verbrauch.at(i).isEmpty() ? 0.0 : Zahl::lesen(verbrauch.at(i), Zahl::Ablesung).value());
                // An absolute tolerance, because the costs are products in floating point and
                // QCOMPARE's relative comparison of doubles is of no use where the expected value
                // is 0.
                QVERIFY2(qAbs(j.wert(tabelle, QLatin1String(f.kosten), i) - kosten.at(i)) < 1e-9,
                         qPrintable(QStringLiteral("Zeile %1").arg(i)));
                // Both tariffs' costs were set to 5 and the tested one has been overwritten, so
                // the total is the new cost plus 5: 65 for a cost of 60, and 5 in a month without
                // a reading.
                if (f.medium == Medium::Strom)
                    QVERIFY(qAbs(j.wert(tabelle, QStringLiteral("PGesammt"), i) - kosten.at(i) - 5) < 1e-9);
                // The record set holds what the file holds.
                QCOMPARE(jahr.satz(f.medium).value(i, QLatin1String(f.verbrauch)).toDouble(),
                         j.wert(tabelle, QLatin1String(f.verbrauch), i));
            }
            // The apply step leaves the record set on its last row; code that relies on the
            // current row has to move it again afterwards.
            QCOMPARE(jahr.satz(f.medium).absolutePosition(), 11);
        }
    }

    // A write that fails in the middle leaves every row as it was, in the file and in
    // the record set; the window reports it and keeps what was typed.
    void uebernehmenScheitertGanz()
    {
        Jahr j;
        // The old readings are 10, 20 up to 120, different in each row, so a single row left
        // changed by the failed step is noticed.
        j.sql(QStringLiteral("UPDATE Strom SET ZTagStrom = 10 * lfdnr, VTagStrom = 1, PTagStrom = 2, PGesammt = 3"));
        // RAISE(ABORT) takes back just the failing statement. Rows updated before the seventh
        // therefore return to their old values only if the apply step runs in a transaction and
        // rolls it back.
        j.sql(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Strom WHEN NEW.lfdnr = 7 "
                             "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        Verbrauchsjahr& jahr = j.laden();
        const QVariantList vorher = j.spalte(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"));
        const Ablesung::Ergebnis r = Ablesung::uebernehmen(jahr, Zaehler::TagStrom, eingaben(zwoelf({500, 600})));
        QVERIFY(!r.ok);
        QVERIFY(r.fehler.contains(QStringLiteral("gesperrt")));
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("ZTagStrom")), vorher);
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("VTagStrom"), 0), 1.0);
        // The record set is checked apart from the file: a rollback in the database alone would
        // still leave 500 in memory, and the window would show it.
        QCOMPARE(jahr.satz(Medium::Strom).value(0, QStringLiteral("ZTagStrom")).toDouble(), 10.0);

        frmEingabeVerbrauch f(jahr, Zaehler::TagStrom);
        f.txtVerbrauch[0]->setText(QStringLiteral("500"));
        // The reading was set from code and not typed, so the mark that a keystroke would set is
        // set by hand. It must still be set after the failed apply, or closing would discard the
        // input without a question.
        f.mGeaendert = true;
        QVERIFY(!f.Command1_Click());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("Fehler"));
        QVERIFY(p.at(0).text.startsWith(QStringLiteral("Fehler #  3021 wurde ausgelöst von frmEingabeVerbrauchS")));
        QCOMPARE(f.txtVerbrauch[0]->text(), QStringLiteral("500"));
        QVERIFY(f.mGeaendert);
        // Closing with Yes whose apply fails keeps the window; No closes it.
        bool zu = false;
        connect(&f, &QDialog::rejected, this, [&zu] { zu = true; });
        Dialoge::skript().antworten << Antwort::Ja;
        f.reject();
        QVERIFY(!zu);
        Dialoge::skript().antworten << Antwort::Nein;
        f.reject();
        QVERIFY(zu);
        // The change file may be missing or say that there is no change; what it must not hold is
        // anything stored on behalf of the apply that failed.
        QVERIFY(!QFile::exists(j.datei(QStringLiteral("WechselStrom"))) ||
                dateiInhalt(j.datei(QStringLiteral("WechselStrom"))) == "12,0\r\n");
    }

    // Killed at any moment, the apply step leaves either the old or the new year.
    void abgebrochenesUebernehmen()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        {
            // The inner block ends this process's use of the database before the helper opens it.
            // Just the price and the start reading are set here; the readings come from the
            // helper.
            Jahr j(QStringLiteral("Riduruzid.zkv"), ordner);
            j.sql(QStringLiteral("UPDATE Strom SET JeEinheitTagStrom = 30"));
            j.sql(QStringLiteral("UPDATE ZStaende SET AnfStandTagS = 1000"));
        }
        for (int versuch = 0; versuch < 6; ++versuch) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--helfer"), QStringLiteral("ablesungsschreiber"), ordner});
            QVERIFY(p.waitForStarted());
            // Waits for the helper's ready line, at most 20 seconds. Killing earlier could leave
            // the template's empty rows, which the checks below do not accept.
            QVERIFY(p.waitForReadyRead(20000));
            // The delays are 15, 38, 61, 84, 107 and 130 ms, so that the six kills fall at
            // different moments of a round.
            QTest::qWait(15 + 23 * versuch);
            // kill() gives the helper no chance to finish or clean up. The wait after it makes
            // sure that the process has gone before its file is examined.
            p.kill();
            p.waitForFinished();

            // The start window's read-only check accepts the file, whatever the kill left.
            QString meldung;
            QVERIFY2(Verbrauchsdatenbank::pruefen(ordner + QStringLiteral("Riduruzid.zkv"), &meldung) ==
                         Verbrauchsdatenbank::Pruefung::Ok,
                     qPrintable(meldung));
            // Opening for writing rolls back a round cut off by the kill. The read-only check
            // above has to come first, as it is meant to see the file in the state the kill left.
            Jahr j(QStringLiteral("Riduruzid.zkv"), ordner);
            const double erster = j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), 0);
            QVERIFY2(erster == 1100 || erster == 1050, qPrintable(QString::number(erster)));
            // The first row decides which set the whole year must hold: eleven readings if it is
            // 1100, ten if it is 1050. From here on each row is checked against that one set.
            const int mitStand = erster == 1100 ? 11 : 10;
            double vorher = 1000;
            for (int i = 0; i < 12; ++i) {
                const double stand = j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), i);
                // Under 1100, row 3 must be 1100 + 300 = 1400; under 1050, row 10 must already be
                // 0, where the other set has 2100.
                const double soll = i < mitStand ? erster + 100 * i : 0;
                QCOMPARE(stand, soll);
                // Consumption and cost must belong to the same round as the reading: row 0 at 1100
                // gives 1100 - 1000 = 100 and costs 30, at 1050 it gives 50 and costs 15.
                const double v = stand != 0 ? stand - vorher : 0;
                QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("VTagStrom"), i), v);
                QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PTagStrom"), i), v * 30 / 100);
                if (stand != 0)
                    vorher = stand;
            }
        }
    }

    // Clearing the day tariff sets its reading, consumption and cost to 0 in all twelve rows and
    // recounts the month's total, which falls from 5 to the 2 of the night tariff. The night
    // tariff's own columns stay as they are.
    void clearingRows()
    {
        Jahr j;
        j.sql(QStringLiteral("UPDATE Strom SET ZTagStrom = 100, VTagStrom = 10, PTagStrom = 3, ZNachtStrom = 50, "
                             "VNachtStrom = 5, PNachtStrom = 2, PGesammt = 5"));
        Verbrauchsjahr& jahr = j.laden();
        QVERIFY(Ablesung::alleLoeschen(jahr, Zaehler::TagStrom));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), i), 0.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("VTagStrom"), i), 0.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PTagStrom"), i), 0.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PGesammt"), i), 2.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZNachtStrom"), i), 50.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("VNachtStrom"), i), 5.0);
        }
    }

    // The side file holds one line: the row of the meter change, a comma, and the new meter's
    // start reading with a decimal point. Rows 0 to 11 are months and 12 means no change. In the
    // unreadable cases the last two columns are fillers that are not compared.
    void wechselDatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<int>("monat");
        QTest::addColumn<double>("stand");
        QTest::newRow("kein Wechsel") << QByteArray("12,0\r\n") << true << 12 << 0.0;
        QTest::newRow("März") << QByteArray("3,812.5\r\n") << true << 3 << 812.5;
        QTest::newRow("erste Zeile") << QByteArray("0,9\r\n") << true << 0 << 9.0;
        // The line end is optional when reading.
        QTest::newRow("letzte Zeile") << QByteArray("11,9") << true << 11 << 9.0;
        // The number may lack its leading zero and have an exponent: .5E+01 is 5.
        QTest::newRow("ohne Null, Exponent") << QByteArray("4,.5E+01\r\n") << true << 4 << 5.0;
        // 13 is the first value above the allowed range, and -1 below is the first one under it.
        QTest::newRow("13") << QByteArray("13,0\r\n") << false << 0 << 0.0;
        QTest::newRow("-1") << QByteArray("-1,0\r\n") << false << 0 << 0.0;
        QTest::newRow("leer") << QByteArray("") << false << 0 << 0.0;
        QTest::newRow("ein Wert") << QByteArray("3\r\n") << false << 0 << 0.0;
        QTest::newRow("Wort") << QByteArray("3,abc\r\n") << false << 0 << 0.0;
    }
    void wechselDatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, lesbar);
        QFETCH(int, monat);
        QFETCH(double, stand);
        Jahr j;
        j.laden();
        const QString pfad = Ablesung::wechselDatei(j.j(), Zaehler::Gas);
        // 7 is neither a month nor a reading in the data rows, so a reader that reports success
        // without filling in the values is caught.
        Verbrauchsjahr::Wechsel w{7, 7};
        // Loading the year does not create the side file, so before the write below the answer is
        // that it is missing, which is distinct from unreadable.
        QCOMPARE(Ablesung::wechselLesen(pfad, &w), Ablesung::WechselLage::Fehlt);
        dateiSchreiben(pfad, inhalt);
        QCOMPARE(Ablesung::wechselLesen(pfad, &w),
                 lesbar ? Ablesung::WechselLage::Gelesen : Ablesung::WechselLage::Unlesbar);
        if (!lesbar)
            return;
        QCOMPARE(w.monat, monat);
        QCOMPARE(w.stand, stand);
        // The round trip is compared by value and not by text, since the input may be spelled in a
        // way the writer does not use, such as .5E+01.
        QVERIFY(Ablesung::wechselSchreiben(j.j(), Zaehler::Gas, w));
        Verbrauchsjahr::Wechsel wieder;
        QCOMPARE(Ablesung::wechselLesen(pfad, &wieder), Ablesung::WechselLage::Gelesen);
        QCOMPARE(wieder.monat, monat);
        QCOMPARE(wieder.stand, stand);
    }

    // Loading: stored readings above 0 with their consumption, the current month marked
    // and focused in the captions of the start month, the start reading, and the side
    // file made when it is missing.
    void fensterLaden()
    {
        Jahr j(QStringLiteral("Wohnung 2024.zkv"));
        j.sql(QStringLiteral("UPDATE Wasser SET ZWasser = 1234, VWasser = 56 WHERE lfdnr = 1"));
        // A stored reading that is not above 0 is shown as not read: the box stays empty and the
        // caption is 0, although a consumption of 7 is stored.
        j.sql(QStringLiteral("UPDATE Wasser SET ZWasser = -5, VWasser = 7 WHERE lfdnr = 2"));
        j.sql(QStringLiteral("UPDATE Wasser SET ZWasser = 1300.5, VWasser = 66.5 WHERE lfdnr = 3"));
        j.sql(QStringLiteral("UPDATE ZStaende SET AnfStandWasser = 1178"));
        // With April as the first month the captions run from April to March, so March, the
        // current month, is row 11. A search by calendar number would mark row 2, which is June
        // here.
        Verbrauchsjahr& jahr = j.laden(4);
        jahr.aktMonatName = QStringLiteral("März");
        auto* f = new frmEingabeVerbrauch(jahr, Zaehler::Wasser);
        QCOMPARE(f->objectName(), QStringLiteral("frmEingabeVerbrauchW"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Eingabe Zählerstand Wasser"));
        QVERIFY(f->Frame1->title().startsWith(QStringLiteral("Eingabe Zählerstand Wasser in m³") + QString(20, ' ') +
                                              QStringLiteral("Zählerwechsel")));
        QCOMPARE(f->txtVerbrauch[0]->text(), QStringLiteral("1234"));
        QCOMPARE(f->lblVerbrauch[0]->text(), QStringLiteral("56"));
        QCOMPARE(f->txtVerbrauch[1]->text(), QString());
        QCOMPARE(f->lblVerbrauch[1]->text(), QStringLiteral("0"));
        QCOMPARE(f->txtVerbrauch[2]->text(), QStringLiteral("1300,5"));
        QCOMPARE(f->lblVerbrauch[2]->text(), QStringLiteral("66,5"));
        QCOMPARE(f->lblMo[0]->text(), QStringLiteral("April"));
        QCOMPARE(f->optWechsel[0]->text(), QStringLiteral("April"));
        QCOMPARE(f->lblMoV[11]->text(), QStringLiteral("März"));
        // There is one option button more than there are months, and the rotation of the captions
        // must leave that one alone.
        QCOMPARE(f->optWechsel[12]->text(), QStringLiteral("opt0"));
        QCOMPARE(f->mAktZeile, 11);
        QCOMPARE(f->lblMo[11]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(f->lblMo[10]->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(f->txtAnfStand->text(), QStringLiteral("1178"));
        // Screen readers hear the rotated months and the consumption values themselves.
        QCOMPARE(Barrierefrei::name(f), f->windowTitle());
        QCOMPARE(Barrierefrei::name(f->txtVerbrauch[0]), QStringLiteral("April"));
        QCOMPARE(Barrierefrei::name(f->optWechsel[0]), QStringLiteral("Zählerwechsel im April"));
        QCOMPARE(Barrierefrei::name(f->lblVerbrauch[2]), QStringLiteral("66,5"));
        // The label's accessible name is its value, so the month has to come from a separate
        // caption; row 2 is June when counting from April.
        QCOMPARE(Barrierefrei::beschriftung(f->lblVerbrauch[2]), QStringLiteral("Juni"));
        QVERIFY(!f->mGeaendert);
        QCOMPARE(dateiInhalt(j.ordner + QStringLiteral("Wohnung 2024_WechselWasser.dat")), QByteArray("12,0\r\n"));
        // Nothing but the database and the one change file may lie in the folder; side files of
        // other meters or a leftover journal would fail here.
        QCOMPARE(dateienIn(j.ordner), (QStringList{"Wohnung 2024.zkv", "Wohnung 2024_WechselWasser.dat"}));
        for (QWidget* o : Barrierefrei::ohneNamen(f))
            QFAIL(qPrintable(QStringLiteral("ohne Namen: ") + o->objectName()));
        f->show();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The focus moves only once the window is active and events are handled, so the test waits
        // for it instead of checking at once.
        QVERIFY(QTest::qWaitFor([f] { return f->txtVerbrauch[11]->hasFocus(); }));
        fensterSchliessen(f);

        // Start month 0 keeps the designed captions; no current month leaves row 0.
        jahr.startMonatVon(Medium::Wasser) = 0;
        jahr.aktMonatName.clear();
        // The waste-water meter belongs to Medium::Wasser, so the start month just set for water
        // also decides its captions.
        frmEingabeVerbrauch g(jahr, Zaehler::Abwasser);
        QCOMPARE(g.optWechsel[0]->text(), QStringLiteral("Zählerwechsel im Januar"));
        QCOMPARE(g.lblMo[2]->text(), QStringLiteral("März"));
        QCOMPARE(g.mAktZeile, 0);
    }

    // Keys: every key marks the window changed, a comma gets the whole-units hint and is
    // dropped, Enter moves to the next row and presses no button.
    void tasten()
    {
        Jahr j;
        Verbrauchsjahr& jahr = j.laden();
        // These two meters take whole units only and differ in the unit named by the hint; water
        // readings, by contrast, may have decimals.
        for (Zaehler z : {Zaehler::NachtStrom, Zaehler::Gas}) {
            // A new script for each meter, because the protocol is expected to hold exactly one
            // entry in each round.
            Dialoge::skriptStarten();
            auto* f = new frmEingabeVerbrauch(jahr, z);
            f->show();
            QVERIFY(QTest::qWaitForWindowActive(f));
            f->txtVerbrauch[0]->setFocus();
            // The comma is refused while the digits around it are kept, so 12,5 ends up as 125.
            QTest::keyClicks(f->txtVerbrauch[0], QStringLiteral("12,5"));
            QVERIFY(f->mGeaendert);
            QCOMPARE(f->txtVerbrauch[0]->text(), QStringLiteral("125"));
            const auto& p = Dialoge::skript().protokoll;
            QCOMPARE(p.size(), 1);
            QCOMPARE(p.at(0).text, z == Zaehler::Gas ? QStringLiteral("Bitte nur volle m³ eingeben!")
                                                     : QStringLiteral("Bitte nur volle kWh eingeben!"));
            QCOMPARE(p.at(0).titel, QStringLiteral("Eingabe Anfangszählerstand"));
            QTest::keyClick(f->txtVerbrauch[0], Qt::Key_Return);
            QVERIFY(f->txtVerbrauch[1]->hasFocus());
            QVERIFY(f->isVisible());
            // There is no row after the last one, so Enter leaves the focus where it is and does
            // not wrap round to the first.
            f->txtVerbrauch[11]->setFocus();
            QTest::keyClick(f->txtVerbrauch[11], Qt::Key_Return);
            QVERIFY(f->txtVerbrauch[11]->hasFocus());
            QCOMPARE(j.wert(QStringLiteral("Gas"), QStringLiteral("ZGas"), 0), 0.0); // nothing applied
            f->mGeaendert = false;
            fensterSchliessen(f);
        }
    }

    // Closing: without changes at once; after typing (also with the title bar) the
    // question, No closes without writing, Yes applies first.
    void schliessen_data()
    {
        QTest::addColumn<bool>("getippt");
        QTest::addColumn<bool>("titelleiste");
        QTest::addColumn<int>("antwort");
        // The answer in this row is never used, as nothing may be asked when nothing was typed.
        QTest::newRow("unverändert") << false << false << int(Antwort::Nein);
        QTest::newRow("Nein") << true << false << int(Antwort::Nein);
        QTest::newRow("Ja") << true << false << int(Antwort::Ja);
        QTest::newRow("Titelleiste Nein") << true << true << int(Antwort::Nein);
        QTest::newRow("Titelleiste Ja") << true << true << int(Antwort::Ja);
    }
    void schliessen()
    {
        QFETCH(bool, getippt);
        QFETCH(bool, titelleiste);
        QFETCH(int, antwort);
        Jahr j;
        Verbrauchsjahr& jahr = j.laden();
        auto* f = new frmEingabeVerbrauch(jahr, Zaehler::TagStrom);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        if (getippt)
            QTest::keyClicks(f->txtVerbrauch[2], QStringLiteral("4711"));
        // Queued even when no question is expected; the protocol size of 0 below then shows that
        // the window closed without asking.
        Dialoge::skript().antworten << Antwort(antwort);
        // The two ways of closing, the window's own close event and the button, must both lead to
        // the same question.
        if (titelleiste)
            f->close();
        else
            f->Command2->click();
        QVERIFY(!f->isVisible());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), getippt ? 1 : 0);
        if (getippt) {
            QCOMPARE(p.at(0).titel, QStringLiteral(" Eingabe Zählerstand"));
            // Compared to the letter, including the two spaces and the bare \r as line break.
            QCOMPARE(p.at(0).text,
                     QStringLiteral("Sie haben  Änderungen vorgenommen\rSollen die Änderungen übernommen werden?"));
        }
        // The typed reading is in row 2. It reaches the file only with Yes; with No, or without
        // typing, the template's 0 remains.
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), 2),
                 getippt && Antwort(antwort) == Antwort::Ja ? 4711.0 : 0.0);
        fensterSchliessen(f);
    }

    // The meter change in the window: restored from the side file into its layout,
    // chosen with the mouse (asking for the new meter's start reading), deleted, and
    // stored with the apply step.
    void zaehlerwechsel()
    {
        Jahr j;
        Verbrauchsjahr& jahr = j.laden();
        // Written before the window is made, since the change is restored while the window loads.
        dateiSchreiben(j.datei(QStringLiteral("WechselGas")), "3,812.5\r\n");
        auto* f = new frmEingabeVerbrauch(jahr, Zaehler::Gas);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->wechselZeile(), 3);
        QCOMPARE(jahr.wechselVon(Zaehler::Gas).monat, 3);
        QCOMPARE(f->txtWechsel->text(), QStringLiteral("812,5"));
        QVERIFY(f->Label4->isVisible() && f->txtWechsel->isVisible() && f->Command4->isVisible());
        // With a change in row 3 only that option button stays visible. Rows 0 to 3 keep the old
        // meter's column, under the start reading, and rows 4 to 11 move to the column of the new
        // meter.
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(f->optWechsel[i]->isVisible(), i == 3);
            QCOMPARE(f->txtVerbrauch[i]->x(), i > 3 ? f->txtWechsel->x() : f->txtAnfStand->x());
        }
        QVERIFY(!f->mGeaendert);

        // Deleting: the file holds no change at once, the window is changed.
        f->Command4->click();
        // Deleting a change writes the side file immediately, while choosing one is stored only
        // with the apply step, as the checks further down show.
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselGas"))), QByteArray("12,0\r\n"));
        QVERIFY(!f->Label4->isVisible() && !f->txtWechsel->isVisible() && !f->Command4->isVisible());
        for (int i = 0; i < 12; ++i) {
            QVERIFY(f->optWechsel[i]->isVisible() && !f->optWechsel[i]->isChecked());
            QCOMPARE(f->txtVerbrauch[i]->x(), f->txtAnfStand->x());
        }
        QVERIFY(f->mGeaendert);

        // Choosing June with the mouse asks for the start reading; answers that are no
        // number above 0 change nothing.
        f->mGeaendert = false;
        // The empty answer is given to the question for the start reading. The chosen row stands
        // all the same, and the window counts as changed.
        Dialoge::skriptStarten().eingaben << QString();
        QTest::mouseClick(f->optWechsel[5], Qt::LeftButton, {}, QPoint(6, 10));
        QCOMPARE(f->wechselZeile(), 5);
        QVERIFY(f->mGeaendert);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Anfangszählerstand eingeben"));
        QCOMPARE(Dialoge::skript().protokoll.at(0).text,
                 QStringLiteral("Eingabe Anfangszählerstand bei Zählerwechsel"));
        // The right button has to ask as well. If such a click did not use up its answer, the
        // answer would stay in the queue, the clicks below would take it, and 40.5 would not be
        // reached.
        for (const QString& a : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
            Dialoge::skript().eingaben << a;
            QTest::mouseClick(f->optWechsel[5], Qt::RightButton, {}, QPoint(6, 10));
            QCOMPARE(f->txtWechsel->zahl(), 0.0);
        }
        for (const QString& a : {QStringLiteral("812.5"), QStringLiteral("40,5")}) {
            Dialoge::skript().eingaben << a;
            QTest::mouseClick(f->optWechsel[5], Qt::LeftButton, {}, QPoint(6, 10));
        }
        // The later answer replaces the earlier one. It is typed with a comma, while the file
        // written below has the decimal point.
        QCOMPARE(f->txtWechsel->zahl(), 40.5);
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselGas"))), QByteArray("12,0\r\n")); // not yet stored

        // Applying stores the change and counts row 6 from the new meter.
        j.sql(QStringLiteral("UPDATE Gas SET JeEinheitGas = 10"));
        // Rows 0 to 5 get 100 to 600 from the old meter, and row 6 gets 60 from the new one. With
        // the start reading of 40.5 its consumption is 60 - 40.5 = 19.5, not 60 - 600.
        for (int i = 0; i <= 6; ++i)
            f->txtVerbrauch[i]->setText(QString::number(i < 6 ? 100 * (i + 1) : 60));
        QVERIFY(f->Command1_Click());
        QVERIFY(!f->mGeaendert);
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselGas"))), QByteArray("5,40.5\r\n"));
        QCOMPARE(jahr.wechselVon(Zaehler::Gas).stand, 40.5);
        QCOMPARE(f->lblVerbrauch[6]->text(), QStringLiteral("19,5"));
        // A month without a reading shows an empty caption after applying, not a 0.
        QCOMPARE(f->lblVerbrauch[7]->text(), QString());
        fensterSchliessen(f);

        // An unreadable file: the no-change layout and the file written anew.
        dateiSchreiben(j.datei(QStringLiteral("WechselGas")), "13,0\r\n");
        frmEingabeVerbrauch g(jahr, Zaehler::Gas);
        // The invalid file is treated as no change, and loading the window already replaces its
        // content.
        QCOMPARE(g.wechselZeile(), 12);
        // This window is never shown, so isVisible() would be false for each of its children;
        // isVisibleTo() tells whether the button would appear along with its parent.
        QVERIFY(g.optWechsel[4]->isVisibleTo(&g));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselGas"))), QByteArray("12,0\r\n"));
    }

    // Clearing all readings: No changes nothing; Yes stores zeros for the meter's rows
    // and no meter change.
    void alleZaehlerstaendeLoeschen()
    {
        Jahr j;
        // The total of 5 is made up of 3 for the day tariff and 2 for the night tariff, so 2 is
        // what must remain after clearing. The readings run from 101 to 112.
        j.sql(QStringLiteral("UPDATE Strom SET ZTagStrom = 100 + lfdnr, VTagStrom = 1, PTagStrom = 3, PNachtStrom = 2, "
                             "PGesammt = 5, ZNachtStrom = 9"));
        Verbrauchsjahr& jahr = j.laden();
        dateiSchreiben(j.datei(QStringLiteral("WechselStrom")), "4,0\r\n");
        frmEingabeVerbrauch f(jahr, Zaehler::TagStrom);
        Dialoge::skript().antworten << Antwort::Nein;
        f.Command3->click();
        QCOMPARE(f.txtVerbrauch[0]->text(), QStringLiteral("101"));
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("VTagStrom"), 0), 1.0);
        // Refusing leaves the meter change of row 4 in place too, not just the readings.
        QCOMPARE(f.wechselZeile(), 4);

        Dialoge::skript().antworten << Antwort::Ja;
        f.Command3->click();
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.last().titel, QStringLiteral("Alle Zählerstände löschen"));
        QCOMPARE(p.last().text, QStringLiteral("Sollen alle Zählerstände gelöscht werden?"));
        // After clearing, the boxes show a 0 and the captions are empty, unlike after loading,
        // where a row without a reading has an empty box. The boxes also move back to the start
        // reading's column, because the meter change is gone.
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(f.txtVerbrauch[i]->text(), QStringLiteral("0"));
            QCOMPARE(f.lblVerbrauch[i]->text(), QString());
            QCOMPARE(f.txtVerbrauch[i]->x(), f.txtAnfStand->x());
            QVERIFY(f.optWechsel[i]->isVisibleTo(&f));
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), i), 0.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PTagStrom"), i), 0.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PGesammt"), i), 2.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZNachtStrom"), i), 9.0);
        }
        QCOMPARE(f.wechselZeile(), 12);
        QVERIFY(!f.Label4->isVisibleTo(&f));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselStrom"))), QByteArray("12,0\r\n"));
        QVERIFY(!f.mGeaendert);
    }

    // The answer is rounded to a whole number first, with halves going to the even neighbour, and
    // then checked against 1 to 12. So 12.5 becomes 12 and is valid, 1.5 becomes 2, while 0.5
    // becomes 0 and 12.7 becomes 13, both out of range.
    void startMonatAntwort_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("monat");
        using A = Jahresbefehle::StartMonatAntwort;
        QTest::newRow("leer") << QString() << int(A::Leer) << 0;
        QTest::newRow("abc") << "abc" << int(A::KeineZahl) << 0;
        // A blank is not the same as no answer: it counts as something typed that is no number.
        QTest::newRow("Leerzeichen") << " " << int(A::KeineZahl) << 0;
        QTest::newRow("0") << "0" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("13") << "13" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("-3") << "-3" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("99999") << "99999" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("0.5") << "0.5" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("12.7") << "12.7" << int(A::AusserhalbBereich) << 0;
        QTest::newRow("12.5") << "12.5" << int(A::Gueltig) << 12;
        QTest::newRow("1.5") << "1.5" << int(A::Gueltig) << 2;
        QTest::newRow("4 mit Blanks") << " 4 " << int(A::Gueltig) << 4;
        // The decimal sign is the point, so reading stops at the comma and leaves 2; taken as 2.7
        // it would be rounded to 3.
        QTest::newRow("2,7") << "2,7" << int(A::Gueltig) << 2;
    }
    void startMonatAntwort()
    {
        QFETCH(QString, antwort);
        QFETCH(int, art);
        QFETCH(int, monat);
        const Jahresbefehle::StartMonatAntwort a = Jahresbefehle::startMonatLesen(antwort);
        QCOMPARE(int(a.art), art);
        // The month has a meaning only for a valid answer; the zeros in the other data rows are
        // not compared.
        if (a.art == Jahresbefehle::StartMonatAntwort::Gueltig)
            QCOMPARE(a.monat, monat);
    }

    // January to April on "Strom": every carried value with its month (an empty one
    // stays empty), lfdnr and the spare field on their rows, the side files turned,
    // the other tables untouched, the message and the end of the program.
    void startMonatAendern()
    {
        // Its counter beendet shows how often the command asked for the end of the program, so the
        // test can go on after it.
        VerbrauchUmgebung u;
        Jahr j;
        // The values are derived from the row number, each column with its own offset, so a cell
        // found later tells which month it came from.
        j.sql(QStringLiteral("UPDATE Strom SET ZTagStrom = 100 + lfdnr, ZNachtStrom = 200 + lfdnr, "
                             "PGesammt = lfdnr, AbschlagZahlings = 40 + lfdnr, Anmerkungen = 'Notiz ' || Monat, "
                             "FreiS = lfdnr"));
        // January's night reading is made NULL to see that the rewrite carries an empty cell along
        // as empty and does not turn it into 0.
        j.sql(QStringLiteral("UPDATE Strom SET ZNachtStrom = NULL WHERE lfdnr = 1"));
        j.sql(QStringLiteral("UPDATE Wasser SET ZWasser = lfdnr"));
        Verbrauchsjahr& jahr = j.laden();
        dateiSchreiben(j.datei(QStringLiteral("WechselStrom")), "3,5\r\n");
        dateiSchreiben(j.datei(QStringLiteral("WechselNachtstrom")), "12,0\r\n");
        dateiSchreiben(j.datei(QStringLiteral("GrdGebStrMon")), "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
        dateiSchreiben(j.datei(QStringLiteral("WechselWasser")), "3,5\r\n");
        const QVariantList wasser = j.spalte(QStringLiteral("Wasser"), QStringLiteral("ZWasser"));

        Dialoge::skript().eingaben << QStringLiteral("4");
        QVERIFY(Jahresbefehle::StartMonatAnpassen(jahr, Medium::Strom, nullptr));
        QCOMPARE(u.beendet, 1);
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).titel, QStringLiteral("Eingabe Startmonat (erster Monat der Ablesung)"));
        QCOMPARE(p.at(1).titel, QStringLiteral("Anpassen Startmonat"));
        QCOMPARE(p.at(1).text,
                 QStringLiteral("Der Startmonat wurde angepasst \rDas Programm muß jetzt neu gestartet werden!"));
        // New row i holds what was in row (i + 3) mod 12. Row 0 is April with 100 + 4 = 104, row 8
        // is December with 40 + 12 = 52, row 9 is January with 101, and row 11 is March with the
        // total 3.
        QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Monat"), 0).toString(), QStringLiteral("April"));
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), 0), 104.0);
        QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Anmerkungen"), 0).toString(),
                 QStringLiteral("Notiz April"));
        QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Monat"), 8).toString(), QStringLiteral("Dezember"));
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("AbschlagZahlings"), 8), 52.0);
        QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Monat"), 9).toString(), QStringLiteral("Januar"));
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), 9), 101.0);
        QVERIFY(j.roh(QStringLiteral("Strom"), QStringLiteral("ZNachtStrom"), 9).isNull());
        QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PGesammt"), 11), 3.0);
        QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Monat"), 11).toString(), QStringLiteral("März"));
        for (int i = 0; i < 12; ++i) {
            // lfdnr and FreiS belong to the position in the table and not to the month, so they
            // must not travel with the other columns.
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("lfdnr"), i), double(i + 1));
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("FreiS"), i), double(i + 1));
        }
        QCOMPARE(j.spalte(QStringLiteral("Wasser"), QStringLiteral("ZWasser")), wasser);
        // The change was in row 3, April, which is now row 0; its start reading of 5 stays. The
        // night tariff's 12 means no change and must not be turned along like a month.
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselStrom"))), QByteArray("0,5\r\n"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselNachtstrom"))), QByteArray("12,0\r\n"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("GrdGebStrMon"))), QByteArray("4,5,6,7,8,9,10,11,12,1,2,3\r\n"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselWasser"))), QByteArray("3,5\r\n"));
        QCOMPARE(jahr.startMonatVon(Medium::Strom), 4);
        // The loaded year has to follow the file, as the old row number would now name July.
        QCOMPARE(jahr.wechselVon(Zaehler::TagStrom).monat, 0);

        // The same start month again: names and values stay, and the program ends.
        const QVariantList tag = j.spalte(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"));
        // The turn is measured from the month that stands first now, not from January. Entering 4
        // again therefore moves nothing; turning by three rows once more would start the year in
        // July.
        Dialoge::skript().eingaben << QStringLiteral("4");
        QVERIFY(Jahresbefehle::StartMonatAnpassen(jahr, Medium::Strom, nullptr));
        QCOMPARE(u.beendet, 2);
        QCOMPARE(j.spalte(QStringLiteral("Strom"), QStringLiteral("ZTagStrom")), tag);
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselStrom"))), QByteArray("0,5\r\n"));
    }

    // Water from October on: the waste-water values move with the water values of their
    // month, and both meters' change files and both base-fee files turn along.
    void startMonatWasser()
    {
        Jahr j;
        j.sql(QStringLiteral("UPDATE Wasser SET ZWasser = lfdnr, ZAbwasser = 100 + lfdnr, AnmerkungenW = Monat"));
        Verbrauchsjahr& jahr = j.laden();
        // Row 9 is October and becomes row 0. Row 2 in the water file is March, which comes five
        // months after October and so becomes row 5.
        dateiSchreiben(j.datei(QStringLiteral("WechselAbWasser")), "9,1.5\r\n");
        dateiSchreiben(j.datei(QStringLiteral("WechselWasser")), "2,0\r\n");
        // The list has just ten values; the missing ones count as 0, and the file is written back
        // with all twelve.
        dateiSchreiben(j.datei(QStringLiteral("GrdGebAWMon")), "0,0,0,0,0,0,0,0,0,5\r\n");
        QVERIFY(Jahresbefehle::startMonatUmstellen(jahr, Medium::Wasser, 10));
        QCOMPARE(j.roh(QStringLiteral("Wasser"), QStringLiteral("Monat"), 0).toString(), QStringLiteral("Oktober"));
        QCOMPARE(j.wert(QStringLiteral("Wasser"), QStringLiteral("ZWasser"), 0), 10.0);
        QCOMPARE(j.wert(QStringLiteral("Wasser"), QStringLiteral("ZAbwasser"), 0), 110.0);
        // Starting in October, January is the fourth row, so its remark has to be in row 3.
        QCOMPARE(j.roh(QStringLiteral("Wasser"), QStringLiteral("AnmerkungenW"), 3).toString(),
                 QStringLiteral("Januar"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselAbWasser"))), QByteArray("0,1.5\r\n"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselWasser"))), QByteArray("5,0\r\n"));
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("GrdGebAWMon"))), QByteArray("5,0,0,0,0,0,0,0,0,0,0,0\r\n"));
        // A side file that did not exist before is not created by the turn.
        QVERIFY(!QFile::exists(j.datei(QStringLiteral("GrdGebWMon"))));
        QCOMPARE(jahr.wechselVon(Zaehler::Abwasser).stand, 1.5);
    }

    // Refused answers and a failed rewrite: messages, nothing changed, no end.
    void startMonatAbgelehnt()
    {
        VerbrauchUmgebung u;
        Jahr j;
        j.sql(QStringLiteral("UPDATE Gas SET ZGas = lfdnr"));
        // The rewrite fails at row 9, so rows changed before it have to be brought back; the month
        // names compared below show whether that happened.
        j.sql(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Gas WHEN NEW.lfdnr = 9 "
                             "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
        Verbrauchsjahr& jahr = j.laden();
        const QVariantList monate = j.spalte(QStringLiteral("Gas"), QStringLiteral("Monat"));
        // The first three answers are turned down before anything is written. 5 is a valid month
        // and gets as far as the trigger.
        Dialoge::skript().eingaben << QString() << QStringLiteral("abc") << QStringLiteral("12.7")
                                   << QStringLiteral("5");
        for (int i = 0; i < 4; ++i)
            QVERIFY(!Jahresbefehle::StartMonatAnpassen(jahr, Medium::Gas, nullptr));
        const auto& p = Dialoge::skript().protokoll;
        QStringList titel;
        // The protocol also holds the questions themselves; only the messages are wanted here.
        for (const auto& f : p)
            if (f.art == QLatin1String("meldung"))
                titel << f.titel;
        QCOMPARE(titel, (QStringList{"Ungültige Eingabe", "Ungültige Zahleneingabe", "Fehler"}));
        QCOMPARE(u.beendet, 0);
        QCOMPARE(j.spalte(QStringLiteral("Gas"), QStringLiteral("Monat")), monate);
        // File, record set and the year's start month must all still agree on January; any of them
        // moved alone would mislabel the rows.
        QCOMPARE(jahr.satz(Medium::Gas).value(0, QStringLiteral("Monat")).toString(), QStringLiteral("Januar"));
        QCOMPARE(jahr.startMonatVon(Medium::Gas), 1);
    }

    // Re-pricing recomputes cost from the stored consumption and price. Electricity and water keep
    // each row's own price, while gas takes the price of its current row for the whole year, if
    // there is one.
    void neuBerechnen_data()
    {
        QTest::addColumn<int>("reiter");
        QTest::addColumn<QString>("gasPreis"); // the gas table's current price, empty for NULL
        QTest::addColumn<QString>("faktor");
        QTest::addColumn<QString>("kostenFeld");
        QTest::addColumn<QList<double>>("kosten");
        QTest::addColumn<QString>("preisFeld");
        QTest::addColumn<QList<double>>("preise");
        // 100 units at 20 cost 20, and from July 25. The last three rows have a consumption of
        // NULL, 0 and -5, and all of them must end up with a cost of 0, though their prices stay.
        const QList<double> strom = {20, 20, 20, 20, 20, 20, 25, 25, 25, 0, 0, 0};
        QTest::newRow("Strom") << 1 << ""
                               << ""
                               << "PTagStrom" << strom << "JeEinheitTagStrom"
                               << QList<double>{20, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25, 25};
        QTest::newRow("Wasser") << 2 << ""
                                << ""
                                << "PWasser" << QList<double>{30, 30, 30, 30, 30, 30, 30, 30, 30, 0, 0, 0}
                                << "JeEinheitWasser" << QList<double>(12, 2.5);
        // The current row's price of 8 replaces the stored 6 and 9 in all twelve rows, and each
        // cost is 100 * 8 * 10 / 100 = 80.
        QTest::newRow("Gas") << 3 << "8"
                             << "10"
                             << "PGas" << QList<double>{80, 80, 80, 80, 80, 80, 80, 80, 80, 0, 0, 0} << "JeEinheitGas"
                             << QList<double>(12, 8);
        // A factor of 0, like the missing one in the next case, counts as 1, so the cost is 100 *
        // 8 / 100 = 8.
        QTest::newRow("Gas Faktor 0") << 3 << "8"
                                      << "0"
                                      << "PGas" << QList<double>{8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0} << "JeEinheitGas"
                                      << QList<double>(12, 8);
        QTest::newRow("Gas Faktor leer") << 3 << "8"
                                         << ""
                                         << "PGas" << QList<double>{8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0}
                                         << "JeEinheitGas" << QList<double>(12, 8);
        // Without a price in the current row there is nothing to spread, so each row is counted
        // with its own: 100 * 6 * 10 / 100 = 60, later 90. The list entries for row 2 are not
        // used, since the test checks that row separately.
        QTest::newRow("Gas ohne Preis") << 3 << ""
                                        << "10"
                                        << "PGas" << QList<double>{60, 60, 60, 60, 60, 60, 90, 90, 90, 0, 0, 0}
                                        << "JeEinheitGas" << QList<double>{6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 9, 9};
        // This tab belongs to no single medium, so the planted cost of 7 must survive in each row.
        QTest::newRow("Übersicht") << 4 << ""
                                   << ""
                                   << "PTagStrom" << QList<double>(12, 7) << "JeEinheitTagStrom"
                                   << QList<double>{20, 20, 20, 20, 20, 20, 25, 25, 25, 25, 25, 25};
    }
    void neuBerechnen()
    {
        QFETCH(int, reiter);
        QFETCH(QString, gasPreis);
        QFETCH(QString, faktor);
        QFETCH(QString, kostenFeld);
        QFETCH(QList<double>, kosten);
        QFETCH(QString, preisFeld);
        QFETCH(QList<double>, preise);
        Jahr j;
        // 100 units a month (water 12 m³) in rows 0 to 8, then none, 0 and -5; a price
        // change in July.
        for (const QString& t : {QStringLiteral("Strom"), QStringLiteral("Wasser"), QStringLiteral("Gas")})
            j.sql(QStringLiteral("UPDATE %1 SET %2")
                      .arg(t, t == QLatin1String("Strom")    ? "PTagStrom = 7"
                              : t == QLatin1String("Wasser") ? "PWasser = 7"
                                                             : "PGas = 7"));
        j.sql(QStringLiteral("UPDATE Strom SET VTagStrom = 100, JeEinheitTagStrom = CASE WHEN lfdnr <= 6 THEN 20 "
                             "ELSE 25 END, VNachtStrom = 50, JeEinheitNachtStrom = 10"));
        j.sql(QStringLiteral("UPDATE Wasser SET VWasser = 12, JeEinheitWasser = 2.5"));
        j.sql(QStringLiteral("UPDATE Gas SET VGas = 100, JeEinheitGas = CASE WHEN lfdnr <= 6 THEN 6 ELSE 9 END"));
        for (const char* feld : {"VTagStrom", "VWasser", "VGas"}) {
            const QString t = QLatin1String(feld) == QLatin1String("VTagStrom") ? QStringLiteral("Strom")
                              : QLatin1String(feld) == QLatin1String("VWasser") ? QStringLiteral("Wasser")
                                                                                : QStringLiteral("Gas");
            j.sql(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE lfdnr = 10").arg(t, QLatin1String(feld)));
            j.sql(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE lfdnr = 11").arg(t, QLatin1String(feld)));
            j.sql(QStringLiteral("UPDATE %1 SET %2 = -5 WHERE lfdnr = 12").arg(t, QLatin1String(feld)));
        }
        // lfdnr 3 is the row on which the gas record set is placed below, at position 2. Its price
        // is therefore the one the command has to take.
        j.sql(QStringLiteral("UPDATE Gas SET JeEinheitGas = ? WHERE lfdnr = 3"),
              {gasPreis.isEmpty() ? QVariant() : QVariant(gasPreis.toDouble())});
        j.sql(QStringLiteral("UPDATE ZStaende SET Faktor = ?"),
              {faktor.isEmpty() ? QVariant() : QVariant(faktor.toDouble())});
        Verbrauchsjahr& jahr = j.laden();
        jahr.satz(Medium::Gas).setAbsolutePosition(2); // the current month's row
        // Put somewhere in the middle on purpose: the command walks through the rows and has to
        // return to the position it found.
        jahr.satz(Medium::Strom).setAbsolutePosition(5);
        const QString tabelle = kostenFeld == QLatin1String("PTagStrom") ? QStringLiteral("Strom")
                                : kostenFeld == QLatin1String("PWasser") ? QStringLiteral("Wasser")
                                                                         : QStringLiteral("Gas");
        // Swapping the leading P for V turns the cost column into the consumption column,
        // PTagStrom into VTagStrom. Re-pricing may read these values but not change them.
        const QVariantList zaehlerstaende = j.spalte(tabelle, QStringLiteral("V") + kostenFeld.mid(1));

        // The main window tells the user afterwards; the command itself asks nothing.
        QVERIFY(Jahresbefehle::reiterNeuBerechnen(jahr, reiter, nullptr));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        for (int i = 0; i < 12; ++i) {
            // The row that has no price keeps NULL instead of getting a 0, and its cost becomes 0.
            if (reiter == 3 && gasPreis.isEmpty() && i == 2) {
                QVERIFY(j.roh(tabelle, preisFeld, i).isNull());
                QCOMPARE(j.wert(tabelle, kostenFeld, i), 0.0);
                continue;
            }
            QVERIFY2(qAbs(j.wert(tabelle, kostenFeld, i) - kosten.at(i)) < 1e-9,
                     qPrintable(QStringLiteral("Zeile %1: %2").arg(i).arg(j.wert(tabelle, kostenFeld, i))));
            QCOMPARE(j.wert(tabelle, preisFeld, i), preise.at(i));
        }
        QCOMPARE(j.spalte(tabelle, QStringLiteral("V") + kostenFeld.mid(1)), zaehlerstaende);
        if (reiter == 1) {
            // The night tariff is recomputed with the day tariff: 50 units at 10 cost 5, and the
            // month's total is 20 + 5 = 25.
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PNachtStrom"), 0), 5.0);
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("PGesammt"), 0), 25.0);
            QCOMPARE(jahr.satz(Medium::Strom).absolutePosition(), 5);
        }
        if (reiter == 3)
            QCOMPARE(jahr.satz(Medium::Gas).absolutePosition(), 2);
    }

    // Deleting a medium's values: its month rows, settings and chart columns, the VAT
    // as stored afterwards; month names, remarks, other media and side files stay.
    void werteLoeschen_data()
    {
        QTest::addColumn<int>("reiter");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("nullFelder");
        QTest::addColumn<QStringList>("einstellungen");
        QTest::addColumn<QStringList>("verbrMonat");
        // AbschlagZahling, without the final s, is a column of its own. It is left out of this
        // list because it must keep its value, which is checked at the end.
        QTest::newRow("Strom") << 1 << "Strom"
                               << QStringList{"AbschlagZahlings",  "ZTagStrom", "ZNachtStrom", "PTagStrom",
                                              "PNachtStrom",       "VTagStrom", "VNachtStrom", "JeEinheitNachtStrom",
                                              "JeEinheitTagStrom", "PGesammt"}
                               << QStringList{"AnfStandTagS", "AnfStandNachtS", "GrundGebS"}
                               << QStringList{"VTagStrom", "VNachtStrom"};
        QTest::newRow("Wasser") << 2 << "Wasser"
                                << QStringList{"AbschlagZahlingW",  "ZWasser",  "ZAbwasser", "PWasser",
                                               "PAbWasser",         "VWasser",  "VAbwasser", "JeEinheitWasser",
                                               "JeEinheitAbwasser", "PGesammtW"}
                                << QStringList{"AnfStandWasser", "AnfStandAbwasser", "GrundgebW", "GrundgebAbW"}
                                << QStringList{"VWasser", "VAbwasser"};
        QTest::newRow("Gas") << 3 << "Gas" << QStringList{"AbschlagZahlingG", "ZGas", "PGas", "VGas", "JeEinheitGas"}
                             << QStringList{"AnfStandGas", "GrundgebG"} << QStringList{"VGas"};
    }
    void werteLoeschen()
    {
        QFETCH(int, reiter);
        QFETCH(QString, tabelle);
        QFETCH(QStringList, nullFelder);
        QFETCH(QStringList, einstellungen);
        QFETCH(QStringList, verbrMonat);
        Jahr j;
        // Sets all the named columns to 3 in every row of a table, so that a value that was
        // cleared and one that was left alone can be told apart.
        auto fuellen = [&j](const QString& t, const QStringList& felderListe) {
            QStringList z;
            for (const QString& f : felderListe)
                z << f + QStringLiteral(" = 3");
            j.sql(QStringLiteral("UPDATE %1 SET %2").arg(t, z.join(QStringLiteral(", "))));
        };
        const QStringList alleStrom = {"AbschlagZahling",     "AbschlagZahlings",  "ZTagStrom", "ZNachtStrom",
                                       "PTagStrom",           "PNachtStrom",       "VTagStrom", "VNachtStrom",
                                       "JeEinheitNachtStrom", "JeEinheitTagStrom", "PGesammt"};
        fuellen(QStringLiteral("Strom"), alleStrom);
        fuellen(QStringLiteral("Wasser"),
                {"AbschlagZahlingW", "ZWasser", "ZAbwasser", "PWasser", "PAbWasser", "VWasser", "VAbwasser",
                 "JeEinheitWasser", "JeEinheitAbwasser", "PGesammtW"});
        fuellen(QStringLiteral("Gas"), {"AbschlagZahlingG", "ZGas", "PGas", "VGas", "JeEinheitGas"});
        fuellen(QStringLiteral("VerbrMonat"), {"VTagStrom", "VNachtStrom", "VWasser", "VAbwasser", "VGas"});
        fuellen(QStringLiteral("ZStaende"), {"AnfStandTagS", "AnfStandNachtS", "AnfStandWasser", "AnfStandAbwasser",
                                             "AnfStandGas", "Faktor", "GrundGebS", "GrundgebW", "GrundgebAbW",
                                             "GrundgebG", "MwstStrom", "MwStWasser", "MwStAbwasser", "MwStGas"});
        j.sql(QStringLiteral("UPDATE Strom SET Anmerkungen = 'Notiz'"));
        Verbrauchsjahr& jahr = j.laden();
        dateiSchreiben(j.datei(QStringLiteral("WechselGas")), "3,5\r\n");
        // The dereference needs a tab that has a medium; the data rows use 1 to 3 only.
        const Medium m = *Jahresbefehle::reiterMedium(reiter);
        jahr.satz(m).setAbsolutePosition(6);

        // No, or another tab: nothing changes.
        Dialoge::skript().antworten << Antwort::Nein;
        QVERIFY(!Jahresbefehle::WerteLoeschen(jahr, reiter, nullptr));
        // Tab 5 has no medium and is refused without a question, which is why the protocol holds a
        // single entry after both calls.
        QVERIFY(!Jahresbefehle::WerteLoeschen(jahr, 5, nullptr));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Alle Werte löschen"));
        QCOMPARE(j.wert(tabelle, nullFelder.first(), 0), 3.0);

        Dialoge::skript().antworten << Antwort::Ja;
        QVERIFY(Jahresbefehle::WerteLoeschen(jahr, reiter, nullptr));
        for (int i = 0; i < 12; ++i) {
            // wert turns NULL into 0, so this holds whether the command stores zeros or empties
            // the fields.
            for (const QString& f : nullFelder)
                QCOMPARE(j.wert(tabelle, f, i), 0.0);
            for (const QString f : {"VTagStrom", "VNachtStrom", "VWasser", "VAbwasser", "VGas"})
                QCOMPARE(j.wert(QStringLiteral("VerbrMonat"), f, i), verbrMonat.contains(f) ? 0.0 : 3.0);
            QCOMPARE(j.roh(tabelle, QStringLiteral("Monat"), i).toString(), Monate::name(i + 1));
        }
        for (const QString& f : einstellungen)
            QCOMPARE(j.wert(QStringLiteral("ZStaende"), f, 0), 0.0);
        const double mwst = j.wert(QStringLiteral("ZStaende"),
                                   reiter == 1   ? QStringLiteral("MwstStrom")
                                   : reiter == 2 ? QStringLiteral("MwStWasser")
                                                 : QStringLiteral("MwStGas"),
                                   0);
        // The VAT rate does not go to 0 with the rest but is set to 19 in place of the planted 3.
        // The waste-water rate below keeps its 3, even when the water tab is cleared.
        QCOMPARE(mwst, 19.0);
        QCOMPARE(j.wert(QStringLiteral("ZStaende"), QStringLiteral("MwStAbwasser"), 0), 3.0);
        // The factor is a gas setting and is cleared with gas alone.
        QCOMPARE(j.wert(QStringLiteral("ZStaende"), QStringLiteral("Faktor"), 0), reiter == 3 ? 0.0 : 3.0);
        QCOMPARE(jahr.satz(m).absolutePosition(), 6);
        QCOMPARE(jahr.satz(m).value(0, nullFelder.first()).toDouble(), 0.0);
        // Checks a table of another medium: electricity when water or gas was cleared, gas when
        // electricity was.
        if (reiter != 1) {
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("ZTagStrom"), 0), 3.0);
            QCOMPARE(j.wert(QStringLiteral("ZStaende"), QStringLiteral("AnfStandTagS"), 0), 3.0);
        } else {
            QCOMPARE(j.roh(QStringLiteral("Strom"), QStringLiteral("Anmerkungen"), 0).toString(),
                     QStringLiteral("Notiz"));
            QCOMPARE(j.wert(QStringLiteral("Strom"), QStringLiteral("AbschlagZahling"), 0), 3.0);
            QCOMPARE(j.wert(QStringLiteral("Gas"), QStringLiteral("ZGas"), 0), 3.0);
        }
        // The meter change file survives even the clearing of gas, the medium it belongs to.
        QCOMPARE(dateiInhalt(j.datei(QStringLiteral("WechselGas"))), QByteArray("3,5\r\n"));
    }

    // The help pictures: modal, centred, as large as the picture; arrows leave them
    // open, a click, Escape or a letter closes them.
    void hilfebilder()
    {
        for (int art = 0; art < 2; ++art) {
            for (int schliesser = 0; schliesser < 3; ++schliesser) {
                std::unique_ptr<HilfeBildFenster> h;
                if (art == 0)
                    h = std::make_unique<frmHilfe>();
                else
                    h = std::make_unique<frmHilfeZaehlerWechs>();
                QCOMPARE(h->size(), h->Picture1->pixmap().size());
                // Keeps the size check above from passing with a picture that was not loaded,
                // since an empty pixmap has width 0.
                QVERIFY(h->Picture1->pixmap().width() > 700);
                bool offen = false;
                // Has to be set up before exec(), which does not return until the dialog closes;
                // the function runs while the dialog is open. offen is noted after the two
                // harmless keys and before the closing one.
                imNaechstenDialog([&, schliesser](QWidget* w) {
                    QTest::keyClick(w, Qt::Key_Down);
                    QTest::keyClick(w, Qt::Key_F5);
                    offen = w->isVisible();
                    if (schliesser == 0)
                        QTest::keyClick(w, Qt::Key_Escape);
                    else if (schliesser == 1)
                        QTest::keyClick(w, Qt::Key_A);
                    else
                        QTest::mouseClick(static_cast<HilfeBildFenster*>(w)->Picture1, Qt::LeftButton);
                });
                // All three ways of closing must give the same result, Accepted, also Escape, for
                // which a QDialog would otherwise report Rejected.
                QCOMPARE(h->exec(), int(QDialog::Accepted));
                QVERIFY(offen);
            }
        }
    }

    // The start window's " &?" shows the picture of the main window.
    void hilfeImStartfenster()
    {
        VerbrauchUmgebung u;
        auto* start = new frmVerbrStart;
        QString gezeigt;
        imNaechstenDialog([&gezeigt](QWidget* w) {
            gezeigt = w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        });
        // The picture is modal, so trigger() returns only after the function above has closed it,
        // and gezeigt is filled by then.
        start->mnuHilfe->trigger();
        QCOMPARE(gezeigt, QStringLiteral("frmHilfe"));
        delete start;
    }

    // The names the main window opens, each a window or command of this subsystem.
    void anmeldung()
    {
        Jahr j;
        Verbrauchsjahr& jahr = j.laden();
        Fensterliste liste;
        TestAnsicht ansicht; // no tab chosen, no parent
        AblesungAnmelden(liste, jahr, ansicht);
        for (const char* name :
             {"frmEingabeVerbrauchS", "frmEingabeVerbrauchNS", "frmEingabeVerbrauchW", "frmEingabeVerbrauchAbW",
              "frmEingabeVerbrauch", "StartMonatAnpassenS", "StartMonatAnpassenW", "StartMonatAnpassenG",
              "WerteNeuBerechnen", "WerteLoeschen", "frmHilfe", "frmHilfeZaehlerWechs"})
            QVERIFY2(liste.angemeldet(QLatin1String(name)), name);
        // Opening the window by its name blocks until it is closed, so the function that rejects
        // it is registered first. It also checks that the name leads to the night tariff's window.
        imNaechstenDialog([](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmEingabeVerbrauchNS"));
            static_cast<QDialog*>(w)->reject();
        });
        QVERIFY(liste.zeigen(QStringLiteral("frmEingabeVerbrauchNS")));
        // Without a medium tab no medium is chosen: nothing is re-priced, nothing asked.
        QVERIFY(liste.zeigen(QStringLiteral("WerteNeuBerechnen")));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }
};

// The class name becomes the key in the registry and so the argument that runs this class alone.
// The .moc include after it is needed because a class with Q_OBJECT is defined in a .cpp file.
TESTKLASSE(AblesungTest)
#include "test_ablesung.moc"
