/*
 * Checks the figures of a book: the month totals in the table Summen, year sums and averages, the
 * queries for the lists, the balance texts, the numbering of rows and the sizes of the frames.
 * Tests that need a book open a new fixture book, mostly change it by SQL, call Summen and read
 * the result back through summenZeile or a RecordSet. Many of the expected values hang on where
 * rounding happens: each stored figure is rounded by itself from exact amounts, not put together
 * from figures already rounded.
 */
#include "buchfixture.h"
#include "mainwindow/ansichten.h"
#include "sums/summen.h"
#include "testrahmen.h"

#include <QSqlQuery>

using namespace kassolo;

namespace {
// One row of Summen. The fields stand in the order of the columns in the SELECT below, because the
// row is filled by position.
struct Zeile {
    double ein, fix, sonst, ausgaben, saldo;
};
Zeile summenZeile(Datenbank& db, int monat)
{
    QSqlQuery q(db.verbindung());
    q.prepare(QStringLiteral(
        "SELECT EinnahmenGes, FixeKostGes, SonstKostGes, AusgabenGes, Saldo FROM Summen WHERE Monat = ?"));
    q.addBindValue(monat);
    q.exec();
    // A fresh result stands before its first row, so this step is needed to reach it. For a month
    // without a row all five figures come out as 0.
    q.next();
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
            q.value(4).toDouble()};
}
} // namespace

class SummenTest : public QObject
{
    Q_OBJECT
private slots:
    void monatsSummenAllerMonate()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        // Index 0 is January here, while summenZeile and the calls that take a month count from 1.
        std::array<Summen::Monatswerte, 12> w{};
        QString fehler;
        QVERIFY2(Summen::summenNeuBerechnen(*db, &w, &fehler), qPrintable(fehler));
        QCOMPARE(w[0].ein.text(), QStringLiteral("2.000,00")); // NULL counts as 0
        QCOMPARE(w[1].ein.text(), QStringLiteral("2.501,75"));
        QCOMPARE(w[0].fix.text(), QStringLiteral("750,00")); // the refund counts with its sign
        // The raw value counts ten-thousandths: 601250 is 60.125, which is stored as 60.13.
        QCOMPARE(w[0].sonst.roh(), qint64(601250));          // computed exact, stored to the cent
        const Zeile jan = summenZeile(*db, 1);
        QCOMPARE(jan.ein, 2000.0);
        QCOMPARE(jan.sonst, 60.13);
        QCOMPARE(jan.ausgaben, 810.13);
        // The exact amounts give 2000 - 750 - 60.125 = 1189.875, rounded to 1189.88. Working from
        // the stored expenses would give 2000 - 810.13 = 1189.87, a cent less.
        QCOMPARE(jan.saldo, 1189.88); // each figure rounded as its box shows it
        const Zeile dez = summenZeile(*db, 12);
        QCOMPARE(dez.ein, 2000.0);
        // The balance is the month's own; nothing is carried over from January.
        QCOMPARE(dez.saldo, 2000.0);

        // A book without its December row: reported, and nothing is written.
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Summen SET Saldo = 7")));
        // The 7 set in each row above is a marker. January still has its row and could be written,
        // so finding the 7 there afterwards shows that one missing month stops the whole year.
        GELINGT(db->ausfuehren(QStringLiteral("DELETE FROM Summen WHERE Monat = 12")));
        QVERIFY(!Summen::summenNeuBerechnen(*db, &w, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("Dezember")));
        QCOMPARE(summenZeile(*db, 1).saldo, 7.0);
        // Saving a single figure also fails when the month has no row, instead of passing over it
        // silently.
        QVERIFY(!Summen::monatsSummeSpeichern(*db, Summen::Art::Ein, 12, Geld::ausCent(1), &fehler));
        QVERIFY(!Summen::saldoSpeichern(*db, 12, Geld::ausCent(1), &fehler));
    }

    // Summen holds what the month boxes show: totals rounded to the cent, half away from zero.
    void summenAufCent_data()
    {
        QTest::addColumn<QString>("betraege"); // other costs of January, one row each
        QTest::addColumn<double>("gespeichert");
        QTest::addColumn<double>("ausgaben"); // with the fixed costs of January, 750
        // 0 - 5 + 0.333 = -4.667 is stored as -4.67, and 750 - 4.667 = 745.333 as 745.33.
        QTest::newRow("Drittel") << "0;-5;0.333" << -4.67 << 745.33;
        QTest::newRow("halber Cent") << "0.005" << 0.01 << 750.01;
        // Here the two ways of rounding part: the exact sum 750 - 0.005 = 749.995 goes to 750.00,
        // while adding the stored totals would give 750 - 0.01 = 749.99.
        QTest::newRow("halber Cent negativ") << "-0.005" << -0.01 << 750.0;
        QTest::newRow("unter halbem Cent") << "0.0049" << 0.0 << 750.0;
    }
    void summenAufCent()
    {
        QFETCH(QString, betraege);
        QFETCH(double, gespeichert);
        QFETCH(double, ausgaben);
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        // Removes the fixture's own rows, so that January's other costs are just the amounts of
        // the data row.
        QVERIFY(db->ausfuehren(QStringLiteral("DELETE FROM SonstigeKosten")));
        for (const QString& b : betraege.split(QLatin1Char(';')))
            QVERIFY(db->ausfuehren(QStringLiteral("INSERT INTO SonstigeKosten (Kname, janEuro) VALUES ('x', ?)"),
                                   {b.toDouble()}));
        QString fehler;
        QVERIFY2(Summen::summenNeuBerechnen(*db, nullptr, &fehler), qPrintable(fehler));
        QCOMPARE(summenZeile(*db, 1).sonst, gespeichert);
        QCOMPARE(summenZeile(*db, 1).ausgaben, ausgaben);
        // The other way into Summen: the sum is taken from a record set and saved for one kind
        // only. It must store the same figure as the full calculation above, or the total would
        // depend on which of them ran last.
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(Summen::volleQuelle(Summen::Art::Sonst)));
        const Geld summe = Summen::monatsSumme(rs, 1, false);
        QVERIFY(Summen::monatsSummeSpeichern(*db, Summen::Art::Sonst, 1, summe, &fehler));
        QCOMPARE(summenZeile(*db, 1).sonst, gespeichert);
        QCOMPARE(Geld::ausDouble(gespeichert).text(), summe.text()); // what the box shows
    }

    void monatsSummeMitAuswahlUndAusgaben()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        RecordSet fix(db);
        GELINGT(fix.setRecordSource(Summen::volleQuelle(Summen::Art::Fix)));
        QCOMPARE(Summen::monatsSumme(fix, 1, false).text(), QStringLiteral("750,00"));
        QCOMPARE(Summen::monatsSumme(fix, 1, true).text(), QStringLiteral("800,00")); // only the done row
        QCOMPARE(Summen::monatsSumme(fix, 2, true).text(), QStringLiteral("0,00"));   // done in January only
        // A month outside 1 to 12 sums to 0.
        QCOMPARE(Summen::monatsSumme(fix, 13, false).text(), QStringLiteral("0,00"));
        QString fehler;
        // No call is given the expenses. Saving a kind of cost brings them up to date from both
        // kinds, 10.00 + 25.50 = 35.50, and the income saved last does not add to them.
        QVERIFY(Summen::monatsSummeSpeichern(*db, Summen::Art::Sonst, 3, Geld::ausCent(1000), &fehler));
        QVERIFY(Summen::monatsSummeSpeichern(*db, Summen::Art::Fix, 3, Geld::ausCent(2550), &fehler));
        QVERIFY(Summen::monatsSummeSpeichern(*db, Summen::Art::Ein, 3, Geld::ausCent(9999), &fehler));
        const Zeile m = summenZeile(*db, 3);
        QCOMPARE(m.fix, 25.5);
        QCOMPARE(m.sonst, 10.0);
        QCOMPARE(m.ausgaben, 35.5);
        QCOMPARE(m.ein, 99.99);
    }

    // The month's figures go into Summen together or not at all.
    void monatGanzOderGarNicht()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        Summen::Monatsstand s;
        s.monat = 4;
        // In the order income, fixed costs, other costs; the expenses of 35.50 checked below come
        // from the last two.
        s.summen = {Geld::ausCent(10000), Geld::ausCent(2550), Geld::ausCent(1000)};
        QString fehler;
        QVERIFY2(Summen::monatSpeichern(*db, s, &fehler), qPrintable(fehler));
        Zeile m = summenZeile(*db, 4);
        QCOMPARE(m.ein, 100.0);
        QCOMPARE(m.ausgaben, 35.5);
        const double saldoVorher = m.saldo; // without a balance given it stays
        s.saldo = Geld::ausCent(6450);
        QVERIFY2(Summen::monatSpeichern(*db, s, &fehler), qPrintable(fehler));
        QCOMPARE(summenZeile(*db, 4).saldo, 64.5);
        // Shows that the balance was really written by the second call and did not happen to be
        // 64.5 before.
        QVERIFY(saldoVorher != 64.5);

        // The last kind's write fails: the totals written before it are taken back.
        GELINGT(db->ausfuehren(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE OF SonstKostGes ON Summen "
                                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        // The trigger fires only for SonstKostGes, so nothing blocks the new income and fixed
        // costs themselves. That they still read 100.00 and 25.50, not 0.01 and 0.02, is due to
        // the rollback.
        s.summen = {Geld::ausCent(1), Geld::ausCent(2), Geld::ausCent(3)};
        QVERIFY(!Summen::monatSpeichern(*db, s, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("gesperrt")));
        m = summenZeile(*db, 4);
        QCOMPARE(m.ein, 100.0);
        QCOMPARE(m.fix, 25.5);
    }

    void jahrSummenUndDurchschnittFuss()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        GELINGT(db->ausfuehren(QStringLiteral("DELETE FROM SonstigeKosten")));
        GELINGT(db->ausfuehren(
            QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, aprEuro) VALUES (1, 'a', 100), (2, 'b', 200), "
                           "(3, 'c', 1200), (4, 'd', -12)")));
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(Summen::volleQuelle(Summen::Art::Sonst)));
        // Moves away from the first row, so that the check for position 0 proves something:
        // jahrSummen ends on the first row, and whoever needs the old place must set it again.
        rs.moveLast();
        QVERIFY(Summen::jahrSummen(rs));
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.zahl(QStringLiteral("SummeJahr")), 100.0);
        // Divided by 12 even though only April holds an amount.
        QCOMPARE(rs.zahl(QStringLiteral("Durchschnitt")), 100.0 / 12.0); // stored unrounded
        rs.setAbsolutePosition(3);
        QCOMPARE(Summen::durchschnittSumme(rs).text(), QStringLiteral("124,00")); // 8,3333 + 16,6667 + 100 - 1
        // Unlike jahrSummen, this call leaves the current row where it was.
        QCOMPARE(rs.absolutePosition(), 3);
        rs.setAbsolutePosition(3);
        // Replaces the fourth row's average of -1 by 0, which lifts the sum from 124 to 125. The
        // foot therefore adds the stored averages and does not work them out from the months.
        QVERIFY(rs.schreibeFeld(3, QStringLiteral("Durchschnitt"), 0));
        QCOMPARE(Summen::durchschnittSumme(rs).text(), QStringLiteral("125,00"));

        // With a filter only the shown rows are updated.
        RecordSet ein(db);
        GELINGT(ein.setRecordSource(Summen::filterQuelle(Summen::Art::Ein, 2)));
        QCOMPARE(ein.recordCount(), 3);
        GELINGT(ein.setRecordSource(Summen::filterQuelle(Summen::Art::Ein, 1)));
        QCOMPARE(ein.recordCount(), 1); // the 0 and the NULL row are hidden
        QVERIFY(Summen::jahrSummen(ein));
        // A second, unfiltered set is needed to look at the rows that ein does not contain.
        RecordSet alle(db);
        GELINGT(alle.setRecordSource(Summen::volleQuelle(Summen::Art::Ein)));
        QCOMPARE(alle.zahl(QStringLiteral("SummeJahr")), 24000.0);
        alle.moveNext();
        QCOMPARE(alle.zahl(QStringLiteral("SummeJahr")), 0.0); // hidden: not updated
    }

    void abfragen()
    {
        QCOMPARE(Summen::volleQuelle(Summen::Art::Fix), QStringLiteral("select * from FixeKosten Order by lfdnr"));
        QCOMPARE(Summen::filterQuelle(Summen::Art::Ein, 2),
                 QStringLiteral("select * from Einnahmen WHERE febEuro <> 0 Order by lfdnr"));
        QCOMPARE(Summen::filterQuelle(Summen::Art::Sonst, 12),
                 QStringLiteral("select * from SonstigeKosten WHERE dezEuro <> 0 Order by lfdnr"));
        // Month 0 has no column to filter by; the result is an empty string, not the unfiltered
        // query.
        QCOMPARE(Summen::filterQuelle(Summen::Art::Ein, 0), QString());
    }

    void saldoTexte()
    {
        // With the flag false the text names the month's balance only. A negative balance is shown
        // in red.
        Summen::SaldoAnzeige a = Summen::saldoAnzeige(3, Geld::ausCent(-123456), false, Geld());
        QCOMPARE(a.statusText, QStringLiteral("Saldo für Monat März = -1.234,56"));
        QCOMPARE(a.jahr2Text, QStringLiteral("Saldo Monat März = -1.234,56"));
        QCOMPARE(a.jahr2Farbe, QColor(255, 0, 0));
        // With the flag true the total up to that month follows in the status text. A month
        // balance of exactly 0 is not red.
        a = Summen::saldoAnzeige(1, Geld(), true, Geld::ausCent(500000));
        QCOMPARE(a.statusText, QStringLiteral("Saldo für Monat Januar = 0,00      Saldo gesamt bis Januar = 5.000,00"));
        QCOMPARE(a.jahr2Farbe, QColor(0, 0, 128));
    }

    void neuNummerieren()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        // Leaves a fraction here and a gap up to 7 below. Renumbering keeps the order of the old
        // numbers and turns them into 1, 2, 3.
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Einnahmen SET lfdnr = 2.5 WHERE Kname = 'Gehalt'")));
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Einnahmen SET lfdnr = 7 WHERE Kname = 'Zinsen'")));
        QVERIFY(Summen::neuNummerieren(*db, Summen::Art::Ein));
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(Summen::volleQuelle(Summen::Art::Ein)));
        QStringList reihe;
        for (int z = 0; z < rs.recordCount(); ++z)
            reihe << QStringLiteral("%1:%2")
                         .arg(rs.value(z, QStringLiteral("lfdnr")).toDouble())
                         .arg(rs.value(z, QStringLiteral("Kname")).toString());
        QCOMPARE(reihe, (QStringList{"1:Bonus", "2:Gehalt", "3:Zinsen"}));
    }

    void ansichten_data()
    {
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<double>("tw");
        QTest::addColumn<double>("ch");
        QTest::addColumn<QList<int>>("erwartet"); // breite, hoehe, links/oben of frames 2 and 3, grid b/h
        // A third of 12000 is 4000, so the frames begin at 0, 4000 and 8000 and are 50 narrower,
        // 3950. The grid takes 150 off the frame's width and 795 off its height: 3950 - 795 =
        // 3155.
        QTest::newRow("alle") << 1 << 12000.0 << 4000.0 << QList<int>{3950, 3950, 4000, 8000, 3800, 3155};
        // 10000.5 / 3 = 3333.5 is cut to 3333 before it is used further: 3333 - 50 = 3283 and 2 *
        // 3333 = 6666, not 6667.
        QTest::newRow("alle halbe") << 1 << 10000.5 << 4000.0 << QList<int>{3283, 3950, 3333, 6666, 3133, 3155};
        QTest::newRow("horizontal") << 2 << 11860.0 << 4000.0 << QList<int>{11800, 1358, 2288, 3691, 11650, 1308};
        // One unit more in height than the row above changes none of the six numbers.
        QTest::newRow("horizontal 4001") << 2 << 11860.0 << 4001.0 << QList<int>{11800, 1358, 2288, 3691, 11650, 1308};
        QTest::newRow("einzeln") << 3 << 11800.0 << 6000.0 << QList<int>{11800, 5950, 30, 975, 11650, 5155};
        // The frame is 750 high, and 750 - 795 = -45 leaves no room for the grid; this is reported
        // as -1.
        QTest::newRow("zu klein") << 3 << 11800.0 << 800.0 << QList<int>{11800, 750, 30, 975, 11650, -1};
    }
    void ansichten()
    {
        QFETCH(int, ansicht);
        QFETCH(double, tw);
        QFETCH(double, ch);
        QFETCH(QList<int>, erwartet);
        const Ansichten::Anordnung a = ansicht == 1   ? Ansichten::alle(tw, ch)
                                       : ansicht == 2 ? Ansichten::horizontal(tw, ch)
                                                      : Ansichten::einzeln(tw, ch);
        const bool stapel = ansicht == 2;
        // The third and fourth numbers depend on the view: left edges of frames 2 and 3 side by
        // side, their tops when stacked, and left and top of the one frame in the single view.
        const QList<int> ist = {a.rahmen[0].breite,
                                a.rahmen[0].hoehe,
                                ansicht == 3 ? a.rahmen[0].links
                                : stapel     ? a.rahmen[1].oben
                                             : a.rahmen[1].links,
                                ansicht == 3 ? a.rahmen[0].oben
                                : stapel     ? a.rahmen[2].oben
                                             : a.rahmen[2].links,
                                a.gridBreite,
                                a.gridHoehe};
        QCOMPARE(ist, erwartet);
        // What the other three values leave of the first: 3800 - 200 - 1970 - 50 = 1580.
        QCOMPARE(Ansichten::knameBreite(3800, 200, 1970, 50), 1580);
        QCOMPARE(Ansichten::knameBreite(11650, 200, 9285, 55), 2110);
        // 100 - 200 - 9285 - 55 is below zero, and the result is -1, as with the grid height.
        QCOMPARE(Ansichten::knameBreite(100, 200, 9285, 55), -1);
    }
};

TESTKLASSE(SummenTest)
#include "test_summen.moc"
