// RTF as other programs write it: fields inside fields, nested tables, footnotes, text
// boxes, pictures in shapes and the first section's page. What the text layer can hold is
// read, comes back through our writer and is read again the same; what it cannot hold is
// named once.
#include "gemeinsam/dateien.h"
#include "rtf.h"
#include "testrahmen.h"
#include "textdokument.h"
#include "textfixture.h"
#include "textformate.h"
#include "textinhalt.h"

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
