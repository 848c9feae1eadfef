/*
 * Checks the currency converter in two ways: through its window, by typing into the boxes and
 * pressing keys, and directly through umrechnen() with arrays of texts. A row's rate and amount
 * share one index, and row 0 is the euro with the fixed rate " 1". Amounts go in and come out as
 * German number texts, so the checks cover reading and formatting as well as the arithmetic. A
 * test builds its own window or arrays, so a rate changed in one does not reach the next.
 */
#include "testrahmen.h"

#include "oberflaeche/barrierefrei.h"
#include "mainwindow/frmwaehrungsrechn.h"
#include "grundwerte/zahl.h"

#include <QLineEdit>

using namespace kassolo;

using namespace Waehrungsrechner;

namespace {
// Row 0 is written by hand with its leading blank, as the window shows it; the loop starts at 1
// and takes the other rates from waehrungen(), so a test can spoil one text without touching the
// real table.
std::array<QString, Anzahl> ladeKurse()
{
    std::array<QString, Anzahl> k;
    k[0] = QStringLiteral(" 1");
    for (int i = 1; i < Anzahl; ++i)
        k[i] = Zahl::text(waehrungen()[size_t(i)].kurs, Zahl::Knapp);
    return k;
}
} // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the table for its
// namesake. Q_OBJECT in a .cpp file needs the moc include at the end.
class WaehrungTest : public QObject
{
    Q_OBJECT
private slots:
    void oeffnenRechnetEinenEuroUm()
    {
        frmWaehrungsRechn w;
        w.show();
        QCOMPARE(w.txtKurse[1]->text(), QStringLiteral("1,95583"));
        QCOMPARE(w.txtKurse[0]->text(), QStringLiteral(" 1"));
        QVERIFY(w.txtKurse[0]->isReadOnly());
        QCOMPARE(w.Text1[13]->text(), QStringLiteral("Dänische Kronen"));
        // One euro times the rate of the row, rounded to two places: row 1 gives 1 x 1,95583 =
        // 1,96. The list needs an entry for each row, because at(i) must stay within it.
        const QStringList erwartet{"1,00",   "1,96",   "40,34", "40,34",  "13,76",    "2,20", "5,95",
                                   "340,75", "200,48", "0,79",  "166,39", "1.936,27", "6,56", "7,43"};
        for (int i = 0; i < Anzahl; ++i)
            QCOMPARE(w.txtErgebnis[i]->text(), erwartet.at(i));
        QVERIFY(Barrierefrei::ohneNamen(&w).isEmpty());
    }

    void eingabeMitEnterRechnetVonDieserZeile()
    {
        frmWaehrungsRechn w;
        w.show();
        // Letters and a minus sign never reach the boxes; the key filter also guards rates.
        w.txtErgebnis[1]->clear();
        // Real key events are needed here, since setText() would put the text in without passing
        // the key filter.
        QTest::keyClicks(w.txtErgebnis[1], QStringLiteral("1a-0x0"));
        QCOMPARE(w.txtErgebnis[1]->text(), QStringLiteral("100"));
        QTest::keyClick(w.txtErgebnis[1], Qt::Key_Return);
        QCOMPARE(w.QuellIndex, 1);
        // 100 / 1,95583 = 51,1291881196219: the euro row keeps the long result, while the source
        // row is rewritten as 100,00. Row 12 is then reckoned from the euro value, not from row 1
        // directly.
        QCOMPARE(w.txtErgebnis[0]->text(), QStringLiteral("51,1291881196219"));
        QCOMPARE(w.txtErgebnis[1]->text(), QStringLiteral("100,00"));
        QCOMPARE(w.txtErgebnis[12]->text(), QStringLiteral("335,39"));

        // A changed rate: Enter in the rate box converts nothing; the next conversion uses it.
        w.txtKurse[12]->clear();
        QTest::keyClicks(w.txtKurse[12], QStringLiteral("2b"));
        QCOMPARE(w.txtKurse[12]->text(), QStringLiteral("2"));
        QTest::keyClick(w.txtKurse[12], Qt::Key_Return);
        QCOMPARE(w.txtErgebnis[12]->text(), QStringLiteral("335,39"));
        QTest::keyClick(w.txtErgebnis[1], Qt::Key_Return);
        // The euro value is the same as before, so the new rate gives 51,129... x 2 = 102,26.
        QCOMPARE(w.txtErgebnis[12]->text(), QStringLiteral("102,26"));

        // The euro row as source: the typed amount comes back as plain number text.
        w.txtErgebnis[0]->setText(QStringLiteral("1.234,50"));
        // Key_Enter is the key of the number pad and Key_Return the main one; both have to
        // convert. The point is read as a thousands mark: 1234,5 x 1,95583 = 2.414,47.
        QTest::keyClick(w.txtErgebnis[0], Qt::Key_Enter);
        QCOMPARE(w.txtErgebnis[0]->text(), QStringLiteral("1234,5"));
        QCOMPARE(w.txtErgebnis[1]->text(), QStringLiteral("2.414,47"));

        QTest::keyClick(w.txtKurse[3], Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Input the conversion cannot use leaves every box as it was.
    void unbrauchbareEingabeAendertNichts_data()
    {
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("kurs");
        // A row spoils one of the two inputs of the division, the amount in the first two and the
        // rate in the last three, so a failure points to its cause.
        QTest::newRow("leerer Betrag") << QString() << QStringLiteral("1,95583");
        QTest::newRow("nur Komma") << QStringLiteral(",") << QStringLiteral("1,95583");
        QTest::newRow("Kurs null") << QStringLiteral("100") << QStringLiteral("0");
        QTest::newRow("Kurs leer") << QStringLiteral("100") << QString();
        QTest::newRow("Kurs nur Punkt") << QStringLiteral("100") << QStringLiteral(".");
    }
    void unbrauchbareEingabeAendertNichts()
    {
        QFETCH(QString, betrag);
        QFETCH(QString, kurs);
        std::array<QString, Anzahl> kurse = ladeKurse();
        kurse[1] = kurs;
        std::array<QString, Anzahl> betraege;
        betraege.fill(QStringLiteral("7,00"));
        betraege[1] = betrag;
        // The false result alone would not show that some rows had already been overwritten, so
        // the whole array is compared with this copy.
        const auto vorher = betraege;
        QVERIFY(!umrechnen(betraege, kurse, 1));
        QCOMPARE(betraege, vorher);
    }

    void leereQuelleImFensterSetztNurDenFokus()
    {
        frmWaehrungsRechn w;
        w.show();
        w.txtKurse[5]->setText(QStringLiteral("0"));
        w.txtErgebnis[5]->setText(QStringLiteral("10"));
        QTest::keyClick(w.txtErgebnis[5], Qt::Key_Return); // rate 0: no division
        // The euro row still holds its value from opening, which shows that the 10 typed in row 5
        // was not converted.
        QCOMPARE(w.txtErgebnis[0]->text(), QStringLiteral("1,00"));
        w.txtErgebnis[4]->clear();
        QTest::keyClick(w.txtErgebnis[4], Qt::Key_Return);
        QCOMPARE(w.txtErgebnis[1]->text(), QStringLiteral("1,96"));
        QCOMPARE(w.txtErgebnis[0]->text(), QStringLiteral("1,00"));
    }

    // A target rate that no longer reads as a number empties its row instead of keeping
    // the value of an earlier conversion.
    void unlesbarerZielkursLeertSeineZeile()
    {
        std::array<QString, Anzahl> kurse = ladeKurse();
        kurse[7] = QStringLiteral(",");
        std::array<QString, Anzahl> betraege;
        betraege.fill(QStringLiteral("9,99"));
        betraege[0] = QStringLiteral("2");
        // The source row alone decides about success: the call returns true although row 7 has no
        // usable rate. Row 11 comes after it and is still reckoned, 2 x 1.936,27 = 3.872,54. The
        // filler 9,99 makes an emptied row differ from a skipped one.
        QVERIFY(umrechnen(betraege, kurse, 0));
        QCOMPARE(betraege[7], QString());
        QCOMPARE(betraege[11], QStringLiteral("3.872,54"));
    }
};

TESTKLASSE(WaehrungTest)
#include "test_waehrung.moc"
