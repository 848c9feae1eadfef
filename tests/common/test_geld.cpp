/*
 * Exercises a money type that keeps an amount as a signed 64-bit count of ten-thousandths of a
 * euro, so 12,5 is held as 125000. Most checks come in pairs: Qt Test first runs the slot ending
 * in _data to fill a table, then calls its partner once per row, which fetches the columns by name
 * and type. The checks cover the way from doubles, typed text and variants into the type, the
 * arithmetic and rounding on the raw value, and the way back to text. No state passes from one
 * test to another, since the slots build their own values.
 */
#include "grundwerte/geld.h"
#include "testrahmen.h"

#include <cmath>

class GeldTest : public QObject
{
    Q_OBJECT
private slots:
    void anzeige_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << 0.0 << "0,00";
        QTest::newRow("tausender") << 1234.56 << "1.234,56";
        QTest::newRow("millionen") << 1234567.8 << "1.234.567,80";
        QTest::newRow("negativ") << -1234.5 << "-1.234,50";
        QTest::newRow("klein negativ") << -0.5 << "-0,50";
        // 0.005 becomes raw 50, exactly half a cent, which the text rounds up to 0,01. The next
        // row expects the mirror image for the negative amount.
        QTest::newRow("rundet halb weg von null") << 0.005 << "0,01";
        QTest::newRow("rundet negativ halb weg") << -0.005 << "-0,01";
        // Raw -40 is less than half a cent, so the text is zero and the minus sign has to go with
        // it.
        QTest::newRow("unter halbem cent") << -0.004 << "0,00";
        // Raw 9999990 rounds up to 100000 cents; the carry runs through to a fourth whole digit,
        // which then needs its group point.
        QTest::newRow("drei stellen") << 999.999 << "1.000,00";
    }
    void anzeige()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(Geld::ausDouble(wert).text(), text);
    }

    void lesen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<qint64>("roh");
        // The last column is the raw value, here 12 times 10,000. In rows marked false it is only
        // a filler, as the test then expects the old value instead.
        QTest::newRow("ganz") << "12" << true << qint64(120000);
        QTest::newRow("komma") << "12,5" << true << qint64(125000);
        QTest::newRow("gruppiert") << "1.234,56" << true << qint64(12345600);
        QTest::newRow("ungruppiert") << "1234,56" << true << qint64(12345600);
        QTest::newRow("negativ") << "-0,01" << true << qint64(-100);
        QTest::newRow("leerzeichen und euro") << " 7,00 €" << true << qint64(70000);
        QTest::newRow("vier stellen") << "0,1234" << true << qint64(1234);
        QTest::newRow("fuenf stellen") << "0,12345" << false << qint64(0);
        // A point only separates groups of three digits here, so two digits after it, or one as in
        // the next row, make the text invalid instead of a guess at a decimal point.
        QTest::newRow("falsche gruppe") << "1.23,4" << false << qint64(0);
        QTest::newRow("punkt als komma") << "12.5" << false << qint64(0);
        QTest::newRow("zwei kommas") << "1,2,3" << false << qint64(0);
        QTest::newRow("leer") << "" << false << qint64(0);
        QTest::newRow("buchstaben") << "12a" << false << qint64(0);
        QTest::newRow("nur minus") << "-" << false << qint64(0);
        // The largest accepted amount: 100,000,000,000 euros times 10,000 is 10^15 raw. The limit
        // itself is allowed, on both sides of zero, and one cent more is not.
        QTest::newRow("grenze") << "100.000.000.000" << true << qint64(1000000000000000);
        QTest::newRow("negative grenze") << "-100.000.000.000,00" << true << qint64(-1000000000000000);
        QTest::newRow("ueber der grenze") << "100.000.000.000,01" << false << qint64(0);
        // About 10^18 raw still fits 64 bits, so this row tests the limit itself and not an
        // overflow.
        QTest::newRow("vierzehn stellen") << "99.999.999.999.999,00" << false << qint64(0);
        // Fifteen whole digits times the scale leave the 64 bits; no wrap may sneak under the limit.
        QTest::newRow("fuenfzehn stellen") << "934999999999999,99" << false << qint64(0);
        // Raw -9,349,999,999,999,999,900 lies below INT64_MIN, about -9.22 * 10^18, so the
        // negative side needs the same protection.
        QTest::newRow("fuenfzehn stellen negativ") << "-934.999.999.999.999,99" << false << qint64(0);
        // Nineteen nines raw would fit an unsigned 64-bit integer but not a signed one.
        QTest::newRow("fuenfzehn neunen") << "999999999999999,9999" << false << qint64(0);
    }
    void lesen()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, gueltig);
        QFETCH(qint64, roh);
        // 42 is no row's expected value, so a write on refused input shows up as a change.
        Geld g = Geld::ausRoh(42);
        QCOMPARE(Geld::lesen(eingabe, &g), gueltig);
        QCOMPARE(g.roh(), gueltig ? roh : qint64(42)); // untouched on bad input
    }

    // The rule sets of the amount fields side by side: what each makes of one text, as
    // ten-thousandths of a euro, "-" where it refuses the text.
    void regeln_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("streng");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("dialogLeer");
        QTest::addColumn<QString>("buchung");
        QTest::addColumn<QString>("buchungPunkt");
        // clang-format off
        //                                   eingabe             Streng       Dialog       DialogLeer   Buchung      BuchungPunkt
        QTest::newRow("gruppiert")        << "1.234,56"       << "12345600" << "12345600" << "12345600" << "12345600" << "-";
        QTest::newRow("punkt dezimal")    << "12.5"           << "-"        << "-"        << "-"        << "-"        << "125000";
        // The same text differs by a factor of 1000: as a group point it means 1234 euros, as a
        // decimal point 1.234 euros.
        QTest::newRow("punkt gruppe")     << "1.234"          << "12340000" << "12340000" << "12340000" << "12340000" << "12340";
        // A "0" in the table means the blank text was accepted as zero, which is different from
        // the "-" of a refusal.
        QTest::newRow("leer")             << " "              << "-"        << "-"        << "0"        << "0"        << "0";
        QTest::newRow("plus")             << "+ 5"            << "-"        << "50000"    << "50000"    << "-"        << "-";
        QTest::newRow("minus mit blank")  << "- 5"            << "-"        << "-50000"   << "-50000"   << "-"        << "-";
        QTest::newRow("komma vorn")       << ",5"             << "-"        << "5000"     << "5000"     << "5000"     << "-";
        QTest::newRow("komma hinten")     << "12,"            << "-"        << "120000"   << "120000"   << "120000"   << "-";
        QTest::newRow("punkt vorn")       << ".5"             << "-"        << "-"        << "-"        << "-"        << "5000";
        // 0,12345 is 1234.5 raw. The two dialog sets round the half up to 1235, the others refuse
        // a fifth decimal.
        QTest::newRow("fuenf stellen")    << "0,12345"        << "-"        << "1235"     << "1235"     << "-"        << "-";
        QTest::newRow("euro")             << "7 €"            << "70000"    << "-"        << "-"        << "70000"    << "70000";
        QTest::newRow("exponent")         << "1e5"            << "-"        << "-"        << "-"        << "-"        << "-";
        QTest::newRow("zwei kommas")      << "1,2,3"          << "-"        << "-"        << "-"        << "-"        << "-";
        QTest::newRow("komma allein")     << ","              << "-"        << "-"        << "-"        << "-"        << "-";
        // These are Arabic-Indic digits, which QChar::isDigit accepts as digits; the rule sets are
        // expected to refuse them.
        QTest::newRow("fremde ziffern")   << QString::fromUtf8("\u0661\u0662") << "-" << "-" << "-"     << "-"        << "-";
        QTest::newRow("ueber der grenze") << "100000000000,01" << "-"       << "-"        << "-"        << "-"        << "-";
        QTest::newRow("negative null")    << "-0,00"          << "0"        << "0"        << "0"        << "0"        << "-";
        // clang-format on
    }
    void regeln()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, streng);
        QFETCH(QString, dialog);
        QFETCH(QString, dialogLeer);
        QFETCH(QString, buchung);
        QFETCH(QString, buchungPunkt);
        // The loop below unpacks this struct by position, so the order of the members has to match
        // the names in its structured binding.
        const struct {
            const char* name;
            const Geld::Regeln* regeln;
            QString erwartet;
        } saetze[] = {{"Streng", &Geld::Streng, streng},
                      {"Dialog", &Geld::Dialog, dialog},
                      {"DialogLeerIstNull", &Geld::DialogLeerIstNull, dialogLeer},
                      {"Buchung", &Geld::Buchung, buchung},
                      {"BuchungPunkt", &Geld::BuchungPunkt, buchungPunkt}};
        for (const auto& [spalte, regeln, erwartet] : saetze) {
            Geld g = Geld::ausRoh(42);
            const bool gelesen = Geld::lesen(eingabe, *regeln, &g);
            const QString ergebnis = gelesen ? QString::number(g.roh()) : QStringLiteral("-");
            // The message names the rule set, because a row runs five of them and the row name
            // alone would not tell which one differs.
            QVERIFY2(ergebnis == erwartet,
                     qPrintable(QStringLiteral("%1: %2 statt %3").arg(QLatin1String(spalte), ergebnis, erwartet)));
            if (!gelesen)
                QCOMPARE(g.roh(), qint64(42)); // untouched on bad input
        }
    }

    void rechnen()
    {
        // Twelve months of 0,10 are exactly 1,20, which doubles do not give.
        Geld summe;
        // Twelve times raw 1000 gives 12000, the same as 120 cents.
        for (int i = 0; i < 12; ++i)
            summe += Geld::ausDouble(0.1);
        QCOMPARE(summe, Geld::ausCent(120));
        // 10,00 is raw 100000; a twelfth is 8333.33, kept as 8333 and shown as 0,83.
        QCOMPARE(Geld::ausCent(1000).geteiltDurch(12).text(), QStringLiteral("0,83"));
        QCOMPARE(Geld::ausCent(1000).geteiltDurch(12).roh(), qint64(8333));
        QCOMPARE(Geld::ausDouble(2.99).mal(3).text(), QStringLiteral("8,97"));
        // An empty variant and one holding no number both become zero.
        QCOMPARE(Geld::ausVariant(QVariant()).roh(), qint64(0));
        QCOMPARE(Geld::ausVariant(QVariant(QStringLiteral("abc"))).roh(), qint64(0));
        QCOMPARE(Geld::ausDouble(-1234.5).textOhneGruppen(), QStringLiteral("-1234,50"));
    }

    // Stored amounts convert as the exact product rounds, half away from zero, also for
    // values whose fifth decimal is a 5 and near the edge of the quick conversion.
    void ausDoubleWieExakt()
    {
        // 429496.7296 times 10,000 is 4,294,967,296, which is 2 to the power of 32; the neighbours
        // sit half a raw step below that, on both sides of zero.
        QList<double> werte = {0.29,          0.00015,     -0.00015,      0.00005, 1234.56785, 429496.72955,
                               -429496.72955, 429496.7296, 1e9 + 0.00005, 2.675,   -2.675};
        // Adds steps of the fifth decimal from -0.2 to 0.2, the same steps shifted by 300000, and
        // points halfway between two raw values, about 120,000 numbers in all.
        for (int k = -20000; k <= 20000; ++k)
            werte << k / 100000.0 << k / 100000.0 + 300000.0 << (k + 0.5) / 10000.0;
        // The reference multiplies in long double, since a product in double could itself be
        // rounded onto a half the stored value does not have. llroundl takes halves away from
        // zero.
        for (double w : werte)
            QCOMPARE(Geld::ausDouble(w).roh(),
                     static_cast<qint64>(std::llroundl(static_cast<long double>(w) * 10000.0L)));
    }

    // Balances are settled to the cent with an exact half going to the even cent.
    void aufCentGerade_data()
    {
        QTest::addColumn<qint64>("roh");
        QTest::addColumn<qint64>("cent");
        // 12.5 cents lies between 12 and 13 and goes to the even 12, while 13.5 in the next row
        // goes up to 14. Raw 1251 is past the half, so there the nearer cent wins, even or not.
        QTest::newRow("0,125 abwärts") << qint64(1250) << qint64(12);
        QTest::newRow("0,135 aufwärts") << qint64(1350) << qint64(14);
        QTest::newRow("0,1251 über der Hälfte") << qint64(1251) << qint64(13);
        QTest::newRow("-0,125") << qint64(-1250) << qint64(-12);
        QTest::newRow("-0,135") << qint64(-1350) << qint64(-14);
        QTest::newRow("-0,1249") << qint64(-1249) << qint64(-12);
        QTest::newRow("12,00 bleibt") << qint64(120000) << qint64(1200);
    }
    void aufCentGerade()
    {
        QFETCH(qint64, roh);
        QFETCH(qint64, cent);
        QCOMPARE(Geld::ausRoh(roh).aufCentGerade(), Geld::ausCent(cent));
        // An exact half of the fourth place goes to the even digit too (1/32 and 3/32
        // are exact in binary).
        QCOMPARE(Geld::ausDoubleGerade(0.03125).roh(), qint64(312));
        // 0.09375 is 937.5 raw and goes to 938, whereas 312.5 above goes down to 312.
        QCOMPARE(Geld::ausDoubleGerade(0.09375).roh(), qint64(938));
        QCOMPARE(Geld::ausDoubleGerade(71.4).roh(), qint64(714000));
    }

    // Values from outside (a file) may lie beyond the type; nothing may wrap around.
    void randDesBereichs_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("passt");
        QTest::newRow("1e300") << 1e300 << false;
        QTest::newRow("-1e300") << -1e300 << false;
        QTest::newRow("NaN") << std::nan("") << false;
        QTest::newRow("unendlich") << HUGE_VAL << false;
        QTest::newRow("9,3e14") << 9.3e14 << false;
        // 9.2 * 10^18 raw would still fit below INT64_MAX, yet it is expected to be refused: the
        // accepted range ends somewhere between 9e14 and 9.2e14 euros.
        QTest::newRow("9,2e14") << 9.2e14 << false;
        QTest::newRow("9e14") << 9e14 << true;
        QTest::newRow("Eingabegrenze") << -1e11 << true;
    }
    void randDesBereichs()
    {
        QFETCH(double, wert);
        QFETCH(bool, passt);
        QCOMPARE(Geld::passt(wert), passt);
        // A value out of range becomes zero instead of wrapping. No row that fits is zero, so zero
        // is a clear sign here.
        QCOMPARE(Geld::ausDouble(wert).istNull(), !passt);
        // The same value as text, such as "9.3e+14" or "nan", has to take the same decision.
        QCOMPARE(Geld::ausVariant(QVariant(QString::number(wert))).istNull(), !passt);
    }

    void summenLaufenNichtUeber()
    {
        // Five below the maximum, so adding 10 overflows while adding 5 lands exactly on it.
        const Geld gross = Geld::ausRoh(INT64_MAX - 5);
        Geld s = gross;
        QVERIFY(!s.addieren(Geld::ausRoh(10)));
        QCOMPARE(s, gross); // unchanged on overflow
        QVERIFY(s.addieren(Geld::ausRoh(5)));
        QCOMPARE(s.roh(), INT64_MAX);
        // The operators have no way to report a failure and stop at the end of the range; addieren
        // above returns false and leaves the sum alone.
        QCOMPARE((gross + gross).roh(), INT64_MAX);
        QCOMPARE((-gross - gross).roh(), INT64_MIN);
        // The negative range reaches one further than the positive, so the negated minimum has no
        // exact counterpart and becomes the maximum.
        QCOMPARE((-Geld::ausRoh(INT64_MIN)).roh(), INT64_MAX);
        QCOMPARE(Geld::ausRoh(INT64_MIN).text(), QStringLiteral("-922.337.203.685.477,58"));
        QCOMPARE(Geld::ausRoh(INT64_MAX).text(), QStringLiteral("922.337.203.685.477,58"));
        QCOMPARE(Geld::ausRoh(-40).text(), QStringLiteral("0,00"));
        // 10^22 euros is far past the range, so multiplying stops at the maximum too.
        QCOMPARE(Geld::ausDouble(1e12).mal(1e10).roh(), INT64_MAX);
    }
};

TESTKLASSE(GeldTest)
#include "test_geld.moc"
