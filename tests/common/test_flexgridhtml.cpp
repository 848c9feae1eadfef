/*
 * Exports small grids to HTML and compares the written file with the expected lines. TestGitter
 * supplies the answers of a grid from plain fields; exportiert() writes it to a fresh folder and
 * reads it back, and koerper(), tdZeilen(), inhalt() and tabellenZeile() cut out the part a test
 * looks at. The cell helpers rely on each cell starting on a line of its own. Further tests call
 * the text, colour, number and replace functions directly, and the last ones check what is left on
 * disk after a failed or repeated export.
 */
#include "testrahmen.h"

#include "tabellen/flexgridhtml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

namespace {
using Zelle = QPair<int, int>;

// A grid whose every answer can be set. Cell texts default to a letter for the row and
// a digit for the column ("a0", "b1"...), which never read as numbers.
class TestGitter : public HtmlTabellenQuelle
{
public:
    // Round brackets around hoehen matter: they make a list of zeilen heights of 240 twips each,
    // where braces would make a list of two numbers. Zero rows give an empty grid.
    TestGitter(int zeilen, QVector<int> breitenInTwips) : breiten(std::move(breitenInTwips)), hoehen(zeilen, 240) {}

    // The sizes of these two lists are also the numbers of columns and rows. A width or height of
    // 0 is a second way to hide one, beside the sets below.
    QVector<int> breiten;
    QVector<int> hoehen;
    QSet<int> verborgeneSpalten, verborgeneZeilen;
    // The width of the control in twips. At 0 the sum of the column widths alone decides the width
    // of the table.
    int steuerelement = 0;
    // The first festZ rows and festS columns are fixed, that is, header cells with colours of
    // their own.
    int festZ = 0, festS = 0;
    // Merged ranges. They are searched in order and the first that contains the cell wins, so they
    // should not overlap.
    QVector<Bereich> bereiche;
    // Cell properties are keyed by row, then column. A cell without an entry gets the default from
    // its getter.
    QMap<Zelle, QString> texte;
    // 0 stands for no colour of the cell's own, so a cell cannot ask for black through these maps.
    QMap<Zelle, qint64> hinter, vorder;
    QMap<Zelle, QString> schriften;
    QSet<Zelle> fett, kursiv, unterstrichen;
    // Keyed by column. Without an entry a column has alignment 9, which leaves the choice to type
    // and content, and the type Allgemein.
    QMap<int, int> ausrichtungen, datentypen;
    QString schrift = QStringLiteral("Arial");
    // Colours hold red in the lowest byte and blue in the third. The defaults are white, black and
    // greys, which read the same either way, so the byte order shows only in tests that set other
    // colours.
    qint64 hg = 0xFFFFFF, gitter = 0xC0C0C0, festHg = 0xE0E0E0, festVg = 0, festGitter = 0x808080;
    // With leiste at 0 there is no outline bar and no indentation. The second field is the index
    // of the column that is indented.
    int leiste = 0, gliederungsspalte = 0;
    // The rows that are subtotals. The level in ebenen counts for the indentation of these rows
    // only.
    QSet<int> summen;
    QMap<int, int> ebenen;

    int spaltenAnzahl() const override { return int(breiten.size()); }
    int zeilenAnzahl() const override { return int(hoehen.size()); }
    int spaltenBreite(int c) const override { return breiten.value(c); }
    int zeilenHoehe(int r) const override { return hoehen.value(r); }
    bool spalteVerborgen(int c) const override { return verborgeneSpalten.contains(c); }
    bool zeileVerborgen(int r) const override { return verborgeneZeilen.contains(r); }
    int steuerelementBreite() const override { return steuerelement; }
    int festeZeilen() const override { return festZ; }
    int festeSpalten() const override { return festS; }
    Bereich verbundenerBereich(int r, int c) const override
    {
        // Every cell gets a range: one outside all merged ranges gets itself as a range of one row
        // and one column.
        for (const Bereich& b : bereiche)
            if (r >= b.ersteZeile && r <= b.letzteZeile && c >= b.ersteSpalte && c <= b.letzteSpalte)
                return b;
        return {r, c, r, c};
    }
    QString anzeigeText(int r, int c) const override
    {
        // Row 1, column 0 reads "b0". A text set to empty stays empty, because the default applies
        // only where the map has no entry.
        return texte.value({r, c}, QString(QChar(u'a' + r)) + QString::number(c));
    }
    qint64 zellHintergrund(int r, int c) const override { return hinter.value({r, c}); }
    qint64 zellVordergrund(int r, int c) const override { return vorder.value({r, c}); }
    // Without an entry the cell reports the grid's own font, and then no FACE is expected in the
    // cell.
    QString zellSchrift(int r, int c) const override { return schriften.value({r, c}, schrift); }
    bool zellFett(int r, int c) const override { return fett.contains({r, c}); }
    bool zellKursiv(int r, int c) const override { return kursiv.contains({r, c}); }
    bool zellUnterstrichen(int r, int c) const override { return unterstrichen.contains({r, c}); }
    int spaltenAusrichtung(int c) const override { return ausrichtungen.value(c, 9); }
    int spaltenDatentyp(int c) const override { return datentypen.value(c, Allgemein); }
    QString schriftName() const override { return schrift; }
    qint64 hintergrund() const override { return hg; }
    qint64 gitterFarbe() const override { return gitter; }
    qint64 festHintergrund() const override { return festHg; }
    qint64 festVordergrund() const override { return festVg; }
    qint64 festGitterFarbe() const override { return festGitter; }
    int gliederungsleiste() const override { return leiste; }
    int gliederungsSpalte() const override { return gliederungsspalte; }
    bool istZwischensumme(int r) const override { return summen.contains(r); }
    int gliederungsEbene(int r) const override { return ebenen.value(r); }
};

const QString kKopfEnde = QStringLiteral("<BODY>\r\n\r\n\r\n");
// The file ends with two empty lines after the closing tag; each line, including the last, ends in
// CR LF.
const QString kSchluss = QStringLiteral("</TABLE>\r\n\r\n</BODY>\r\n</HTML>\r\n\r\n\r\n");

// Exports into a fresh folder and returns the file as read back in UTF-8.
QString exportiert(const HtmlTabellenQuelle& grid, double twipsProPixel = 15.0)
{
    // A failure is returned as a text instead of being checked here, since the checking macros
    // cannot leave a function that returns a value. The caller's comparison then fails and shows
    // the reason.
    const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/tabelle.html");
    if (!FlexGridHTML::HtmlSchreiben(grid, pfad, twipsProPixel))
        return QStringLiteral("<export failed>");
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<not readable>");
    return QString::fromUtf8(f.readAll());
}

// The lines between the empty line after TABLE and "</TABLE>".
QStringList koerper(const QString& html)
{
    const QStringList zeilen = html.split(QStringLiteral("\r\n"));
    // The pattern has to match a whole line. The 2 skips that line and the empty one after it. If
    // no line matches, -1 + 2 gives 1, which the check below reports as malformed.
    const int anfang = int(zeilen.indexOf(QRegularExpression(QStringLiteral("<TABLE .*")))) + 2;
    // A missing end tag gives -1 and is malformed too. For a grid without rows both positions are
    // equal and the list is empty.
    const int ende = int(zeilen.indexOf(QStringLiteral("</TABLE>")));
    if (anfang < 2 || ende < anfang)
        return {QStringLiteral("<malformed>")};
    return zeilen.mid(anfang, ende - anfang);
}

// Keeps the opening line of each cell. A text with a line break goes on in a line that is dropped
// here, so such texts are checked against the whole file instead.
QStringList tdZeilen(const QString& html) { return koerper(html).filter(QRegularExpression(QStringLiteral("^<TD "))); }

// What a cell line shows without its tags.
QString inhalt(const QString& td)
{
    QString t = td;
    // Removes everything from a "<" to the next ">". Entities such as "&nbsp;" stay, which the
    // indentation test depends on.
    return t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

QString tabellenZeile(const QString& html)
{
    const QStringList zeilen = html.split(QStringLiteral("\r\n"));
    const int i = int(zeilen.indexOf(QRegularExpression(QStringLiteral("<TABLE .*"))));
    return i < 0 ? QString() : zeilen.at(i);
}
} // namespace

// Lets a list of ranges be used as a column type of a test table. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(HtmlTabellenQuelle::Bereich)

class FlexGridHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    void beispielWirdZeichengenauGeschrieben()
    {
        // The columns add up to 3000 twips, more than the control's 2000, so the columns decide:
        // each is half, and the table gets WIDTH=260.
        TestGitter g(2, {1500, 1500});
        g.steuerelement = 2000;
        g.festZ = 1;
        // The fixed row is written with its own colours and in bold. Below it, "1.234,56" is
        // aligned right because it reads as a number, while "Januar" gets no attribute.
        g.texte = {{{0, 0}, QStringLiteral("Monat")},
                   {{0, 1}, QStringLiteral("Betrag")},
                   {{1, 0}, QStringLiteral("Januar")},
                   {{1, 1}, QStringLiteral("1.234,56")}};
        g.fett = {{0, 0}, {0, 1}};

        // The title and the generator line carry the application's name, which has to be
        // "Testlauf" while this test runs.
        const QStringList zeilen = {
            QStringLiteral("<HTML>"),
            QStringLiteral("<HEAD>"),
            QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=utf-8\">"),
            QStringLiteral("<META NAME=\"Generator\" CONTENT=\"Testlauf\">"),
            QStringLiteral("<TITLE>Testlauf</TITLE>"),
            QStringLiteral("</HEAD>"),
            QStringLiteral("<BODY>"),
            QString(),
            QString(),
            QStringLiteral("<FONT FACE=\"Arial\" SIZE=1>"),
            QStringLiteral("<TABLE BORDER CELLSPACING=0 CELLPADDING=2 VALIGN=CENTER BGCOLOR=\"#FFFFFF\" "
                           "BORDERCOLOR=\"#C0C0C0\" WIDTH=260>"),
            QString(),
            QStringLiteral("<TR>"),
            QStringLiteral("<TD WIDTH=\"50%\" BGCOLOR=\"#E0E0E0\" BORDERCOLOR=\"#808080\"><FONT "
                           "COLOR=\"#000000\"><B>Monat</B></FONT></TD>"),
            QStringLiteral("<TD WIDTH=\"50%\" BGCOLOR=\"#E0E0E0\" BORDERCOLOR=\"#808080\"><FONT "
                           "COLOR=\"#000000\"><B>Betrag</B></FONT></TD>"),
            QStringLiteral("</TR>"),
            QStringLiteral("<TR>"),
            QStringLiteral("<TD WIDTH=\"50%\">Januar</TD>"),
            QStringLiteral("<TD WIDTH=\"50%\" ALIGN=RIGHT>1.234,56</TD>"),
            QStringLiteral("</TR>"),
            QStringLiteral("</TABLE>"),
            QString(),
            QStringLiteral("</BODY>"),
            QStringLiteral("</HTML>"),
            QString(),
            QString(),
        };
        // join() puts line ends only between the entries, so the last one is added here. With the
        // two empty entries at the end this gives the same ending as kSchluss.
        QCOMPARE(exportiert(g), zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    void leeresGitterHatNurRahmen()
    {
        // There are columns but no rows. The width of 260 still comes from the columns, and no row
        // tag may appear between the two table tags.
        TestGitter g(0, {1500, 1500});
        const QString html = exportiert(g);
        QVERIFY(html.contains(kKopfEnde + QStringLiteral("<FONT FACE=\"Arial\" SIZE=1>\r\n<TABLE ")));
        QVERIFY(html.endsWith(QStringLiteral("WIDTH=260>\r\n\r\n") + kSchluss));
    }

    void programmNameWirdEscaped()
    {
        // The name belongs to the whole process. It is put back before the check, because a failed
        // check would leave the method and pass the changed name on to later tests.
        const QString vorher = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Haus & \"Hof\""));
        const QString html = exportiert(TestGitter(1, {100}));
        QCoreApplication::setApplicationName(vorher);
        QVERIFY(html.contains(QStringLiteral("<META NAME=\"Generator\" CONTENT=\"Haus &amp; &quot;Hof&quot;\">\r\n"
                                             "<TITLE>Haus &amp; &quot;Hof&quot;</TITLE>\r\n")));
    }

    void tabellenUndZellbreiten_data()
    {
        QTest::addColumn<QVector<int>>("breiten");
        QTest::addColumn<int>("steuerelement");
        QTest::addColumn<double>("twipsProPixel");
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QStringList>("prozente");

        // The wider of the control and the sum of the columns counts as the whole. All expected
        // widths fit 1.3 times its size in pixels: 3000 / 15 is 200, which gives 260.
        QTest::newRow("Spalten breiter als Steuerelement")
            << QVector<int>{1500, 1500} << 2000 << 15.0 << "260" << QStringList{"50%", "50%"};
        // The percentages no longer add up to 100.
        QTest::newRow("Steuerelement breiter")
            << QVector<int>{1000, 1000} << 4000 << 15.0 << "346" << QStringList{"25%", "25%"};
        // 1000 of 3000 is 33.3 and 2000 of 3000 is 66.7, so the shares are rounded and not cut
        // off.
        QTest::newRow("Drittel runden") << QVector<int>{1000, 2000} << 0 << 15.0 << "260" << QStringList{"33%", "67%"};
        // Under half a percent there is no digit at all.
        QTest::newRow("winziger Anteil") << QVector<int>{10, 9990} << 0 << 15.0 << "866" << QStringList{"%", "100%"};
        // With 12 twips to a pixel, 2000 twips are 166.7 pixels and 216 is expected. The
        // percentages do not depend on the resolution.
        QTest::newRow("andere Aufloesung")
            << QVector<int>{1000, 1000} << 0 << 12.0 << "216" << QStringList{"50%", "50%"};
    }

    void tabellenUndZellbreiten()
    {
        QFETCH(QVector<int>, breiten);
        QFETCH(int, steuerelement);
        QFETCH(double, twipsProPixel);
        QFETCH(QString, tabelle);
        QFETCH(QStringList, prozente);

        TestGitter g(1, breiten);
        g.steuerelement = steuerelement;
        const QString html = exportiert(g, twipsProPixel);
        // WIDTH is the last attribute of the table tag, so comparing the end also rules out a
        // longer number.
        QVERIFY2(tabellenZeile(html).endsWith(QStringLiteral(" WIDTH=") + tabelle + QLatin1Char('>')),
                 qPrintable(tabellenZeile(html)));
        QStringList gelesen;
        // The text between the first two quotation marks of a cell line is its percentage, because
        // WIDTH comes first in the tag.
        for (const QString& td : tdZeilen(html))
            gelesen << td.section(QLatin1Char('"'), 1, 1);
        QCOMPARE(gelesen, prozente);
    }

    void verborgeneZeilenUndSpaltenFehlenZaehlenAberInDerBreite()
    {
        // Both ways of hiding are mixed: column 1 and row 1 are marked as hidden, column 2 has no
        // width and row 2 no height. Only rows a and d with columns 0 and 3 may appear.
        TestGitter g(4, {1000, 1000, 0, 1000});
        g.verborgeneSpalten = {1};
        g.verborgeneZeilen = {1};
        g.hoehen[2] = 0;
        const QString html = exportiert(g);
        // T = 3000 twips with the hidden column, so each visible column is a third.
        QVERIFY(tabellenZeile(html).endsWith(QStringLiteral(" WIDTH=260>")));
        // The extra round brackets keep the commas of the list from being taken as separate
        // arguments of the macro.
        QCOMPARE(koerper(html),
                 (QStringList{"<TR>", "<TD WIDTH=\"33%\">a0</TD>", "<TD WIDTH=\"33%\">a3</TD>", "</TR>", "<TR>",
                              "<TD WIDTH=\"33%\">d0</TD>", "<TD WIDTH=\"33%\">d3</TD>", "</TR>"}));
    }

    void verbundeneZellen_data()
    {
        QTest::addColumn<QVector<HtmlTabellenQuelle::Bereich>>("bereiche");
        QTest::addColumn<QVector<int>>("verborgen");
        QTest::addColumn<QStringList>("erwartet");

        // A range is given as first row, first column, last row, last column. Here three of four
        // equal columns are merged, so the cell takes up 75 %, and the two cells it covers are not
        // written.
        QTest::newRow("drei Spalten einer Zeile")
            << QVector<HtmlTabellenQuelle::Bereich>{{0, 0, 0, 2}} << QVector<int>{}
            << QStringList{"<TR>",
                           "<TD WIDTH=\"75%\" COLSPAN=3>a0</TD>",
                           "<TD WIDTH=\"25%\">a3</TD>",
                           "</TR>",
                           "<TR>",
                           "<TD WIDTH=\"25%\">b0</TD>",
                           "<TD WIDTH=\"25%\">b1</TD>",
                           "<TD WIDTH=\"25%\">b2</TD>",
                           "<TD WIDTH=\"25%\">b3</TD>",
                           "</TR>"};
        // The merged cell is written once, in its first row. The second row therefore holds just
        // b0 and b3.
        QTest::newRow("zwei mal zwei") << QVector<HtmlTabellenQuelle::Bereich>{{0, 1, 1, 2}} << QVector<int>{}
                                       << QStringList{"<TR>",
                                                      "<TD WIDTH=\"25%\">a0</TD>",
                                                      "<TD WIDTH=\"50%\" COLSPAN=2 ROWSPAN=2>a1</TD>",
                                                      "<TD WIDTH=\"25%\">a3</TD>",
                                                      "</TR>",
                                                      "<TR>",
                                                      "<TD WIDTH=\"25%\">b0</TD>",
                                                      "<TD WIDTH=\"25%\">b3</TD>",
                                                      "</TR>"};
        // A range one column wide gets no COLSPAN and keeps its 25 %.
        QTest::newRow("nur Zeilen") << QVector<HtmlTabellenQuelle::Bereich>{{0, 3, 1, 3}} << QVector<int>{}
                                    << QStringList{"<TR>",
                                                   "<TD WIDTH=\"25%\">a0</TD>",
                                                   "<TD WIDTH=\"25%\">a1</TD>",
                                                   "<TD WIDTH=\"25%\">a2</TD>",
                                                   "<TD WIDTH=\"25%\" ROWSPAN=2>a3</TD>",
                                                   "</TR>",
                                                   "<TR>",
                                                   "<TD WIDTH=\"25%\">b0</TD>",
                                                   "<TD WIDTH=\"25%\">b1</TD>",
                                                   "<TD WIDTH=\"25%\">b2</TD>",
                                                   "</TR>"};
        // A hidden column inside a range still widens it.
        QTest::newRow("verborgene Spalte im Bereich")
            << QVector<HtmlTabellenQuelle::Bereich>{{1, 0, 1, 2}} << QVector<int>{1}
            << QStringList{"<TR>",
                           "<TD WIDTH=\"25%\">a0</TD>",
                           "<TD WIDTH=\"25%\">a2</TD>",
                           "<TD WIDTH=\"25%\">a3</TD>",
                           "</TR>",
                           "<TR>",
                           "<TD WIDTH=\"75%\" COLSPAN=3>b0</TD>",
                           "<TD WIDTH=\"25%\">b3</TD>",
                           "</TR>"};
    }

    void verbundeneZellen()
    {
        QFETCH(QVector<HtmlTabellenQuelle::Bereich>, bereiche);
        QFETCH(QVector<int>, verborgen);
        QFETCH(QStringList, erwartet);

        // Four equal columns make each one 25 %, so a percentage shows directly how many columns a
        // cell covers.
        TestGitter g(2, {1000, 1000, 1000, 1000});
        g.bereiche = bereiche;
        g.verborgeneSpalten = QSet<int>(verborgen.begin(), verborgen.end());
        QCOMPARE(koerper(exportiert(g)), erwartet);
    }

    void zelltextWirdEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");

        // An empty cell must not stay without content, so a non-breaking space takes its place.
        QTest::newRow("leer") << ""
                              << "&nbsp;";
        // The "&" brought in by an entity must not be escaped again, which would give
        // "a&amp;lt;b".
        QTest::newRow("kleiner nicht doppelt") << "a<b"
                                               << "a&lt;b";
        QTest::newRow("alle vier") << "<\"A&B\">"
                                   << "&lt;&quot;A&amp;B&quot;&gt;";
        // A text that already looks like an entity is plain text here: its "&" is escaped, so that
        // the reader sees the same characters as in the grid.
        QTest::newRow("Entitaet bleibt lesbar") << "&lt;"
                                                << "&amp;lt;";
        QTest::newRow("Umlaute und Euro in UTF-8") << "Grüße, 5 €"
                                                   << "Grüße, 5 €";
        QTest::newRow("Zeilenumbruch bleibt") << "a\r\nb"
                                              << "a\r\nb";
    }

    void zelltextWirdEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);

        // The function is checked first by itself and then through a whole export, which shows
        // that the cell text really passes through it.
        QCOMPARE(FlexGridHTML::HtmlText(text), erwartet);
        TestGitter g(1, {100});
        g.ausrichtungen[0] = 1; // left, centre: no attributes, whatever the text
        g.texte[{0, 0}] = text;
        QVERIFY(exportiert(g).contains(QStringLiteral("<TD WIDTH=\"100%\">") + erwartet + QStringLiteral("</TD>\r\n")));
    }

    void wahrheitswerteInDatenzeilen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("daten");

        QTest::newRow("eins") << "1"
                              << "Y";
        QTest::newRow("minus eins") << "-1"
                                    << "Y";
        // The value is compared with zero and not cut to a whole number first, or 0,5 would count
        // as false.
        QTest::newRow("Bruch mit Komma") << "0,5"
                                         << "Y";
        QTest::newRow("mit Blanks") << " 2 "
                                    << "Y";
        QTest::newRow("null") << "0"
                              << "&nbsp;";
        QTest::newRow("leer") << ""
                              << "&nbsp;";
        QTest::newRow("kein Wert") << "Erledigt"
                                   << "&nbsp;";
        // Read as a table cell is (Zahl::Zelle): German and plain notation alike.
        QTest::newRow("Tausender") << "1.234,5"
                                   << "Y";
        QTest::newRow("Dezimalpunkt") << "0.5"
                                      << "Y";
        QTest::newRow("Null mit Komma") << "0,0"
                                        << "&nbsp;";
        QTest::newRow("minus null") << "-0"
                                    << "&nbsp;";
        QTest::newRow("Exponent") << "1e3"
                                  << "Y";
        QTest::newRow("Exponent von null") << "0e5"
                                           << "&nbsp;";
        // A leading plus is accepted for a truth value, although IstZahl() further down refuses
        // it. The two rules differ and cannot replace each other.
        QTest::newRow("Plus") << "+1"
                              << "Y";
        // The escape takes exactly four digits, so this is the character U+2212 followed by a 1.
        QTest::newRow("typografisches Minus") << "\u22121"
                                              << "Y";
        // No number of the suite's notations: English thousands, infinity, not-a-number.
        QTest::newRow("englische Tausender") << "1,000.5"
                                             << "&nbsp;";
        QTest::newRow("unendlich") << "inf"
                                   << "&nbsp;";
        QTest::newRow("keine Zahl") << "nan"
                                    << "&nbsp;";
    }

    void wahrheitswerteInDatenzeilen()
    {
        QFETCH(QString, text);
        QFETCH(QString, daten);

        // Both rows hold the same text, but only row 1 is a data row. The pair shows that the
        // conversion to "Y" or a blank leaves fixed rows alone.
        TestGitter g(2, {1000});
        g.festZ = 1;
        g.datentypen[0] = HtmlTabellenQuelle::Wahrheitswert;
        g.texte = {{{0, 0}, text}, {{1, 0}, text}};
        const QStringList td = tdZeilen(exportiert(g));
        QCOMPARE(td.size(), 2);
        // The header cell keeps its text.
        QCOMPARE(inhalt(td.at(0)), FlexGridHTML::HtmlText(text));
        QVERIFY(td.at(0).contains(QStringLiteral(" ALIGN=CENTER")));
        QCOMPARE(td.at(1), QStringLiteral("<TD WIDTH=\"100%\" ALIGN=CENTER>") + daten + QStringLiteral("</TD>"));
    }

    void ausrichtung_data()
    {
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<int>("datentyp");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");

        // The index is the alignment. Divided by 3 it gives left, centre or right, and the
        // remainder gives top, centre or bottom: 8 is 2 and 2, right and bottom. Left and vertical
        // centre are what a cell has anyway and add no attribute.
        const char* fest[] = {" VALIGN=TOP",
                              "",
                              " VALIGN=BOTTOM",
                              " ALIGN=CENTER VALIGN=TOP",
                              " ALIGN=CENTER",
                              " ALIGN=CENTER VALIGN=BOTTOM",
                              " ALIGN=RIGHT VALIGN=TOP",
                              " ALIGN=RIGHT",
                              " ALIGN=RIGHT VALIGN=BOTTOM"};
        // A fixed alignment wins over content and type.
        for (int i = 0; i <= 8; ++i)
            QTest::addRow("fest %d", i) << i << int(HtmlTabellenQuelle::Wahrheitswert) << "x" << fest[i];

        // Test rows take values of exactly the column's type, so the enumerator is turned into an
        // int first.
        const int allg = HtmlTabellenQuelle::Allgemein;
        // The text would pass as a number, but the type date comes before the content and keeps
        // the cell on the left.
        QTest::newRow("Datum") << 9 << int(HtmlTabellenQuelle::Datum) << "12"
                               << "";
        // Values outside 0 to 8 leave the choice to the type, so -1 behaves as 9 does.
        QTest::newRow("Wahrheitswert") << -1 << int(HtmlTabellenQuelle::Wahrheitswert) << "x"
                                       << " ALIGN=CENTER";
        QTest::newRow("deutsche Zahl") << 9 << allg << "1.234,56"
                                       << " ALIGN=RIGHT";
        QTest::newRow("negativ") << 9 << allg << "-5"
                                 << " ALIGN=RIGHT";
        // An empty text counts as a number for IstZahl() and is therefore aligned right.
        QTest::newRow("leer") << 9 << allg << ""
                              << " ALIGN=RIGHT";
        // With a second thousands point the text is no longer taken for a number and stays on the
        // left.
        QTest::newRow("zwei Punkte") << 9 << allg << "1.234.567,89"
                                     << "";
        QTest::newRow("Text") << 9 << allg << "Miete"
                              << "";
    }

    void ausrichtung()
    {
        QFETCH(int, ausrichtung);
        QFETCH(int, datentyp);
        QFETCH(QString, text);
        QFETCH(QString, attribute);

        TestGitter g(1, {1000});
        g.ausrichtungen[0] = ausrichtung;
        g.datentypen[0] = datentyp;
        g.texte[{0, 0}] = text;
        const QStringList td = tdZeilen(exportiert(g));
        QCOMPARE(td.size(), 1);
        // Cuts the line before the first ">" and so compares the complete opening tag, which also
        // catches an attribute too many.
        QCOMPARE(td.at(0).section(QLatin1Char('>'), 0, 0), QStringLiteral("<TD WIDTH=\"100%\"") + attribute);
    }

    void zellformat_data()
    {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<qint64>("vorder");
        QTest::addColumn<qint64>("hinter");
        // The numbers are added up, so 7 means all three and 6 italic with underline.
        QTest::addColumn<int>("stil"); // 1 bold, 2 italic, 4 underlined
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("Datenzelle schlicht") << 1 << 1 << "" << 0LL << 0LL << 0 << "<TD WIDTH=\"50%\">b1</TD>";
        // Font and colour share one tag. 0x0000FF has its red byte lowest and becomes #FF0000.
        QTest::newRow("Schrift und Farbe in einem FONT")
            << 1 << 1 << "Courier New" << 0x0000FFLL << 0LL << 0
            << "<TD WIDTH=\"50%\"><FONT FACE=\"Courier New\" COLOR=\"#FF0000\">b1</FONT></TD>";
        // The grid's font is "Arial". A name that differs only in case counts as another font and
        // is written out.
        QTest::newRow("Schriftname ist gross-klein-genau")
            << 1 << 1 << "arial" << 0LL << 0LL << 0 << "<TD WIDTH=\"50%\"><FONT FACE=\"arial\">b1</FONT></TD>";
        QTest::newRow("Schriftname escaped") << 1 << 1 << "A&\"B\"" << 0LL << 0LL << 0
                                             << "<TD WIDTH=\"50%\"><FONT FACE=\"A&amp;&quot;B&quot;\">b1</FONT></TD>";
        QTest::newRow("fett kursiv unterstrichen")
            << 1 << 1 << "" << 0LL << 0LL << 7 << "<TD WIDTH=\"50%\"><B><I><U>b1</B></I></U></TD>";
        QTest::newRow("kursiv und unterstrichen")
            << 1 << 1 << "" << 0LL << 0LL << 6 << "<TD WIDTH=\"50%\"><I><U>b1</I></U></TD>";
        QTest::newRow("eigener Hintergrund")
            << 1 << 1 << "" << 0LL << 0x00FF00LL << 0 << "<TD WIDTH=\"50%\" BGCOLOR=\"#00FF00\">b1</TD>";
        // A fixed cell without colours of its own takes the grid's fixed colours, and its text
        // colour is written even though it is black.
        QTest::newRow("feste Zeile")
            << 0 << 1 << "" << 0LL << 0LL << 0
            << "<TD WIDTH=\"50%\" BGCOLOR=\"#E0E0E0\" BORDERCOLOR=\"#808080\"><FONT COLOR=\"#000000\">a1</FONT></TD>";
        QTest::newRow("feste Spalte")
            << 1 << 0 << "" << 0LL << 0LL << 0
            << "<TD WIDTH=\"50%\" BGCOLOR=\"#E0E0E0\" BORDERCOLOR=\"#808080\"><FONT COLOR=\"#000000\">b0</FONT></TD>";
        // The cell's own colours replace the fixed ones for text and background, with the bytes
        // turned: 0x445566 becomes #665544. The border keeps the fixed grid colour.
        QTest::newRow("feste Zelle mit eigenen Farben")
            << 0 << 1 << "Courier" << 0x112233LL << 0x445566LL << 1
            << "<TD WIDTH=\"50%\" BGCOLOR=\"#665544\" BORDERCOLOR=\"#808080\"><FONT FACE=\"Courier\" "
               "COLOR=\"#332211\"><B>a1</B></FONT></TD>";
    }

    void zellformat()
    {
        QFETCH(int, zeile);
        QFETCH(int, spalte);
        QFETCH(QString, schrift);
        QFETCH(qint64, vorder);
        QFETCH(qint64, hinter);
        QFETCH(int, stil);
        QFETCH(QString, erwartet);

        TestGitter g(2, {1000, 1000});
        g.festZ = 1;
        g.festS = 1;
        const Zelle z{zeile, spalte};
        if (!schrift.isEmpty())
            g.schriften[z] = schrift;
        // Storing 0 has the same effect as no entry, so rows without a colour need no special case
        // here, unlike the font above.
        g.vorder[z] = vorder;
        g.hinter[z] = hinter;
        if (stil & 1)
            g.fett.insert(z);
        if (stil & 2)
            g.kursiv.insert(z);
        if (stil & 4)
            g.unterstrichen.insert(z);
        const QStringList td = tdZeilen(exportiert(g));
        QCOMPARE(td.size(), 4);
        // Cells are written row by row with two to a row, so row 1, column 0 is at index 2.
        QCOMPARE(td.at(zeile * 2 + spalte), erwartet);
    }

    void attributeStehenInFesterReihenfolge()
    {
        TestGitter g(2, {1000, 1000, 2000});
        g.festZ = 1;
        // The range joins a fixed row with a data row; its first cell decides the format. Its two
        // columns are 2000 of 4000 twips, hence 50 %.
        g.bereiche = {{0, 0, 1, 1}};
        g.ausrichtungen[0] = 8;
        g.hinter[{0, 0}] = 0x0000FF;
        g.texte[{0, 0}] = QStringLiteral("Kopf");
        const QStringList td = tdZeilen(exportiert(g));
        // value() gives an empty text if no cell was written, so the comparison fails where at()
        // would stop the program.
        QCOMPARE(td.value(0), QStringLiteral("<TD WIDTH=\"50%\" BGCOLOR=\"#FF0000\" ALIGN=RIGHT VALIGN=BOTTOM "
                                             "BORDERCOLOR=\"#808080\" COLSPAN=2 ROWSPAN=2><FONT "
                                             "COLOR=\"#000000\">Kopf</FONT></TD>"));
    }

    void gliederungRueckt()
    {
        TestGitter g(6, {1000, 1000});
        g.leiste = 1;
        g.gliederungsspalte = 1;
        g.summen = {0, 2, 4};
        // Rows 1, 3 and 5 are no subtotals and have level 5 on purpose, to show that their own
        // level is ignored.
        g.ebenen = {{0, 1}, {1, 5}, {2, 2}, {3, 5}, {4, 0}, {5, 5}};
        g.texte[{3, 1}] = QString();
        // One step of indentation per outline level. These entities are written without a
        // semicolon, unlike the one for an empty cell.
        const QString stufe = QStringLiteral("&nbsp&nbsp&nbsp&nbsp");
        QStringList gelesen;
        for (const QString& td : tdZeilen(exportiert(g)))
            gelesen << inhalt(td);
        // Rows that are no subtotal keep the indentation of the last subtotal row; only
        // the outline column is indented.
        QCOMPARE(gelesen, (QStringList{"a0", stufe + "a1", "b0", stufe + "b1", "c0", stufe + stufe + "c1", "d0",
                                       stufe + stufe + "&nbsp;", "e0", "e1", "f0", "f1"}));

        // Nothing is carried into the next export, nor indented without an outline bar.
        TestGitter ohneSumme(1, {1000, 1000});
        ohneSumme.leiste = 1;
        ohneSumme.gliederungsspalte = 1;
        g.summen.remove(4); // this export now ends indented
        // Without the subtotal in row 4 the two steps from row 2 last to the end. Index 11 is row
        // 5, column 1.
        QCOMPARE(inhalt(tdZeilen(exportiert(g)).value(11)), stufe + stufe + "f1");
        // This grid has no subtotal at all, so any indentation here would come from the export
        // before it.
        QCOMPARE(inhalt(tdZeilen(exportiert(ohneSumme)).value(1)), QStringLiteral("a1"));
        g.leiste = 0;
        QCOMPARE(inhalt(tdZeilen(exportiert(g)).value(1)), QStringLiteral("a1"));
    }

    void htmlFarbe_data()
    {
        QTest::addColumn<qint64>("farbe");
        QTest::addColumn<QString>("erwartet");

        // 0x8000 is merely the green byte. A system colour is marked by the highest of the 32
        // bits, as in the last row of this table.
        QTest::newRow("dunkelgruen ist keine Systemfarbe") << 0x8000LL << "\"#008000\"";
        QTest::newRow("schwarz") << 0LL << "\"#000000\"";
        // The lowest byte is red and comes first in HTML. The expected text includes the quotation
        // marks, so the result can follow an attribute directly.
        QTest::newRow("Bytes gedreht") << 0x123456LL << "\"#563412\"";
        QTest::newRow("weiss") << 0xFFFFFFLL << "\"#FFFFFF\"";
        // Index 5 is the window background, which the palette calls Base.
        QTest::newRow("Fensterfarbe des Schemas") << 0x80000005LL << "\"#A1B2C3\"";
    }

    void htmlFarbe()
    {
        QFETCH(qint64, farbe);
        QFETCH(QString, erwartet);

        // The palette belongs to the whole application, so it is restored before the check can
        // leave the method. The colour set here is an unusual one, which a default palette is
        // unlikely to give by chance.
        const QPalette vorher = QGuiApplication::palette();
        QPalette p = vorher;
        p.setColor(QPalette::Base, QColor(0xA1, 0xB2, 0xC3));
        QGuiApplication::setPalette(p);
        const QString gelesen = FlexGridHTML::HtmlFarbe(farbe);
        QGuiApplication::setPalette(vorher);
        QCOMPARE(gelesen, erwartet);
    }

    void istZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("zahl");

        // The test looks at the form of the text and not at its value: a minus may stand in front,
        // blanks may surround it, and one point at most is allowed.
        QTest::newRow("deutsch") << "1.234,56" << true;
        QTest::newRow("negativ") << "-5" << true;
        QTest::newRow("leer") << "" << true;
        QTest::newRow("Blanks aussen") << "  42  " << true;
        // Commas are not counted, so this passes although it cannot be read as one number.
        QTest::newRow("viele Kommas") << "1,2,3" << true;
        QTest::newRow("zwei Punkte") << "1.234.567,89" << false;
        QTest::newRow("Plus vorn") << "+5" << false;
        QTest::newRow("Minus hinten") << "5-" << false;
        QTest::newRow("Minus nach Blank im Innern") << "5 -" << false;
        // Blanks are ignored at the ends only; one between digits makes the text no number.
        QTest::newRow("Blank innen") << "1 000" << false;
        QTest::newRow("Waehrung") << "5 €" << false;
    }

    void istZahl()
    {
        QFETCH(QString, text);
        QFETCH(bool, zahl);
        QCOMPARE(FlexGridHTML::IstZahl(text), zahl);
    }

    void ersetzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("alle Vorkommen") << "a-b-c"
                                        << "-"
                                        << "+"
                                        << "a+b+c";
        // The search goes on behind the inserted text. Starting again at the same place would find
        // the new "a" each time and never end.
        QTest::newRow("Eingesetztes nicht erneut") << "aa"
                                                   << "a"
                                                   << "aa"
                                                   << "aaaa";
        QTest::newRow("gross-klein-genau") << "Aa"
                                           << "a"
                                           << "x"
                                           << "Ax";
        // An empty search text would match everywhere, so it has to leave the text as it is.
        QTest::newRow("leere Suche") << "abc"
                                     << ""
                                     << "x"
                                     << "abc";
        // The first two letters are replaced together and the search continues with the third,
        // which is too short to match.
        QTest::newRow("ueberlappend von links") << "aaa"
                                                << "aa"
                                                << "b"
                                                << "ba";
    }

    void ersetzen()
    {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(QString, ersatz);
        QFETCH(QString, erwartet);
        // The text is changed in place, so the comparison uses the same variable.
        FlexGridHTML::Ersetzen(text, suche, ersatz);
        QCOMPARE(text, erwartet);
    }

    void fehlenderOrdnerGibtFalschUndKeineDatei()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/fehlt/tabelle.html");
        QVERIFY(!FlexGridHTML::HtmlSchreiben(TestGitter(1, {100}), pfad));
        QVERIFY(!QFile::exists(pfad));
        // Hidden entries are listed as well, so that a forgotten temporary file or a folder
        // created along the way would show.
        QVERIFY(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void ordnerAlsZielGibtFalsch()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        QVERIFY(!FlexGridHTML::HtmlSchreiben(TestGitter(1, {100}), ordner));
        // The failed export must neither replace the folder by a file nor leave anything inside
        // it.
        QVERIFY(QFileInfo(ordner).isDir());
        QVERIFY(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    void vorhandeneDateiWirdGanzErsetzt()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/tabelle.html");
        {
            // The inner block closes the old file before the export, so all its bytes are on disk
            // by then. It is far longer than the new one, and a rest of it would show up as "xx"
            // below.
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write(QByteArray(100000, 'x'));
        }
        QVERIFY(FlexGridHTML::HtmlSchreiben(TestGitter(1, {100}), pfad));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        QVERIFY(inhalt.startsWith("<HTML>\r\n"));
        // Together with the check of the beginning this shows that the file is complete and that
        // nothing follows the new content.
        QVERIFY(inhalt.endsWith(kSchluss.toUtf8()));
        QVERIFY(!inhalt.contains("xx"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("tabelle.html")});
    }
};

TESTKLASSE(FlexGridHtmlTest)
#include "test_flexgridhtml.moc"
