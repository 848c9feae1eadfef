/*
 * Checks the functions that fill a FlexTabelle with the month table, the combined table and the
 * table of accounts marked as done, without opening a window. Testbuch copies the template book
 * and inserts categories, then quellen() opens its record sets and bundles them with the title
 * data for the fill functions. Data must therefore be written before quellen() is called. The
 * month is passed as an index from 0, so 2 means March, while the Monat column of Summen counts
 * from 1. Results are read cell by cell, either raw through text() or formatted through
 * anzeigeText().
 */
#include "testrahmen.h"

#include "tabellen/flextabelle.h"
#include "monthview/monatsuebersicht.h"
#include "datenbank/recordset.h"

#include <QDir>
#include <QFile>

using namespace kassolo;

using namespace MonatsUebersicht;

namespace {
// An empty book from the template with the three category record sets and Summen.
struct Testbuch {
    std::shared_ptr<Datenbank> db;
    RecordSet ein, fix, sonst, summen;
    Testbuch()
    {
        // A new folder for each book, because QFile::copy does not overwrite an existing file.
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/2025 Kassolo.zkh");
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
        // QFile::copy also takes over the permissions of the source, so a write-protected template
        // would give a book that cannot be changed.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = Datenbank::oeffnen(pfad, {});
        // All four record sets share this one connection, and it must be set before quellen()
        // gives them their queries.
        for (RecordSet* r : {&ein, &fix, &sonst, &summen})
            r->setDatenbank(db);
    }
    // name, March amount (NULL for an empty variant), average, year sum, done in March
    void kategorie(const char* tabelle, int nr, const QString& name, const QVariant& maerz, double schnitt = 0,
                   double jahr = 0, bool erledigt = false)
    {
        // A table name cannot be a bound value, so it is put into the text, while the values are
        // bound. The amount and the done mark go into the March columns alone; other months keep
        // what the template gives them. A failed insert marks the test as failed but returns from
        // this helper alone.
        QVERIFY(db->ausfuehren(
            QStringLiteral("INSERT INTO %1 (lfdnr, Kname, maeEuro, Durchschnitt, SummeJahr, maeErledigt) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(tabelle)),
            {nr, name, maerz, schnitt, jahr, erledigt ? 1 : 0}));
    }
    // Each call runs the queries again and so picks up rows written since the last one. The result
    // holds pointers to the record sets of this object and must not outlive it.
    Quellen quellen(const QString& buchDatei = QStringLiteral("2025 Kassolo.zkh"))
    {
        // The order by lfdnr fixes the order of the categories in the tables, which the tests rely
        // on when they name a row.
        GELINGT(ein.setRecordSource(QStringLiteral("select * from Einnahmen Order by lfdnr")));
        GELINGT(fix.setRecordSource(QStringLiteral("select * from FixeKosten Order by lfdnr")));
        GELINGT(sonst.setRecordSource(QStringLiteral("select * from SonstigeKosten Order by lfdnr")));
        GELINGT(summen.setRecordSource(QStringLiteral("select * from Summen Order by Monat")));
        Quellen q;
        q.kategorien = {&ein, &fix, &sonst};
        q.summen = &summen;
        q.buchDatei = buchDatei;
        q.jahr = 2025;
        // The name does not follow the month index given to the fill functions; a test that passes
        // another index still gets März in its titles.
        q.monatsName = QStringLiteral("März");
        return q;
    }
    // Gives every row figures that can be told apart: number 2 gets the amount 20, the average 2
    // and the year sum 24.
    void viele(const char* tabelle, int anzahl)
    {
        for (int i = 1; i <= anzahl; ++i)
            kategorie(tabelle, i, QStringLiteral("%1 %2").arg(QLatin1String(tabelle)).arg(i), 10.0 * i, i, 12.0 * i);
    }
};

// Returns a row as it is shown, so 1199,7 appears as "1.199,7". Columns of a merged cell each give
// the same text, which is why headings turn up twice in the expected lists.
QStringList zeile(const FlexTabelle& t, int z)
{
    QStringList l;
    for (int s = 0; s < t.spalten(); ++s)
        l << t.anzeigeText(z, s);
    return l;
}
} // namespace

// Expected rows are counted from the number of categories, with n and m as the sizes of the
// blocks. The offsets describe the layout, so a row added to a fill function shifts the checks
// below it.
class MonatsUebersichtTest : public QObject
{
    Q_OBJECT
private slots:
    // ---- the month table ----

    void monatTabelle_data()
    {
        // The row count is 10 plus the longest of the three lists, not their total: 2/5/3 gives 10
        // + 5 = 15.
        QTest::addColumn<int>("ein");
        QTest::addColumn<int>("fix");
        QTest::addColumn<int>("sonst");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("alles leer") << 0 << 0 << 0 << 10;
        QTest::newRow("2/5/3") << 2 << 5 << 3 << 15;
        QTest::newRow("nur Einnahmen") << 4 << 0 << 0 << 14;
    }
    void monatTabelle()
    {
        QFETCH(int, ein);
        QFETCH(int, fix);
        QFETCH(int, sonst);
        QFETCH(int, zeilen);
        Testbuch b;
        b.viele("Einnahmen", ein);
        b.viele("FixeKosten", fix);
        b.viele("SonstigeKosten", sonst);
        // The sums are written straight into Summen and do not match the categories. Five fixed
        // costs would add up to 150, but the table has to show 100, so it takes the stored sums.
        QVERIFY(b.db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = 1234.5, FixeKostGes = 100, "
                                                "SonstKostGes = 0.25, Saldo = 1134.25 WHERE Monat = 3")));
        FlexTabelle t;
        monatTabelleFuellen(t, b.quellen(), 2);
        QCOMPARE(t.zeilen(), zeilen);
        QCOMPARE(t.spalten(), 8);
        // The number of category rows; the rows below them are addressed from here.
        const int n = zeilen - 10;
        QCOMPARE(t.text(0, 0), QStringLiteral("Kassolo 2025"));
        // The title is merged over all eight columns: last minus first is 7, asked from a column
        // in the middle.
        QCOMPARE(t.verbundenerBereich(0, 3).letzteSpalte - t.verbundenerBereich(0, 3).ersteSpalte, 7);
        QCOMPARE(t.text(1, 7), QStringLiteral("Übersicht Monat  März"));
        QCOMPARE(zeile(t, 2), (QStringList{"Einnahmen", "Einnahmen", "", "Fixe Kosten", "Fixe Kosten", "",
                                           "Sonstige Kosten", "Sonstige Kosten"}));
        // Each kind from row 3 on, empty below its last category.
        for (int p = 0; p < n; ++p) {
            QCOMPARE(t.text(p + 3, 0).isEmpty(), p >= ein);
            QCOMPARE(t.text(p + 3, 3).isEmpty(), p >= fix);
            QCOMPARE(t.text(p + 3, 6).isEmpty(), p >= sonst);
        }
        // Row 4 is the second category row, and mid(3, 2) cuts out the name and the amount of the
        // fixed costs. With fewer than two there is nothing to compare.
        if (fix >= 2)
            QCOMPARE(zeile(t, 4).mid(3, 2), (QStringList{"FixeKosten 2", "20"}));
        QCOMPARE(zeile(t, n + 3), QStringList(8, QString()));
        QCOMPARE(zeile(t, n + 4), (QStringList{"Summe Einnahmen", "1.234,5", "", "Summe fixe Kosten", "100", "",
                                               "Summe sonst. Kosten", "0,25"}));
        QVERIFY(t.fett(n + 4, 2) && t.hintergrund(n + 4, 5) == HellGrau);
        QCOMPARE(t.linien(n + 4, 7), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
        QCOMPARE(t.linienFarbe(n + 4, 0), Dunkelblau);
        // Total expenses are the two stored cost sums added: 100 + 0,25.
        QCOMPARE(zeile(t, n + 6).mid(0, 2), (QStringList{"Summe Ausgaben", "100,25"}));
        QCOMPARE(zeile(t, n + 8).mid(0, 2), (QStringList{"Saldo", "1.134,25"}));
        QCOMPARE(t.hintergrund(n + 8, 4), HellGelb);
        QCOMPARE(zeile(t, n + 9), QStringList(8, QString()));
    }

    // With two categories the sums stand in row 6, the expenses in row 8 and the balance in row
    // 10.
    void monatTabelleErweiterterSaldoUndLeereWerte()
    {
        Testbuch b;
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 1234.5);
        b.kategorie("Einnahmen", 2, QString(), QVariant()); // no name, no amount
        QVERIFY(b.db->ausfuehren(QStringLiteral("UPDATE Summen SET SonstKostGes = NULL WHERE Monat = 3")));
        Quellen q = b.quellen();
        q.erweitert = true;
        q.statusText = QStringLiteral("Saldo für Monat März = 1.234,50      Saldo gesamt bis März = 9,00");
        FlexTabelle t;
        monatTabelleFuellen(t, q, 2);
        QCOMPARE(t.anzeigeText(3, 1), QStringLiteral("1.234,5"));
        QCOMPARE(t.text(4, 0), QString());
        QCOMPARE(t.text(4, 1), QString());
        QCOMPARE(t.text(6, 7), QString()); // an empty sum stays empty …
        QCOMPARE(t.text(8, 1), QString()); // … and so does "Summe Ausgaben"
        // One line across the table, no "Saldo" label.
        const auto bereich = t.verbundenerBereich(10, 0);
        QCOMPARE(bereich.letzteSpalte, 7);
        QCOMPARE(t.text(10, 0), q.statusText);
        // The alignment value also carries vertical flags, so it is masked before the comparison.
        QCOMPARE(t.zellAusrichtung(10, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(t.hintergrund(10, 0), HellGelb);

        // A month outside the year leaves the amounts empty.
        monatTabelleFuellen(t, q, 12);
        // The same table is filled again with index 12, the first one past December. The name
        // comes back, while the earlier 1.234,5 must be gone.
        QCOMPARE(t.text(3, 0), QStringLiteral("Gehalt"));
        QCOMPARE(t.text(3, 1), QString());
    }

    void titel_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("titel");
        // The leading year and the extension are dropped from the file name and the year passed in
        // is put at the end. A name without a year is kept whole, and an empty one leaves the
        // separating blank.
        QTest::newRow("Standard") << QStringLiteral("2008 Kassolo.zkh") << QStringLiteral("Kassolo 2008");
        QTest::newRow("zwei Wörter") << QStringLiteral("2008 Familie Kassolo.zkh")
                                     << QStringLiteral("Familie Kassolo 2008");
        QTest::newRow("umbenannt") << QStringLiteral("2008 Familie.zkh") << QStringLiteral("Familie 2008");
        QTest::newRow("kurz") << QStringLiteral("x.zkh") << QStringLiteral("x 2008");
        QTest::newRow("leer") << QString() << QStringLiteral(" 2008");
    }
    void titel()
    {
        QFETCH(QString, datei);
        // The slot has the same name as the function under test and would hide it, hence the
        // qualified call.
        QTEST(MonatsUebersicht::titel(datei, 2008), "titel");
    }

    void layouts()
    {
        Testbuch b;
        // The long amount forces the amount column to grow, so that its upper limit is tested as
        // well.
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 123456789.25);
        FlexTabelle monat, ausgaben;
        const Quellen q = b.quellen();
        monatTabelleFuellen(monat, q, 2);
        ausgabenTabelleFuellen(ausgaben, q, 2);
        hochformatEinstellen(monat, ausgaben);
        QCOMPARE(monat.spaltenBreite(0), 2055);
        // A name column is as wide as its sum label needs, when that is more ("Summe sonst. Kosten").
        const int summen = monat.zeilen() - 6;
        QCOMPARE(monat.text(summen, 6), QStringLiteral("Summe sonst. Kosten"));
        // 2055 is a minimum for a name column but a maximum for an amount column, as the next
        // check shows.
        QCOMPARE(monat.spaltenBreite(6), std::max(2055, monat.textBreite(summen, 6)));
        QVERIFY(monat.spaltenBreite(1) > 300 && monat.spaltenBreite(1) <= 2055);
        QCOMPARE(monat.spaltenBreite(2), 300);
        QCOMPARE(monat.spaltenBreite(5), 300);
        QCOMPARE(ausgaben.spaltenBreite(0), 6000);
        QCOMPARE(ausgaben.spaltenBreite(3), 1900);
        // Works on the tables that already have portrait widths, so the landscape values must
        // replace them.
        querformatEinstellen(monat, ausgaben);
        QCOMPARE(monat.spaltenBreite(3), 3600);
        QCOMPARE(monat.maxSpaltenBreite(), 3600);
        QCOMPARE(ausgaben.spaltenBreite(0), 12000);
        QCOMPARE(ausgaben.spaltenBreite(1), 2000);
        // Every build of the combined table starts from the portrait widths.
        ausgabenTabelleFuellen(ausgaben, q, 2);
        QCOMPARE(ausgaben.spaltenBreite(0), 6000);
    }

    // ---- the combined table ----

    void ausgabenTabelle()
    {
        // Summen is not filled here: the sums of this table are added up from the category rows,
        // for all three number columns.
        Testbuch b;
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 2000, 2000, 24000);
        b.kategorie("Einnahmen", 2, QStringLiteral("Zinsen"), QVariant(), 0.5, 6); // empty amount: counts otherwise
        b.kategorie("FixeKosten", 1, QStringLiteral("Miete"), 800.1, 800, 9600);
        b.kategorie("SonstigeKosten", 1, QStringLiteral("Miete"), 0.2, 0.3, 3.6); // same name, own row
        FlexTabelle t;
        ausgabenTabelleFuellen(t, b.quellen(), 2);
        // n = 2: h = 6; rows h + f + s + 5 = 13
        QCOMPARE(t.zeilen(), 13);
        QCOMPARE(zeile(t, 2), (QStringList{"Einnahmen", "Euro / Monat", "Durchschnitt", "Summen Jahr"}));
        QCOMPARE(t.vordergrund(2, 3), Blau);
        QCOMPARE(zeile(t, 4), (QStringList{"Zinsen", "", "0,5", "6"}));
        // The empty amount of Zinsen counts as zero, but its average and year sum are included:
        // 2000 + 0,5 and 24000 + 6.
        QCOMPARE(zeile(t, 5), (QStringList{"Summe Einnahmen", "2.000", "2.000,5", "24.006"}));
        QVERIFY(t.fett(5, 0) && !t.fett(5, 1) && t.hintergrund(5, 3) == Gelb);
        QCOMPARE(zeile(t, 6), (QStringList{"Ausgaben", "Euro / Monat", "Durchschnitt", "Summe Jahr"}));
        QCOMPARE(zeile(t, 7), (QStringList{"Miete", "800,1", "800", "9.600"}));
        QCOMPARE(zeile(t, 8), (QStringList{"Miete", "0,2", "0,3", "3,6"}));
        QCOMPARE(zeile(t, 9), (QStringList{"Summe Ausgaben", "800,3", "800,3", "9.603,6"}));
        // Each column is income minus expenses on its own: 2000 - 800,3, then 2000,5 - 800,3, then
        // 24006 - 9603,6.
        QCOMPARE(zeile(t, 11), (QStringList{"Saldo", "1.199,7", "1.200,2", "14.402,4"}));
        QVERIFY(t.fett(11, 3));
        QCOMPARE(t.text(11, 1), QStringLiteral("1199,7")); // added as Geld, no binary residue
        QCOMPARE(zeile(t, 12), QStringList(4, QString()));
    }

    // Without income one blank row stays in the place of the categories, so the expense heading is
    // in row 5 and the total is 5 + 1 + 5 = 11 rows.
    void ausgabenTabelleOhneEinnahmen()
    {
        Testbuch b;
        b.kategorie("FixeKosten", 1, QStringLiteral("Miete"), 800);
        FlexTabelle t;
        ausgabenTabelleFuellen(t, b.quellen(), 2);
        QCOMPARE(t.zeilen(), 11); // h = 5
        QCOMPARE(zeile(t, 3), QStringList(4, QString()));
        // Sums without any category show 0, unlike an empty sum in the month table, which stays
        // empty.
        QCOMPARE(zeile(t, 4), (QStringList{"Summe Einnahmen", "0", "0", "0"}));
        QCOMPARE(t.text(5, 0), QStringLiteral("Ausgaben"));
        QCOMPARE(t.text(6, 0), QStringLiteral("Miete"));
        QCOMPARE(t.text(7, 0), QStringLiteral("Summe Ausgaben"));
        QCOMPARE(zeile(t, 9), (QStringList{"Saldo", "-800", "0", "0"}));
    }

    // ---- the done-marked table ----

    void erledigtNichtsMarkiert()
    {
        Testbuch b;
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 2000);
        FlexTabelle t;
        t.setSpalten(4);
        t.setZeilen(3);
        // Marks the table so that any change would be noticed. With a count of 0 the old content
        // stays, so a caller has to look at the returned count before showing the table.
        t.setText(1, 1, QStringLiteral("vorher"));
        QCOMPARE(erledigtTabelleFuellen(t, b.quellen(), 2, true).summe(), 0);
        QCOMPARE(t.zeilen(), 3); // untouched
        QCOMPARE(t.text(1, 1), QStringLiteral("vorher"));
    }

    void erledigtMitEinnahmen_data()
    {
        QTest::addColumn<bool>("nichtAusgewaehlte");
        QTest::newRow("mit nicht ausgewählten") << true;
        QTest::newRow("ohne") << false;
    }
    void erledigtMitEinnahmen()
    {
        QFETCH(bool, nichtAusgewaehlte);
        Testbuch b;
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 2000, 1900, 22800, true);
        b.kategorie("Einnahmen", 2, QStringLiteral("Bonus"), 500.5, 10, 120, false);
        b.kategorie("FixeKosten", 1, QStringLiteral("Miete"), 800, 800, 9600, true);
        b.kategorie("FixeKosten", 2, QStringLiteral("Strom"), 70, 70, 840, false);
        // Marked but without an amount: the row is listed, yet its average 5 and year sum 60 are
        // left out of the totals. The combined table treats such a row differently and adds them.
        b.kategorie("SonstigeKosten", 1, QStringLiteral("Kino"), QVariant(), 5, 60, true); // marked, no amount
        b.kategorie("SonstigeKosten", 2, QStringLiteral("Tanken"), 60.125, 60, 720, true);
        FlexTabelle t;
        // A second build over the first gives the same table, whichever form the
        // not-selected rows take.
        erledigtTabelleFuellen(t, b.quellen(), 2, !nichtAusgewaehlte);
        // The counts cover the marked categories alone: one income, and Miete, Kino and Tanken as
        // expenses.
        const Anzahl a = erledigtTabelleFuellen(t, b.quellen(), 2, nichtAusgewaehlte);
        QCOMPARE(a.ein, 1);
        QCOMPARE(a.fix + a.sonst, 3);
        const int n = 1, m = 3;
        QCOMPARE(t.zeilen(), n + m + 14);
        QCOMPARE(zeile(t, 0).mid(2), (QStringList{"Kassolo 2025", "Kassolo 2025"}));
        QCOMPARE(t.text(1, 0), QStringLiteral("Übersicht Monat  März         Konten mit Auswahl [Erledigt] "));
        QCOMPARE(zeile(t, 2), (QStringList{"Einnahmen", "Euro / Monat", "Durchschnitt", "Summen Jahr"}));
        QCOMPARE(zeile(t, 3), (QStringList{"Gehalt", "2.000", "1.900", "22.800"}));
        QCOMPARE(t.text(n + 3, 0), QStringLiteral("Summe Auswahl Einnahmen"));
        QCOMPARE(t.text(n + 5, 0), QStringLiteral("Ausgaben"));
        QCOMPARE(zeile(t, n + 6), (QStringList{"Miete", "800", "800", "9.600"}));
        QCOMPARE(zeile(t, n + 7), (QStringList{"Kino", "", "5", "60"}));
        QCOMPARE(zeile(t, n + 8), (QStringList{"Tanken", "60,13", "60", "720"}));
        // Kino adds nothing to any sum.
        QCOMPARE(zeile(t, n + m + 6), (QStringList{"Summe Auswahl Ausgaben", "860,13", "860", "10.320"}));
        // The stored text keeps all three decimals of 800 + 60,125; rounding to 860,13 happens on
        // display.
        QCOMPARE(t.text(n + m + 6, 1), QStringLiteral("860,125"));
        // Calculated from the exact values: 2000 - 860,125 = 1139,875, shown as 1.139,88.
        QCOMPARE(zeile(t, n + m + 8), (QStringList{"Saldo Auswahl", "1.139,88", "1.040", "12.480"}));
        QCOMPARE(t.hintergrund(n + m + 8, 2), Gelb);
        if (nichtAusgewaehlte) {
            QCOMPARE(zeile(t, n + m + 10).mid(0, 2), (QStringList{"Summe nicht ausgewählt Einnahmen", "500,5"}));
            QCOMPARE(zeile(t, n + m + 12).mid(0, 2), (QStringList{"Summe nicht ausgewählt Ausgaben", "70"}));
            QCOMPARE(t.hintergrund(n + m + 12, 0), Gelb);
        } else {
            QCOMPARE(zeile(t, n + m + 10), QStringList(4, QString()));
            QCOMPARE(zeile(t, n + m + 12), QStringList(4, QString()));
            // The build before this one had the not-selected rows switched on, so their colour and
            // lines must be reset along with the text.
            QCOMPARE(t.hintergrund(n + m + 12, 0), Weiss);
            QCOMPARE(t.linien(n + m + 12, 1), 0);
        }
        QCOMPARE(zeile(t, n + m + 13), QStringList(4, QString()));
    }

    // An unmarked income exists, but no income is marked. The whole income part is then left out,
    // along with the balance and the sum of income not selected.
    void erledigtNurAusgaben()
    {
        Testbuch b;
        b.kategorie("Einnahmen", 1, QStringLiteral("Gehalt"), 2000, 0, 0, false);
        b.kategorie("FixeKosten", 1, QStringLiteral("Miete"), 800, 800, 9600, true);
        b.kategorie("FixeKosten", 2, QStringLiteral("Strom"), 70, 70, 840, false);
        FlexTabelle t;
        erledigtTabelleFuellen(t, b.quellen(), 2, true);
        QCOMPARE(t.zeilen(), 1 + 9);
        QCOMPARE(t.text(2, 0), QStringLiteral("Ausgaben"));
        QCOMPARE(t.text(3, 0), QStringLiteral("Miete"));
        QCOMPARE(zeile(t, 4), (QStringList{"Summe Auswahl Ausgaben", "800", "800", "9.600"}));
        // With one marked expense this sum is in row 1 + 5 = 6, and it holds the 70 of Strom.
        QCOMPARE(zeile(t, 6).mid(0, 2), (QStringList{"Summe nicht ausgewählt Ausgaben", "70"}));
        for (int z = 7; z <= 9; ++z)
            QCOMPARE(zeile(t, z), QStringList(4, QString()));
        // Another month marks nothing.
        QCOMPARE(erledigtZaehlen(b.quellen(), 3).summe(), 0);
        // Index 12 lies past December and counts as nothing marked instead of failing.
        QCOMPARE(erledigtZaehlen(b.quellen(), 12).summe(), 0);
    }
};

// As the class with Q_OBJECT stands in this .cpp file, the moc output is included right after it.
TESTKLASSE(MonatsUebersichtTest)
#include "test_monatsuebersicht.moc"
