/*
 * Table-driven checks of how numbers are read from text, written to text and limited in size. Each
 * data row pairs an input with the exact result, and a row runs through several rule sets or picks
 * one format by index, so the column order in the tables and the order of the arrays in the test
 * bodies must agree. Reading is tested against strict rule sets, which take a whole text or refuse
 * it, and against a lenient reader that takes the number at its start. The last test joins both
 * directions by reading back what was written.
 */
#include "grundwerte/geld.h"
#include "testrahmen.h"
#include "grundwerte/zahl.h"

#include <cmath>
#include <limits>

// Qt Test runs a slot once for each row that its partner ending in _data adds. QFETCH finds a
// column by the variable's name, so renaming one means renaming the other.
class ZahlTest : public QObject
{
    Q_OBJECT
private slots:
    // The rule sets side by side: what each makes of one text, "-" where it refuses it.
    void regeln_data()
    {
        QTest::addColumn<QString>("text");
        // One entry for each rule set, in the order of saetze in regeln(). A new rule set needs an
        // entry in every row and one in that array.
        QTest::addColumn<QStringList>("erwartet");
        // The number at the start of the text (Zahl::fuehrend), 0 where none, without and
        // with an exponent.
        QTest::addColumn<QString>("fuehrend");
        QTest::addColumn<QString>("fuehrendExponent");
        // clang-format off
        //                                                   Feld               Tarif       TarifOhneMinus Eintrag   EintragPunkt Umrechnung  Ablesung    Zelle       Taschenrechner Menge Gespeichert}  fuehrend  mit Exponent
        QTest::newRow("deutsch")       << "1.234,56"       << QStringList{"1234.56",   "1234.56",  "1234.56", "-",      "-",      "1234.56",  "-",        "1234.56", "1234.56", "1234.56", "-"} << "1.234" << "1.234";
        QTest::newRow("ohne gruppen")  << "1234,5"         << QStringList{"1234.5",    "1234.5",   "1234.5",  "1234.5", "-",      "1234.5",   "1234.5",   "1234.5", "1234.5", "1234.5", "-"} << "1234" << "1234";
        // A single dot before three digits is ambiguous: Feld, Umrechnung, Taschenrechner and
        // Menge take it as grouping and get 2345, while the other sets that accept it read a
        // decimal point and get 2.345.
        QTest::newRow("punkt, drei")   << "2.345"          << QStringList{"2345",      "2.345",    "2.345",   "-",      "2.345",  "2345",     "2.345",    "2.345", "2345", "2345", "2.345"} << "2.345" << "2.345";
        // One digit after the dot cannot be a group. Feld and Umrechnung then fall back to a
        // decimal point; Taschenrechner and Menge refuse, since a dot is nothing but grouping to
        // them.
        QTest::newRow("punkt, einer")  << "1.5"            << QStringList{"1.5",       "1.5",      "1.5",     "-",      "1.5",    "1.5",      "1.5",      "1.5", "-", "-", "1.5"} << "1.5" << "1.5";
        // Two dots cannot be decimal points. Tarif refuses them although it accepts the group in
        // 1.234,56, where a comma follows; Zelle accepts them although it reads 2.345 as a
        // decimal.
        QTest::newRow("gruppen")       << "1.234.567"      << QStringList{"1234567",   "-",        "-",       "-",      "-",      "1234567",  "-",        "1234567", "1234567", "1234567", "-"} << "1.234" << "1.234";
        QTest::newRow("negativ")       << "-3"             << QStringList{"-3",        "-3",       "-",       "-3",     "-3",     "-3",       "-3",       "-3", "-3", "-3", "-3"} << "-3" << "-3";
        // Menge wants digits on both sides of the comma, as the next row shows too. EintragPunkt
        // and Gespeichert refuse because they take no comma.
        QTest::newRow("komma vorn")    << ",5"             << QStringList{"0.5",       "0.5",      "0.5",     "0.5",    "-",      "0.5",      "0.5",      "0.5", "0.5", "-", "-"} << "0" << "0";
        QTest::newRow("komma hinten")  << "12,"            << QStringList{"12",        "12",       "12",      "12",     "-",      "12",       "12",       "12", "12", "-", "-"} << "12" << "12";
        QTest::newRow("punkt vorn")    << ".5"             << QStringList{"0.5",       "0.5",      "0.5",     "-",      "0.5",    "0.5",      "0.5",      "0.5", "-", "-", "0.5"} << "0.5" << "0.5";
        QTest::newRow("blanks")        << " 7 "            << QStringList{"7",         "7",        "7",       "7",      "7",      "7",        "7",        "7", "7", "7", "7"} << "7" << "7";
        QTest::newRow("buchstaben")    << "12kWh"          << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "12" << "12";
        QTest::newRow("zwei kommas")   << "1,2,3"          << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "1" << "1";
        QTest::newRow("minus allein")  << "-"              << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "0" << "0";
        // Two digits between dot and comma are no group, and the comma already marks the decimals,
        // so no set finds a reading. The lenient reader stops at the comma and keeps 1.23.
        QTest::newRow("falsche gruppe")<< "1.23,4"         << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "1.23" << "1.23";
        QTest::newRow("leer")          << "  "             << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "0" << "0";
        // The five sets that take a plus also take an exponent and the U+2212 minus in the rows
        // below, as far as their decimal mark allows: Gespeichert refuses 1,5e3 for its comma,
        // Taschenrechner 1.5E3 for its dot.
        QTest::newRow("plus")          << "+5"             << QStringList{"-",         "-",        "-",       "-",      "-",      "5",        "5",        "5", "5", "-", "5"} << "5" << "5";
        QTest::newRow("exponent")      << "1,5e3"          << QStringList{"-",         "-",        "-",       "-",      "-",      "1500",     "1500",     "1500", "1500", "-", "-"} << "1" << "1";
        QTest::newRow("punkt exponent")<< "1.5E3"          << QStringList{"-",         "-",        "-",       "-",      "-",      "1500",     "1500",     "1500", "-", "-", "1500"} << "1.5" << "1500";
        QTest::newRow("minuszeichen")  << "\u22122"        << QStringList{"-",         "-",        "-",       "-",      "-",      "-2",       "-2",       "-2", "-2", "-", "-2"} << "0" << "0";
        // From here rows come in pairs around a bound. Tarif is not symmetric: it takes 9999999
        // but not 10000000, and -99999 but not -100000.
        QTest::newRow("tarif oben")    << "9999999"        << QStringList{"9999999",   "9999999",  "9999999", "9999999","9999999","9999999",  "9999999",  "9999999", "9999999", "9999999", "9999999"} << "9999999" << "9999999";
        QTest::newRow("über tarif")    << "10000000"       << QStringList{"10000000",  "-",        "-",       "10000000","10000000","10000000","10000000","10000000", "10000000", "10000000", "10000000"} << "10000000" << "10000000";
        QTest::newRow("tarif unten")   << "-99999"         << QStringList{"-99999",    "-99999",   "-",       "-99999", "-99999", "-99999",   "-99999",   "-99999", "-99999", "-99999", "-99999"} << "-99999" << "-99999";
        QTest::newRow("unter tarif")   << "-100000"        << QStringList{"-100000",   "-",        "-",       "-100000","-100000","-100000",  "-100000",  "-100000", "-100000", "-100000", "-100000"} << "-100000" << "-100000";
        QTest::newRow("eintrag grenze")<< "100000000000"   << QStringList{"100000000000","-",      "-",       "100000000000","100000000000","100000000000","100000000000","100000000000", "100000000000", "100000000000", "100000000000"} << "100000000000" << "100000000000";
        // Eintrag and Menge refuse this for its size, 0.01 above the bound. EintragPunkt and
        // Gespeichert refuse the comma, so their limits show in the next row, where Gespeichert
        // accepts and EintragPunkt does not.
        QTest::newRow("über eintrag")  << "100000000000,01"<< QStringList{"100000000000.01","-",   "-",       "-",      "-",      "100000000000.01","100000000000.01","100000000000.01", "100000000000.01", "-", "-"} << "100000000000" << "100000000000";
        QTest::newRow("feld grenze")   << "919999999999999"<< QStringList{"919999999999999","-",   "-",       "-",      "-",      "919999999999999","919999999999999","919999999999999", "919999999999999", "-", "919999999999999"} << "919999999999999" << "919999999999999";
        QTest::newRow("über feld")     << "920000000000000"<< QStringList{"-",         "-",        "-",       "-",      "-",      "920000000000000","920000000000000","920000000000000", "920000000000000", "-", "920000000000000"} << "920000000000000" << "920000000000000";
        QTest::newRow("mit einheit")   << "  12mm"         << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "12" << "12";
        QTest::newRow("plus exponent") << "+.5e1"          << QStringList{"-",         "-",        "-",       "-",      "-",      "5",        "5",        "5", "-", "-", "5"} << "0.5" << "5";
        // An exponent without digits spoils the whole text for the strict sets, while the lenient
        // reader drops the e and keeps 1.
        QTest::newRow("exponent leer") << "1e"             << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "1" << "1";
        // 1e400 is beyond the range of double. The strict sets refuse it, but the lenient reader
        // with exponent hands on infinity, so its callers must expect that.
        QTest::newRow("unendlich")     << "1e400"          << QStringList{"-",         "-",        "-",       "-",      "-",      "-",        "-",        "-", "-", "-", "-"} << "1" << "inf";
        // clang-format on
    }
    void regeln()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        const struct {
            const char* name;
            const Zahl::Regeln* regeln;
        } saetze[] = {{"Feld", &Zahl::Feld},
                      {"Tarif", &Zahl::Tarif},
                      {"TarifOhneMinus", &Zahl::TarifOhneMinus},
                      {"Eintrag", &Zahl::Eintrag},
                      {"EintragPunkt", &Zahl::EintragPunkt},
                      {"Umrechnung", &Zahl::Umrechnung},
                      {"Ablesung", &Zahl::Ablesung},
                      {"Zelle", &Zahl::Zelle},
                      {"Taschenrechner", &Zahl::Taschenrechner},
                      {"Menge", &Zahl::Menge},
                      {"Gespeichert", &Zahl::Gespeichert}};
        // A failed QCOMPARE leaves the function, so the loop below never indexes past either list.
        QCOMPARE(erwartet.size(), int(std::size(saetze)));
        for (int i = 0; i < erwartet.size(); ++i) {
            const std::optional<double> w = Zahl::lesen(text, *saetze[i].regeln);
            // Fifteen significant digits keep 919999999999999 and 100000000000.01 exact and free
            // of an exponent, while hiding binary rounding noise.
            const QString ergebnis = w ? QString::number(*w, 'g', 15) : QStringLiteral("-");
            // The message names the rule set, which the row name alone would not tell. The first
            // mismatch ends the row, so later sets go unreported.
            QVERIFY2(
                ergebnis == erwartet.at(i),
                qPrintable(
                    QStringLiteral("%1: %2 statt %3").arg(QLatin1String(saetze[i].name), ergebnis, erwartet.at(i))));
        }
        QFETCH(QString, fuehrend);
        QFETCH(QString, fuehrendExponent);
        QCOMPARE(QString::number(Zahl::fuehrend(text), 'g', 15), fuehrend);
        QCOMPARE(QString::number(Zahl::fuehrend(text, true), 'g', 15), fuehrendExponent);
    }

    // A number field and an amount take the same values: the field's bound is where Geld ends.
    void feldGrenzeIstGeldGrenze()
    {
        const double g = Zahl::Feld.groesster;
        QVERIFY(Geld::passt(g) && Geld::passt(-g));
        // Near this bound neighbouring doubles are 0.125 apart, so the next one up is the smallest
        // step that can show Geld ending exactly at g.
        QVERIFY(!Geld::passt(std::nextafter(g, std::numeric_limits<double>::infinity())));
    }

    void formate_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // These values index the array in formate(); both lists must keep the same order. They are
        // cast to int below because a row's value must have the type its column was declared with.
        enum { Fest2, Fest1, Fest0, Hoechstens4, Hoechstens10, Knapp, Schlicht, SchlichtGruppen, Voll, Kuerzest };
        QTest::newRow("fest gruppiert") << 1234.5 << int(Fest2) << "1.234,50";
        QTest::newRow("fest eine") << 1234.5 << int(Fest1) << "1.234,5";
        // Halves round away from zero, on the negative side as well. Further down 1234.5 becomes
        // 1235, where rounding to even would give 1234.
        QTest::newRow("fest halb weg") << 0.005 << int(Fest2) << "0,01";
        QTest::newRow("fest halb weg negativ") << -0.005 << int(Fest2) << "-0,01";
        // The sign is judged after rounding: -0.004 has no digit left at two places, so no minus
        // remains.
        QTest::newRow("fest keine null mit minus") << -0.004 << int(Fest2) << "0,00";
        QTest::newRow("fest ganz") << 1234.5 << int(Fest0) << "1235";
        // Beyond the fixed-point range the digits are still right.
        QTest::newRow("fest riesig") << 1e20 << int(Fest2) << "100.000.000.000.000.000.000,00";
        // At most four places means trailing zeros are dropped, giving 0,125 and not 0,1250, and a
        // whole number loses its comma too.
        QTest::newRow("höchstens") << 0.125 << int(Hoechstens4) << "0,125";
        QTest::newRow("höchstens rundet") << 1.23456 << int(Hoechstens4) << "1,2346";
        QTest::newRow("höchstens ganz") << 3.0 << int(Hoechstens4) << "3";
        QTest::newRow("höchstens negativ") << -2.5 << int(Hoechstens10) << "-2,5";
        QTest::newRow("höchstens fast null") << -4.4e-16 << int(Hoechstens10) << "0";
        QTest::newRow("höchstens zehn") << 0.1234567891 << int(Hoechstens10) << "0,1234567891";
        QTest::newRow("knapp") << 100 / 1.95583 << int(Knapp) << "51,1291881196219";
        // Knapp hides the noise in 0.1 + 0.2, while Voll below shows it as 0,30000000000000004.
        // They also differ at 1e20, where Knapp switches to an exponent and Voll writes out the
        // digits.
        QTest::newRow("knapp summe") << 0.1 + 0.2 << int(Knapp) << "0,3";
        QTest::newRow("knapp exponent") << 1e20 << int(Knapp) << "1e+20";
        QTest::newRow("knapp null") << -0.0 << int(Knapp) << "0";
        QTest::newRow("schlicht") << 1300.5 << int(Schlicht) << "1300,5";
        QTest::newRow("schlicht exponent") << 1e-5 << int(Schlicht) << "1E-05";
        QTest::newRow("schlicht gruppen") << 99999999.0 << int(SchlichtGruppen) << "99.999.999";
        QTest::newRow("voll") << 0.1 + 0.2 << int(Voll) << "0,30000000000000004";
        QTest::newRow("voll ohne exponent") << 1e20 << int(Voll) << "100000000000000000000";
        QTest::newRow("voll null") << -0.0 << int(Voll) << "0";
        QTest::newRow("kürzest") << 12.5 << int(Kuerzest) << "12,5";
    }
    void formate()
    {
        QFETCH(double, wert);
        QFETCH(int, format);
        QFETCH(QString, text);
        // The variants are changed copies, so the shared Schlicht stays as it is for the array
        // entry that uses it directly.
        Zahl::Format gruppiert = Zahl::Schlicht;
        gruppiert.gruppen = true;
        Zahl::Format kuerzest = Zahl::Schlicht;
        kuerzest.stellen = Zahl::Kuerzest;
        const Zahl::Format formate[] = {Zahl::fest(2),        Zahl::fest(1), Zahl::fest(0, false), Zahl::hoechstens(4),
                                        Zahl::hoechstens(10), Zahl::Knapp,   Zahl::Schlicht,       gruppiert,
                                        Zahl::Voll,           kuerzest};
        QCOMPARE(Zahl::text(wert, formate[format]), text);
    }

    // What is shown reads back as the value it shows.
    void textLiestSichZurueck()
    {
        // The optionals compare with plain ==, not the tolerant comparison QCOMPARE uses for bare
        // doubles, so the last bit counts: 0.1 + 0.2 written as 0,3 would fail. Feld refuses
        // exponents, so 1e-3 must be written as a plain decimal.
        for (double w : {0.1 + 0.2, 1234.5678, -0.001, 51.1291881196219, 1e-3})
            QCOMPARE(Zahl::lesen(Zahl::text(w, Zahl::Voll), Zahl::Feld), std::optional<double>(w));
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after the class, under this
// file's base name.
TESTKLASSE(ZahlTest)
#include "test_zahl.moc"
