/*
 * Checks the page for printing: its rows and texts, the two colour forms, the rounding of prices,
 * and the names for documents and files. A case writes its articles into a new list file, opens it
 * and has Druckseite::erstellen fill a FlexTabelle with fixed details from angaben. The table is
 * then read back as one string per row, so a whole page can be compared at once. Fixed row numbers
 * in the later tests rest on the layout that aufbau proves: the first article stands in row 4,
 * counted from 0.
 */
#include "artikel/artikeldatenbank.h"
#include "druck/druckseite.h"
#include "tabellen/flextabelle.h"
#include "listenfixture.h"
#include "testrahmen.h"

using namespace warlino;

namespace {
// The names are counted from 0 and the registers from 1, so register 1 is "Lebensmittel" and
// register 3 "Metzger". Register 9 in the cases below lies beyond the eight names.
const QStringList Namen = {"Lebensmittel", "Bäcker", "Metzger", "Drogerie", "Apotheke", "Kleidung", "Frei", "Frei"};

// The page as the grid shows it, one line per row, cells joined by "|".
QStringList seite(const FlexTabelle& t)
{
    // An empty cell leaves nothing between two bars. A text that the table gives for several
    // neighbouring cells appears once for each of them, as the captions do.
    QStringList zeilen;
    for (int z = 0; z < t.zeilen(); ++z) {
        QStringList zellen;
        for (int s = 0; s < t.spalten(); ++s)
            zellen << t.anzeigeText(z, s);
        zeilen << zellen.join(QLatin1Char('|'));
    }
    return zeilen;
}

std::shared_ptr<Datenbank> liste(const QList<Probeartikel>& artikel)
{
    // The message is not shown when opening fails; the check on the pointer is what stops the
    // test.
    QString meldung;
    auto db = Artikeldatenbank::oeffnen(probeListe(artikel), &meldung);
    GELINGT(db);
    return db;
}

// The day and the month's name are fixed, so the expected title does not depend on the day the
// test runs. The name is handed over separately from the date.
Druckseite::Angaben angaben(bool ohneFarbe = false, bool alphabetisch = false)
{
    Druckseite::Angaben a;
    a.registerNamen = Namen;
    a.heute = QDate(2026, 3, 5);
    a.monatName = QStringLiteral("März");
    a.ohneFarbe = ohneFarbe;
    a.alphabetisch = alphabetisch;
    return a;
}

// The title stands in cells 2 to 4 and the other three are empty. The day has no leading zero, and
// two spaces follow the first word.
const QString Titel = QStringLiteral("||Warlino  vom 5. März|Warlino  vom 5. März|Warlino  vom 5. März|");
// Five bars part six empty cells.
const QString Leer = QStringLiteral("|||||");
} // namespace

class DruckseiteTest : public QObject
{
    Q_OBJECT
private slots:
    void aufbau_data();
    void aufbau();
    void farbeUndOhne();
    void preise_data();
    void preise();
    void namen();
};

// An article row reads quantity, unit, article, unit price, an empty cell, total. A register's
// block is its caption, the rows, its sum and an empty row; the grand total follows the last
// block.
void DruckseiteTest::aufbau_data()
{
    QTest::addColumn<QList<Probeartikel>>("artikel");
    QTest::addColumn<bool>("alphabetisch");
    QTest::addColumn<QStringList>("erwartet");

    // With no article ticked there is neither a caption nor a register sum, only the title and a
    // grand total of 0,00.
    QTest::newRow("nichts angekreuzt") << QList<Probeartikel>{{1, 1, "Brot", 2.5, false}} << false
                                       << QStringList{Titel, Leer, "||Summe Gesamt|||0,00", Leer, Leer};
    // Register 1 and 3 with a gap; an unticked article and one without a price; an article
    // outside the registers adds one empty row at the end.
    QTest::newRow("zwei Register mit Lücke")
        << QList<Probeartikel>{{1, 1, "Brot", 1234.5, true},
                               {1, 2, "Milch", 1.0, false},
                               {3, 2, "Wurst", 4.0, true},
                               {3, 1, "Käse", QVariant(), true},
                               {9, 1, "Verirrt", 1.0, true}}
        << false
        << QStringList{Titel,
                       "Lebensmittel|Lebensmittel|Lebensmittel|Lebensmittel|Lebensmittel|",
                       Leer,
                       Leer,
                       "1|Stck|Brot|1.234,50||1.234,50",
                       "||Summe|||1.234,50",
                       Leer,
                       "Metzger|Metzger|Metzger|Metzger|Metzger|",
                       Leer,
                       "1|Stck|Käse|||",
                       "1|Stck|Wurst|4,00||4,00",
                       "||Summe|||4,00",
                       Leer,
                       "||Summe Gesamt|||1.238,50",
                       Leer,
                       Leer,
                       Leer};
    // Register 1 has no articles and gets no block. Row 1 stays empty here and the caption moves
    // to row 2, so the first article is in row 4 as before. "apfelkuchen" precedes "Zopf" although
    // its number is higher and it begins with a small letter.
    QTest::newRow("alphabetisch, erst Register 2")
        << QList<Probeartikel>{{2, 1, "Zopf", 1.0, true}, {2, 2, "apfelkuchen", 2.0, true}} << true
        << QStringList{Titel,
                       Leer,
                       "Bäcker|Bäcker|Bäcker|Bäcker|Bäcker|",
                       Leer,
                       "1|Stck|apfelkuchen|2,00||2,00",
                       "1|Stck|Zopf|1,00||1,00",
                       "||Summe|||3,00",
                       Leer,
                       "||Summe Gesamt|||3,00",
                       Leer,
                       Leer};
}

void DruckseiteTest::aufbau()
{
    QFETCH(QList<Probeartikel>, artikel);
    QFETCH(bool, alphabetisch);
    QFETCH(QStringList, erwartet);

    FlexTabelle t;
    QString meldung;
    // The database from liste is a temporary that lives until this statement ends, which covers
    // the whole building of the page.
    QVERIFY(Druckseite::erstellen(*liste(artikel), angaben(false, alphabetisch), &t, &meldung));
    QCOMPARE(seite(t), erwartet);
    QCOMPARE(t.festeZeilen(), 1);
    // The total row never keeps the thin strip's height; the page is 9000 twips wide.
    int summe = 0;
    // at() must not run past the end, so each expected page has to contain this text. The row
    // number found here fits the table too, because the comparison above has already shown both to
    // be the same.
    while (!erwartet.at(summe).contains(QStringLiteral("Summe Gesamt")))
        ++summe;
    QVERIFY(t.zeilenHoehe(summe) != 55);
    int breite = 0;
    for (int s = 0; s < t.spalten(); ++s)
        breite += t.spaltenBreite(s);
    QCOMPARE(breite, Druckseite::Seitenbreite);
    QVERIFY(t.fett(summe, 2));
}

// The two forms differ only in the strip's colour and the sum rows' colours and lines.
void DruckseiteTest::farbeUndOhne()
{
    // One article in each of two registers puts the sum rows at 5 and 10 and the grand total at
    // 12.
    const auto db = liste({{1, 1, "Brot", 2.5, true}, {2, 1, "Zopf", 1.0, true}});
    FlexTabelle farbig;
    FlexTabelle ohne;
    QVERIFY(Druckseite::erstellen(*db, angaben(false), &farbig, nullptr));
    QVERIFY(Druckseite::erstellen(*db, angaben(true), &ohne, nullptr));
    QCOMPARE(seite(farbig), seite(ohne));
    // A differing cell is noted as "V" for the text colour or "H" for background, lines and line
    // colour, with its row and column. A cell enters "H" once however many of the three differ, so
    // the entries can be counted as cells.
    QStringList unterschiede;
    for (int z = 0; z < farbig.zeilen(); ++z)
        for (int s = 0; s < farbig.spalten(); ++s) {
            if (farbig.vordergrund(z, s) != ohne.vordergrund(z, s))
                unterschiede << QStringLiteral("V%1,%2").arg(z).arg(s);
            if (farbig.hintergrund(z, s) != ohne.hintergrund(z, s) || farbig.linien(z, s) != ohne.linien(z, s) ||
                farbig.linienFarbe(z, s) != ohne.linienFarbe(z, s))
                unterschiede << QStringLiteral("H%1,%2").arg(z).arg(s);
        }
    QCOMPARE(unterschiede.filter("V").size(), 6); // the strip, row 2
    // startsWith asks the list for its first entry, so that entry must be exactly "V2,0".
    QVERIFY(unterschiede.filter("V").startsWith("V2,0"));
    // Sum rows of both registers and the total: 3 rows x 6 cells.
    QCOMPARE(unterschiede.filter("H").size(), 18);
    // Row 5 is the first register's sum: title 0, caption 1, strip 2, empty row 3, article 4.
    QCOMPARE(farbig.hintergrund(5, 0), 0xC0FFFF);
    QCOMPARE(ohne.hintergrund(5, 0), 0xFFFFFF);
    QCOMPARE(farbig.linienFarbe(5, 3), 0xFF0000);
    QCOMPARE(farbig.linien(5, 3), FlexTabelle::LinieOben | FlexTabelle::LinieUnten);

    // Built again the page is the same.
    QVERIFY(Druckseite::erstellen(*db, angaben(true), &ohne, nullptr));
    // The table was already filled, so a second build that added to the old rows instead of
    // replacing them would show here.
    QCOMPARE(seite(farbig), seite(ohne));
}

// Prices and sums as the list shows them, negative and large ones too; an exact half
// cent (a quantity times a price) goes away from zero as everywhere else.
void DruckseiteTest::preise_data()
{
    QTest::addColumn<QVariant>("preis");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("summe");
    QTest::newRow("null") << QVariant(0.0) << "0,00"
                          << "0,00";
    QTest::newRow("Cent") << QVariant(0.01) << "0,01"
                          << "0,01";
    QTest::newRow("Tausender") << QVariant(1234567.891) << "1.234.567,89"
                               << "1.234.567,89";
    QTest::newRow("Eingabegrenze") << QVariant(99999999999.99) << "99.999.999.999,99"
                                   << "99.999.999.999,99";
    // A negative amount is shown in its row but adds nothing to the sums.
    QTest::newRow("negativ") << QVariant(-3.5) << "-3,50"
                             << "0,00";
    QTest::newRow("negativ groß") << QVariant(-99999999999.99) << "-99.999.999.999,99"
                                  << "0,00";
    // The amount rounds to zero and is then shown without a minus sign.
    QTest::newRow("negativ unter einem halben Cent") << QVariant(-0.004) << "0,00"
                                                     << "0,00";
    // 2.9849 lies just below the half cent, so it goes down; rounding first to three places would
    // give 2.985 and then 2,99.
    QTest::newRow("vier Stellen") << QVariant(2.9849) << "2,98"
                                  << "2,98";
    // 2.985 has no exact binary form, so rounding the bare double could miss the half; the
    // expected 2,99 pins the decimal result.
    QTest::newRow("halber Cent") << QVariant(2.985) << "2,99"
                                 << "2,99";
    QTest::newRow("halber Cent negativ") << QVariant(-2.985) << "-2,99"
                                         << "0,00";
}

void DruckseiteTest::preise()
{
    QFETCH(QVariant, preis);
    QFETCH(QString, gezeigt);
    QFETCH(QString, summe);
    FlexTabelle t;
    QVERIFY(Druckseite::erstellen(*liste({{1, 1, "Brot", preis, true}}), angaben(), &t, nullptr));
    const QStringList s = seite(t);
    // The quantity is 1, so unit price and total are the same text; arg fills both places marked
    // %1 in one call.
    QCOMPARE(s.at(4), QStringLiteral("1|Stck|Brot|%1||%1").arg(gezeigt));
    QCOMPARE(s.at(5), QStringLiteral("||Summe|||") + summe);
    // Row 6 is the empty row after the register's sum, so the grand total stands in row 7.
    QCOMPARE(s.at(7), QStringLiteral("||Summe Gesamt|||") + summe);
}

void DruckseiteTest::namen()
{
    // A day below 10 shows the difference in form: the document and file names write "05", the
    // title a plain "5.".
    const QDate tag(2026, 12, 5);
    QCOMPARE(Druckseite::dokumentName(tag), QStringLiteral("Warlino  05 Dezember, 2026"));
    // The file name has single spaces and no comma, unlike the document name above.
    QCOMPARE(Druckseite::htmlDateiName(tag), QStringLiteral("Warlino 05 Dezember 2026.html"));
    QCOMPARE(Druckseite::registerHtmlDateiName(3), QStringLiteral("Warlino-3.html"));
    QCOMPARE(Druckseite::titel(QDate(2026, 3, 5), QStringLiteral("März")), QStringLiteral("Warlino  vom 5. März"));
}

TESTKLASSE(DruckseiteTest)
#include "test_druckseite.moc"
