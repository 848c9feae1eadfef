// RTF as other programs write it: fields inside fields, nested tables, footnotes, text
// boxes, pictures in shapes and the first section's page. What the text layer can hold is
// read, comes back through our writer and is read again the same; what it cannot hold is
// named once.
#include "gemeinsam/dateien.h"
#include "textformate/rtf.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The body a line per paragraph, a cell's with "|" in front; a field as <text→target> (a
// page number as <#>), a picture as [Bild].
QString inhalt(const QTextDocument* doc)
{
    QStringList zeilen;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QString zeile = QTextCursor(b).currentTable() ? QStringLiteral("|") : QString();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            for (int i = 0; i < f.length(); ++i) {
                if (cf.objectType() == TextEigenschaft::FeldObjekt) {
                    const QString ziel = cf.stringProperty(TextEigenschaft::FeldZiel);
                    zeile += cf.intProperty(TextEigenschaft::FeldTyp) == Textdokument::FeldSeitenzahl
                                 ? QStringLiteral("<#>")
                                 : QStringLiteral("<%1%2>").arg(cf.stringProperty(TextEigenschaft::FeldText),
                                                                ziel.isEmpty() ? QString()
                                                                               : QStringLiteral("\u2192") + ziel);
                } else if (cf.isImageFormat()) {
                    zeile += QStringLiteral("[Bild]");
                }
            }
            if (cf.objectType() != TextEigenschaft::FeldObjekt && !cf.isImageFormat())
                zeile += f.text();
        }
        zeilen << zeile;
    }
    return zeilen.join(QLatin1Char('\n'));
}

// Read, written by us and read again: the body, and what came back otherwise after it.
QString gelesen(const QByteArray& rtf, Textdokument& dok)
{
    QString meldung;
    if (!Rtf::lesen(rtf, dok, &meldung))
        return QStringLiteral("Fehler: ") + meldung;
    const QString erst = inhalt(dok.koerper());
    Textdokument wieder;
    QString hinweis;
    if (!Rtf::lesen(Rtf::schreiben(dok), wieder, &meldung, {}, &hinweis))
        return QStringLiteral("Fehler beim zweiten Lesen: ") + meldung;
    const QString zweit = inhalt(wieder.koerper());
    if (zweit != erst || !hinweis.isEmpty())
        return erst + QStringLiteral("\nzurück: ") + zweit + QStringLiteral("\nHinweis: ") + hinweis;
    return erst;
}

QByteArray png() { return TextFixture::pngBild(2, 2, Qt::red).toHex(); }

} // namespace

class RtfFremdTest : public QObject
{
    Q_OBJECT
private slots:
    // A field's result keeps the fields inside it and its paragraph marks where they stand.
    void felder_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Seitenverweis im Link")
            << QByteArray(
                   "{\\rtf1\\ansi Before {\\field{\\*\\fldinst HYPERLINK \"#x\"}{\\fldrslt {\\field{\\*\\fldinst "
                   "PAGEREF x}{\\fldrslt 42}}}} after.\\par}")
            << QStringLiteral("Before <42\u2192#x> after.");
        QTest::newRow("Seitenzahl im Link")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Seite {\\field{\\*\\fldinst PAGE}"
                          "{\\fldrslt 7}}}}\\par}")
            << QStringLiteral("<Seite 7\u2192x>");
        QTest::newRow("Absatz im Link")
            << QByteArray("{\\rtf1 a {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt eins\\par zwei}} b\\par c\\par}")
            << QStringLiteral("a <eins\u2192x>\n<zwei\u2192x> b\nc");
        QTest::newRow("Absatz im Verweis im Link")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a {\\field{\\*\\fldinst PAGEREF y}"
                          "{\\fldrslt 1\\par 2}} b}}\\par}")
            << QStringLiteral("<a 1\u2192x>\n<2 b\u2192x>");
        QTest::newRow("Absatz im Seriendruckfeld")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst MERGEFIELD Anschrift}{\\fldrslt Herr X\\par Weg 1}}\\par}")
            << QStringLiteral("<Herr X>\nWeg 1");
        // A table of contents: a field we do not know, its paragraphs of links to page
        // references.
        QTest::newRow("Verzeichnis")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst TOC \\\\o \"1-3\"}{\\fldrslt "
                          "{\\field{\\*\\fldinst HYPERLINK \"#k1\"}{\\fldrslt Kapitel 1\\tab {\\field{\\*\\fldinst "
                          "PAGEREF k1 \\\\h}{\\fldrslt 3}}}}\\par "
                          "{\\field{\\*\\fldinst HYPERLINK \"#k2\"}{\\fldrslt Kapitel 2\\tab 5}}\\par }}Text\\par}")
            << QStringLiteral("<Kapitel 1\t3\u2192#k1>\n<Kapitel 2\t5\u2192#k2>\nText");
        QTest::newRow("Felder ohne Ende")
            << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt b{\\field{\\*\\fldinst PAGEREF y}"
                          "{\\fldrslt 4")
            << QStringLiteral("a<b4\u2192x>");
        // A link's switches: \\l names a bookmark, \\o a tip; a quote or backslash of the
        // target escaped by a backslash.
        QTest::newRow("Sprungziel")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"kapitel2\"}{\\fldrslt Link}}\\par}")
            << QStringLiteral("<Link\u2192#kapitel2>");
        QTest::newRow("Adresse mit Sprungziel und Tipp")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x.de/a.htm\" \\\\l \"k2\" \\\\o \"Zum "
                          "\\\\\"Kapitel\\\\\"\" \\\\h}{\\fldrslt Link}}\\par}")
            << QStringLiteral("<Link\u2192http://x.de/a.htm#k2>");
        QTest::newRow("Anführungszeichen im Ziel")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\Briefe\\\\\\\\\\\\\"neu\\\\\".rtf\"}"
                          "{\\fldrslt L}}\\par}")
            << QStringLiteral("<L\u2192C:\\Briefe\\\"neu\".rtf>");
        QByteArray tief = "{\\rtf1 ";
        for (int i = 0; i < 300; ++i)
            tief += "{\\field{\\*\\fldinst REF a}{\\fldrslt ";
        QTest::newRow("Felder tief verschachtelt") << tief + "innen" << QStringLiteral("innen");
    }
    void felder()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), erwartet);
    }

    // What another program's RTF holds that our writers cannot (bytes after the document,
    // control characters, half of a surrogate pair) or that was read only in part (a font's
    // name by \\u, a link's switches, an empty first paragraph) is read as our writers
    // write it: the first save as RTF, in our own format or as HTML, opened again, changes
    // nothing.
    void ersteSpeicherungAendertNichts_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");    // the body as inhalt() shows it
        QTest::addColumn<QString>("schrift"); // of the first text, when it matters
        QTest::newRow("Bytes nach dem Ende")
            << QByteArray("{\\rtf1\\ansi Text\\par}\0\0\r\n\0x", 27) << QStringLiteral("Text") << QString();
        QTest::newRow("Steuerzeichen") << QByteArray("{\\rtf1\\ansi A\\'00B\\u0?C\x01"
                                                     "D\x1f"
                                                     "E\\'1b\\tab F\\par}")
                                       << QStringLiteral("ABCDE\tF") << QString();
        QTest::newRow("Schriftname in Unicode")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil \\u1052?\\u1057? Gothic;}}\\f0 Text\\par}")
            << QStringLiteral("Text") << QStringLiteral("\u041c\u0421 Gothic");
        QTest::newRow("Sprungziel")
            << QByteArray("{\\rtf1\\ansi {\\field{\\*\\fldinst HYPERLINK \\\\l \"kapitel2\"}{\\fldrslt Link}}\\par}")
            << QStringLiteral("<Link\u2192#kapitel2>") << QString();
        QTest::newRow("leerer erster Absatz")
            << QByteArray("{\\rtf1\\ansi\\par Text\\par}") << QStringLiteral("\nText") << QString();
        QTest::newRow("halbes Zeichenpaar") << QByteArray("{\\rtf1\\ansi Vorher \\u-10240  danach\\par}")
                                            << QStringLiteral("Vorher \ufffddanach") << QString();
    }
    void ersteSpeicherungAendertNichts()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QString, schrift);
        const auto ersteSchrift = [](const Textdokument& d) {
            for (auto it = d.koerper()->begin().begin(); !it.atEnd(); ++it)
                return TextInhalt::schriftFamilie(it.fragment().charFormat());
            return QString();
        };
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        QCOMPARE(inhalt(dok.koerper()), text);
        if (!schrift.isEmpty())
            QCOMPARE(ersteSchrift(dok), schrift);
        for (int typ : {Textformate::Rtf, Textformate::Eigenes, Textformate::Html}) {
            Textdokument wieder;
            QVERIFY2(Textformate::ausSpeicher(wieder, Textformate::inSpeicher(dok, typ), typ, &meldung),
                     qPrintable(meldung));
            // HTML has no fields: a link comes back as its text.
            if (typ == Textformate::Html)
                QCOMPARE(TextInhalt::klartext(wieder.koerper()), TextInhalt::klartext(dok.koerper()));
            else
                QCOMPARE(inhalt(wieder.koerper()), text);
            if (!schrift.isEmpty())
                QCOMPARE(ersteSchrift(wieder), schrift);
        }
    }

    // A nested table's cells become paragraphs of their cell (our writer writes a table in
    // a cell so too); the text for readers without nested tables is not read.
    void verschachtelteTabellen_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        const QByteArray innen =
            "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables ERSATZ\\par}";
        QTest::newRow("Tabelle in Zelle")
            << "{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl au\\'dfen\\par "
               "\\pard\\intbl\\itap2 innen1\\nestcell innen2\\nestcell" +
                   innen + "\\pard\\intbl\\itap2 innen3\\nestcell\\nestcell" + innen +
                   "\\pard\\intbl\\itap1 \\cell rechts\\cell\\row\\pard danach\\par}"
            << QStringLiteral("\n|außen\n|innen1\n|innen2\n|innen3\n|\n|\n|rechts\ndanach");
        // Some writers put the nested row's text into its definition.
        QTest::newRow("Text in der Zeilendefinition")
            << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl links\\par\\pard\\intbl\\itap2"
                          "{\\*\\nesttableprops\\trowd\\cellx500\\cellx1000\\cellx1500 \\pard\\intbl\\itap2 innen1"
                          "\\nestcell innen2\\nestcell innen3\\nestcell\\nestrow}{\\nonesttables ERSATZ\\par}"
                          "\\pard\\intbl\\itap1 \\cell rechts\\cell\\row}")
            << QStringLiteral("\n|links\n|innen1\n|innen2\n|innen3\n|\n|rechts\n");
        QTest::newRow("ohne Tabelle") << QByteArray("{\\rtf1 a\\nestcell b\\nestrow c{\\nonesttables ERSATZ}\\par}")
                                      << QStringLiteral("a\nbc");
    }
    void verschachtelteTabellen()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), erwartet);
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(dok.koerper());
        if (!tabellen.isEmpty())
            QCOMPARE(tabellen.first()->columns(), 2);
    }

    // Merged cells as Word writes them, a row of fewer and wider cells, stand by their right
    // edges and span the columns of the narrower cells of the other rows; the old way, a
    // cell merged with the ones after it or below it, the same. Our writer keeps it.
    void verbundeneZellen_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet"); // per row its cells, a spanning one with its columns and rows
        QTest::newRow("breite Zelle")
            << QByteArray("{\\rtf1\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl A\\cell B\\cell C\\cell\\row "
                          "\\trowd\\cellx4000\\cellx6000\\intbl AB verbunden\\cell C2\\cell\\row}")
            << QStringLiteral("A|B|C\nAB verbunden(2)|C2");
        QTest::newRow("breite Zelle zuerst")
            << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\intbl oben\\cell rechts\\cell\\row "
                          "\\trowd\\cellx1000\\cellx3000\\cellx4500\\cellx6000\\intbl a\\cell b\\cell c\\cell d\\cell"
                          "\\row}")
            << QStringLiteral("oben(2)|rechts(2)\na|b|c|d");
        QTest::newRow("breite Zellen senkrecht verbunden")
            << QByteArray("{\\rtf1\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl A\\cell B\\cell C\\cell\\row "
                          "\\trowd\\cellx2000\\clvmgf\\cellx6000\\intbl x\\cell breit\\cell\\row "
                          "\\trowd\\cellx2000\\clvmrg\\cellx6000\\intbl y\\cell\\cell\\row}")
            << QStringLiteral("A|B|C\nx|breit(2x2)\ny");
        QTest::newRow("alte Art")
            << QByteArray("{\\rtf1\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000\\intbl AB\\cell\\cell C\\cell"
                          "\\row \\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl a\\cell b\\cell c\\cell\\row}")
            << QStringLiteral("AB(2)|C\na|b|c");
        QTest::newRow("Zeile ohne Kanten")
            << QByteArray("{\\rtf1\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row "
                          "\\trowd\\intbl c\\cell d\\cell e\\cell\\row}")
            << QStringLiteral("a|b\nc|d|e");
    }
    void verbundeneZellen()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        const auto zellen = [](const Textdokument& d) {
            const QList<QTextTable*> tabellen = TextInhalt::tabellen(d.koerper());
            if (tabellen.size() != 1)
                return QStringLiteral("%1 Tabellen").arg(tabellen.size());
            QTextTable* t = tabellen.first();
            QStringList zeilen;
            for (int z = 0; z < t->rows(); ++z) {
                QStringList zeile;
                for (int s = 0; s < t->columns(); ++s) {
                    const QTextTableCell c = t->cellAt(z, s);
                    if (c.row() != z || c.column() != s)
                        continue;
                    QTextCursor k = c.firstCursorPosition();
                    k.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    QString text = k.selectedText();
                    if (c.rowSpan() > 1)
                        text += QStringLiteral("(%1x%2)").arg(c.columnSpan()).arg(c.rowSpan());
                    else if (c.columnSpan() > 1)
                        text += QStringLiteral("(%1)").arg(c.columnSpan());
                    zeile << text;
                }
                while (!zeile.isEmpty() && zeile.last().isEmpty())
                    zeile.removeLast();
                zeilen << zeile.join(QLatin1Char('|'));
            }
            return zeilen.join(QLatin1Char('\n'));
        };
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        QCOMPARE(zellen(dok), erwartet);
        Textdokument wieder;
        QVERIFY(Rtf::lesen(Rtf::schreiben(dok), wieder, &meldung));
        QCOMPARE(zellen(wieder), erwartet);
    }

    // Groups nested deeper than writers nest them are read; past the depth the reader
    // keeps, groups share the state of the deepest one and the text after them is in the
    // state around them. Nothing of it takes long.
    void tiefeGruppen_data()
    {
        QTest::addColumn<QByteArray>("oeffnen");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Mailtext") << QByteArray("{") << 2714 << QStringLiteral("innen\naußen");
        QTest::newRow("Gruppen") << QByteArray("{") << 300000 << QStringLiteral("innen\naußen");
        QTest::newRow("Formate") << QByteArray("{\\b\\f1\\fs30\\cf1 ") << 150000 << QStringLiteral("innen\naußen");
        QTest::newRow("Links") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt a") << 40000
                               << QStringLiteral("<%1innen\u2192x>\naußen").arg(QString(40000, QLatin1Char('a')));
        QTest::newRow("Textkaesten") << QByteArray("{\\shp{\\*\\shpinst{\\shptxt \\pard k\\par ") << 30000
                                     << QStringLiteral("k\n").repeated(30000) + QStringLiteral("innen\n\naußen");
        QTest::newRow("Fussnoten") << QByteArray("{\\footnote\\pard n\\par ") << 60000
                                   << QStringLiteral("\naußen\nn\ninnen") + QStringLiteral("\nn").repeated(59999);
        QTest::newRow("Zeilendefinitionen") << QByteArray("{\\*\\nesttableprops z") << 60000
                                            << QString(60000, QLatin1Char('z')) + QStringLiteral("innen\naußen");
    }
    void tiefeGruppen()
    {
        QFETCH(QByteArray, oeffnen);
        QFETCH(int, anzahl);
        QFETCH(QString, erwartet);
        QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\i ";
        for (int i = 0; i < anzahl; ++i)
            rtf += oeffnen;
        rtf += "innen";
        rtf += QByteArray(anzahl * (oeffnen.count('{') - oeffnen.count('}')), '}');
        rtf += "\\par{\\*\\unbekannt nicht}au\\'dfen\\par}";
        QElapsedTimer uhr;
        uhr.start();
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        QVERIFY2(uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(inhalt(dok.koerper()), erwartet);
        const QTextBlock aussen = dok.koerper()->find(QStringLiteral("außen")).block();
        QVERIFY(aussen.begin().fragment().charFormat().fontItalic());
        QVERIFY(!aussen.begin().fragment().charFormat().font().bold());
    }

    // Line ends between a group's brace and its first control word are no text: the
    // destination is one as without them.
    void zeilenendeVorZiel_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Schrifttabelle")
            << QByteArray("{\\rtf1\\ansi{\n\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\r\n\\colortbl;\\red0\\green0"
                          "\\blue0;}\\f0 Text\\par}")
            << QStringLiteral("Text");
        QTest::newRow("ignorierbar")
            << QByteArray("{\\rtf1{\r\n\\*\\generator Schreiber 1.0;}{\\*\r\n\\unbekannt weg}Text\\par}")
            << QStringLiteral("Text");
        QTest::newRow("Feld") << QByteArray(
                                     "{\\rtf1 {\n\\field{\r\n\\*\\fldinst HYPERLINK \"x\"}{\n\\fldrslt Link}}\\par}")
                              << QStringLiteral("<Link\u2192x>");
    }
    void zeilenendeVorZiel()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), erwartet);
    }

    // A page number as other programs write it in headers and footers is the page number
    // field, there and through our writer.
    void seitenzahlImKopf()
    {
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen("{\\rtf1{\\header\\pard\\qc Seite {\\chpgn} von 3\\par}{\\footer\\pard\\chpgn\\par}"
                            "\\pard Text\\par}",
                            dok, &meldung),
                 qPrintable(meldung));
        Textdokument wieder;
        QVERIFY(Rtf::lesen(Rtf::schreiben(dok), wieder, &meldung));
        for (const Textdokument* d : {&dok, &wieder}) {
            QCOMPARE(inhalt(d->teil(Textdokument::Kopf)), QStringLiteral("Seite <#> von 3"));
            QCOMPARE(inhalt(d->teil(Textdokument::Fuss)), QStringLiteral("<#>"));
            QCOMPARE(inhalt(d->koerper()), QStringLiteral("Text"));
        }
    }

    // Footnotes go to the end of the body behind their numbers, a text box's text before
    // the paragraph its shape stands in, a PNG of a shape where the shape stands. The rest
    // is named, through Textformate::laden as well.
    void fremdeZiele_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("hinweis");
        const QByteArray wmf = "{\\pict\\wmetafile8\\picw10\\pich10 0100090000036e00000000}";
        QTest::newRow("Fussnoten")
            << QByteArray(
                   "{\\rtf1 Text{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Die Notiz.}}. Weiter\\par "
                   "Mehr{\\super\\chftn{\\*\\footnote \\chftn\\pard\\plain { }Zweite.\\par \\pard\\plain\n\n}}"
                   "\\par}")
            << QStringLiteral("Text1. Weiter\nMehr2\n1 Die Notiz.\n2 Zweite.") << QString();
        QTest::newRow("Fussnote in Tabelle")
            << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a{\\super\\chftn{\\footnote\\pard\\plain\\chftn  "
                          "N\\par\\pard\\intbl\\trowd\\cellx900\\intbl x\\cell\\row}}\\cell\\row\\pard b\\par}")
            << QStringLiteral("\n|a1\nb\n1 N\n|x\n") << QString();
        QTest::newRow("Textkasten")
            << QByteArray("{\\rtf1\\pard Anker{\\shp{\\*\\shpinst\\shpleft0\\shpright2000{\\sp{\\sn shapeType}"
                          "{\\sv 202}}{\\shptxt \\pard\\plain Im Kasten\\par zweite Zeile\\par}}{\\shprslt{\\*\\do"
                          "\\dobxcolumn{\\dptxbx{\\dptxbxtext Im Kasten\\par}}}}} Text\\par}")
            << QStringLiteral("Im Kasten\nzweite Zeile\nAnker Text") << QString();
        QTest::newRow("Textkasten in Zelle")
            << QByteArray("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a{\\shp{\\*\\shpinst{\\shptxt \\pard K\\par}}} "
                          "b\\cell\\row}")
            << QStringLiteral("\n|K\n|a b\n") << QString();
        QTest::newRow("Bild einer Form")
            << "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\pngblip"
               "\\picw2\\pich2 " +
                   png() + "}}}}{\\shprslt{\\*\\shppict{\\pict\\pngblip " + png() + "}}}}b\\par}"
            << QStringLiteral("a[Bild]b") << QString();
        QTest::newRow("WMF einer Form") << "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + wmf + "}}}}b\\par}"
                                        << QStringLiteral("ab") << QStringLiteral("1 Bild im WMF-Format");
        QTest::newRow("Zeichnung")
            << QByteArray("{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillBlip}{\\sv "
                          "{\\pict\\pngblip 00}}}}}b\\par}")
            << QStringLiteral("ab") << QStringLiteral("1 Zeichnung");
        QTest::newRow("Gruppe von Formen")
            << "{\\rtf1 a{\\shpgrp{\\*\\shpinst{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + wmf +
                   "}}}}{\\shp{\\*\\shpinst{\\shptxt T\\par}}}{\\shp{\\*\\shpinst}}}}b\\par}"
            << QStringLiteral("T\nab") << QStringLiteral("1 Bild im WMF-Format, 1 Zeichnung");
        QTest::newRow("EMF mit WMF fuer alte Leser")
            << "{\\rtf1 a{\\*\\shppict{\\pict\\emfblip 0100}}{\\nonshppict" + wmf + "}b\\par}" << QStringLiteral("ab")
            << QStringLiteral("1 Bild im EMF-Format");
        QTest::newRow("Objekte und Bilder")
            << "{\\rtf1 " + wmf + "{\\object\\objemb{\\*\\objclass Excel.Sheet.8}{\\*\\objdata 0102}{\\result " + wmf +
                   "}}" + wmf + "{\\object\\objemb{\\*\\objdata 01}{\\result {\\pict\\pngblip " + png() +
                   "}}}{\\pict\\pngblip 0102}{\\pict\\macpict 0102}{\\pict\\dibitmap0 0102}a\\par}"
            << QStringLiteral("[Bild]a")
            << QStringLiteral("2 Bilder im WMF-Format, 2 Bilder in anderen Formaten, 1 beschädigtes Bild, "
                              "1 eingebettetes Objekt");
        QTest::newRow("Kommentar") << QByteArray(
                                          "{\\rtf1 a{\\*\\atnid X}{\\*\\annotation{\\*\\atndate 1} Anmerkung}b\\par}")
                                   << QStringLiteral("ab") << QStringLiteral("1 Kommentar");
        // Hostile: notes, shapes and boxes without end or nested deep, a huge picture.
        QTest::newRow("Fussnote ohne Ende")
            << QByteArray("{\\rtf1 a{\\footnote b{\\footnote c") << QStringLiteral("a\nc\nb") << QString();
        QByteArray tief = "{\\rtf1 ";
        for (int i = 0; i < 300; ++i)
            tief += "{\\shp{\\*\\shpinst{\\shptxt ";
        QTest::newRow("Formen tief verschachtelt") << tief + "x" << QStringLiteral("x") << QString();
        QTest::newRow("riesiges Bild einer Form")
            << "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + QByteArray(8 << 20, 'f') +
                   "}}}}}b}"
            << QStringLiteral("ab") << QStringLiteral("1 beschädigtes Bild");
    }
    void fremdeZiele()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        QFETCH(QString, hinweis);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), erwartet);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/fremd.rtf");
        dateiSchreiben(pfad, rtf);
        QString meldung;
        QString gemeldet = QStringLiteral("vorher");
        QVERIFY2(Textformate::laden(dok, pfad, Textformate::Rtf, &meldung, {}, &gemeldet), qPrintable(meldung));
        QCOMPARE(gemeldet, hinweis);
    }

    // The first section's margins stand for the document's, beside the header's and
    // footer's distances; a later section's do not.
    void abschnittsSeite_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QList<int>>("erwartet"); // left, top, right, bottom, header, footer
        // As a Word document comes from the converter: the document's top margin is where
        // the header begins.
        QTest::newRow("umgewandeltes Word-Dokument")
            << QByteArray("{\\rtf1{\\*\\pgdsctbl{\\pgdsc0\\marglsxn9\\margtsxn9\\headery9}}\\paperh16838\\paperw11906"
                          "\\margl1701\\margr1134\\margt1134\\margb1134\\sectd\\sbknone\\pgwsxn11906\\pghsxn16838"
                          "\\marglsxn1701\\margrsxn1134\\margtsxn2268\\headery1134\\margbsxn1418\\footery709"
                          "{\\header\\pard Kopfzeile\\par}\\pard Erste Zeile\\par}")
            << QList<int>{1701, 2268, 1134, 1418, 1134, 709};
        QTest::newRow("zweiter Abschnitt")
            << QByteArray("{\\rtf1\\margl1000\\margt1000\\sectd\\marglsxn1500\\margtsxn2000\\headery800{\\header "
                          "K\\par}a\\sect\\sectd\\marglsxn5000\\margtsxn6000\\margbsxn7000\\headery3000\\footery3000 "
                          "b\\par}")
            << QList<int>{1500, 2000, 1134, 1134, 800, 567};
    }
    void abschnittsSeite()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QList<int>, erwartet);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        Textdokument wieder;
        QVERIFY(Rtf::lesen(Rtf::schreiben(dok), wieder, &meldung));
        for (const Textdokument* d : {&dok, &wieder}) {
            const Textdokument::Seite s = d->seite();
            QCOMPARE((QList<int>{s.links, s.oben, s.rechts, s.unten, d->kopfFussAbstand(Textdokument::Kopf),
                                 d->kopfFussAbstand(Textdokument::Fuss)}),
                     erwartet);
            QCOMPARE(d->kopfFussMenge(), int(Textdokument::Kopf));
        }
    }
};

TESTKLASSE(RtfFremdTest)
#include "test_rtffremd.moc"
