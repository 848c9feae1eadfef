/*
 * Exercises the itemized-entry helpers of the program: the text lists of descriptions, the year
 * table built from the month tables of a book, the printing of whole tables or selected rows, and
 * the HTML export. Tests that need data let a helper put a known set of entries into a fresh book,
 * fill a table or grid from it and compare cell texts, sums, page counts or file contents. Print
 * target, last page count and the scripted dialogs with their log are reached through static
 * calls, so they are shared state: a target or dialog answer has to be set before the call that
 * uses it. Log entries are counted from zero, so each such test relies on starting with an empty
 * log.
 */
#include "buchfixture.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "grundwerte/farben.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"

#include "itemized/beschreibungsliste.h"
#include "itemized/einznwdruck.h"
#include "itemized/einznwjahr.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

using namespace kassolo;

using Jahresbuch::Art;

namespace {
// Prints go into a PDF of the scratch folder while the test runs.
struct DruckZiel {
    // Kept so that the tests can look for the file, or remove it, under the same path the printing
    // code was given.
    QString pdf;
    // The target is a static setting, not part of a grid, so one object covers every print until
    // the scope ends. The destructor clears it even when a failed check leaves the test early.
    explicit DruckZiel(const QString& pfad) : pdf(pfad) { TabellenDruck::setDruckZiel(pdf); }
    ~DruckZiel() { TabellenDruck::setDruckZiel(QString()); }
};

// The fixture book with itemized entries of the fixed-cost category Miete (nr 1) in
// January and March, and of Erstattung (nr 2) that cancel out.
QString buchMitEintraegen(KassoloUmgebung& u)
{
    QDir().mkpath(u.datenPfad());
    const QString pfad = Buchfixture::anlegen(u.datenPfad());
    auto db = Datenbank::oeffnen(pfad, {});
    // %1 takes the table name, which cannot be bound as a parameter; the six values are bound.
    const QString ein =
        QStringLiteral("INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES (?, ?, ?, ?, ?, ?)");
    // QVERIFY leaves the enclosing function with a plain return, which would not compile in a
    // function returning QString. Inside the lambda it does, but a failed insert then only ends
    // the lambda: the test is marked as failed and the remaining inserts still run.
    const auto rein = [&](const QString& tab, const QVariantList& w) { QVERIFY(db->ausfuehren(ein.arg(tab), w)); };
    // March first: the order of the table comes from the months, not from typing.
    rein(QStringLiteral("ezFixMae"),
         {1, QStringLiteral("2025-03-01"), QStringLiteral("Rückzahlung"), 1, -1234.5, -1234.5});
    // Entered before the two entries of 5 January but dated later, so typing order and date order
    // differ within the month too.
    rein(QStringLiteral("ezFixJan"), {1, QStringLiteral("2025-01-20"), QStringLiteral("spät"), 1, 10, 10});
    rein(QStringLiteral("ezFixJan"), {1, QStringLiteral("kein Datum"), QStringLiteral("ohne Datum"), 1, 3, 3});
    rein(QStringLiteral("ezFixJan"), {1, QStringLiteral("2025-01-05"), QStringLiteral("früh <b>&</b>"), 2, 2.5, 5});
    // Same date as the entry before it. Only lfdnr can decide between the two, and the one typed
    // first has to come first.
    rein(QStringLiteral("ezFixJan"),
         {1, QStringLiteral("2025-01-05"), QStringLiteral("früh, später getippt"), 0.5, 2, 1});
    // This entry with amount 0 and the next one with no amount at all must not show up in the year
    // table. The month export, which reads the table directly, does contain the one without an
    // amount.
    rein(QStringLiteral("ezFixJan"), {1, QStringLiteral("2025-01-06"), QStringLiteral("null"), 1, 0, 0});
    rein(QStringLiteral("ezFixJan"), {1, QStringLiteral("2025-01-07"), QStringLiteral("leer"), 1, 4, QVariant()});
    // Together with the -5 in December this gives category 2 a sum of exactly 0 although it has
    // two rows, which tells an empty total apart from an empty table.
    rein(QStringLiteral("ezFixJan"), {2, QStringLiteral("2025-01-01"), QStringLiteral("andere Kategorie"), 1, 5, 5});
    rein(QStringLiteral("ezFixDez"), {2, QStringLiteral("2025-12-01"), QStringLiteral("zurück"), 1, -5, -5});
    // Same nr 1 but in a table of another kind; it would turn the expected sum of -1215.5 into
    // -1208.5 if the kinds were mixed up.
    rein(QStringLiteral("ezEinJan"), {1, QStringLiteral("2025-01-01"), QStringLiteral("andere Art"), 1, 7, 7});
    return pfad;
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Because the Q_OBJECT class sits in a .cpp file, the
// generated .moc file has to be included at the end.
class EinznwTeileTest : public QObject
{
    Q_OBJECT
private slots:
    // ---- description lists ----

    void listenPfad_data()
    {
        QTest::addColumn<QString>("kname");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("datei"); // "" = no list file
        QTest::newRow("Einnahmen") << QStringLiteral("Miete") << int(Art::Ein) << QStringLiteral("MieteEingabeEin.dat");
        QTest::newRow("Fix") << QStringLiteral("Miete") << int(Art::Fix) << QStringLiteral("MieteEingabeFix.dat");
        // Blanks, ampersand, brackets and umlauts are kept unchanged in the file name; only the
        // names further down are refused.
        QTest::newRow("Sonst") << QStringLiteral("Strom & Gas (Süd)") << int(Art::Sonst)
                               << QStringLiteral("Strom & Gas (Süd)EingabeSonst.dat");
        // One leading dot is allowed, whereas the name made of two dots below gets no file. A
        // check that refused every dot at the start would fail here.
        QTest::newRow("Punkt am Anfang") << QStringLiteral(".Kino") << int(Art::Sonst)
                                         << QStringLiteral(".KinoEingabeSonst.dat");
        // Refused names give an empty path. They are not rewritten, unlike the export names, where
        // a slash becomes an underscore: two categories could otherwise end up sharing one list
        // file.
        QTest::newRow("Schrägstrich") << QStringLiteral("Strom/Gas") << int(Art::Fix) << QString();
        QTest::newRow("nach oben") << QStringLiteral("../../etc/x") << int(Art::Fix) << QString();
        QTest::newRow("zwei Punkte") << QStringLiteral("..") << int(Art::Ein) << QString();
        QTest::newRow("Rückstrich") << QStringLiteral("a\\b") << int(Art::Ein) << QString();
        QTest::newRow("Doppelpunkt") << QStringLiteral("C:Miete") << int(Art::Ein) << QString();
        QTest::newRow("Zeilenumbruch") << QStringLiteral("Mie\nte") << int(Art::Ein) << QString();
        QTest::newRow("Tabulator") << QStringLiteral("Mie\tte") << int(Art::Ein) << QString();
        // The name is six characters long with the NUL in the middle. Code that treats it as a C
        // string would see only "Mie" and accept it.
        QTest::newRow("NUL") << QStringLiteral("Mie") + QChar(0) + QStringLiteral("te") << int(Art::Ein) << QString();
        QTest::newRow("leer") << QString() << int(Art::Sonst) << QString();
    }
    void listenPfad()
    {
        QFETCH(QString, kname);
        QFETCH(int, art);
        QFETCH(QString, datei);
        const QString pfad = Beschreibungsliste::dateiPfad(QStringLiteral("/daten/"), kname, Art(art));
        // An empty expected name stands for an empty path, not for the bare folder "/daten/".
        QCOMPARE(pfad, datei.isEmpty() ? QString() : QStringLiteral("/daten/") + datei);
        // Checks the folder separately from the text: "/daten/MieteEingabeFix.dat" must resolve to
        // "/daten", so no accepted name may lead out of the data folder.
        if (!pfad.isEmpty())
            QCOMPARE(QFileInfo(pfad).absolutePath(), QStringLiteral("/daten"));
        // A data folder without its trailing "/" gets one; no folder gives no file.
        if (!datei.isEmpty())
            QCOMPARE(Beschreibungsliste::dateiPfad(QStringLiteral("/daten"), kname, Art(art)), pfad);
        QCOMPARE(Beschreibungsliste::dateiPfad(QString(), kname, Art(art)), QString());
    }

    void listeSpeichernUndLesen()
    {
        const QString ordner = Testrahmen::neuerOrdner() + u'/';
        const QString pfad = ordner + QStringLiteral("MieteEingabeFix.dat");
        // A missing file reads as an empty list, so a category without a list needs no special
        // case in the caller.
        QVERIFY(Beschreibungsliste::lesen(pfad).isEmpty()); // no file yet

        // Repeated and empty entries and blanks at the ends stay as they are.
        const QStringList liste = {QStringLiteral("Zucker"), QString(), QStringLiteral("  Äpfel "),
                                   QStringLiteral("Zucker"), QStringLiteral("Brot; \"frisch\"")};
        QVERIFY(Beschreibungsliste::speichern(pfad, liste));
        // Pins the exact bytes: UTF-8 without a byte order mark, CR LF after every entry including
        // the last, and the empty entry as a bare CR LF. The blanks around the third entry
        // survive, so neither side may trim.
        QCOMPARE(dateiInhalt(pfad), QByteArray("Zucker\r\n\r\n  \xC3\x84pfel \r\nZucker\r\nBrot; \"frisch\"\r\n"));
        QCOMPARE(Beschreibungsliste::lesen(pfad), liste);

        // A line break inside an entry would come back as two entries.
        QVERIFY(Beschreibungsliste::speichern(pfad, {QStringLiteral("eins\r\nzwei"), QStringLiteral("drei\nvier")}));
        // The pair CR LF becomes one blank, not two, and a lone LF becomes one blank as well. Two
        // entries go in and two come out.
        QCOMPARE(Beschreibungsliste::lesen(pfad),
                 (QStringList{QStringLiteral("eins zwei"), QStringLiteral("drei vier")}));

        // An empty list is a file of zero bytes.
        QVERIFY(Beschreibungsliste::speichern(pfad, {}));
        QVERIFY(QFile::exists(pfad));
        // The size matters: a single line end would be read back as one empty entry instead of an
        // empty list.
        QCOMPARE(QFileInfo(pfad).size(), 0);
        QVERIFY(Beschreibungsliste::lesen(pfad).isEmpty());

        // No path: nothing written, nothing read; a path that cannot be written: false.
        QVERIFY(!Beschreibungsliste::speichern(QString(), liste));
        QVERIFY(Beschreibungsliste::lesen(QString()).isEmpty());
        // Uses the existing list file as if it were a folder, so the file cannot be created
        // whatever rights the test runs with.
        QVERIFY(!Beschreibungsliste::speichern(pfad + QStringLiteral("/darunter.dat"), liste));
        // The failed attempts must leave nothing behind, no temporary file either; the one list
        // file is all the folder may hold.
        QCOMPARE(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("MieteEingabeFix.dat")});
    }

    void alteListeInWindows1252()
    {
        // The byte string below is split after \xDF because the next letter, e, is also a hex
        // digit and would be drawn into the escape. FC, DF and F6 stand here without the
        // continuation bytes UTF-8 would need, so the content cannot pass as UTF-8.
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/TankenEingabeSonst.dat");
        // CR LF, a lone CR, a lone LF, an empty line and no line end at the very end.
        dateiSchreiben(pfad, QByteArray("M\xFCll\r\nStra\xDF"
                                        "e\rKaffee \x80\n\r\nBr\xF6tchen"));
        // Five entries: each of CR LF, CR and LF ends one line, and CR LF must not count twice.
        // After the euro sign comes LF and then CR LF, which gives the one empty entry; the last
        // word counts although no line end follows.
        QCOMPARE(Beschreibungsliste::lesen(pfad),
                 (QStringList{QStringLiteral("Müll"), QStringLiteral("Straße"), QStringLiteral("Kaffee €"), QString(),
                              QStringLiteral("Brötchen")}));
        // Saving writes it back as UTF-8, read the same.
        const QStringList alt = Beschreibungsliste::lesen(pfad);
        QVERIFY(Beschreibungsliste::speichern(pfad, alt));
        // The single byte FC has become the pair C3 BC, and the line end is CR LF whatever the old
        // file used.
        QVERIFY(dateiInhalt(pfad).startsWith("M\xC3\xBCll\r\n"));
        QCOMPARE(Beschreibungsliste::lesen(pfad), alt);
    }

    void vervollstaendigen_data()
    {
        QTest::addColumn<QString>("anfang");
        QTest::addColumn<QString>("ergebnis");
        // Both "Miete" and "Mobilfunk" begin with M; the earlier one in the list wins, so the
        // order of the list decides what is proposed.
        QTest::newRow("erster Treffer") << QStringLiteral("M") << QStringLiteral("Miete");
        QTest::newRow("weiter getippt") << QStringLiteral("Mo") << QStringLiteral("Mobilfunk");
        QTest::newRow("ganz") << QStringLiteral("Miete") << QStringLiteral("Miete");
        QTest::newRow("länger als jeder") << QStringLiteral("Mieten") << QString();
        QTest::newRow("klein") << QStringLiteral("m") << QString();
        QTest::newRow("klein weiter") << QStringLiteral("mi") << QString();
        // The typed text is compared literally. As a wildcard, the star would match "Miete" first.
        QTest::newRow("Stern wörtlich") << QStringLiteral("*") << QStringLiteral("*Sonder");
        QTest::newRow("Fragezeichen wörtlich") << QStringLiteral("?") << QString();
        QTest::newRow("Klammer wörtlich") << QStringLiteral("[M") << QString();
        // Read as a placeholder for a digit, # would find "Nr. 12", which stands earlier in the
        // list. Compared literally, only "Nr. #1" fits.
        QTest::newRow("Raute wörtlich") << QStringLiteral("Nr. #") << QStringLiteral("Nr. #1");
        // Every string begins with the empty one, so this case needs its own rule: nothing typed,
        // nothing proposed.
        QTest::newRow("leer") << QString() << QString();
    }
    void vervollstaendigen()
    {
        QFETCH(QString, anfang);
        QFETCH(QString, ergebnis);
        const QStringList liste = {QStringLiteral("Miete"), QStringLiteral("Mobilfunk"), QStringLiteral("*Sonder"),
                                   QStringLiteral("Nr. 12"), QStringLiteral("Nr. #1")};
        QCOMPARE(Beschreibungsliste::vervollstaendigen(liste, anfang), ergebnis);
    }

    void aufnehmen()
    {
        QStringList liste = {QStringLiteral("Miete")};
        // The list is changed in place and the result tells whether it grew, so false stands both
        // for an entry already present and for an empty one.
        QVERIFY(Beschreibungsliste::aufnehmen(liste, QStringLiteral("Strom")));
        QVERIFY(!Beschreibungsliste::aufnehmen(liste, QStringLiteral("Miete")));
        QVERIFY(Beschreibungsliste::aufnehmen(liste, QStringLiteral("miete"))); // case counts
        QVERIFY(!Beschreibungsliste::aufnehmen(liste, QString()));
        QCOMPARE(liste, (QStringList{QStringLiteral("Miete"), QStringLiteral("Strom"), QStringLiteral("miete")}));
    }

    // ---- year table ----

    void jahrestabelle()
    {
        KassoloUmgebung u;
        auto db = Datenbank::oeffnen(buchMitEintraegen(u), {});
        FlexTabelle t;
        // January gives 5 + 1 + 10 + 3 = 19, and with -1234.5 from March the sum is -1215.5. The
        // entry with the invalid date counts in full.
        QCOMPARE(EinznwJahr::tabelleFuellen(t, *db, Art::Fix, 1), -1215.5);

        // Header, January by Datum then lfdnr (the invalid date sorts last), March, sum.
        QCOMPARE(t.zeilen(), 7);
        QCOMPARE(t.spalten(), 5);
        QCOMPARE(t.festeZeilen(), 1);
        QCOMPARE(t.festeSpalten(), 0);
        const QStringList kopf = {QStringLiteral("Datum"), QStringLiteral("Stck."), QStringLiteral("Einzelpreis"),
                                  QStringLiteral("Betrag"), QStringLiteral("Text")};
        const int breiten[] = {1200, 795, 1200, 1200, 4800};
        for (int s = 0; s < 5; ++s) {
            QCOMPARE(t.text(0, s), kopf.at(s));
            QCOMPARE(t.spaltenBreite(s), breiten[s]);
            // The role returns horizontal and vertical flags in one number; the mask drops the
            // vertical part so that only the centring is compared.
            QCOMPARE(t.data(t.index(0, s), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                     int(Qt::AlignHCenter));
        }
        QVERIFY(t.spaltenDatum(0));
        QCOMPARE(t.spaltenFormat(2), QStringLiteral("#,##0.00"));
        QCOMPARE(t.spaltenFormat(3), QStringLiteral("#,##0.00"));
        QCOMPARE(t.spaltenAusrichtung(0), FlexTabelle::Zentriert);
        QCOMPARE(t.spaltenAusrichtung(1), FlexTabelle::Zentriert);
        QCOMPARE(t.spaltenAusrichtung(4), FlexTabelle::Allgemein);

        // Joins the five displayed texts of a row, so an empty cell shows as two bars side by
        // side. It uses the displayed text, not the stored value, so date and number formats are
        // checked too. The table is captured by reference, so the same helper works after each
        // refill.
        const auto zeile = [&](int z) {
            QStringList l;
            for (int s = 0; s < 5; ++s)
                l << t.anzeigeText(z, s);
            return l.join(u'|');
        };
        QCOMPARE(zeile(1), QStringLiteral("05.01.2025|2|2,50|5,00|früh <b>&</b>"));
        QCOMPARE(zeile(2), QStringLiteral("05.01.2025|0,5|2,00|1,00|früh, später getippt"));
        QCOMPARE(zeile(3), QStringLiteral("20.01.2025|1|10,00|10,00|spät"));
        // A date that cannot be read is shown as an empty cell; the row itself stays, at the end
        // of its own month and not of the whole table.
        QCOMPARE(zeile(4), QStringLiteral("|1|3,00|3,00|ohne Datum"));
        QCOMPARE(zeile(5), QStringLiteral("01.03.2025|1|-1.234,50|-1.234,50|Rückzahlung"));
        QCOMPARE(zeile(6), QStringLiteral("Summe|||-1.215,50|"));

        // The sum row: light yellow, navy lines above and below, across all columns.
        for (int s = 0; s < 5; ++s) {
            // Red sits in the lowest byte, the reverse of the usual RGB notation: 0xC0FFFF is red
            // FF, green FF, blue C0, and 0x800000 below is pure blue at 80.
            QCOMPARE(t.hintergrund(6, s), qint64(0xC0FFFF));
            QCOMPARE(t.linien(6, s), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
            QCOMPARE(t.linienFarbe(6, s), qint64(0x800000));
            // Row 5 is the last data row. Value 0 here means no colour and no lines of its own, so
            // the formatting of the sum row must not spill upwards.
            QCOMPARE(t.hintergrund(5, s), qint64(0));
            QCOMPARE(t.linien(5, s), 0);
        }

        // Refilled for another category: rebuilt from nothing, nothing left over. Its
        // amounts cancel out, so the total cell stays empty.
        QCOMPARE(EinznwJahr::tabelleFuellen(t, *db, Art::Fix, 2), 0.0);
        QCOMPARE(t.zeilen(), 4);
        QCOMPARE(zeile(1), QStringLiteral("01.01.2025|1|5,00|5,00|andere Kategorie"));
        QCOMPARE(zeile(2), QStringLiteral("01.12.2025|1|-5,00|-5,00|zurück"));
        QCOMPARE(zeile(3), QStringLiteral("Summe||||"));
        // The sum row has moved from row 6 to row 3 and takes its colour along, while row 1 has
        // none.
        QCOMPARE(t.hintergrund(3, 4), qint64(0xC0FFFF));
        QCOMPARE(t.hintergrund(1, 0), qint64(0));

        // No entries at all: the header and the sum row.
        QCOMPARE(EinznwJahr::tabelleFuellen(t, *db, Art::Sonst, 1), 0.0);
        QCOMPARE(t.zeilen(), 2);
        QCOMPARE(zeile(1), QStringLiteral("Summe||||"));
        // The other kind reads its own tables.
        QCOMPARE(EinznwJahr::tabelleFuellen(t, *db, Art::Ein, 1), 7.0);
        // The one row of this kind is the 7 entered for income; only the description shows that it
        // comes from the right table.
        QCOMPARE(t.text(1, 4), QStringLiteral("andere Art"));
    }

    void jahrestabelleEinesBeschaedigtenBuchs()
    {
        // A month table that cannot be read adds no rows; the other months still do.
        KassoloUmgebung u;
        auto db = Datenbank::oeffnen(buchMitEintraegen(u), {});
        QVERIFY(db->ausfuehren(QStringLiteral("DROP TABLE ezFixJan")));
        // The book is opened a second time after the table was dropped, so the fill works on a
        // handle that never knew it.
        auto neu = Datenbank::oeffnen(db->pfad(), {});
        FlexTabelle t;
        // Only March is left for this category. The December entry belongs to category 2, hence
        // three rows: header, March and sum.
        QCOMPARE(EinznwJahr::tabelleFuellen(t, *neu, Art::Fix, 1), -1234.5);
        QCOMPARE(t.zeilen(), 3);
    }

    // ---- printing ----

    void jahrDrucken()
    {
        const QString ordner = Testrahmen::neuerOrdner() + u'/';
        KassoloUmgebung u;
        auto db = Datenbank::oeffnen(buchMitEintraegen(u), {});
        FlexGrid grid;
        EinznwJahr::tabelleFuellen(*grid.tabelle(), *db, Art::Fix, 1);
        // Has to exist before the print call, since the printing code asks for its target then; it
        // is also the only link between the grid and the file.
        const DruckZiel ziel(ordner + QStringLiteral("jahr.pdf"));
        QVERIFY(EinznwDruck::jahrDrucken(nullptr, grid, EinznwDruck::jahrTitel(QStringLiteral("Miete"), 2025)));
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);

        // Only the heading row: nothing printed, nothing said.
        QFile::remove(ziel.pdf);
        grid.tabelle()->setZeilen(1);
        QVERIFY(!EinznwDruck::jahrDrucken(nullptr, grid, QStringLiteral("x")));
        QVERIFY(!QFile::exists(ziel.pdf));
        // The log covers the whole test, so this also shows that the successful print before
        // raised no message.
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    void titelUndDateiNamen_data()
    {
        QTest::addColumn<QString>("kname");
        QTest::addColumn<QString>("monat");
        QTest::addColumn<QString>("jahr");
        QTest::newRow("Miete") << QStringLiteral("Miete") << QStringLiteral("Einzelnachweise_Miete_Monat_März.html")
                               << QStringLiteral("Einzelnachweise_Jahr_Miete 2010.html");
        QTest::newRow("Schrägstrich") << QStringLiteral("Strom/Gas")
                                      << QStringLiteral("Einzelnachweise_Strom_Gas_Monat_März.html")
                                      << QStringLiteral("Einzelnachweise_Jahr_Strom_Gas 2010.html");
        // Only the separators are replaced and the dots stay: "../../x" becomes ".._.._x", which
        // is a single name and no longer a path.
        QTest::newRow("nach oben") << QStringLiteral("../../x")
                                   << QStringLiteral("Einzelnachweise_.._.._x_Monat_März.html")
                                   << QStringLiteral("Einzelnachweise_Jahr_.._.._x 2010.html");
        QTest::newRow("Rückstrich") << QStringLiteral("a\\b") << QStringLiteral("Einzelnachweise_a_b_Monat_März.html")
                                    << QStringLiteral("Einzelnachweise_Jahr_a_b 2010.html");
    }
    void titelUndDateiNamen()
    {
        QFETCH(QString, kname);
        QFETCH(QString, monat);
        QFETCH(QString, jahr);
        QCOMPARE(EinznwDruck::monatsDateiName(kname, QStringLiteral("März")), monat);
        QCOMPARE(EinznwDruck::jahresDateiName(kname, 2010), jahr);
        // Proposed in the data folder, the names stay in it.
        for (const QString& n : {monat, jahr})
            QCOMPARE(QFileInfo(QStringLiteral("/daten/") + n).absolutePath(), QStringLiteral("/daten"));
        // The doubled and tripled blanks are part of the expected title, which is compared
        // character by character.
        QCOMPARE(EinznwDruck::jahrTitel(QStringLiteral("Miete"), 2010),
                 QStringLiteral("Übersicht Einzelnachweise  Konto Miete   für das Jahr  2010"));
    }

    void jahrAuswahlDrucken()
    {
        const QString ordner = Testrahmen::neuerOrdner() + u'/';
        KassoloUmgebung u;
        FlexGrid grid;
        grid.resize(600, 300);
        grid.setZeilenAuswahl(true);
        FlexTabelle& t = *grid.tabelle();
        t.setSpalten(5);
        t.setZeilen(301); // several pages when printed whole
        for (int z = 1; z < t.zeilen(); ++z)
            t.setText(z, 4, QStringLiteral("Zeile %1").arg(z));
        // Hidden beforehand so that the check after the selection print can tell the two outcomes
        // apart: the column is visible afterwards and does not return to its earlier hidden state.
        t.setSpalteVerborgen(1, true);
        const DruckZiel ziel(ordner + QStringLiteral("auswahl.pdf"));
        const QString titel = EinznwDruck::jahrTitel(QStringLiteral("Miete"), 2025);
        QVERIFY(EinznwDruck::jahrDrucken(nullptr, grid, titel));
        const int seitenGanz = TabellenDruck::letzteSeitenZahl();
        // The baseline for the later check: only because the whole table needs more than one page
        // does a single page prove that just the selection was printed.
        QVERIFY(seitenGanz > 1);
        QFile::remove(ziel.pdf);

        // None selected: the message, no print, the grid as it was.
        grid.setAnsicht({40, 0, 45, 2});
        // Read back from the grid, so the comparison does not depend on whether the grid takes
        // over the requested position exactly.
        const FlexGrid::Ansicht vorher = grid.ansicht();
        EinznwDruck::jahrAuswahlDrucken(nullptr, grid, titel);
        // A reference to the log, so later entries show up in it; the same variable proves further
        // down that no second message was added.
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("Ausgewählte Zeilen drucken"));
        QCOMPARE(p.at(0).text, QStringLiteral("Es sind keine Zeilen ausgewählt\r\n"
                                              "Sie müssen zuerst mit der Maus Zeilen markieren\r\n"
                                              "oder benutzen Sie die Schaltfläche 'Drucken Tabelle'"));
        QVERIFY(!QFile::exists(ziel.pdf));
        for (int z = 0; z < t.zeilen(); ++z)
            QVERIFY(!t.zeileVerborgen(z));
        QCOMPARE(grid.ansicht().obersteZeile, vorher.obersteZeile);
        QCOMPARE(grid.ansicht().zeile, vorher.zeile);

        // Two rows selected: one page with them; afterwards every row and column is
        // visible, the selection and the view as before.
        grid.zeilenWaehlen(200, 201);
        const QList<int> gewaehlt = grid.gewaehlteZeilen();
        QCOMPARE(gewaehlt, (QList<int>{200, 201}));
        const FlexGrid::Ansicht ansicht = grid.ansicht();
        EinznwDruck::jahrAuswahlDrucken(nullptr, grid, titel);
        QCOMPARE(p.size(), 1); // no further message
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        for (int z = 0; z < t.zeilen(); ++z)
            QVERIFY(!t.zeileVerborgen(z));
        QVERIFY(!t.spalteVerborgen(1));
        QCOMPARE(grid.gewaehlteZeilen(), gewaehlt);
        QCOMPARE(grid.ansicht().obersteZeile, ansicht.obersteZeile);
        QCOMPARE(grid.ansicht().zeile, ansicht.zeile);

        // A printer that fails leaves the grid restored all the same.
        TabellenDruck::setDruckZiel(ordner + QStringLiteral("fehlt/auswahl.pdf"));
        // Must come before the print. It keeps the expected warning out of the output and also
        // demands it: the test fails if the message does not appear, so the failure is known to
        // have happened.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        // The selection from before is still in place, so the call gets past the check for
        // selected rows and reaches the printer.
        EinznwDruck::jahrAuswahlDrucken(nullptr, grid, titel);
        for (int z = 0; z < t.zeilen(); ++z)
            QVERIFY(!t.zeileVerborgen(z));
        QCOMPARE(grid.gewaehlteZeilen(), gewaehlt);
    }

    void monatDrucken()
    {
        const QString ordner = Testrahmen::neuerOrdner() + u'/';
        KassoloUmgebung u;
        auto db = Datenbank::oeffnen(buchMitEintraegen(u), {});
        // 120 entries with equal dates, enough to fill more than one page; lfdnr in the query
        // below keeps them in typing order.
        for (int i = 0; i < 120; ++i)
            GELINGT(
                db->ausfuehren(QStringLiteral("INSERT INTO ezFixFeb (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) "
                                              "VALUES (1, '2025-02-01', ?, 1, 1, 1)"),
                               {QStringLiteral("Posten %1").arg(i)}));
        // Declared before the grid, which is handed its address: locals are destroyed in reverse
        // order, so the record set outlives the grid.
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from ezFixFeb where nr = ? order by Datum, lfdnr"), {1}));
        DatenGrid grid;
        grid.resize(700, 400);
        grid.setRecordSet(&rs);
        grid.setBreite(QStringLiteral("Beschreibung"), 2345);
        grid.setBreite(QStringLiteral("Stck"), 510); // the grid keeps whole pixels
        grid.setBreite(QStringLiteral("Einzelpreis"), 990);
        const QColor gerade(255, 255, 255), ungerade(224, 224, 224);
        grid.setZeilenFarben(gerade, ungerade);
        // Colours unlike the fixed ones checked after printing. The header is not put back to red
        // and green, whereas the row colours return to what was set here.
        grid.setKopfFarben(Qt::red, Qt::green);
        // Unlike the other two widths, 2345 may be rounded to whole pixels, so the value the grid
        // really holds is taken for the comparison.
        const int breiteVorher = grid.breite(QStringLiteral("Beschreibung"));
        const DruckZiel ziel(ordner + QStringLiteral("monat.pdf"));

        EinznwDruck::monatDrucken(nullptr, grid);
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        const int seitenGanz = TabellenDruck::letzteSeitenZahl();
        QVERIFY(seitenGanz > 1);
        QCOMPARE(grid.breite(QStringLiteral("Beschreibung")), breiteVorher);
        QCOMPARE(grid.breite(QStringLiteral("Stck")), 510);
        QCOMPARE(grid.breite(QStringLiteral("Einzelpreis")), 990);
        // The fixed colours after the preview: button face on navy; rows alternate again.
        QCOMPARE(grid.kopfHintergrund(), Farben::ausOle(0x8000000FLL));
        QCOMPARE(grid.kopfSchrift(), QColor(0, 0, 128));
        QCOMPARE(grid.zeilenFarbe(false), gerade);
        QCOMPARE(grid.zeilenFarbe(true), ungerade);

        // No selection: every row, without a word; two selected rows fit one page.
        QFile::remove(ziel.pdf);
        // Differs from the year table, where an empty selection leads to a message and no print.
        EinznwDruck::monatAuswahlDrucken(nullptr, grid);
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QVERIFY(TabellenDruck::letzteSeitenZahl() > 1);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        grid.setMehrfachAuswahl(true);
        QItemSelectionModel* auswahl = grid.ansicht()->selectionModel();
        // Select without Clear adds to the selection, so the second call keeps row 3. The rows are
        // those of the record set and count from 0 without a header, unlike in the year table.
        auswahl->select(rs.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auswahl->select(rs.index(90, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(grid.gewaehlteZeilen(), (QList<int>{3, 90}));
        EinznwDruck::monatAuswahlDrucken(nullptr, grid);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        QCOMPARE(grid.breite(QStringLiteral("Beschreibung")), breiteVorher);
        QCOMPARE(grid.zeilenFarbe(true), ungerade);

        // An empty month prints as well.
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from ezFixFeb where nr = ?"), {99}));
        QFile::remove(ziel.pdf);
        EinznwDruck::monatDrucken(nullptr, grid);
        QVERIFY(QFile::exists(ziel.pdf));
    }

    // ---- export ----

    void exportJahrUndMonat()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        auto db = Datenbank::oeffnen(buchMitEintraegen(u), {});
        Global::gDatenPfad = u.datenPfad();

        FlexTabelle t;
        EinznwJahr::tabelleFuellen(t, *db, Art::Fix, 1);
        const QString jahrDatei = u.datenPfad() + QStringLiteral("jahr.html");
        // The answer to the save dialog has to be queued before the export call, which would
        // otherwise find nothing to take as the chosen path.
        Dialoge::skript().dateien << jahrDatei;
        // The export handles dialog, message and opening, and leaves the writing to the function
        // passed in. That function gets the chosen path and a place for the reason of a failure,
        // so one export serves both year and month.
        QVERIFY(EinznwDruck::exportieren(nullptr, EinznwDruck::jahresDateiName(QStringLiteral("Miete"), 2025),
                                         [&](const QString& p, QString* grund) {
                                             return FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(t), p, grund);
                                         }));
        const QString html = QString::fromUtf8(dateiInhalt(jahrDatei));
        // Header and sum row count as well. Closing tags begin with "</", so each row is counted
        // once.
        QCOMPARE(html.count(QStringLiteral("<TR")), t.zeilen());
        QVERIFY(html.contains(QStringLiteral("früh &lt;b&gt;&amp;&lt;/b&gt;")));
        QVERIFY(!html.contains(QStringLiteral("<b>&</b>")));
        QVERIFY(html.contains(QStringLiteral("-1.234,50")));
        QVERIFY(html.contains(QStringLiteral("-1.215,50")));
        QVERIFY(html.contains(QStringLiteral("Summe")));
        auto& p = Dialoge::skript().protokoll;
        // Exactly two entries: the save dialog with the proposed name, then the success message
        // with the path really chosen.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Speichern unter"));
        QCOMPARE(p.at(0).text, QStringLiteral("Einzelnachweise_Jahr_Miete 2025.html"));
        QCOMPARE(p.at(1).text, QStringLiteral("Datei gespeichert unter ") + jahrDatei);
        QCOMPARE(geoeffnet.pfade, QStringList{jahrDatei});

        // The month table: what the grid shows, all its rows.
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from ezFixJan where nr = ? order by Datum, lfdnr"), {1}));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        grid.setSpalten({QStringLiteral("Datum"), QStringLiteral("Beschreibung"), QStringLiteral("Stck"),
                         QStringLiteral("Einzelpreis"), QStringLiteral("Euro")});
        grid.setFormat(QStringLiteral("Euro"), DatenGrid::Format::Standard);
        const QString monatDatei = u.datenPfad() + QStringLiteral("monat.html");
        Dialoge::skript().dateien << monatDatei;
        QVERIFY(EinznwDruck::exportieren(
            nullptr, EinznwDruck::monatsDateiName(QStringLiteral("Miete"), QStringLiteral("Januar")),
            [&](const QString& p, QString* grund) {
                return FlexGridHTML::HtmlSchreiben(DatenGridHtml(grid), p, grund);
            }));
        const QString monat = QString::fromUtf8(dateiInhalt(monatDatei));
        // One header row plus the records; the month has no sum row.
        QCOMPARE(monat.count(QStringLiteral("<TR")), 1 + rs.recordCount());
        QVERIFY(monat.contains(QStringLiteral("früh &lt;b&gt;&amp;&lt;/b&gt;")));
        // The description of the entry without an amount. The year table drops it, but the month
        // export has to show it because the grid does.
        QVERIFY(monat.contains(QStringLiteral(">leer<")));
        QCOMPARE(p.at(2).text, QStringLiteral("Einzelnachweise_Miete_Monat_Januar.html"));
        QCOMPARE(geoeffnet.pfade.size(), 2);
    }

    void exportAbgebrochenOderGescheitert()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        QDir().mkpath(u.datenPfad());
        Global::gDatenPfad = u.datenPfad();
        int geschrieben = 0;
        // Counts its calls, so the test can tell "never asked to write" from "tried and failed".
        // It gives no reason on failure, so the export has to manage without one.
        const auto schreiben = [&](const QString& p, QString*) {
            ++geschrieben;
            QFile d(p);
            return d.open(QIODevice::WriteOnly) && d.write("<html/>") > 0;
        };

        // Cancelled: nothing written, nothing said, nothing opened; the proposal is gone.
        Dialoge::skript().dateien << QString();
        QVERIFY(!EinznwDruck::exportieren(
            nullptr, EinznwDruck::monatsDateiName(QStringLiteral("Strom/Gas"), QStringLiteral("März")), schreiben));
        QCOMPARE(geschrieben, 0);
        auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Einzelnachweise_Strom_Gas_Monat_März.html"));
        QVERIFY(QDir(u.datenPfad()).entryList(QDir::Files).isEmpty());

        // A folder that cannot be written: no success message, nothing opened.
        const QString ziel = u.datenPfad() + QStringLiteral("fehlt/x.html");
        Dialoge::skript().dateien << ziel;
        QVERIFY(!EinznwDruck::exportieren(nullptr, QStringLiteral("x.html"), schreiben));
        QCOMPARE(geschrieben, 1);
        // One entry from the cancelled export, then the second save dialog and the error message.
        QCOMPARE(p.size(), 3);
        QVERIFY(!p.at(2).text.startsWith(QStringLiteral("Datei gespeichert unter")));
        QVERIFY(p.at(2).text.contains(ziel));
        QVERIFY(geoeffnet.pfade.isEmpty());
    }
};

TESTKLASSE(EinznwTeileTest)
#include "test_einznwteile.moc"
