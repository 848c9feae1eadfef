/*
 * Drives the calculator by key sequences and checks what a user would see: the display, the paper
 * tape, the warnings and the text offered to the clipboard. A small harness turns characters into
 * key calls on Rechenwerk, which writes to the attached Rechenstreifen and reports warnings and
 * clipboard text by signals. Most rows are whole calculations, because a key's effect depends on
 * the keys before it. Further tables cover pasting and the conversion between text and numbers, on
 * which display and clipboard rest.
 */
#include "rechnung/rechenstreifen.h"
#include "rechnung/rechenwerk.h"
#include "testrahmen.h"
#include "grundwerte/zahl.h"

#include <QSignalSpy>
#include <memory>

using namespace rechner;

namespace {
// The calculator as its window drives it, with the tape attached.
struct Rechner {
    // Declared before werk, which is given its address. Members are destroyed in reverse order, so
    // the tape outlives the calculator that points to it.
    Rechenstreifen streifen;
    Rechenwerk werk{&streifen};
    QStringList warnungen;
    QString ablage;

    Rechner()
    {
        // The signals are collected from the start, before any key. Warnings are appended, so a
        // repeated one shows, while ablage keeps just the latest text.
        QObject::connect(&werk, &Rechenwerk::warnung, [this](const QString& t) { warnungen << t; });
        QObject::connect(&werk, &Rechenwerk::zwischenablage, [this](const QString& w) { ablage = w; });
    }

    // One character per key: digits, "," the decimal key, + - x / = the operators, % the
    // percent key, C clear (Esc), E clear entry (Delete), L the tape's "empty" command.
    void tippen(const QString& tasten)
    {
        // Whatever is not caught by the earlier branches goes to operatorTaste, so a mistyped
        // letter in a row counts as an operator key and not as an error. "L" is the one key that
        // goes to the tape directly and bypasses werk.
        for (QChar t : tasten) {
            if (t.isDigit())
                werk.ziffer(t.digitValue());
            else if (t == u',')
                werk.komma();
            else if (t == u'%')
                werk.prozent();
            else if (t == u'C')
                werk.loeschen();
            else if (t == u'E')
                werk.EingabeLoeschen();
            else if (t == u'L')
                streifen.leeren();
            else
                werk.operatorTaste(QString(t));
        }
    }
};

// The rule that "=" puts on the tape. The tables add "=  ", the result and a blank line behind it.
const QString Linie = QStringLiteral("\n----------------\n");
} // namespace

class RechenwerkTest : public QObject
{
    Q_OBJECT
private slots:
    void tastenfolgen_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("streifen"); // null: not checked
        QTest::addColumn<QString>("warnung");  // empty: none
        QTest::addColumn<QString>("ablage");   // null: not checked

        // No warning expected: the joined list of warnings is then empty too, and Qt compares a
        // null string and an empty one as equal.
        const QString keine;
        const QString dn = Rechenwerk::DurchNull;
        const QString ungeprueft;
        // A number being entered is shown with a comma at its end even without decimals. A
        // computed result is not, so the tables have "12," for an entry but "17" for a sum.
        QTest::newRow("start") << ""
                               << "0,"
                               << "" << keine << ungeprueft;
        QTest::newRow("komma") << "12,5"
                               << "12,5"
                               << "12,5" << keine << ungeprueft;
        QTest::newRow("führende Null") << "05"
                                       << "05,"
                                       << "05" << keine << ungeprueft;
        // The display completes the number to "0,5", while the tape keeps the keys as they were
        // pressed.
        QTest::newRow("Komma zuerst") << ",5"
                                      << "0,5"
                                      << ",5" << keine << ungeprueft;
        // The second comma changes nothing in the display but still goes onto the tape, which
        // records the key.
        QTest::newRow("zweites Komma") << "12,,"
                                       << "12,"
                                       << "12,," << keine << ungeprueft;
        QTest::newRow("Summe") << "12+5="
                               << "17"
                               << "12\n+\n5" + Linie + "=  17\n\n"
                               << keine << "17";
        // An operator key first finishes the pending operation: the second + computes 12 + 5,
        // shows 17 and offers it to the clipboard.
        QTest::newRow("Kette") << "12+5+"
                               << "17" << ungeprueft << keine << "17";
        QTest::newRow("Kette mit Gleich") << "12+5+3="
                                          << "20" << ungeprueft << keine << "20";
        // Without an operation the entry itself is the result. Display and tape keep its form
        // "12,", but the clipboard gets the plain number "12".
        QTest::newRow("Gleich ohne Rechnung") << "12="
                                              << "12,"
                                              << "12" + Linie + "=  12,\n\n"
                                              << keine << "12";
        // The second "=" does not repeat the addition, which would give 22. It only puts the line
        // and the same result on the tape again.
        QTest::newRow("Gleich zweimal") << "12+5=="
                                        << "17"
                                        << "12\n+\n5" + Linie + "=  17\n\n" + Linie + "=  17\n\n"
                                        << keine << ungeprueft;
        // After "=" a digit begins a new calculation, 3 + 1 = 4, whereas an operator, as in the
        // next row, goes on with the result: 17 + 1 = 18.
        QTest::newRow("Ziffern nach Gleich") << "12+5=3+1="
                                             << "4" << ungeprueft << keine << ungeprueft;
        QTest::newRow("Operator nach Gleich") << "12+5=+1="
                                              << "18" << ungeprueft << keine << ungeprueft;
        // Two operators in a row: the later one wins, so this is 12 x 3 = 36 and not a sum. The
        // minus is the exception, as it can begin a negative number.
        QTest::newRow("Operator ersetzt") << "12+x3="
                                          << "36" << ungeprueft << keine << ungeprueft;
        QTest::newRow("Drittel") << "1/3="
                                 << "0,333333333333333" << ungeprueft << keine << "0,333333333333333";
        // With no number before it, the minus is a sign and becomes part of the entry. The tape
        // still writes it on a line of its own.
        QTest::newRow("Minus zuerst") << "-5"
                                      << "-5,"
                                      << "\n-\n5" << keine << ungeprueft;
        QTest::newRow("Minus und Komma") << "-,5"
                                         << "-0,5" << ungeprueft << keine << ungeprueft;
        // The minus after the plus does not replace it but makes the next number negative: 5 +
        // (-3) = 2. With replacement it would be 5 - 3, which gives the same 2; the blank line on
        // the tape shows the difference.
        QTest::newRow("negativer Operand") << "5+-3="
                                           << "2"
                                           << "5\n+\n\n-\n3" + Linie + "=  2\n\n"
                                           << keine << "2";
        // The minus sign alone counts as 0, on the clipboard and in the arithmetic.
        QTest::newRow("Minus allein") << "5x-"
                                      << "-" << ungeprueft << keine << "0";
        QTest::newRow("Minus allein als Operand") << "5/-=3="
                                                  << "0" << ungeprueft << keine << ungeprueft;
        // The division is not carried out: the display stays at the first operand with its entry
        // comma, and tape and clipboard get the 8 as if it were the result.
        QTest::newRow("durch Null") << "8/0="
                                    << "8,"
                                    << "8\n/\n0" + Linie + "=  8,\n\n"
                                    << dn << "8";
        QTest::newRow("nach durch Null neu") << "8/0=3+1="
                                             << "4" << ungeprueft << dn << ungeprueft;
        // The percent key works out the share of the first operand at once, 15 % of 200 = 30, and
        // shows it. The tape keeps what was typed, "15 %".
        QTest::newRow("Prozent") << "200+15%"
                                 << "30"
                                 << "200\n+\n15 %" << keine << ungeprueft;
        QTest::newRow("Prozent plus") << "200+15%="
                                      << "230"
                                      << "200\n+\n15 %" + Linie + "=  230\n\n"
                                      << keine << "230";
        QTest::newRow("Prozent minus") << "200-15%="
                                       << "170" << ungeprueft << keine << ungeprueft;
        // Here too the 15 % first become 30, so the product is 200 x 30 = 6000 and not 30.
        // Division follows the same rule: 200 / 30, rounded to 15 digits.
        QTest::newRow("Prozent mal") << "200x15%="
                                     << "6000" << ungeprueft << keine << ungeprueft;
        QTest::newRow("Prozent geteilt") << "200/15%="
                                         << "6,66666666666667" << ungeprueft << keine << ungeprueft;
        // 0 % of 200 is 0, so the division by zero arises only through the percent key and must be
        // caught there as well.
        QTest::newRow("Prozent durch Null") << "200/0%="
                                            << "200," << ungeprueft << dn << ungeprueft;
        // After the percent key a new number replaces the percentage, and a second percent
        // key takes the percentage of the same operation: both still compute.
        QTest::newRow("Ziffern nach Prozent") << "200+15%5="
                                              << "205" << ungeprueft << keine << ungeprueft;
        // The second percent key takes the 30 shown as a new percentage: 30 % of 200 is 60, and
        // 200 + 60 = 260. The next row shows that the result can be calculated with further.
        QTest::newRow("Prozent zweimal") << "200+15%%="
                                         << "260" << ungeprueft << keine << ungeprueft;
        QTest::newRow("Prozent zweimal weiter") << "200+15%%=+1="
                                                << "261" << ungeprueft << keine << ungeprueft;
        // Clearing the entry also takes the 5 off the tape, so that the tape still matches the
        // calculation 12 + 6 = 18.
        QTest::newRow("Eingabe löschen") << "12+5E6="
                                         << "18"
                                         << "12\n+\n6" + Linie + "=  18\n\n"
                                         << keine << ungeprueft;
        // The whole entry must go, comma and decimals included, not just its last character. In
        // the next row the same holds for the number together with its percent sign.
        QTest::newRow("Eingabe löschen Dezimalen") << "12+1,5E"
                                                   << "0,"
                                                   << "12\n+\n"
                                                   << keine << ungeprueft;
        QTest::newRow("Eingabe löschen Prozent") << "12+15%E"
                                                 << "0,"
                                                 << "12\n+\n"
                                                 << keine << ungeprueft;
        // After "=" the display is cleared, but the finished calculation stays on the tape.
        QTest::newRow("Eingabe löschen nach Gleich") << "12+5=E"
                                                     << "0,"
                                                     << "12\n+\n5" + Linie + "=  17\n\n"
                                                     << keine << ungeprueft;
        // Only the digits are taken back from the tape; the line with the minus sign remains
        // although the display is at zero again.
        QTest::newRow("Eingabe löschen negativ") << "5+-3E"
                                                 << "0,"
                                                 << "5\n+\n\n-\n"
                                                 << keine << ungeprueft;
        QTest::newRow("Esc") << "12+5C"
                             << "0,"
                             << "" << keine << ungeprueft;
        // Emptying the tape does not touch the calculation: the 12 and the plus are gone from the
        // paper but still give 17. Esc, in the row above, clears both.
        QTest::newRow("Liste leeren rechnet weiter") << "12+L5="
                                                     << "17"
                                                     << "5" + Linie + "=  17\n\n"
                                                     << keine << ungeprueft;
        // The 16th digit is dropped from the display and from the tape alike, so the two cannot
        // drift apart.
        QTest::newRow("15 Stellen") << "1234567890123456"
                                    << "123456789012345,"
                                    << "123456789012345" << keine << ungeprueft;
        // The sign does not use up one of the 15 places, and in the next row neither does the zero
        // before the comma: 15 digits still fit behind it.
        QTest::newRow("15 Stellen negativ") << "-1234567890123456"
                                            << "-123456789012345," << ungeprueft << keine << ungeprueft;
        QTest::newRow("15 Stellen hinter Null") << "0,1234567890123456"
                                                << "0,123456789012345" << ungeprueft << keine << ungeprueft;
        // Zeros that were typed do count, so the 1 at the end finds no place any more.
        QTest::newRow("15 Stellen mit Nullen") << "00000000000000001"
                                               << "000000000000000," << ungeprueft << keine << ungeprueft;
        // 21 factors of 10^15 leave the range of numbers: the last result stays.
        const QString n(15, QLatin1Char('9'));
        // After 20 factors the product is just under 1E+300. The 21st would lead to about 1E+315,
        // beyond the largest double of about 1.8E+308, so it is refused with a warning and the
        // display keeps the product so far.
        QTest::newRow("zu groß") << QString(n + "x").repeated(20) + n + "="
                                 << "9,9999999999998E+299" << ungeprueft << Rechenwerk::ZuGross << ungeprueft;
    }

    void tastenfolgen()
    {
        QFETCH(QString, tasten);
        QFETCH(QString, anzeige);
        QFETCH(QString, streifen);
        QFETCH(QString, warnung);
        QFETCH(QString, ablage);
        Rechner r;
        r.tippen(tasten);
        QCOMPARE(r.werk.anzeige(), anzeige);
        if (!streifen.isNull())
            QCOMPARE(r.streifen.text(), streifen);
        // The separator makes a second warning visible: the joined text then no longer equals the
        // single one expected.
        QCOMPARE(r.warnungen.join(u'|'), warnung);
        if (!ablage.isNull())
            QCOMPARE(r.ablage, ablage);
    }

    void loeschenVergisstAlles()
    {
        Rechner r;
        // Attached before the first key, so that both changes are counted.
        QSignalSpy kopieren(&r.werk, &Rechenwerk::kopierenFreigabe);
        r.tippen("12+5");
        QVERIFY(r.werk.kopierenAktiv());
        r.tippen("C");
        QCOMPARE(r.werk.anzeige(), QStringLiteral("0,"));
        // A single space stands for "no operator". The number of operands and the last entry have
        // to go back as well, or the next key would be taken as part of the old calculation.
        QCOMPARE(r.werk.gOperator(), QStringLiteral(" "));
        QCOMPARE(r.werk.gOperandenZahl(), 0);
        QCOMPARE(r.werk.gLetzteEingabe(), Rechenwerk::Keine);
        QVERIFY(!r.werk.kopierenAktiv());
        // One signal when copying became possible and one when it ended. Several keys were pressed
        // in between, so the signal follows the change of state, not the key.
        QCOMPARE(kopieren.count(), 2);
        // Had the 12 and the plus survived, this would show 15.
        r.tippen("3=");
        QCOMPARE(r.werk.anzeige(), QStringLiteral("3,"));
    }

    void einfuegen_data()
    {
        // The columns are the keys before pasting, the pasted text and the keys after it, followed
        // by the expected display and tape.
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("speicher");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<QString>("streifen");
        // A pasted number begins on a new line of the tape, unlike typed digits, hence the line
        // break at the front.
        QTest::newRow("Dezimalzahl") << ""
                                     << "12,5"
                                     << ""
                                     << "12,5"
                                     << "\n12,5";
        QTest::newRow("ganze Zahl") << ""
                                    << "7"
                                    << ""
                                    << "7,"
                                    << "\n7";
        QTest::newRow("rechnet mit") << "3+"
                                     << "7"
                                     << "="
                                     << "10"
                                     << "3\n+\n\n7" + Linie + "=  10\n\n";
        // The typed minus stays in force for the pasted number: 3 + (-7) = -4. If that number is
        // negative itself, the two signs cancel out, and the next row gives 3 + 7 = 10.
        QTest::newRow("nach Minus") << "3+-"
                                    << "7"
                                    << "="
                                    << "-4" << ungeprueft();
        QTest::newRow("negativ nach Minus") << "3+-"
                                            << "-7"
                                            << "="
                                            << "10" << ungeprueft();
        QTest::newRow("leerer Speicher") << "5"
                                         << ""
                                         << ""
                                         << "5,"
                                         << "5";
        // The line break that came with the pasted number is taken back along with it, so the tape
        // ends as it did before pasting.
        QTest::newRow("Eingabe löschen") << "3+"
                                         << "7"
                                         << "E"
                                         << "0,"
                                         << "3\n+\n";
        // A digit behind the exponent would turn E+20 into E+203, so the 3 is ignored.
        QTest::newRow("Exponent nimmt keine Ziffer") << ""
                                                     << "1,5E+20"
                                                     << "3"
                                                     << "1,5E+20" << ungeprueft();
    }

    void einfuegen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, speicher);
        QFETCH(QString, danach);
        QFETCH(QString, anzeige);
        QFETCH(QString, streifen);
        Rechner r;
        r.tippen(vorher);
        // The text is handed over directly, so the system clipboard plays no part in the test.
        r.werk.einfuegen(speicher);
        r.tippen(danach);
        QCOMPARE(r.werk.anzeige(), anzeige);
        if (!streifen.isNull())
            QCOMPARE(r.streifen.text(), streifen);
    }

    // The display and the clipboard are read by the calculator's rules whatever the locale.
    void zahlenLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("wert");
        QTest::newRow("Komma") << "12,5" << true << 12.5;
        QTest::newRow("ganz") << "7" << true << 7.0;
        QTest::newRow("Komma am Ende") << "12," << true << 12.0;
        // The dot is accepted as a thousands separator in front of three digits. "12.5" further
        // down does not fit that pattern and is refused, not silently read as 125.
        QTest::newRow("Tausenderpunkt") << "1.234,5" << true << 1234.5;
        QTest::newRow("Exponent") << "1,5E+20" << true << 1.5e20;
        QTest::newRow("Leerzeichen") << " 3 " << true << 3.0;
        QTest::newRow("englisch") << "12.5" << false << 0.0;
        QTest::newRow("Text") << "Hallo" << false << 0.0;
        // The reader finds no number in a lone minus. That it counts as 0 in a calculation is a
        // rule of the calculator, checked in tastenfolgen.
        QTest::newRow("Minus allein") << "-" << false << 0.0;
        QTest::newRow("leer") << "" << false << 0.0;
        QTest::newRow("unendlich") << "inf" << false << 0.0;
    }

    void zahlenLesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QFETCH(double, wert);
        const std::optional<double> d = Zahl::lesen(text, Zahl::Taschenrechner);
        // An unreadable text gives no value instead of 0, so it can be told from a real zero. The
        // 0.0 in those rows is only a filler and is not compared.
        QCOMPARE(d.has_value(), zahl);
        if (zahl)
            QCOMPARE(*d, wert);
    }

    void zahlenSchreiben_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("ganz") << 17.0 << "17";
        QTest::newRow("Komma") << 12.5 << "12,5";
        // The largest form written out in full has 15 digits. 1e15 in the next row would need 16
        // and so changes to exponent form.
        QTest::newRow("15 Stellen") << 123456789012345.0 << "123456789012345";
        QTest::newRow("groß") << 1e15 << "1E+15";
        // The exponent has at least two digits, as in 1E-05, and the sign is written for positive
        // ones too.
        QTest::newRow("klein") << 1e-5 << "1E-05";
        // A negative zero can come out of a calculation; its sign must not reach the display.
        QTest::newRow("minus null") << -0.0 << "0";
        // No thousands separators are written, although zahlenLesen accepts them when reading.
        QTest::newRow("ohne Gruppen") << 1234567.25 << "1234567,25";
    }

    void zahlenSchreiben()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(Rechenwerk::zahlText(wert), text);
    }

private:
    // Gives einfuegen_data the null string that means "tape not checked". It stands outside the
    // private slots, so Qt Test does not run it as a test.
    static QString ungeprueft() { return QString(); }
};

TESTKLASSE(RechenwerkTest)
#include "test_rechenwerk.moc"
