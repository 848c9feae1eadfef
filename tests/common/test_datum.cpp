/*
 * Checks how date texts are turned into days, with each input listed as a table row next to the
 * result it must give. One table runs the same text through four rule sets, so that their
 * differences stand side by side. A second compares two ways of reading a stored value, a strict
 * one and one that also takes German notation. Both tables write a refused date as "-", so that
 * acceptance and refusal are compared as plain strings.
 */
#include "grundwerte/datum.h"
#include "testrahmen.h"

#include <QVariant>

namespace {
// The day handed to the reading functions as today. Being fixed, it keeps the rows independent of
// the clock: "1.5" has to become 2025-05-01 in whatever year the test runs.
const QDate Heute(2025, 6, 15);

// An invalid QDate becomes "-", the mark the tables use for a refusal.
QString alsText(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-"); }
} // namespace

class DatumTest : public QObject
{
    Q_OBJECT
private slots:
    // The rule sets side by side: the date each makes of one text on 15 June 2025, "-"
    // where it refuses it.
    void regeln_data()
    {
        // The position in "erwartet" selects the rule set, so the four entries must keep the order
        // of the array in regeln().
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("erwartet");
        // clang-format off
        //                                                 Ablesung      Eintrag       Buchung       Bankdatei
        QTest::newRow("kurz")            << "1.1.2009"   << QStringList{"2009-01-01", "2009-01-01", "2009-01-01", "2009-01-01"};
        QTest::newRow("zweistellig")     << "01.01.2009" << QStringList{"2009-01-01", "2009-01-01", "2009-01-01", "2009-01-01"};
        QTest::newRow("blanks")          << " 3.4.2009 " << QStringList{"2009-04-03", "2009-04-03", "2009-04-03", "2009-04-03"};
        // A year of two digits is refused by the first rule set and completed by the other three.
        QTest::newRow("jahr 09")         << "1.1.09"     << QStringList{"-",          "2009-01-01", "2009-01-01", "2009-01-01"};
        QTest::newRow("jahr 29")         << "1.1.29"     << QStringList{"-",          "2029-01-01", "2029-01-01", "2029-01-01"};
        // Here the completed centuries part: the second rule set takes 29 as 2029 but 30 as 1930,
        // while the third and fourth stay in the 2000s even for 99.
        QTest::newRow("jahr 30")         << "1.1.30"     << QStringList{"-",          "1930-01-01", "2030-01-01", "2030-01-01"};
        QTest::newRow("jahr 99")         << "1.1.99"     << QStringList{"-",          "1999-01-01", "2099-01-01", "2099-01-01"};
        // Only the second rule set does without a year and takes it from Heute, with or without
        // the closing dot.
        QTest::newRow("ohne jahr")       << "1.5"        << QStringList{"-",          "2025-05-01", "-",          "-"};
        QTest::newRow("ohne jahr, punkt")<< "1.5."       << QStringList{"-",          "2025-05-01", "-",          "-"};
        // ISO notation is for the fourth rule set alone, and there it needs two digits for month
        // and day and a day that exists.
        QTest::newRow("iso")             << "2009-01-02" << QStringList{"-",          "-",          "-",          "2009-01-02"};
        QTest::newRow("iso ungültig")    << "2009-02-30" << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("iso kurz")        << "2009-1-2"   << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("schalttag")       << "29.2.2024"  << QStringList{"2024-02-29", "2024-02-29", "2024-02-29", "2024-02-29"};
        QTest::newRow("kein schalttag")  << "29.2.2023"  << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("31. april")       << "31.4.2024"  << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("tag 32")          << "32.1.2009"  << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("tag 0")           << "0.1.2009"   << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("monat 13")        << "1.13.2009"  << QStringList{"-",          "-",          "-",          "-"};
        // The number of digits counts, not just the value: 001 would be day 1 and is still
        // refused, as is a year of three digits.
        QTest::newRow("drei ziffern")    << "001.1.2009" << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("jahr dreistellig")<< "1.1.209"    << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("jahr 0000")       << "1.1.0000"   << QStringList{"-",          "-",          "-",          "-"};
        // The closing dot that "1.5." may have is refused once a year is written out.
        QTest::newRow("punkt am ende")   << "1.1.2009."  << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("schrägstriche")   << "1/1/2009"   << QStringList{"-",          "-",          "-",          "-"};
        QTest::newRow("mit zeit")        << "1.1.2009 12:00" << QStringList{"-",      "-",          "-",          "-"};
        QTest::newRow("leer")            << ""           << QStringList{"-",          "-",          "-",          "-"};
        // clang-format on
    }
    void regeln()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, erwartet);
        const struct {
            const char* name;
            const Datum::Regeln* regeln;
        } saetze[] = {{"Ablesung", &Datum::Ablesung},
                      {"Eintrag", &Datum::Eintrag},
                      {"Buchung", &Datum::Buchung},
                      {"Bankdatei", &Datum::Bankdatei}};
        // The loop indexes both lists with i, so a row with too many entries would read past the
        // array and one with too few would leave a rule set untested.
        QCOMPARE(erwartet.size(), int(std::size(saetze)));
        for (int i = 0; i < erwartet.size(); ++i) {
            // An empty optional and an optional holding an invalid date both end as "-", so the
            // rows don't tell these two apart.
            const std::optional<QDate> d = Datum::lesen(text, *saetze[i].regeln, Heute);
            const QString ergebnis = d ? alsText(*d) : QStringLiteral("-");
            // The message names the rule set, since the row's name alone would not show which of
            // the four failed.
            QVERIFY2(
                ergebnis == erwartet.at(i),
                qPrintable(
                    QStringLiteral("%1: %2 statt %3").arg(QLatin1String(saetze[i].name), ergebnis, erwartet.at(i))));
        }
    }

    // The parts as written, for a check that puts a day beyond its month's end right.
    void teileJenseitsDesMonats()
    {
        // April has 30 days, yet the parts come back as 31, 4 and 2025, the year taken from Heute.
        // Reading a whole date refuses such a day, as the row "31. april" shows.
        const std::optional<Datum::Teile> april = Datum::teile(QStringLiteral("31.4."), Datum::Eintrag, Heute);
        QVERIFY(april);
        QCOMPARE(april->tag, 31);
        QCOMPARE(april->monat, 4);
        QCOMPARE(april->jahr, 2025);
        // The parts are still bounded: day 32 and month 13 fit no month or year at all.
        QVERIFY(!Datum::teile(QStringLiteral("32.4."), Datum::Eintrag, Heute));
        QVERIFY(!Datum::teile(QStringLiteral("1.13."), Datum::Eintrag, Heute));
    }

    void gespeichert_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QString>("iso");     // Datum::gespeichert
        QTest::addColumn<QString>("auchAlt"); // Datum::gespeichertOderDeutsch
        QTest::newRow("iso") << QVariant(QStringLiteral("2021-03-02")) << "2021-03-02"
                             << "2021-03-02";
        QTest::newRow("mit zeit") << QVariant(QStringLiteral("2021-03-02 10:15:00")) << "2021-03-02"
                                  << "2021-03-02";
        // Ten characters make up the date and what follows is ignored, be it a time or a stray
        // digit: "2021-03-021" gives 2 March.
        QTest::newRow("erste zehn") << QVariant(QStringLiteral("2021-03-021")) << "2021-03-02"
                                    << "2021-03-02";
        QTest::newRow("ungültig") << QVariant(QStringLiteral("2021-02-30")) << "-"
                                  << "-";
        QTest::newRow("jahr 0000") << QVariant(QStringLiteral("0000-01-01")) << "-"
                                   << "-";
        // A leading blank defeats the strict reading but not the one that also takes German dates.
        QTest::newRow("blank vorn") << QVariant(QStringLiteral(" 2021-03-02")) << "-"
                                    << "2021-03-02";
        QTest::newRow("deutsch") << QVariant(QStringLiteral("2.3.2021")) << "-"
                                 << "2021-03-02";
        QTest::newRow("deutsch mit nullen") << QVariant(QStringLiteral("02.03.2021")) << "-"
                                            << "2021-03-02";
        // Even the more lenient reading wants four digits for the year, unlike three of the rule
        // sets above.
        QTest::newRow("deutsch zweistellig") << QVariant(QStringLiteral("2.3.21")) << "-"
                                             << "-";
        QTest::newRow("datum") << QVariant(QDate(2021, 3, 2)) << "2021-03-02"
                               << "2021-03-02";
        // The time of day must not move the date: 23:30 still belongs to 2 March.
        QTest::newRow("zeitpunkt") << QVariant(QDateTime(QDate(2021, 3, 2), QTime(23, 30))) << "2021-03-02"
                                   << "2021-03-02";
        QTest::newRow("leer") << QVariant() << "-"
                              << "-";
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << "-"
                              << "-";
    }
    void gespeichert()
    {
        QFETCH(QVariant, wert);
        QFETCH(QString, iso);
        QFETCH(QString, auchAlt);
        QCOMPARE(alsText(Datum::gespeichert(wert)), iso);
        // This reading gets the value as text, so the QDate and QDateTime rows pass through
        // QVariant's own conversion first, and the empty QVariant arrives as an empty string.
        QCOMPARE(alsText(Datum::gespeichertOderDeutsch(wert.toString())), auchAlt);
    }
};

TESTKLASSE(DatumTest)
#include "test_datum.moc"
