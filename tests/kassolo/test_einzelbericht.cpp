/*
 * Checks how itemized entries of a yearly book become a report table and a detail list. Most tests
 * follow one path: a fresh book gets rows in its month tables, EinzelBericht::lesen reads them
 * into a Bericht, and tabelleFuellen writes that into a FlexTabelle with headings, entries and a
 * sum row. The table is then compared as lines of text, so order, number format and running
 * balance are checked together. The detail query takes another path, binding a RecordSet straight
 * to one month's table. Each test builds its own book, so tables dropped in one do not affect
 * another.
 */
#include "buchfixture.h"
#include "testrahmen.h"

#include "tabellen/flextabelle.h"
#include "datenbank/recordset.h"

#include "itemreport/einzelbericht.h"

#include <QDir>

using namespace kassolo;

using EinzelBericht::Tabelle;
using Jahresbuch::Art;

// Needed because the enum travels through a QTest data column, which stores its values in a
// QVariant. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kassolo::EinzelBericht::Tabelle)

// An entry for the fixture: table, date (a null text: NULL), description, amount (an
// invalid QVariant: NULL).
struct Posten {
    // Month table the row goes into. It decides the kind and month under which the report lists
    // the entry, whatever datum says.
    QString tabelle;
    QString datum;
    QString text;
    // Bound twice, as Einzelpreis and as Euro, since the quantity is fixed at 1.
    QVariant euro;
};
// QTest stores QList<Posten> in its columns; Qt can handle the list type once the element type is
// declared.
Q_DECLARE_METATYPE(Posten)

namespace {

// Creates a book and inserts the entries in list order, all under category nr 1. That order
// matters for entries with equal dates. A failed insert only logs a warning, so it shows up later
// as a row missing from the comparison.
std::shared_ptr<Datenbank> buchMit(const QList<Posten>& posten)
{
    // A new folder per call keeps the books of different data rows apart.
    const QString ordner = Testrahmen::neuerOrdner() + u'/';
    auto db = Datenbank::oeffnen(Buchfixture::anlegen(ordner), {});
    // The table name is put into the SQL text because SQL cannot bind identifiers; the values are
    // bound, which lets a null date or amount arrive as NULL.
    for (const Posten& p : posten)
        if (!db->ausfuehren(QStringLiteral("INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                                           "VALUES (1, ?, ?, 1, ?, ?)")
                                .arg(p.tabelle),
                            {p.datum.isNull() ? QVariant() : QVariant(p.datum), p.text, p.euro, p.euro}))
            qWarning() << "Fixture:" << p.tabelle << p.text;
    return db;
}

// A row as shown: date, Einnahmen, amount/Ausgaben, Saldo, text.
QString zeile(const FlexTabelle& t, int z)
{
    QStringList teile;
    // Columns 1 and 2, quantity and unit price, are left out here; werteUndFehlendeTabelle()
    // checks them. An income row reads "01.01.2025|100,00||100,00|Lohn", the empty part being the
    // expense column.
    for (int s : {0, 3, 4, 5, 6})
        teile << t.anzeigeText(z, s);
    return teile.join(u'|');
}

// All rows below the headings as text, with the sum row last. Row 0 is skipped because tabellen()
// compares the headings separately.
QStringList zeilen(const FlexTabelle& t)
{
    QStringList l;
    for (int z = 1; z < t.zeilen(); ++z)
        l << zeile(t, z);
    return l;
}
} // namespace

class EinzelBerichtTest : public QObject
{
    Q_OBJECT
private slots:
    // Each newRow is one run of tabellen(). The column names must match the QFETCH names there,
    // and the values must follow in the order of the addColumn calls.
    void tabellen_data()
    {
        QTest::addColumn<QList<Posten>>("posten");
        QTest::addColumn<Tabelle>("tabelle");
        QTest::addColumn<int>("monat");
        QTest::addColumn<QStringList>("erwartet"); // entry rows and the sum row

        const QString ein = QStringLiteral("ezEinJan"), fix = QStringLiteral("ezFixJan"),
                      son = QStringLiteral("ezSonJan");
        QTest::newRow("leer, alle") << QList<Posten>{} << Tabelle::JahrAlle << 1
                                    << QStringList{QStringLiteral("Summe|0,00|0,00|0,00|")};
        // With a single kind the income and balance columns stay empty even in the sum row, so
        // only the amount shows 0,00.
        QTest::newRow("leer, eine Art") << QList<Posten>{} << Tabelle::FixeKosten << 1
                                        << QStringList{QStringLiteral("Summe||0,00||")};
        // An amount of 0 and a NULL amount both drop the entry, leaving one of three rows.
        QTest::newRow("Euro 0 oder leer nicht gelistet")
            << QList<Posten>{{fix, "2025-01-02", "null", 0.0},
                             {fix, "2025-01-03", "leer", QVariant()},
                             {fix, "2025-01-04", "zwölf", 12.0}}
            << Tabelle::FixeKosten << 1
            << QStringList{QStringLiteral("04.01.2025||12,00||zwölf"), QStringLiteral("Summe||12,00||")};
        // The unreadable date is shown as blank and sorts last although it was inserted first. Its
        // amount still counts: 3 + 4 = 7.
        QTest::newRow("ungültiges Datum ohne Datum, zuletzt")
            << QList<Posten>{{son, "kein Datum", "ohne", 3.0}, {son, "2025-01-09", "mit", 4.0}}
            << Tabelle::SonstigeKosten << 1
            << QStringList{QStringLiteral("09.01.2025||4,00||mit"), QStringLiteral("||3,00||ohne"),
                           QStringLiteral("Summe||7,00||")};
        // A negative amount is listed like any other, and the sum keeps its sign: -5 + 3 = -2. The
        // December row appears although monat is 1, because a table of one kind covers the whole
        // year.
        QTest::newRow("negative Summe gezeigt")
            << QList<Posten>{{son, "2025-01-02", "Gutschrift", -5.0},
                             {QStringLiteral("ezSonDez"), "2025-12-01", "Kauf", 3.0}}
            << Tabelle::SonstigeKosten << 1
            << QStringList{QStringLiteral("02.01.2025||-5,00||Gutschrift"), QStringLiteral("01.12.2025||3,00||Kauf"),
                           QStringLiteral("Summe||-2,00||")};
        // In a table of one kind, income stands in column 4, the general amount column, and not in
        // column 3 as in the combined tables.
        QTest::newRow("Einnahmen einer Art unter Einnahmen")
            << QList<Posten>{{QStringLiteral("ezEinMae"), "2025-03-01", "Lohn", 100.0}} << Tabelle::Einnahmen << 1
            << QStringList{QStringLiteral("01.03.2025||100,00||Lohn"), QStringLiteral("Summe||100,00||")};
        // Inserted in reverse order of date, so the balance proves the sorting: 50 after January,
        // then 50 + 100 = 150.
        QTest::newRow("nur Einnahmen") << QList<Posten>{{QStringLiteral("ezEinMae"), "2025-03-01", "Lohn", 100.0},
                                                        {ein, "2025-01-15", "Zins", 50.0}}
                                       << Tabelle::JahrAlle << 1
                                       << QStringList{QStringLiteral("15.01.2025|50,00||50,00|Zins"),
                                                      QStringLiteral("01.03.2025|100,00||150,00|Lohn"),
                                                      QStringLiteral("Summe|150,00|0,00|150,00|")};
        // Fixed and other costs share the expense column and are sorted together by date, so the
        // balance runs 0 - 30 = -30, then -30 - 10 = -40.
        QTest::newRow("nur Ausgaben") << QList<Posten>{{fix, "2025-01-03", "Miete", 10.0},
                                                       {son, "2025-01-02", "Brot", 30.0}}
                                      << Tabelle::Monat << 1
                                      << QStringList{QStringLiteral("02.01.2025||30,00|-30,00|Brot"),
                                                     QStringLiteral("03.01.2025||10,00|-40,00|Miete"),
                                                     QStringLiteral("Summe|0,00|40,00|-40,00|")};
        QTest::newRow("Einnahmen 100, Ausgaben 40")
            << QList<Posten>{{son, "2025-01-20", "Einkauf", 40.0}, {ein, "2025-01-01", "Lohn", 100.0}} << Tabelle::Monat
            << 1
            << QStringList{QStringLiteral("01.01.2025|100,00||100,00|Lohn"),
                           QStringLiteral("20.01.2025||40,00|60,00|Einkauf"),
                           QStringLiteral("Summe|100,00|40,00|60,00|")};
        // Equal dates keep kind, month and the order of entry; rows without a date come last.
        QTest::newRow("gleiche Tage und leere Daten")
            << QList<Posten>{{son, "2025-01-05", "sonst", 1.0},
                             {QStringLiteral("ezFixFeb"), "2025-01-05", "fix", 2.0},
                             {ein, QString(), "ohne", 3.0},
                             {QStringLiteral("ezEinMae"), "2025-01-05", "ein März", 4.0},
                             {ein, "2025-01-05", "ein 1", 5.0},
                             {ein, "2025-01-05", "ein 2", 6.0},
                             {ein, "2025-01-04", "davor", 7.0}}
            << Tabelle::JahrAlle << 1
            << QStringList{QStringLiteral("04.01.2025|7,00||7,00|davor"),
                           QStringLiteral("05.01.2025|5,00||12,00|ein 1"),
                           QStringLiteral("05.01.2025|6,00||18,00|ein 2"),
                           QStringLiteral("05.01.2025|4,00||22,00|ein März"),
                           QStringLiteral("05.01.2025||2,00|20,00|fix"),
                           QStringLiteral("05.01.2025||1,00|19,00|sonst"),
                           QStringLiteral("|3,00||22,00|ohne"),
                           QStringLiteral("Summe|25,00|3,00|22,00|")};
        // The month table is chosen by the table an entry is filed in. The detail query differs:
        // detailAbfrage() shows that it also filters by the date.
        QTest::newRow("Februar-Tabelle mit Märzdatum im Februar")
            << QList<Posten>{{QStringLiteral("ezEinFeb"), "2025-03-02", "spät", 8.0}} << Tabelle::Monat << 2
            << QStringList{QStringLiteral("02.03.2025|8,00||8,00|spät"), QStringLiteral("Summe|8,00|0,00|8,00|")};
        // The same entry again, asked for by the month of its date: nothing is listed.
        QTest::newRow("... und nicht im März")
            << QList<Posten>{{QStringLiteral("ezEinFeb"), "2025-03-02", "spät", 8.0}} << Tabelle::Monat << 3
            << QStringList{QStringLiteral("Summe|0,00|0,00|0,00|")};
    }

    void tabellen()
    {
        QFETCH(QList<Posten>, posten);
        QFETCH(Tabelle, tabelle);
        QFETCH(int, monat);
        QFETCH(QStringList, erwartet);
        auto db = buchMit(posten);
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*db, tabelle, 2025, monat);
        FlexTabelle t;
        // Filled with more columns, more rows and an old text than the report needs, so leftovers
        // would show up in the row or heading comparison.
        t.setSpalten(9); // a table shown before is emptied first
        t.setZeilen(40);
        t.setText(5, 2, QStringLiteral("alt"));
        EinzelBericht::tabelleFuellen(t, b);
        QCOMPARE(zeilen(t), erwartet);
        // The sum row is computed while filling and is not among the entries, hence one less than
        // the expected lines.
        QCOMPARE(b.eintraege.size(), erwartet.size() - 1);

        // Only the two combined tables show income and balance; with one kind, columns 3 and 5 are
        // hidden and their headings are empty.
        const bool alle = tabelle == Tabelle::JahrAlle || tabelle == Tabelle::Monat;
        QCOMPARE(t.spalteVerborgen(3), !alle);
        QCOMPARE(t.spalteVerborgen(5), !alle);
        QStringList kopf;
        for (int s = 0; s < t.spalten(); ++s)
            kopf << t.text(0, s);
        const QString betrag = tabelle == Tabelle::Einnahmen ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben");
        QCOMPARE(kopf, (QStringList{QStringLiteral("Datum"), QStringLiteral("Stck."), QStringLiteral("Einzelpreis"),
                                    alle ? QStringLiteral("Einnahmen") : QString(), betrag,
                                    alle ? QStringLiteral("Saldo") : QString(), QStringLiteral("Text")}));
        const int summe = t.zeilen() - 1;
        for (int s = 0; s < t.spalten(); ++s) {
            QCOMPARE(t.hintergrund(summe, s), qint64(0xC0FFFF));
            QCOMPARE(t.linien(summe, s), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
            QCOMPARE(t.linienFarbe(summe, s), qint64(0x800000));
        }
        // The sum row's colour must not reach the row above it. In the empty cases that row is the
        // heading row.
        QCOMPARE(t.hintergrund(summe - 1, 0), qint64(0));
    }

    // Quantities and prices as stored, amounts with four decimals summed in fixed point,
    // and a missing table that adds nothing.
    void werteUndFehlendeTabelle()
    {
        auto db = buchMit({});
        QVERIFY(db->ausfuehren(
            QStringLiteral("INSERT INTO ezFixMai (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES "
                           "(1, '2025-05-01', 'a', 2.5, 1234.5, 0.0049), (1, '2025-05-02', 'b', NULL, NULL, 0.0049)")));
        // lesen goes through the months of the year and must pass over the missing June table
        // without losing the May entries.
        QVERIFY(db->ausfuehren(QStringLiteral("DROP TABLE ezFixJun")));
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*db, Tabelle::FixeKosten, 2025, 1);
        QCOMPARE(b.eintraege.size(), 2);
        // Raw units are ten-thousandths: 49 + 49 = 98, that is 0.0098. Rounding each amount to
        // cents before adding would give 0.
        QCOMPARE(b.summen.betrag, Geld::ausRoh(98));
        FlexTabelle t;
        EinzelBericht::tabelleFuellen(t, b);
        QCOMPARE(t.anzeigeText(1, 1), QStringLiteral("2,5"));
        QCOMPARE(t.anzeigeText(1, 2), QStringLiteral("1.234,50"));
        // NULL quantity and price give empty cells, not 0.
        QCOMPARE(t.text(2, 1), QString());
        QCOMPARE(t.text(2, 2), QString());
        QCOMPARE(t.anzeigeText(3, 4), QStringLiteral("0,01"));
        // The cell's number is the sum rounded to cents, 0.01, and not the exact 0.0098.
        QCOMPARE(t.zahl(3, 4), 0.01);
    }

    // Quantities as plain German text with the decimals they have, however they are
    // stored: whole, up to four decimals, more, negative, tiny, large, a text.
    void mengenTexte_data()
    {
        QTest::addColumn<QVariant>("stck");
        QTest::addColumn<QString>("text");
        QTest::newRow("ganz") << QVariant(12.0) << QStringLiteral("12");
        // Neither a thousands separator nor an exponent may appear, unlike prices, which are shown
        // as 1.234,50.
        QTest::newRow("groß ganz") << QVariant(150000.0) << QStringLiteral("150000");
        QTest::newRow("negativ ganz") << QVariant(-3.0) << QStringLiteral("-3");
        QTest::newRow("halb") << QVariant(2.5) << QStringLiteral("2,5");
        QTest::newRow("drei Stellen") << QVariant(0.125) << QStringLiteral("0,125");
        QTest::newRow("vier Stellen") << QVariant(1234.5678) << QStringLiteral("1234,5678");
        QTest::newRow("negativ") << QVariant(-1.5) << QStringLiteral("-1,5");
        QTest::newRow("fünf Stellen") << QVariant(0.00001) << QStringLiteral("0,00001");
        QTest::newRow("negativ klein") << QVariant(-0.00001) << QStringLiteral("-0,00001");
        // Too small for the decimals kept, so it becomes a plain 0, while 0.00001 above still
        // appears in full.
        QTest::newRow("winzig") << QVariant(1e-11) << QStringLiteral("0");
        QTest::newRow("groß mit Stellen") << QVariant(250000.75) << QStringLiteral("250000,75");
        // SQLite-style text in the quantity column is passed through unchanged instead of turning
        // into 0.
        QTest::newRow("Text") << QVariant(QStringLiteral("zwei")) << QStringLiteral("zwei");
    }

    void mengenTexte()
    {
        QFETCH(QVariant, stck);
        QFETCH(QString, text);
        auto db = buchMit({});
        // Euro is 1 because an entry with amount 0 or NULL would not be listed at all.
        QVERIFY(db->ausfuehren(QStringLiteral("INSERT INTO ezFixMai (nr, Datum, Beschreibung, Stck, Euro) VALUES "
                                              "(1, '2025-05-01', 'a', ?, 1)"),
                               {stck}));
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*db, Tabelle::FixeKosten, 2025, 1);
        QCOMPARE(b.eintraege.size(), 1);
        QCOMPARE(b.eintraege.at(0).stck, text);
    }

    // The copy of marked rows: those entries with their balance in the whole table and a
    // sum row of their own; indexes outside the entries are ignored.
    void auswahlKopie()
    {
        auto db = buchMit({{QStringLiteral("ezEinJan"), "2025-01-01", "Lohn", 100.0},
                           {QStringLiteral("ezFixJan"), "2025-01-02", "Miete", 70.0},
                           {QStringLiteral("ezSonJan"), "2025-01-03", "Brot", 5.0}});
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*db, Tabelle::Monat, 2025, 1);
        FlexTabelle kopie;
        // Indexes count entries from 0, so 3 is just past the end and -1 before the start. Brot
        // keeps its balance from the whole table, 100 - 70 - 5 = 25, though Miete is not copied;
        // the sum row counts only the copied rows, 100 - 5 = 95.
        EinzelBericht::tabelleFuellen(kopie, b, {0, 2, 3, -1});
        QCOMPARE(zeilen(kopie), (QStringList{QStringLiteral("01.01.2025|100,00||100,00|Lohn"),
                                             QStringLiteral("03.01.2025||5,00|25,00|Brot"),
                                             QStringLiteral("Summe|100,00|5,00|95,00|")}));
        // Entries 1 and 2 are both expenses: 70 + 5 = 75, so the balance is -75. Index 7 does not
        // exist and adds nothing.
        const EinzelBericht::Summen s = EinzelBericht::summen(b, {1, 2, 7});
        QCOMPARE(s.einnahmen, Geld());
        QCOMPARE(s.betrag, Geld::ausCent(7500));
        QCOMPARE(s.saldo(), Geld::ausCent(-7500));
        // Only the sum row marked: headings and a sum row of 0,00.
        EinzelBericht::tabelleFuellen(kopie, b, {});
        // An empty selection lists no entries, whereas leaving the argument out lists them all.
        // The rows of the earlier copy must be gone too.
        QCOMPARE(zeilen(kopie), QStringList{QStringLiteral("Summe|0,00|0,00|0,00|")});
    }

    // The texts are compared exactly, including the double spaces, which differ from kind to kind.
    // Year tables ignore the month argument and the month table ignores the year.
    void titel()
    {
        QCOMPARE(EinzelBericht::titel(Tabelle::Einnahmen, 2024, 3),
                 QStringLiteral("Jahresübersicht Einzelnachweise Einnahmen  2024"));
        QCOMPARE(EinzelBericht::titel(Tabelle::FixeKosten, 2024, 3),
                 QStringLiteral("Jahresübersicht Einzelnachweise fixe Kosten  2024"));
        QCOMPARE(EinzelBericht::titel(Tabelle::SonstigeKosten, 2024, 3),
                 QStringLiteral("Jahresübersicht Einzelnachweise sonstige Kosten 2024"));
        QCOMPARE(EinzelBericht::titel(Tabelle::JahrAlle, 2009, 3), QStringLiteral("Jahresübersicht 2009"));
        QCOMPARE(EinzelBericht::titel(Tabelle::Monat, 2009, 3), QStringLiteral("Monatsübersicht 3"));
        QCOMPARE(EinzelBericht::titel(Tabelle::Monat, 2009, 12), QStringLiteral("Monatsübersicht 12"));
        QCOMPARE(EinzelBericht::schliessenText(Tabelle::Monat), QStringLiteral("Tabelle Monatsübersicht  schließen"));
        QCOMPARE(EinzelBericht::schliessenText(Tabelle::FixeKosten),
                 QStringLiteral("Tabelle Jahresübersicht  schließen"));
        QCOMPARE(EinzelBericht::detailTitel(QStringLiteral("Miete"), QStringLiteral("März")),
                 QStringLiteral("Konto Miete   Monat  März"));
    }

    // The detail query: the category's entries dated in the month, by date and lfdnr; the
    // sum in fixed point; a month outside 1..12 or a missing table binds nothing.
    void detailAbfrage()
    {
        auto db = buchMit({});
        QVERIFY(db->ausfuehren(
            QStringLiteral("INSERT INTO ezFixMae (nr, Datum, Beschreibung, Euro) VALUES "
                           "(7, '2025-03-20', 'b', 1.125), (7, '2025-03-05', 'a', 2), (7, '2025-03-20', 'c', NULL), "
                           "(7, '2025-04-01', 'April', 9), (7, 'kaputt', 'x', 9), (8, '2025-03-01', 'fremd', 9), "
                           "(4294967303, '2025-03-01', 'groß', 4)")));
        RecordSet rs(db);
        // Of the entries with nr 7, the one dated in April and the one with an unreadable date
        // drop out. The one with a NULL amount stays, unlike in the report tables.
        QVERIFY(EinzelBericht::detailBinden(rs, Art::Fix, 3, 7));
        QStringList texte;
        for (int i = 0; i < rs.recordCount(); ++i)
            texte << rs.value(i, QStringLiteral("Beschreibung")).toString();
        QCOMPARE(texte, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        // 1.125 + 2 = 3.125, shown rounded as 3,13, while the value itself keeps all four decimals
        // as raw 31250.
        QCOMPARE(EinzelBericht::detailSumme(rs).text(), QStringLiteral("3,13"));
        QCOMPARE(EinzelBericht::detailSumme(rs), Geld::ausRoh(31250));
        // 4294967303 is 2^32 + 7, so a key cut to 32 bits would become 7 and mix up the two
        // categories.
        QVERIFY(EinzelBericht::detailBinden(rs, Art::Fix, 3, 4294967303LL)); // 64-bit keys
        QCOMPARE(rs.recordCount(), 1);
        // A category without entries is a successful query with no rows, and its sum is zero;
        // false is returned only when nothing could be bound, as in the two cases below.
        QVERIFY(EinzelBericht::detailBinden(rs, Art::Fix, 3, 99));
        QCOMPARE(rs.recordCount(), 0);
        QCOMPARE(EinzelBericht::detailSumme(rs), Geld());
        QVERIFY(!EinzelBericht::detailBinden(rs, Art::Fix, 13, 7));
        QVERIFY(db->ausfuehren(QStringLiteral("DROP TABLE ezSonApr")));
        QVERIFY(!EinzelBericht::detailBinden(rs, Art::Sonst, 4, 7));
    }
};

TESTKLASSE(EinzelBerichtTest)
#include "test_einzelbericht.moc"
