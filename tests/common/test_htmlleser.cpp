// HTML from outside read as a browser shows it where libxml2's HTML parser reads it
// otherwise: the words it shows, the tables it builds, the backgrounds of cells nested too
// deep, what follows a rule, and the suite's own earlier files with their list margins.
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "textformate/htmldoctyp.h"
#include "textformate/htmltabellen.h"
#include "textformate/htmlvorlauf.h"
#include "textformate/textformate.h"
#include "textmodell/textdokument.h"
#include "textmodell/tabellengrenzen.h"
#include "textmodell/textinhalt.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Declared ahead because the two functions call each other: a cell may hold a table, whose cells
// are described the same way.
QString beschreibung(QTextFrame* rahmen);

// A table as "[(cell)(cell)/(cell)(cell)]", a cell's paragraphs joined by "|", each
// without the spaces around it.
QString tabelle(QTextTable* t)
{
    // Walks the grid row by row. A table with the cells Strom and 84,00 in one row reads
    // "[(Strom)(84,00)]".
    QString aus = QStringLiteral("[");
    for (int r = 0; r < t->rows(); ++r) {
        if (r > 0)
            aus += QLatin1Char('/');
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell z = t->cellAt(r, c);
            // For a position covered by a merged cell, cellAt returns that cell with its own first
            // row and column. Skipping the rest prints a merged cell once.
            if (z.row() != r || z.column() != c)
                continue;
            QStringList teile;
            // The iterator stands either on a child frame or on a paragraph; currentFrame is null
            // for a paragraph. A nested table therefore appears in brackets inside the parentheses
            // of its cell.
            for (auto it = z.begin(); !it.atEnd(); ++it)
                teile << (it.currentFrame() ? beschreibung(it.currentFrame()) : it.currentBlock().text().trimmed());
            aus += QLatin1Char('(') + teile.join(QLatin1Char('|')) + QLatin1Char(')');
        }
    }
    return aus + QLatin1Char(']');
}

// The paragraphs and tables of a frame, every paragraph, empty or not, joined by "|".
QString beschreibung(QTextFrame* rahmen)
{
    // Needed for the recursion, where a child frame may turn out to be a table. The root frame is
    // none and goes on to the loop below.
    if (auto* t = qobject_cast<QTextTable*>(rahmen))
        return tabelle(t);
    QStringList teile;
    // A child frame that is no table adds no sign of its own; its paragraphs join the others by
    // the same bar. trimmed also takes a no-break space, so a paragraph holding nothing else reads
    // as empty.
    for (auto it = rahmen->begin(); !it.atEnd(); ++it)
        teile << (it.currentFrame() ? beschreibung(it.currentFrame()) : it.currentBlock().text().trimmed());
    return teile.join(QLatin1Char('|'));
}

// Reads the markup into the caller's document, which stays available for a look at its formats. A
// refusal comes back as text, so a comparison fails with the reason in its output.
QString gelesen(const QByteArray& html, Textdokument& dok)
{
    QString meldung;
    if (!Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung))
        return QStringLiteral("abgelehnt: ") + meldung;
    return beschreibung(dok.koerper()->rootFrame());
}

// Returns the address of the caller's own document, or null after a warning, so that QVERIFY
// around the call stops the test. Ownership does not change.
Textdokument* geladen(const char* datei, Textdokument& dok)
{
    QString meldung;
    if (!Textformate::laden(dok, QStringLiteral(FIXTURE_ORDNER "/") + QLatin1String(datei), Textformate::Html,
                            &meldung)) {
        qWarning("%s", qPrintable(meldung));
        return nullptr;
    }
    return &dok;
}

// Finds the first paragraph in document order that contains the text, those in table cells
// included, since next runs through the whole document. If there is none the block is invalid, so
// isValid has to be asked before its fragments are used.
QTextBlock blockMit(const QTextDocument* doc, const QString& text)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b;
    return QTextBlock();
}

} // namespace

// Most checks read markup into a document and compare one string that describes all its paragraphs
// and tables, so a lost, doubled or misplaced word fails. Formats such as colours, margins and
// link targets are then looked up on the paragraph that holds a known text.
class HtmlLeserTest : public QObject
{
    Q_OBJECT
private slots:
    // Markup libxml2 reads otherwise than a browser: what is shown is what a browser
    // shows, paragraph by paragraph and cell by cell.
    void wieImBrowser_data()
    {
        // In the expected text a bar parts paragraphs and brackets enclose a table. Qt keeps a
        // paragraph before and after a table, which explains the bars around the brackets in many
        // rows. The fragments without a doctype are read in quirks mode, which matters where a
        // table follows an open paragraph. Open and crossed tags are part of the input and must
        // not be tidied.
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("gezeigt");
        // The middle paragraph holds only a no-break space, which the description trims away,
        // hence the two bars in a row.
        QTest::newRow("Outlook-Absätze") << QByteArray("<p class=MsoNormal>Guten Tag,<o:p></o:p></p>"
                                                       "<p class=MsoNormal><o:p>&nbsp;</o:p></p>"
                                                       "<p class=MsoNormal>Gruß<o:p></o:p></p>")
                                         << QStringLiteral("Guten Tag,||Gruß");
        // Elements with a prefix are unknown to HTML: their tags vanish and their text stays. The
        // paragraph inside the shape still begins a paragraph of its own.
        QTest::newRow("st1 und v") << QByteArray("<p>Termin am <st1:date Month=\"3\" Day=\"4\">4. März</st1:date> in "
                                                 "<st1:place><st1:City>Bonn</st1:City></st1:place></p><v:shape "
                                                 "style=\"width:90pt\"><v:textbox><p>Im Kasten</p></v:textbox>"
                                                 "</v:shape>")
                                   << QStringLiteral("Termin am 4. März in Bonn|Im Kasten");
        // A tag name has to start with a letter but may go on with a colon and a digit, so this is
        // a tag and not text.
        QTest::newRow("Präfix und Ziffer")
            << QByteArray("<p>Hallo <x:1>Welt</x:1> und der ganze Rest des Briefs.</p><p>Zweiter Absatz</p>")
            << QStringLiteral("Hallo Welt und der ganze Rest des Briefs.|Zweiter Absatz");
        // This form is a complete, empty comment. The later "-->" therefore closes nothing and is
        // shown as text; the next row says the same of the form with one more hyphen.
        QTest::newRow("<!-->") << QByteArray("<p>Vor<!-->her</p><p>Mitte --></p><p>Ende</p>")
                               << QStringLiteral("Vorher|Mitte -->|Ende");
        QTest::newRow("<!--->") << QByteArray("<p>Vor<!--->her</p><p>Ende --></p>")
                                << QStringLiteral("Vorher|Ende -->");
        // A comment also ends at "--!>", while two hyphens in its middle do not end it. The tags
        // and the reference inside are not looked at.
        QTest::newRow("Kommentar bleibt Kommentar")
            << QByteArray("<p>a<!-- <x:1> &uuml <td> --!>b<!-- x -- y -->c</p>") << QStringLiteral("abc");
        // A cell's tag ends the open column group, and the missing table body and row are
        // supplied.
        QTest::newRow("Zeilen in offener colgroup")
            << QByteArray("<table><colgroup span=2><td>Strom<td>84,00</table>") << QStringLiteral("|[(Strom)(84,00)]|");
        QTest::newRow("Zeilen nach col in offener colgroup")
            << QByteArray("<table><colgroup><col width=50><tr><td>Gas</td></tr></colgroup></table>")
            << QStringLiteral("|[(Gas)]|");
        // A new cell ends the one before even though a button is still open in it. The next row
        // has the same with an svg desc, whose content is read as HTML again.
        QTest::newRow("Zelle nach button")
            << QByteArray("<table><td><button>a<td>b</table>") << QStringLiteral("|[(a)(b)]|");
        QTest::newRow("svg desc in der Zelle")
            << QByteArray("<table><td><svg><desc>a<td>b</table>") << QStringLiteral("|[(a)(b)]|");
        // The first table has already ended, so the cell's tag outside it is ignored, and a table
        // without cells leaves nothing in the result.
        QTest::newRow("Tabelle nach leerer")
            << QByteArray("<table></table><td><table><tr><td>x</td></tr></table>") << QStringLiteral("|[(x)]|");
        // A tag cut off by the end of the input is dropped, not shown as text.
        QTest::newRow("Tag offen am Ende") << QByteArray("<table><tr><td>a<td") << QStringLiteral("|[(a)]|");
        // Numeric references from 128 to 159 mean the Windows-1252 characters: 128 is the euro
        // sign, hex 99 the trade mark sign. 129 and hex 8D have no character there and stay
        // control characters.
        QTest::newRow("Verweise 128-159")
            << QByteArray("<p>&#128; &#130;&#132;&#147;&#148; &#150;&#151; &#x99; &#0156; &#129;&#x8d;</p>")
            << QStringLiteral("€ ‚„“” –— ™ œ \u0081\u008D");
        // Old names work without a semicolon, and the longest matching name wins: "notin;" is one
        // name, while "notit;" only begins with "not" and keeps "it;" as text. Case counts, so
        // UUML is no name and stays as typed.
        QTest::newRow("Namen ohne Semikolon")
            << QByteArray("<p>Gr&uumlße&nbspan &amp Co &copy 2025, &notin; &notit; &ampx &UUML</p>")
            << QStringLiteral("Grüße\u00A0an & Co © 2025, ∉ ¬it; &x &UUML");
        // In a textarea references are read but tags are not; in xmp neither is.
        QTest::newRow("Rohtext bleibt Text")
            << QByteArray("<textarea>&uuml <x:1></textarea><xmp>&uuml <b>x</b></xmp><p>Ende</p>")
            << QStringLiteral("ü <x:1>|&uuml <b>x</b>|Ende");
        // The content of a template is not shown, not even a whole table.
        QTest::newRow("Vorlage") << QByteArray("<p>Vorher</p><template><table><tr><td>Vorlage</td></tr></table>"
                                               "<p>versteckt</p></template><p>Nachher</p>")
                                 << QStringLiteral("Vorher|Nachher");
        // Some names stand for two characters: fjlig gives the letters f and j, the other a sign
        // followed by a combining stroke.
        QTest::newRow("HTML5-Namen") << QByteArray("&fjlig; &NotEqualTilde;") << QStringLiteral("fj \u2242\u0338");
        QTest::newRow("section") << QByteArray("x<section>a</section>y") << QStringLiteral("x|a|y");
        QTest::newRow("nach div") << QByteArray("x<div>a</div>y") << QStringLiteral("x|a|y");
        QTest::newRow("Seitenvorschub") << QByteArray("a\fb") << QStringLiteral("a b");
        // What starts like a declaration but is none counts as a comment up to the next ">". The
        // same holds for an end tag with a blank before its name and for CDATA outside of svg and
        // the like.
        QTest::newRow("bogus !") << QByteArray("<!x>a b") << QStringLiteral("a b");
        QTest::newRow("bogus </ b>") << QByteArray("a</ b>c") << QStringLiteral("ac");
        QTest::newRow("</>") << QByteArray("a</>b") << QStringLiteral("ab");
        QTest::newRow("CDATA") << QByteArray("<![CDATA[x]]>y") << QStringLiteral("y");
        QTest::newRow("<?>") << QByteArray("<?>a") << QStringLiteral("a");
        QTest::newRow("< am Ende") << QByteArray("<") << QStringLiteral("<");
        QTest::newRow("</ am Ende") << QByteArray("a</") << QStringLiteral("a</");
        // A "<" opens a tag only before a letter, "/", "!" or "?"; before a digit it is text.
        QTest::newRow("<3") << QByteArray("<3 x") << QStringLiteral("<3 x");
        // Without the qrichtext mark in its head the file is not taken for one of Qt's own, and
        // the text has to survive the style that calls its paragraph empty.
        QTest::newRow("qt leer") << QByteArray("<p style=\"-qt-paragraph-type:empty\">s") << QStringLiteral("s");
        // A closing p without an open paragraph makes an empty one, which parts the text before it
        // from the text after.
        QTest::newRow("</p> frei") << QByteArray("<p>x</p>a</p>b") << QStringLiteral("x|a|b");
        QTest::newRow("</p/>") << QByteArray("<a>.</p/>b") << QStringLiteral(".|b");
        // Text placed directly in a table belongs in front of it. As the table has no cells, only
        // the two texts remain.
        QTest::newRow("leere Tabelle") << QByteArray("<table>e</table>f") << QStringLiteral("e|f");
        QTest::newRow("nur caption") << QByteArray("<table><caption>c</caption></table>d") << QStringLiteral("c|d");
        // The stray "t" moves in front of the table and so also in front of the caption, although
        // it comes later in the markup.
        QTest::newRow("caption und Text")
            << QByteArray("<table><caption>c</caption>t<td>x") << QStringLiteral("t|c|[(x)]|");
        // The closing tr ends the cell as well, so "b" no longer has a cell and moves before the
        // table.
        QTest::newRow("</tr> in Zelle") << QByteArray("<table><td>a</tr>b") << QStringLiteral("b|[(a)]|");
        // A closing br counts as a line break, which Qt keeps as U+2028 inside the same paragraph.
        QTest::newRow("</br>") << QByteArray("a</br>b") << QStringLiteral("a\u2028b");
        QTest::newRow("pre CR") << QByteArray("<pre>a\rb</pre>") << QStringLiteral("a|b");
        QTest::newRow("Text nach Absatz") << QByteArray("<p>x</p><span>t<b>h</b></span>") << QStringLiteral("x|th");
        QTest::newRow("<3 nach html") << QByteArray("<html><3") << QStringLiteral("<3");
        // The quote belongs to the tag's name, so this is an unknown element and not a paragraph,
        // and it does not part the text. The two rows below do the same with other characters.
        QTest::newRow("Name mit \"") << QByteArray("a<p\">b") << QStringLiteral("ab");
        QTest::newRow("Name mit @") << QByteArray("a<div@>b") << QStringLiteral("ab");
        QTest::newRow("Endtag p<") << QByteArray("2</p<>t") << QStringLiteral("2t");
        // Text after the end of the page goes back into the body, where the paragraph is still
        // open.
        QTest::newRow("nach </html>") << QByteArray("<body><p>a</body></html>b") << QStringLiteral("ab");
        QTest::newRow("body spät") << QByteArray("x<body>a") << QStringLiteral("xa");
        QTest::newRow("head spät") << QByteArray("-<head>-") << QStringLiteral("--");
        QTest::newRow("Text vor Zelle") << QByteArray("x<table>y<td>z") << QStringLiteral("xy|[(z)]|");
        // The newline is a run of blanks alone and stays inside the table, so no gap appears
        // between "8" and the comma.
        QTest::newRow("Element vor Zelle") << QByteArray("<table>8</r>\n<g>,<td>") << QStringLiteral("8,|[()]|");
        QTest::newRow("Zelle ohne Tabelle") << QByteArray("2<td>>") << QStringLiteral("2>");
        // Script content runs up to its own end tag, so the cell tags inside it are not markup and
        // "c" is still in the first cell.
        QTest::newRow("script über Zellen")
            << QByteArray("<table><tr><td>x<script>a</td><td>b</script>c") << QStringLiteral("|[(xc)]|");
        QTest::newRow("style über li") << QByteArray("<ul><li>x<style>a</li>b</style>c") << QStringLiteral("xc");
        QTest::newRow("Qt-Marke im Text")
            << QByteArray("<p>x <span style=\"-qt-block-indent:4\">a\n<meta name=\"qrichtext\" content=\"1\" />b</p>")
            << QStringLiteral("x a b");
        QTest::newRow("Zelle nach Tabelle in Zelle")
            << QByteArray("<table><tr><td><table><table>b</table></td>c</tr></table>") << QStringLiteral("c|[(b)]|");
        QTest::newRow("caption in Zelle")
            << QByteArray("<table><td>a<caption>e</caption>t") << QStringLiteral("t|e|[(a)]|");
        QTest::newRow("</td> in caption aus Zelle")
            << QByteArray("<table>h<td><caption>i</td>a</caption>b") << QStringLiteral("hb|ia|[()]|");
        QTest::newRow("</tr> in caption aus Zeile")
            << QByteArray("<table><tr>h<caption>i</tr>a") << QStringLiteral("h|ia");
        // Unlike the closing r above, an end tag without a name produces nothing at all. "8" and
        // the newline therefore form one run of text, which moves before the table together with
        // its blank.
        QTest::newRow("</> zwischen Text") << QByteArray("<table>8</>\n<c>x") << QStringLiteral("8 x");
        QTest::newRow("Name mit ~ in Tabelle") << QByteArray("<table>8</r><g~>\n<c>x") << QStringLiteral("8 x");
        QTest::newRow("Tabelle nach tr in Zelle")
            << QByteArray("<table><td>n<t><tr><table>pc") << QStringLiteral("|[(n)/()]|pc");
        QTest::newRow("Name mit Punkt in Zelle") << QByteArray("<table><td>=<tr.>>") << QStringLiteral("|[(=>)]|");
        // The second inner table tag ends the first, so the end tag after "b" leaves only the
        // outer table open and "c" stands in its cell. The last end tag then closes the outer
        // table.
        QTest::newRow("</table> nach beendeter Tabelle")
            << QByteArray("<table><td><table>a<table>b</table>c</table>d") << QStringLiteral("|[(a|b|c)]|d");
        QTest::newRow("</table> nach zwei beendeten Tabellen")
            << QByteArray("<table><td><table><td><table><table></table>a</table>b</table>c")
            << QStringLiteral("|[(|[(a)]|b)]|c");
        // Once "ih" has been moved before the table, the reopened b is the innermost element and
        // takes the blank in, so here the gap is kept.
        QTest::newRow("Leerraum in b vor Tabelle")
            << QByteArray("<table><b><tr>ih</r> <tr>/") << QStringLiteral("ih /");
        QTest::newRow("Liste ohne Punkte") << QByteArray("o<ul><r>b") << QStringLiteral("o|b");
        QTest::newRow("b über Tabellenende") << QByteArray("<table><b><table>8</r>\n<g~>>") << QStringLiteral("8 >");
        QTest::newRow("Leerraum in b nach div vor Tabelle")
            << QByteArray("<table><div><b>.</div>>.</div>\n<y>t") << QStringLiteral(".|>. t");
        // The constant sets how many levels the input has, while the expected text writes them out
        // by hand, so both have to change together. The two tables within hold no cells and leave
        // just their text.
        QTest::newRow("leere Tabelle zu tief")
            << QByteArray("<table><td>").repeated(Tabellengrenzen::Tiefe) + "<table>s<table>a"
            << QStringLiteral("|[(|[(|[(|[(|[(|[(s|a)]|)]|)]|)]|)]|)]|");
        QTest::newRow("Qt-Kopf, Zeilenwechsel im Text")
            << QByteArray("<meta name=\"qrichtext\" content=\"1\" /><p>a\nb<b>x</b>\n<i>y</i> e<s>\n6</s></p>")
            << QStringLiteral("a bx y e 6");
        QTest::newRow("Qt-Kopf, Zeilenwechsel vor Tabelle")
            << QByteArray("<meta Name=\"qrichtext\" content=\"1\" />t\n<table>l") << QStringLiteral("t l");
        // Even in Qt's own file a paragraph marked empty keeps text it really has; only the one
        // with nothing but a line break reads as empty.
        QTest::newRow("Qt-Kopf, leerer Absatz mit Text")
            << QByteArray("<meta name=\"qrichtext\" content=\"1\" /><p style=\"-qt-paragraph-type:empty\">t</p>"
                          "<p style=\"-qt-paragraph-type:empty\"><br /></p><p>u</p>")
            << QStringLiteral("t||u");
        // This style makes a frame out of the table, so no brackets appear and the cells read as
        // plain paragraphs.
        QTest::newRow("Tabelle der Art Rahmen")
            << QByteArray("<table style=-qt-table-type>J<td>b<td>c</table>d") << QStringLiteral("J|b|c|d");
        QTest::newRow("Zellen ohne Tabelle um div")
            << QByteArray("<td><div></td>o</div>s<tr>t</tr>") << QStringLiteral("o|st");
        QTest::newRow("</head> im Körper") << QByteArray("<head><r><table></head>e</table>l") << QStringLiteral("e|l");
        // A col tag is not allowed in a cell and ends cell, row and body. "b" then stands directly
        // in the table and moves before it.
        QTest::newRow("col in Zelle") << QByteArray("<table><td>a<col>b</table>") << QStringLiteral("b|[(a)]|");
        QTest::newRow("caption in b in Tabelle") << QByteArray("<table><b>y<caption></b>p") << QStringLiteral("y|p");
        // The caption ends the first row, and the cell inside the caption opens another one. A row
        // without cells still shows as "()", because Qt's tables are rectangular.
        QTest::newRow("caption mit Zelle in Zeile")
            << QByteArray("<table><tr><caption>b<td></tr>r") << QStringLiteral("r|b|[()/()]|");
        // A control character is not a blank, so a run containing one moves before the table with
        // its spaces. The character itself is not shown, which makes "d" and "e" one word.
        QTest::newRow("Steuerzeichen in Tabelle") << QByteArray("<table>t</d>\x14 <t>b</t>  \x01<t>c</t><td>d\x02"
                                                                "e \x03 f")
                                                  << QStringLiteral("t b c|[(de f)]|");
        // A button cannot contain another: the second tag ends the first, along with the div open
        // in it.
        QTest::newRow("Knopf im Knopf mit div")
            << QByteArray("<button><div>a<button>b</button>c") << QStringLiteral("a|bc");
        QTest::newRow("</li> über div") << QByteArray("<ul><li><div>a</li>b</ul>c") << QStringLiteral("a|b|c");
        QTest::newRow("title im Körper") << QByteArray("<table><p><title>T</title>a<tr>s") << QStringLiteral("a|s");
        QTest::newRow("Ende über Liste") << QByteArray("<l><ul></l>b</ul>c<i><ol></i>d</ol>e<ul><li><ul></li>f</ul>g")
                                         << QStringLiteral("b|c|d|e|f|g");
        QTest::newRow("Listen ineinander")
            << QByteArray("<ul><ul></ul>L</ul>M<div><div></div>/</div>>") << QStringLiteral("L|M|/|>");
        QTest::newRow("caption über </td> und </tr>")
            << QByteArray("<table><tr><td><caption>b</td></tr>@") << QStringLiteral("b@|[()]|");
        QTest::newRow("caption beendet vor Ende")
            << QByteArray("<table><caption>e</caption></s>1<tr><td><caption>f</caption></td></tr>2")
            << QStringLiteral("12|e|f|[()]|");
        QTest::newRow("col nach Liste in Tabelle") << QByteArray("<table><ol>G<col>H") << QStringLiteral("G|H");
        QTest::newRow("Kennung mit Apostroph")
            << QByteArray("<!DOCTYPE html PUBLIC \"'\"><p><e>-<table>M") << QStringLiteral("-|M");
        QTest::newRow("b aus div vor Tabelle")
            << QByteArray("<div><b></div><table>8</r>\n<r>@") << QStringLiteral("8 @");
        QTest::newRow("Knopf im Knopf") << QByteArray("<button><p>a<button>b</button>c") << QStringLiteral("a|bc");
        // With this doctype the table tag ends the open paragraph, so "h" and "p" are two
        // paragraphs. The quirks rows below keep them together as "hp".
        QTest::newRow("Tabelle beendet Absatz ohne Quirks")
            << QByteArray("<!DOCTYPE html><p>h<t><table>p</table>q") << QStringLiteral("h|p|q");
        QTest::newRow("Tabelle beendet Absatz, öffentliche Kennung")
            << QByteArray("<!DOCTYPE html PUBLIC \"\"><p>h<t><table>p") << QStringLiteral("h|p");
        QTest::newRow("Tabelle im Absatz, Kennung mit Quirks")
            << QByteArray("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><p>h<t><table>p")
            << QStringLiteral("hp");
        QTest::newRow("caption in caption")
            << QByteArray("<table>c<b><caption><caption></b>d") << QStringLiteral("c|d");
        QTest::newRow("Tabelle im Absatz mit Quirks")
            << QByteArray("<p>h<t><table>p</table>q") << QStringLiteral("hp|q");
        QTest::newRow("b aus beendetem Absatz vor Tabelle")
            << QByteArray("<!DOCTYPE html><p><b><table>></r> <t>0") << QStringLiteral("> 0");
        QTest::newRow("Leerraum nach Ende in Tabelle")
            << QByteArray("<table><td></tr>r<r></td>\n<r>r</table>") << QStringLiteral("r r|[()]|");
        // The col tag ends the caption. "Rest" is then moved before the table and so comes ahead
        // of the title.
        QTest::newRow("col beendet caption mit b")
            << QByteArray("<table><caption>Titel<b>fett<col>Rest") << QStringLiteral("Rest|Titelfett");
        // Inside a caption neither the closing tr nor the closing b finds its element, so both are
        // ignored and the title goes on.
        QTest::newRow("caption offen nach </tr> und </b>")
            << QByteArray("<table><b>Vor<tr><caption></tr>Titel</b>weiter") << QStringLiteral("Vor|Titelweiter");
        QTest::newRow("caption offen nach </td> und </tr>")
            << QByteArray("<table><tr><td><caption></td>Titel</tr>weiter") << QStringLiteral("Titelweiter|[()]|");
        QTest::newRow("caption in a beendet caption")
            << QByteArray("<table><button><caption>Titel<a><caption></caption><button>Knopf")
            << QStringLiteral("Knopf|Titel|");
        QTest::newRow("html-Tag trennt Text in Tabelle")
            << QByteArray("<table>Vor<html>\n<i>her</i><tr><td>x") << QStringLiteral("Vorher|[(x)]|");
        // The inner list shields the item around it: the first closing li has no item of its own
        // list to end, so "Rest" still belongs to the outer one.
        QTest::newRow("Punkt bleibt um Liste offen")
            << QByteArray("<li><ul></li></ul>Rest</li>danach") << QStringLiteral("Rest|danach");
        QTest::newRow("Doctype ohne Leerzeichen ohne Quirks")
            << QByteArray("<!DOCTYPEHTML PUBLIC\"-//W3C//DTD HTML 2\"><p><i>h</i><b>g<table>p")
            << QStringLiteral("hg|p");
        QTest::newRow("Absatz bleibt um Knopf offen")
            << QByteArray("<p><button></p><p>Frage<button>Antwort") << QStringLiteral("Frage|Antwort");
        QTest::newRow("</tr> beendet, was vor der Tabelle steht")
            << QByteArray("<table><td>Zelle</td><div>davor</tr>auch davor")
            << QStringLiteral("davor|auch davor|[(Zelle)]|");
        QTest::newRow("Ende über pre in Zeile")
            << QByteArray("<table><tr><t><pre></t>im pre</tr>danach") << QStringLiteral("im pre|danach");
        // A closing td does not end a th. The text after it stays in the header cell.
        QTest::newRow("th bleibt über </td> offen")
            << QByteArray("<table><td><l><th>Kopf</td>weiter") << QStringLiteral("|[()(Kopfweiter)]|");
        // The head has already been ended by the body, so its end tag is ignored and the cell
        // stays open.
        QTest::newRow("Zelle bleibt über </thead> offen")
            << QByteArray("<table><thead><t><tbody>davor<td></thead>in der Zelle")
            << QStringLiteral("davor|[(in der Zelle)]|");
        QTest::newRow("Punkt beendet Absatz über Element")
            << QByteArray("<table><p><o><li></p>im Punkt<tr>danach") << QStringLiteral("im Punkt|danach");
        QTest::newRow("</p> nach Zeile macht Absatz")
            << QByteArray("<table><p><b><tr></tr>vor</p>nach") << QStringLiteral("vor|nach");
        QTest::newRow("</p> in caption macht Absatz")
            << QByteArray("<table><p><c><caption>vor</p>nach") << QStringLiteral("vor|nach");
        QTest::newRow("Absatz vor Tabelle bleibt über </td> offen")
            << QByteArray("<table><td></tr><p></td>im Absatz<tr>danach") << QStringLiteral("im Absatz|danach|[()/()]|");
        QTest::newRow("</thead> nach beendetem Kopf")
            << QByteArray("<table><thead>davor<td>Kopf</thead><td>Zelle</thead>auch Zelle")
            << QStringLiteral("davor|[(Kopf)/(Zelleauch Zelle)]|");
        QTest::newRow("Zeilenende nach Tabelle in Zeile")
            << QByteArray("vor<table><td><table><tr>m<table></table>x</tr>y") << QStringLiteral("vory|[(m|x)]|");
        QTest::newRow("Ende der inneren Liste nach </li> in ihr")
            << QByteArray("<ul><li><ul></li><li>Innerer Punkt</li></ul>Rest des Punkts</li>In der Liste</ul>Danach")
            << QStringLiteral("Innerer Punkt|Rest des Punkts|In der Liste|Danach");
        QTest::newRow("</p> nach von Zelle beendetem Absatz")
            << QByteArray("<table><td><p><h><td>Zelle</td>vor</p>nach") << QStringLiteral("vor|nach|[()(Zelle)]|");
        // The head ends the row begun before it, which stays as the empty first row, and its cell
        // opens a new one.
        QTest::newRow("</thead> nach Kopf in Zeile")
            << QByteArray("<table><tr><thead><td>Kopf</thead>davor") << QStringLiteral("davor|[()/(Kopf)]|");
        QTest::newRow("</caption> ohne offene Beschriftung")
            << QByteArray("<table><caption><caption></caption><p></caption>im Absatz<tr>danach")
            << QStringLiteral("im Absatz|danach|");
        QTest::newRow("Tabelle beendet herausgenommenen Absatz")
            << QByteArray("<!DOCTYPE html><font><p></font>im Absatz<table>davor") << QStringLiteral("im Absatz|davor");
        QTest::newRow("</tr> beendet ausgelassene Zeile")
            << QByteArray("<table><td>Zelle</td></tr><div></tr>im div<tr>danach")
            << QStringLiteral("im div|danach|[(Zelle)/()]|");
        QTest::newRow("Leerraum zu Beginn der Zeile")
            << QByteArray("<table><b>fett<tr>\n<t>weiter") << QStringLiteral("fettweiter");
        // The end tag names the head of the outer table, out of reach from within the inner one,
        // so it is ignored.
        QTest::newRow("</thead> in Tabelle in Kopfzelle")
            << QByteArray("<table><thead><td><table><td>innen</thead> auch innen")
            << QStringLiteral("|[(|[(innen auch innen)]|)]|");
        // A blank alone after a closed cell stays in the row instead of moving before the table,
        // hence "vornach" without a gap.
        QTest::newRow("Leerraum nach beendeter Zelle")
            << QByteArray("<table><tr><t>vor<td>Zelle</td> <l>nach") << QStringLiteral("vornach|[(Zelle)]|");
        // A block inside an inline element breaks the line before and after itself. The text
        // following the element continues the last paragraph instead of starting another.
        QTest::newRow("nach Element mit Block im selben Block")
            << QByteArray("<span>vor<div>Block</div>nach</span>weiter") << QStringLiteral("vor|Block|nachweiter");
        QTest::newRow("Leerraum nach Zelle bei wieder geöffnetem b")
            << QByteArray("<table><b>fett<tr><td>Zelle</td> <i>kursiv") << QStringLiteral("fettkursiv|[(Zelle)]|");
        QTest::newRow("</thead> im Rumpf nach Absatz vor der Tabelle")
            << QByteArray("<table><thead><e>davor<tbody><p></thead>im Absatz<td>Zelle<tbody>danach")
            << QStringLiteral("davor|im Absatz|danach|[(Zelle)]|");
        // Here the unknown element is still open when the blank arrives and takes it in, so unlike
        // the rows with a blank after a closed cell the gap remains.
        QTest::newRow("</b> ohne offenes b vor der Tabelle")
            << QByteArray("<table><th><b>fett</tr><f>davor</b> <i>weiter") << QStringLiteral("davor weiter|[(fett)]|");
        QTest::newRow("Absatz im Punkt bleibt über </font> offen")
            << QByteArray("<!DOCTYPE html><font><li><p>im Absatz</font>auch<table><x>davor")
            << QStringLiteral("im Absatz|auch|davor");
        QTest::newRow("</tr> nach neuer Zeile in Zelle")
            << QByteArray("<table><td><b><tr></tr><p></tr>im Absatz<tr>danach")
            << QStringLiteral("im Absatz|danach|[()/()/()]|");
        QTest::newRow("nach Element mit Block, der zuletzt endet")
            << QByteArray("<table><b></p><y><div>im div<tr><t><tr>danach") << QStringLiteral("im div|danach");
        QTest::newRow("</div> ohne offenes div vor der Tabelle")
            << QByteArray("<table>vor<td>Zelle<div></tr> <tc></div> <t>weiter")
            << QStringLiteral("vor weiter|[(Zelle|)]|");
        QTest::newRow("</tbody> beendet Absatz vor der Tabelle")
            << QByteArray("<table><tr><p>im Absatz</tbody>danach") << QStringLiteral("im Absatz|danach");
        QTest::newRow("Leerraum nach beendeter Zeile bei wieder geöffnetem b")
            << QByteArray("<table><b>fett<tr><td>Zelle</td></tr> <i>kursiv") << QStringLiteral("fettkursiv|[(Zelle)]|");
        // Both tables have ended by then, so the th tag is ignored and the paragraph runs on until
        // the next table ends it. The following row has the same for a caption.
        QTest::newRow("Zelle außerhalb einer Tabelle im Absatz")
            << QByteArray("<!DOCTYPE html><table><table></table><p>Absatz <th>weiter<table>davor")
            << QStringLiteral("Absatz weiter|davor");
        QTest::newRow("Beschriftung außerhalb einer Tabelle im Absatz")
            << QByteArray("<!DOCTYPE html><table><table></table><p>Absatz <caption>weiter<table>davor")
            << QStringLiteral("Absatz weiter|davor");
        // A no-break space is not a blank to the HTML parser but text, and so it moves before the
        // table.
        QTest::newRow("geschütztes Leerzeichen in der Tabelle")
            << QByteArray("vor<table>&nbsp;<o>davor") << QStringLiteral("vor\u00A0davor");
        QTest::newRow("</tr> beendet Element vor der Tabelle")
            << QByteArray("<table><tr><div>im div</tr>danach") << QStringLiteral("im div|danach");
        QTest::newRow("eigene Datei: nach Element mit Block")
            << QByteArray("<meta name=\"qrichtext\" content=\"1\" /><table><t></p>vor\n<tr>danach")
            << QStringLiteral("vor|danach");
        QTest::newRow("Zelle bleibt über das Ende des Elements um sie offen")
            << QByteArray("<table><p><thead><n>eins<tbody>;<td></thead><li>Punkt<tbody>zwei")
            << QStringLiteral("eins;zwei|[(Punkt)]|");
        // Formatting opened before a table is not reopened in its cells. The html tag splits the
        // text around it, so the blank stands alone and is lost.
        QTest::newRow("b vor der Tabelle nicht in der Zelle wieder geöffnet")
            << QByteArray("<table><b>fett<td><table>kein<html> <i>b") << QStringLiteral("fett|[(keinb)]|");
        QTest::newRow("<col> in Zeile beendet sie")
            << QByteArray("<table><tr><col><e>vor</tr> <e>nach") << QStringLiteral("vor nach");
        QTest::newRow("neue Zeile beendet die um sie")
            << QByteArray("<table><tr><f><tr><b><tr></tr><p></tr>im Absatz<td></td>danach")
            << QStringLiteral("im Absatz|danach|[()/()/()/()]|");
        QTest::newRow("</tr> in Tabelle in Zelle")
            << QByteArray("<table><tr><td><table><table></table></td></tr><ti>vor</tr> <r>nach")
            << QStringLiteral("vor nach|[()]|");
        QTest::newRow("Beschriftung beendet die Zeile")
            << QByteArray("<table><tr><caption></caption><b>fett</tr> <r>weiter") << QStringLiteral("fett weiter|");
        QTest::newRow("b vor der Tabelle nach der Zelle wieder geöffnet")
            << QByteArray("<table><b><td><b></td>vor<html> <e>nach") << QStringLiteral("vor nach|[()]|");
        QTest::newRow("Absatz im beendeten Knopf")
            << QByteArray("<p><button><p><button><p>im Absatz<button>im Knopf") << QStringLiteral("im Absatz|im Knopf");
        QTest::newRow("FF und </> bei Steuerzeichen in der Tabelle")
            << QByteArray("<table>vor</t>\f\x10<t>nach<table>vor</t>\x01</>\n<t>nach")
            << QStringLiteral("vor nach|vor nach");
        QTest::newRow("Leerraum nach Element mit Block")
            << QByteArray("<r></p>vor</r>\n<g>nach") << QStringLiteral("vor|nach");
        QTest::newRow("<qt> in fremder Datei") << QByteArray("<table>vor<Qt> <o>nach") << QStringLiteral("vor|nach");
        QTest::newRow("Element vor der Tabelle über zwei Enden offen")
            << QByteArray("<table><tr><td><b><tr></tr><div>im div</td></tr> noch<tr>danach")
            << QStringLiteral("im div noch|danach|[()/()/()]|");
        QTest::newRow("unbekanntes Element vor der Tabelle über </iv> offen")
            << QByteArray("<table><iv><td></td><t'>vor</iv> <i>nach") << QStringLiteral("vor nach|[()]|");
        QTest::newRow("</li> nach Zelle außerhalb der Tabelle")
            << QByteArray("<li><table><table></table><td>im Punkt</li>danach") << QStringLiteral("im Punkt|danach");
        QTest::newRow("<col> außerhalb einer Tabelle")
            << QByteArray("<button><p><col>im Absatz<button>danach") << QStringLiteral("im Absatz|danach");
        // A style tag inside a select is ignored, so the rest of the page is not swallowed as
        // style text. The second select tag closes the first.
        QTest::newRow("<style> in <select>") << QByteArray("<select><style><select>danach") << QStringLiteral("danach");
        QTest::newRow("Tabelle in <select>")
            << QByteArray("<select><table><select><td>ein</td>Wort") << QStringLiteral("einWort");
        // No table is open any more at the extra end tag, as the second table tag ended the first.
        // The tag is ignored and the div stays open.
        QTest::newRow("</table> nach beendeter Tabelle im div")
            << QByteArray("<table><table></table><div></table>im div</div>danach") << QStringLiteral("im div|danach");
        QTest::newRow("</table> nach beendeter Tabelle im div in Element")
            << QByteArray("<table><o><table></table>x<div>im div</table> auch</div>danach")
            << QStringLiteral("x|im div auch|danach");
        QTest::newRow("</td> beendet <select> in der Zelle")
            << QByteArray("<table><td>Zelle<select>Wahl</td>davor") << QStringLiteral("davor|[(ZelleWahl)]|");
        // Carriage return and form feed both count as blanks: in a paragraph they part words,
        // between row and cell they add nothing.
        QTest::newRow("CR und FF") << QByteArray("<p>a\rb\fc</p><table><tr>\r\f<td>d</td></tr></table>")
                                   << QStringLiteral("a b c|[(d)]|");
    }
    void wieImBrowser()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, gezeigt);
        Textdokument dok;
        QCOMPARE(gelesen(html, dok), gezeigt);
    }

    // A received page with markup of HTML5 and slips a browser forgives: every word
    // where a browser shows it.
    void browserMarkup()
    {
        Textdokument dok;
        QVERIFY(geladen("html-browser-markup.htm", dok));
        // Comparing the page as one string also checks the order of the paragraphs and that the
        // table holds just its two cells.
        QCOMPARE(beschreibung(dok.koerper()->rootFrame()),
                 QStringLiteral("Hallo Frau Beispiel,|Stadtwerke Musterstadt|Ihr Abschlag ändert sich|ab März auf "
                                "84,00\u00A0€.|Mit freundlichen Grüßen|Ihr Kundenservice|Wir sind für Sie da <3|Ihre "
                                "Zählerstände|[(Strom)(4711)]||Impressum: Musterstadt"));
    }

    // The mode a doctype sets, read as a browser's tokenizer reads it: a table's tag ends
    // the open paragraph in all but quirks.
    void doctypModus_data()
    {
        // The second column tells whether the doctype was closed or cut off by the end of the
        // input, the third whether the page is read without quirks. A limited quirks mode counts
        // as without, since there too a table ends the open paragraph.
        QTest::addColumn<QString>("doctyp");
        QTest::addColumn<bool>("beendet");
        QTest::addColumn<bool>("ohneQuirks");
        // The run of 5000 blanks after the name must not change the mode.
        const QString lang = QStringLiteral("DOCTYPE html") + QString(5000, QLatin1Char(' '));
        // Small differences decide: the public identifier of HTML 4.01 Transitional alone means
        // quirks, but with a system identifier after it no longer. A doctype cut off after its
        // name means quirks, while surplus text after a system identifier does not, closed or not.
        const struct {
            const char* name;
            QString doctyp;
            bool beendet, ohneQuirks;
        } faelle[] = {
            {"HTML5", QStringLiteral("DOCTYPE html"), true, true},
            {"ohne Leerzeichen", QStringLiteral("DOCTYPEHTML PUBLIC\"-//W3C//DTD HTML 2\""), true, true},
            {"HTML 2.0", QStringLiteral("doctype html public \"-//IETF//DTD HTML 2.0//EN\""), true, false},
            {"4.01 ohne System", QStringLiteral("DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\""), true,
             false},
            {"4.01 mit System",
             QStringLiteral("DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                            "'http://www.w3.org/TR/html4/loose.dtd'"),
             true, true},
            {"XHTML", QStringLiteral("DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""), true, true},
            {"legacy-compat", QStringLiteral("DOCTYPE html SYSTEM \"about:legacy-compat\""), true, true},
            {"Rest nach System", QStringLiteral("DOCTYPE html PUBLIC \"x\" \"y\" Rest"), true, true},
            {"Rest nach System am Ende", QStringLiteral("DOCTYPE html SYSTEM \"y\" Rest"), false, true},
            {"Kennung ohne Anführung", QStringLiteral("DOCTYPE html PUBLIC x"), true, false},
            {"Kennung abgebrochen", QStringLiteral("DOCTYPE html PUBLIC \"abc"), true, false},
            {"Rest nach Name", QStringLiteral("DOCTYPE html x"), true, false},
            {"ohne Name", QStringLiteral("DOCTYPE"), true, false},
            {"Ende der Datei", QStringLiteral("DOCTYPE html"), false, false},
            {"anderer Name", QStringLiteral("DOCTYPE svg"), true, false},
            {"IBM",
             QStringLiteral("DOCTYPE html SYSTEM \"http://www.ibm.com/data/dtd/v11/IBMxhtml1-transitional.dtd\""), true,
             false},
            {"lang", lang, true, true},
            {"kein Doctype", QStringLiteral("x"), true, false},
        };
        for (const auto& f : faelle)
            QTest::newRow(f.name) << f.doctyp << f.beendet << f.ohneQuirks;
    }
    void doctypModus()
    {
        QFETCH(QString, doctyp);
        QFETCH(bool, beendet);
        QFETCH(bool, ohneQuirks);
        QCOMPARE(HtmlDoctyp::ohneQuirks(doctyp, beendet), ohneQuirks);
    }

    // Text before the body's tag opens the body there, as a browser does, which gives it
    // the tag's attributes (a background colour) all the same.
    void koerperNachText()
    {
        // The tag is moved ahead of the "x" that opened the body, while the title stays where it
        // was. The markup itself is compared, so the added quotes and the order of the attributes
        // are part of the check.
        QCOMPARE(HtmlVorlauf::vorlaufen(QStringLiteral("<title>t</title>x<body bgcolor=#ff0000 text=blue>a"), false),
                 QStringLiteral("<title>t</title><body bgcolor=\"#ff0000\" text=\"blue\">xa"));
    }

    // In an attribute value a legacy name followed by a letter, digit or "=" stays as
    // typed, as a link's query has it; else it is read.
    void verweiseImAttribut_data()
    {
        // In the query "copy" is followed by "=" and "amp" by a digit, so both stay. In running
        // text the same names without a semicolon would become signs.
        QTest::addColumn<QByteArray>("href");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Abfrage") << QByteArray("?a=1&copy=2&amp3") << QStringLiteral("?a=1&copy=2&amp3");
        QTest::newRow("am Ende") << QByteArray("?n=&uuml") << QStringLiteral("?n=ü");
        QTest::newRow("Zahl") << QByteArray("?e=&#128;") << QStringLiteral("?e=€");
    }
    void verweiseImAttribut()
    {
        QFETCH(QByteArray, href);
        QFETCH(QString, ziel);
        Textdokument dok;
        // The returned description is not needed. Were the markup refused, no paragraph with
        // "Link" would be found and the check for a valid block would stop the test.
        gelesen("<p><a href=\"" + href + "\">Link</a></p>", dok);
        const QTextBlock b = blockMit(dok.koerper(), QStringLiteral("Link"));
        QVERIFY(b.isValid());
        // The link's text is all the paragraph holds, so its first fragment carries the target.
        QCOMPARE(b.begin().fragment().charFormat().anchorHref(), ziel);
    }

    // Word's table with its empty "o:p" in every cell: one paragraph a cell, as a browser
    // shows it, and no empty one after the letter's last line.
    void wordTabelle()
    {
        Textdokument dok;
        QVERIFY(geladen("html-word-tabelle.htm", dok));
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(dok.koerper());
        // Stops the test before first is called on a list that could be empty.
        QCOMPARE(tabellen.size(), 1);
        QCOMPARE(tabelle(tabellen.first()),
                 QStringLiteral("[(Posten)(Datum)(Betrag)/(Miete)(01.03.2025)(850,00 €)/(Strom)(03.03.2025)(84,00 €)/"
                                "(Versicherung)(15.03.2025)(112,40 €)/(Summe)()(1.046,40 €)]"));
        // The table is covered above, so only its surroundings are checked here: one empty
        // paragraph between the text and the table on either side, and nothing after the last
        // line.
        const QString alles = beschreibung(dok.koerper()->rootFrame());
        QVERIFY2(alles.startsWith(QStringLiteral("Sehr geehrte Damen und Herren,||[")), qPrintable(alles));
        QVERIFY2(alles.endsWith(QStringLiteral("]||Mit freundlichen Grüßen")),
                 qPrintable(alles)); // Qt has a paragraph after a table
    }

    // Seven tables deep the innermost becomes divisions of its cells: the blue heading
    // keeps its blue, and the blue line below it stands on the paper's white, not on the
    // heading's blue.
    void tiefeZelleAufPapier()
    {
        Textdokument dok;
        QVERIFY(geladen("html-kalender-sieben-tief.htm", dok));
        const QTextBlock kopf = blockMit(dok.koerper(), QStringLiteral("Zählerablesung"));
        const QTextBlock zeile = blockMit(dok.koerper(), QStringLiteral("Am 16. September zwischen 8 und 12 Uhr"));
        QVERIFY(kopf.isValid() && zeile.isValid());
        // The paragraph contains "Am 16. September" but begins with "16", so the day's number in
        // front of it stands in the same paragraph.
        QVERIFY(zeile.text().startsWith(QStringLiteral("16")));
        QCOMPARE(kopf.blockFormat().background().color(), QColor(QStringLiteral("#2C9AB7")));
        // The white has to be set on the paragraph itself; without a background of its own it
        // would show whatever lies behind it.
        QVERIFY(zeile.blockFormat().hasProperty(QTextFormat::BackgroundBrush));
        QCOMPARE(zeile.blockFormat().background().color(), QColor(Qt::white));
        // The line's text has the very blue of the heading's background, so on that blue it could
        // not be read.
        QCOMPARE(zeile.begin().fragment().charFormat().foreground().color(), QColor(QStringLiteral("#2C9AB7")));
        // A class of the page that gives a cell its background wins over its table's.
        Textdokument klasse;
        // Six tables around a seventh, so the innermost is too deep here as well. Its colour comes
        // from the table's attribute, and a class overrides it for one cell only.
        gelesen("<style>.knopf { background-color: #1a5fb4 }</style>" + QByteArray("<table><tr><td>").repeated(6) +
                    "<table bgcolor=\"#2C9AB7\"><tr><td class=\"knopf\">Jetzt bestellen</td></tr><tr><td>Danach"
                    "</td></tr></table>",
                klasse);
        QCOMPARE(blockMit(klasse.koerper(), QStringLiteral("Jetzt bestellen")).blockFormat().background().color(),
                 QColor(QStringLiteral("#1a5fb4")));
        // The second cell has no class and keeps the colour of its table, so the class must not
        // spread to its neighbour.
        QCOMPARE(blockMit(klasse.koerper(), QStringLiteral("Danach")).blockFormat().background().color(),
                 QColor(QStringLiteral("#2C9AB7")));
    }

    // A quoted reply: what follows the rule stands in paragraphs of its own, so a save as
    // HTML and an opening again keep every word.
    void zitierteAntwort()
    {
        Textdokument dok;
        QVERIFY(geladen("html-antwort-zitiert.htm", dok));
        // Words that belong after the rule. The loop below demands that none of them turns up
        // before it.
        const QStringList woerter = {QStringLiteral("Von:"),      QStringLiteral("kundenservice@example.org"),
                                     QStringLiteral("Gesendet:"), QStringLiteral("3. März 2025"),
                                     QStringLiteral("Betreff:"),  QStringLiteral("Ihre Anfrage zur Rechnung"),
                                     QStringLiteral("Guten Tag")};
        bool regel = false;
        for (QTextBlock b = dok.koerper()->begin(); b.isValid(); b = b.next()) {
            // Qt keeps a horizontal rule as a paragraph with this property, not as a character.
            // Text following the tag directly could end up in that same paragraph, so it has to be
            // empty.
            if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
                QCOMPARE(b.text(), QString());
                regel = true;
            } else if (!regel) {
                for (const QString& w : woerter)
                    QVERIFY2(!b.text().contains(w), qPrintable(w));
            }
        }
        // Without a rule in the document the check for its empty paragraph would never have run.
        QVERIFY(regel);
        // Qt is given that content in a block of its own, so it never sits in the rule's.
        QString html = QString::fromUtf8(dateiInhalt(QStringLiteral(FIXTURE_ORDNER "/html-antwort-zitiert.htm")));
        // vorbereiten changes the string in place. The result shows the div put around what
        // follows the rule, which is what keeps it out of the rule's paragraph.
        QString meldung;
        QVERIFY2(HtmlTabellen::vorbereiten(html, QStringLiteral("Das Dokument"), &meldung), qPrintable(meldung));
        QVERIFY2(html.contains(QStringLiteral("<hr><div><b>Von: </b>")), qPrintable(html));
        Textdokument wieder;
        // The second reading goes into a fresh document, so no word can be left over from the
        // first.
        QVERIFY2(Textformate::ausSpeicher(wieder, Textformate::htmlSchreiben(dok), Textformate::Html, &meldung),
                 qPrintable(meldung));
        const QString text = TextInhalt::klartext(wieder.koerper());
        // The sender's own line is added only here, because the loop above allows its words
        // nowhere before the rule.
        for (const QString& w : woerter + QStringList{QStringLiteral("Danke, erledigt.")})
            QVERIFY2(text.contains(w), qPrintable(w));
    }

    // A file of the suite's own whose list items Qt's writer gave two style attributes
    // gets the list's margins back with the item's font; a file from elsewhere keeps the
    // first attribute, as a browser does.
    void zweiStilAttribute_data()
    {
        // Both rows use the same file and differ only in the qrichtext mark, so the margin of 48
        // or 0 depends on that mark alone.
        QTest::addColumn<bool>("eigene");
        QTest::addColumn<int>("rand");
        QTest::newRow("eigene Datei") << true << 48;
        QTest::newRow("fremde Datei") << false << 0;
    }
    void zweiStilAttribute()
    {
        QFETCH(bool, eigene);
        QFETCH(int, rand);
        QByteArray html = dateiInhalt(QStringLiteral(FIXTURE_ORDNER "/html-eigene-liste.htm"));
        // The text has to match the file's tag byte for byte. If it did not, nothing would be
        // removed and the second row would read the file as the suite's own.
        if (!eigene)
            html.replace("<meta name=\"qrichtext\" content=\"1\" />", "");
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        for (const QString& punkt : {QStringLiteral("Brot"), QStringLiteral("Milch")}) {
            const QTextBlock b = blockMit(dok.koerper(), punkt);
            // The item has to remain part of a list, since a margin on a plain paragraph would
            // prove nothing.
            QVERIFY(b.isValid() && b.textList());
            // Margins are floating-point values, so they are rounded before the comparison with a
            // whole number.
            QCOMPARE(qRound(b.blockFormat().leftMargin()), rand);
            // The font is expected in both rows, so giving the margins back must not cost the item
            // its own style. value(0) yields an empty string for an empty list, where an index
            // would be out of range.
            QCOMPARE(b.begin().fragment().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Times"));
        }
    }

    // A start tag of twenty thousand attributes (libxml2 compares each with all before
    // it) is handed on with the first of a name and a bounded number; what it holds is
    // read.
    void vieleAttribute()
    {
        // The same name twice, followed by 20,000 different ones, tests the dropping of duplicates
        // and the bound on the number in one tag.
        QString html = QStringLiteral("<p><a href=\"erste\" href=\"zweite\"");
        for (int i = 0; i < 20000; ++i)
            html += QStringLiteral(" a%1=\"%1\"").arg(i);
        html += QStringLiteral(">Link</a></p>");
        QString meldung;
        QVERIFY2(HtmlTabellen::vorbereiten(html, QStringLiteral("Das Dokument"), &meldung), qPrintable(meldung));
        // Up to the first ">" is enough, as no attribute value in this tag contains one.
        const QRegularExpressionMatch tag = QRegularExpression(QStringLiteral("<a [^>]*>")).match(html);
        QVERIFY(tag.hasMatch());
        // An attribute brings one equals sign, so counting them counts the attributes: at most 64
        // may remain. The message is cut to 200 characters in case the tag is still long.
        QVERIFY2(tag.captured().count(QLatin1Char('=')) <= 64, qPrintable(tag.captured().left(200)));
        // The first href wins, the second is gone, and the others follow in their old order
        // beginning with a0.
        QVERIFY(tag.captured().startsWith(QStringLiteral("<a href=\"erste\" a0=\"0\"")));
        // Reads the prepared markup with Qt alone, to show that shortening the tag left valid HTML
        // and the link's text.
        QTextDocument doc;
        doc.setHtml(html);
        QCOMPARE(doc.toPlainText(), QStringLiteral("Link"));
    }
};

TESTKLASSE(HtmlLeserTest)
#include "test_htmlleser.moc"
