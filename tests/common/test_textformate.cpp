/*
 * Sends whole documents through the text formats: a fixture document is written to memory or into
 * a fresh folder, read into a second Textdokument, and the two are compared through beschreibung
 * or klartext. Hand-written RTF, CSS and HTML and damaged bytes go to the readers directly, to see
 * what is kept and which message comes. A load that is refused or stopped has to leave the open
 * document and the file as they were. The tests that convert Word documents ask docMoeglich first
 * and skip what needs the converter when it is absent.
 */
#include "textformate/rtf.h"
#include "drucken/seitenmaler.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

using namespace TextFixture;

// Qt Test runs the private slots one by one and calls a _data slot first to fill the rows for the
// slot of the same name. A failed QVERIFY or QCOMPARE leaves the slot at once, so the checks after
// it do not run for that row.
class TextFormateTest : public QObject
{
    Q_OBJECT
private slots:
    // The types stand here as plain numbers, so a renumbering of the Textformate constants would
    // show as a failure.
    void stromTypen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typ");
        QTest::newRow("txm gemischt") << "brief.TxM" << 3;
        QTest::newRow("ttx gross") << "BRIEF.TTX" << 3;
        // No dot is needed: the last letters decide, so BRIEFTXM gets the same type as brief.TxM.
        QTest::newRow("ohne Punkt") << "BRIEFTXM" << 3;
        QTest::newRow("html") << "x.html" << 4;
        QTest::newRow("HTM") << "x.HTM" << 4;
        QTest::newRow("rtf") << "x.rtf" << 5;
        QTest::newRow("doc") << "x.doc" << 9;
        // The name ends in docx, not in doc, so it must not be taken for 9; it falls back to 1, as
        // a name without an ending does.
        QTest::newRow("docx ist Text") << "a.docx" << 1;
        QTest::newRow("xml") << "x.xml" << 10;
        QTest::newRow("css") << "x.css" << 11;
        QTest::newRow("pdf") << "x.pdf" << 12;
        QTest::newRow("ohne Endung") << "notes" << 1;
    }
    void stromTypen()
    {
        QFETCH(QString, name);
        QFETCH(int, typ);
        QCOMPARE(Textformate::stromTyp(name), typ);
    }

    void kopfBytes_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("oben");
        QTest::addColumn<int>("rechts");
        QTest::addColumn<int>("unten");
        QTest::addColumn<QByteArray>("hex");
        // The header holds seven little-endian numbers of four bytes and two zero bytes, 30 in
        // all: 23, then the left, top, right and bottom margin, then the height before the width.
        // 1134 is 0x046e and becomes 6e040000; the height 16837 is 0x41c5 and becomes c5410000.
        QTest::newRow("A4 hoch") << 11906 << 16837 << 1134 << 1134 << 1134 << 1134
                                 << QByteArray("17000000 6e040000 6e040000 6e040000 6e040000 c5410000 822e0000 0000");
        // Four different margins show a swap of sides, which the row above cannot: 1417 left is
        // 89050000, 964 top c4030000, 567 right 37020000, and 0 at the bottom. The height 11906
        // now comes first, as 822e0000.
        QTest::newRow("A4 quer") << 16837 << 11906 << 1417 << 964 << 567 << 0
                                 << QByteArray("17000000 89050000 c4030000 37020000 00000000 822e0000 c5410000 0000");
    }
    void kopfBytes()
    {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(int, links);
        QFETCH(int, oben);
        QFETCH(int, rechts);
        QFETCH(int, unten);
        QFETCH(QByteArray, hex);
        // The braces fill the page in the order width, height, left, top, right, bottom, which is
        // not the order in the bytes.
        const QByteArray kopf = Textformate::kopf({breite, hoehe, links, oben, rechts, unten});
        QCOMPARE(kopf.size(), 30);
        // The blanks in the expected text only part the fields for the eye; toHex writes none.
        QCOMPARE(kopf.toHex(), QByteArray(hex).replace(' ', ""));
        QVERIFY(Textformate::kopfPruefen(kopf, nullptr));
    }

    // The whole fixture through our own file and back gives the same document; the
    // header in front carries the page.
    void eigenesFormatRundreise()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        // Taken before saving, so a writer that changes the document on its way out is noticed as
        // well.
        const QString vorher = beschreibung(dok);
        const QString pfad = ordner + QStringLiteral("/brief.txm");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Eigenes, &meldung), qPrintable(meldung));
        const QByteArray bytes = dateiInhalt(pfad);
        QCOMPARE(bytes.left(30), Textformate::kopf(dok.seite()));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, Textformate::Eigenes, &meldung), qPrintable(meldung));
        QCOMPARE(beschreibung(gelesen), vorher);
        // Written again, both documents must give the same XML. This also covers what the writer
        // stores but beschreibung might not mention.
        QCOMPARE(Textformate::xmlSchreiben(gelesen), Textformate::xmlSchreiben(dok));
    }

    // A text XML 1.0 cannot hold (half of a surrogate pair, a non-character, a control
    // character), wherever it stands in a document, goes into our own format as every writer
    // keeps it (TextInhalt::haltbar): the saved file opens again, never called damaged.
    void eigenesFormatNimmtJedenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("erste Hälfte") << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
        QTest::newRow("zweite Hälfte") << QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b");
        // Both halves are there, but the second one comes first, so they form no pair and neither
        // may be kept as it is.
        QTest::newRow("Hälften vertauscht") << QString(QChar(0xDC00)) + QChar(0xD83D) + QStringLiteral("x");
        QTest::newRow("Nichtzeichen") << QStringLiteral("a\uFFFE\uFFFFb");
        // Of these control characters XML 1.0 allows only the tab, so the row also has a character
        // next to them that is legal.
        QTest::newRow("Steuerzeichen") << QStringLiteral("a") + QChar(0) + QChar(1) + QChar(8) + QChar(0x1f) +
                                              QStringLiteral("\tb");
        // The counter-example: D83D followed by DE00 is the proper pair for U+1F600 and must come
        // through unchanged.
        QTest::newRow("Paar bleibt") << QStringLiteral("a😀b");
    }
    void eigenesFormatNimmtJedenText()
    {
        QFETCH(QString, text);
        const QString erwartet = TextInhalt::haltbar(text);
        // Checks the row itself: haltbar has to change the text in each row but the one with the
        // proper pair. A row it left alone would pass the rest without testing anything.
        QVERIFY(text == QStringLiteral("a😀b") ? erwartet == text : erwartet != text);
        Textdokument dok;
        Textdokument::Stil stil;
        // From here on the same text serves as style name, font family, style file name, picture
        // name, link address, body text, field contents and image name. A writer that skips
        // haltbar in one of these places would produce XML the reader refuses, or a name that
        // differs from the expected one.
        stil.name = text;
        stil.zeichen.setFontFamilies({text});
        dok.setzeStil(stil);
        dok.setzeStilDatei(text);
        dok.bildSetzen(text, pngBild(2, 2, Qt::red));
        QTextCursor c(dok.koerper());
        QTextCharFormat f;
        f.setFontFamilies({text});
        f.setAnchor(true);
        f.setAnchorHref(text);
        c.insertText(text, f);
        TextInhalt::feldEinfuegen(dok, c, text, Textdokument::FeldHyperlink, text, text);
        // The image refers to the picture stored above by its name. Both names pass through the
        // writer separately and have to be changed in the same way, or the reference would lead
        // nowhere; the last check of this test looks the picture up for that reason.
        QTextImageFormat bild;
        bild.setName(text);
        c.insertImage(bild);

        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/brief.txm");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Eigenes, &meldung), qPrintable(meldung));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, Textformate::Eigenes, &meldung), qPrintable(meldung));
        QCOMPARE(gelesen.stile().size(), 1);
        QCOMPARE(gelesen.stile().first().name, erwartet);
        QCOMPARE(TextInhalt::schriftFamilie(gelesen.stile().first().zeichen), erwartet);
        QCOMPARE(gelesen.stilDatei(), erwartet);
        // The first block holds three fragments in the order of insertion: text, field, image.
        // Their formats differ, so Qt keeps them apart and the iterator can step from one to the
        // next.
        const QTextBlock b = gelesen.koerper()->begin();
        auto it = b.begin();
        QCOMPARE(it.fragment().text(), erwartet);
        QCOMPARE(TextInhalt::schriftFamilie(it.fragment().charFormat()), erwartet);
        QCOMPARE(it.fragment().charFormat().anchorHref(), erwartet);
        ++it;
        for (int eigenschaft : {TextEigenschaft::FeldText, TextEigenschaft::FeldDaten, TextEigenschaft::FeldZiel})
            QCOMPARE(it.fragment().charFormat().stringProperty(eigenschaft), erwartet);
        ++it;
        QCOMPARE(it.fragment().charFormat().toImageFormat().name(), erwartet);
        QVERIFY(gelesen.bild(erwartet) && !gelesen.bild(erwartet)->bild.isNull());
    }

    // Calls Rtf directly and stays in memory, so neither the choice of a type nor a file takes
    // part. The comparison is by beschreibung; unlike the test of our own format, it does not ask
    // for identical output on a second writing.
    void rtfRundreise()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        QString meldung;
        Textdokument gelesen;
        QVERIFY2(Rtf::lesen(Rtf::schreiben(dok), gelesen, &meldung), qPrintable(meldung));
        QCOMPARE(beschreibung(gelesen), beschreibung(dok));
    }

    // Another program's RTF: the words that matter without our own groups.
    void fremdesRtf()
    {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\paperw12240\\paperh15840\\margl1800\\margr1800"
            "{\\header \\pard\\qc Kopf \\par}"
            "\\pard\\qr\\f1\\fs28\\b Gr\\'fc\\u223?e\\b0\\par"
            "\\pard\\tx2000\\tqr\\tx4000 a\\tab b\\tab\\cf1 c\\par"
            "{\\field{\\*\\fldinst HYPERLINK \"http://x.de\"}{\\fldrslt Link}}\\page"
            "\\trowd\\cellx3000\\cellx6000 \\pard\\intbl eins\\cell zwei\\cell\\row"
            "\\pard danach}";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        QCOMPARE(dok.seite().breite, 12240);
        QCOMPARE(dok.seite().links, 1800);
        QCOMPARE(dok.kopfFussMenge(), 1);
        // The blank before \par belongs to the text, while the one after \qc only ends the control
        // word; hence a trailing blank and no leading one.
        QCOMPARE(TextInhalt::klartext(dok.teil(1)), QStringLiteral("Kopf "));
        const QTextDocument* k = dok.koerper();
        QCOMPARE(TextInhalt::klartext(k), QStringLiteral("Grüße\na\tb\tc\nLink\neins\nzwei\ndanach"));
        QTextCursor c(k->findBlock(0));
        // 1 is right-aligned, from \qr; the centred line in the next test gives 2.
        QCOMPARE(TextInhalt::ausrichtung(c), 1);
        QCOMPARE(c.block().begin().fragment().charFormat().fontPointSize(), 14.0);
        // Position 6 is the start of the second paragraph: five letters of the first and its
        // paragraph end take positions 0 to 5.
        const QList<TextInhalt::Tabstopp> tabs = TextInhalt::tabstopps(k->findBlock(6));
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs.at(1).pos, 4000);
        QCOMPARE(tabs.at(1).typ, 2);
        const int feld = TextInhalt::feldNaechstes(k, 0, 1);
        QVERIFY(feld > 0);
        QCOMPARE(TextInhalt::feldFormat(k, feld).stringProperty(TextEigenschaft::FeldZiel),
                 QStringLiteral("http://x.de"));
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(k);
        QCOMPARE(tabellen.size(), 1);
        // zellText counts rows and columns from 1, so this is the second cell of the first row.
        QCOMPARE(TextInhalt::zellText(tabellen.first(), 1, 2), QStringLiteral("zwei"));
        // The \page stood directly before the table. It becomes a property of the table's format
        // and leaves no paragraph or form feed in the text compared above.
        QVERIFY(tabellen.first()->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    }

    // A page as another word processor saves it: lists of its list table with the number
    // text for old readers, cell borders, a heading, a centred line. Bullets and borders
    // come in, and go out again in the same words.
    void listenUndRaenderEinesAnderenProgramms()
    {
        // A paragraph's \ls leads through the override table to a list, and \ilvl picks the level
        // in it. List 1 has \levelnfc255, no number at all; list 2 has bullets on two levels; list
        // 3 has capital letters. The \listtext groups repeat the finished number for readers
        // without list tables, so taking them as text would double it.
        const QByteArray rtf =
            "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
            "{\\fonttbl{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif;}{\\f5\\fnil\\fcharset2 OpenSymbol;}}\n"
            "{\\colortbl;\\red0\\green0\\blue0;}\n"
            "{\\stylesheet{\\s0\\snext0\\f3\\fs24 Normal;}{\\s1\\sbasedon0\\fs36\\b Heading 1;}}"
            "{\\*\\listtable{\\list\\listtemplateid1\n"
            "{\\listlevel\\levelnfc255\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext \\'00;}{\\levelnumbers;}"
            "\\fi0\\li0}\\listid1}\n"
            "{\\list\\listtemplateid2\n"
            "{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01\\u8226 ?;}"
            "{\\levelnumbers;}\\f5\\fi-360\\li720}\n"
            "{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'01\\u9702 ?;}"
            "{\\levelnumbers;}\\f5\\fi-360\\li1080}\\listid2}\n"
            "{\\list\\listtemplateid3\n"
            "{\\listlevel\\levelnfc3\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext \\'02\\'00.;}"
            "{\\levelnumbers\\'01;}\\fi-283\\li709}\\listid3}}"
            "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
            "{\\listoverride\\listid2\\listoverridecount0\\ls2}{\\listoverride\\listid3\\listoverridecount0\\ls3}}"
            "{\\*\\generator LibreOffice/7.4}\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\n"
            "\\pard\\plain \\s1\\ilvl0\\outlinelevel0\\sb240\\sa120\\keepn\\f3\\fs36\\b{\\listtext\\pard\\plain \\tab}"
            "\\ls1 \\li0\\ri0\\lin0\\rin0\\fi0\\ql{\\loch \\u220\\'dcberschrift}\n\\par "
            "\\pard\\plain \\s0\\f3\\fs24\\ql{\\loch Normal }{\\loch\\b\\loch fett}{\\loch  und }"
            "{\\loch\\i\\loch kursiv}{\\loch : \\u228\\'e4\\u246\\'f6\\u252\\'fc\\u223\\'df}\n\\par "
            "\\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain  \\u8226\\'95\\tab}\\ilvl0\\ls2 "
            "\\li720\\ri0\\lin720\\rin0\\fi-360\\ql{\\loch Erster Punkt}\n\\par "
            "\\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain  \\u9702\\'95\\tab}\\ilvl1\\ls2 "
            "\\li1080\\ri0\\lin1080\\rin0\\fi-360\\ql{\\loch Darunter}\n\\par "
            "\\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain  \\u8226\\'95\\tab}\\ilvl0\\ls2 "
            "\\li720\\ri0\\lin720\\rin0\\fi-360\\ql{\\loch Zweiter Punkt}\n\\par "
            "\\pard\\plain \\s0\\f3\\fs24{\\listtext\\pard\\plain  A.\\tab}\\ilvl0\\ls3 "
            "\\li709\\fi-283\\ql{\\loch Alpha}\n\\par "
            "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0"
            "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clpadfl3\\clpadl55\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
            "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1\\cellx4819"
            "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
            "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1\\cellx9638"
            "\\pard\\plain \\s0\\intbl\\ql{\\loch A1}\\cell\\pard\\plain \\s0\\intbl\\ql{\\loch B1}\\cell\\row"
            "\\pard\\pard\\plain \\s0\\f3\\fs24\\qc{\\loch Zentriert}\n\\par }";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf, dok, &meldung), qPrintable(meldung));
        // The number text for old readers is not read as text.
        QCOMPARE(TextInhalt::klartext(dok.koerper()),
                 QStringLiteral("Überschrift\nNormal fett und kursiv: äöüß\nErster Punkt\nDarunter\nZweiter Punkt\n"
                                "Alpha\nA1\nB1\nZentriert"));

        // The heading's list has no numbers: no list. The bullets hang at the indent given.
        struct Erwartet {
            // Number of the paragraph in the body, counted from 0 with the heading.
            int block;
            QTextListFormat::Style stil;
            // Level from 0, then in twips where the bullet or number hangs and where the text
            // begins.
            int ebene, einzug, text;
            QString nummer;
        };
        // The text begins at \li and the bullet at \li plus the negative \fi: 720 - 360 gives 360,
        // the level below 1080 - 360 gives 720, and the letters 709 - 283 give 426.
        const Erwartet listen[] = {{2, QTextListFormat::ListDisc, 0, 360, 720, QString()},
                                   {3, QTextListFormat::ListDisc, 1, 720, 1080, QString()},
                                   {4, QTextListFormat::ListDisc, 0, 360, 720, QString()},
                                   {5, QTextListFormat::ListUpperAlpha, 0, 426, 709, QStringLiteral("A.")}};
        QVERIFY(!dok.koerper()->findBlockByNumber(0).textList());
        for (const Erwartet& e : listen) {
            const QTextBlock b = dok.koerper()->findBlockByNumber(e.block);
            QTextList* l = b.textList();
            QVERIFY2(l, qPrintable(b.text()));
            QCOMPARE(l->format().style(), e.stil);
            QCOMPARE(l->format().intProperty(TextEigenschaft::ListenEbene), e.ebene);
            QCOMPARE(l->format().intProperty(TextEigenschaft::ListenEinzug), e.einzug);
            QCOMPARE(Textdokument::twips(b.blockFormat().leftMargin()), e.text);
            // The hanging part is kept in the list's format, so the paragraph itself has no
            // first-line indent; with both, the indent would count twice.
            QCOMPARE(Textdokument::twips(b.blockFormat().textIndent()), 0);
            if (!e.nummer.isEmpty())
                QCOMPARE(l->itemText(b), e.nummer);
        }
        // Compared by pointer: the deeper item between them does not split the list, so both outer
        // bullets belong to one QTextList.
        QCOMPARE(dok.koerper()->findBlockByNumber(2).textList(), dok.koerper()->findBlockByNumber(4).textList());
        // This is the format of the paragraph itself and not of a fragment in it, so the \b must
        // have reached that as well.
        QCOMPARE(dok.koerper()->findBlockByNumber(0).charFormat().fontWeight(), int(QFont::Bold));
        QTextCursor mitte(dok.koerper()->lastBlock());
        QCOMPARE(TextInhalt::ausrichtung(mitte), 2);
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(dok.koerper());
        QCOMPARE(tabellen.size(), 1);
        // The half-point lines become the thinnest the view draws, a pixel.
        QCOMPARE(Textdokument::twips(tabellen.first()->format().border()), 15);
        QCOMPARE(tabellen.first()->format().borderStyle(), QTextFrameFormat::BorderStyle_Solid);

        // Written again: the list table, the lists and levels, the number text, the borders.
        const QByteArray aus = Rtf::schreiben(dok);
        // The writer numbers the lists anew. The bullets that came in as \ls2 go out as \ls1,
        // since the heading's list is gone, and the deeper level, a QTextList of its own here,
        // goes out as \ls2 with its level kept in \ilvl1.
        for (const char* wort : {"{\\*\\listtable", "\\levelnfc23", "\\levelnfc3", "{\\listoverridetable",
                                 "\\ls1\\ilvl0\\li720\\fi-360", "\\ls2\\ilvl1\\li1080\\fi-360", "{\\listtext A.\\tab}",
                                 "\\clbrdrt\\brdrs\\brdrw15", "\\clbrdrr\\brdrs\\brdrw15"})
            QVERIFY2(aus.contains(wort), wort);
        // And read back as they were, also without our own groups, as another reader sees it.
        QRegularExpression eigene(QStringLiteral("\\{\\\\\\*\\\\zk[a-z]+[^{}]*\\}"));
        // Takes out the groups that begin with {\*\zk and hold no braces inside. Latin-1 maps each
        // byte to one character and back, so the rest of the RTF stays as it was, byte for byte.
        const QByteArray fremd = QString::fromLatin1(aus).remove(eigene).toLatin1();
        // Without this check a pattern that no longer matches would go unnoticed, and the second
        // round below would read our own groups again.
        QVERIFY(!fremd.contains("zkliste"));
        // The first round may use our own groups, the second has only the standard words. Both
        // must lead to the same text, lists and indents.
        for (const QByteArray& bytes : {aus, fremd}) {
            Textdokument wieder;
            QVERIFY2(Rtf::lesen(bytes, wieder, &meldung), qPrintable(meldung));
            QCOMPARE(TextInhalt::klartext(wieder.koerper()), TextInhalt::klartext(dok.koerper()));
            for (const Erwartet& e : listen) {
                const QTextBlock b = wieder.koerper()->findBlockByNumber(e.block);
                QVERIFY(b.textList());
                QCOMPARE(b.textList()->format().style(), e.stil);
                QCOMPARE(b.textList()->format().intProperty(TextEigenschaft::ListenEinzug), e.einzug);
                QCOMPARE(Textdokument::twips(b.blockFormat().leftMargin()), e.text);
            }
            // At 96 dots to the inch a pixel is 1440 / 96 = 15 twips. The width written is read
            // back as the same 15, so it does not drift from one save to the next.
            QCOMPARE(Textdokument::twips(TextInhalt::tabellen(wieder.koerper()).first()->format().border()), 15);
        }
    }

    // A long list stays a list: every bullet a bullet (they may be kept in several lists of
    // the document), numbers counted through.
    void langeListen()
    {
        // Two lists with only the words a reader needs: \levelnfc23 for bullets and \levelnfc0 for
        // plain numbers. The outer group stays open here and gets its closing brace when the text
        // is read.
        QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23\\fi-360\\li720}\\listid1}"
                         "{\\list{\\listlevel\\levelnfc0\\fi-360\\li720}\\listid2}}"
                         "{\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}";
        for (int i = 0; i < 600; ++i)
            rtf += "\\pard\\ls1\\li720\\fi-360 Punkt\\par ";
        for (int i = 0; i < 300; ++i)
            rtf += "\\pard\\ls2\\li720\\fi-360 Nummer\\par ";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Rtf::lesen(rtf + "}", dok, &meldung), qPrintable(meldung));
        int punkte = 0;
        for (QTextBlock b = dok.koerper()->begin(); b.isValid(); b = b.next())
            if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc)
                ++punkte;
        QCOMPARE(punkte, 600);
        // The bullets fill paragraphs 0 to 599 and the numbers 600 to 899, so this is the 300th
        // number. A count that started again somewhere in the list would show a smaller one.
        const QTextBlock letzte = dok.koerper()->findBlockByNumber(899);
        QCOMPARE(letzte.textList()->itemText(letzte), QStringLiteral("300."));
        const QByteArray aus = Rtf::schreiben(dok);
        // One bullet text for each of the 600 paragraphs: none is written as an ordinary
        // paragraph.
        QCOMPARE(aus.count("\\u8226?\\tab}"), 600);
        QVERIFY(aus.contains("{\\listtext 300.\\tab}"));
    }

    // Hostile and damaged RTF: nothing crashes or reads outside the bytes; what can be read
    // is, numbers out of all measure are bounded, the rest gets a German message.
    void feindlichesRtf_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");    // what the body then reads
        QTest::addColumn<int>("spalten");     // of the first table, 0 for none
        QTest::addColumn<QString>("meldung"); // part of the message of a refused file
        const QByteArray png = TextFixture::pngBild(2, 2, Qt::red).toHex();
        // Adds a row for input that is still read. The message stays empty, and that is how the
        // test tells such a row from one that must be refused.
        const auto fall = [](const char* name, const QByteArray& rtf, const QString& text, int spalten = 0) {
            QTest::newRow(name) << rtf << text << spalten << QString();
        };
        // The length given reaches far beyond the file. The binary data then takes the rest of the
        // bytes, and the text before it is kept.
        fall("bin ueber das Ende", "{\\rtf1 Text \\bin2147483647 abc}", "Text ");
        // A negative length counts as no data, so the b after it is ordinary text.
        fall("bin negativ", "{\\rtf1 a\\bin-5 b}", "ab");
        fall("bin im Bild", "{\\rtf1 x{\\pict\\pngblip\\bin99999 xyz}}", "x");
        fall("zu lange Zahl", "{\\rtf1 \\fs99999999999999999999999 a\\li-99999999999999 b}", "ab");
        fall("Schriftgroesse null", "{\\rtf1 \\fs0 a\\fs-20 b}", "ab");
        fall("Unicode ausserhalb", "{\\rtf1 \\u99999999 ?x\\u-99999 ?y\\u-2147483647 ?z}", "xyz");
        fall("uc riesig", "{\\rtf1 \\uc2147483647\\u228 abc}", QStringLiteral("ä"));
        fall("Hex am Ende", "{\\rtf1 a\\'f", "a");
        // Two letters that are no hex digits are dropped together with their \', so the b follows
        // directly on the a.
        fall("Hex kaputt", "{\\rtf1 a\\'zzb}", "ab");
        // A character of two bytes whose second byte does not come, and code pages beyond use.
        fall("Leitbyte am Ende", "{\\rtf1\\ansicpg932 a\\'82", QStringLiteral("a\uFFFD"));
        fall("Leitbyte roh am Ende", "{\\rtf1\\ansicpg949 a\xc7", QStringLiteral("a\uFFFD"));
        // The lead byte may not wait across the end of its group: it becomes U+FFFD there, and the
        // b outside is read as a letter of its own.
        fall("Leitbyte am Gruppenende", "{\\rtf1\\ansicpg932 {a\\'82}b}", QStringLiteral("a\uFFFDb"));
        // In code page 936 the bytes D6 D0 are one character. The first D6 is cut off by \par and
        // is replaced before the paragraph ends; the second finds its D0.
        fall("Leitbyte vor Steuerwort", "{\\rtf1\\ansicpg936 \\'d6\\par b\\'d6\\'d0}", QStringLiteral("\uFFFD\nb中"));
        // A blank after a hex escape is text, unlike one after a control word. It cannot be a
        // second byte either, so it is kept behind the U+FFFD.
        fall("Folgebyte unmoeglich", "{\\rtf1\\ansicpg950 \\'a4 x}", QStringLiteral("\uFFFD x"));
        fall("Ersatz endet im Leitbyte", "{\\rtf1\\ansicpg932\\uc1\\u12354\\'82}", QStringLiteral("あ"));
        // None of these numbers names a code page, so E4 is read as ä, as in 1252. The same goes
        // for the second E4, after a \cpg932 that stands outside the font table.
        fall("Codeseiten unsinnig",
             "{\\rtf1\\ansicpg-5{\\fonttbl{\\f0\\fcharset-1\\cpg2147483647 A;}}\\f0\\'e4\\cpg932\\'e4}",
             QStringLiteral("ää"));
        fall("Backslash am Ende", "{\\rtf1 a\\", "a");
        fall("zu viele Klammern zu", "{\\rtf1 a}}}}}} b", "a"); // the document ends with its outer group
        fall("Seite unmessbar", "{\\rtf1\\paperw2147483647\\paperh1\\margl2147483647\\margr-5\\headery-99 Seite}",
             "Seite");
        fall("Einzuege unmessbar",
             "{\\rtf1\\pard\\li-2147483647\\ri2147483647\\fi2147483647\\sb-7\\sl-2147483647"
             "\\tx2147483647\\tx-5 a\\par}",
             "a");
        QByteArray breit = "{\\rtf1\\trowd";
        QByteArray zellen;
        QString text = QStringLiteral("\n"); // a table's start and end read as line ends
        // Each round adds one cell edge and one cell with a z. The expected text therefore has
        // 3000 lines of z although the table ends up with 63 columns: the columns are limited, the
        // text is not lost.
        for (int i = 0; i < 3000; ++i) {
            breit += "\\cellx" + QByteArray::number(i);
            zellen += "\\pard\\intbl z\\cell";
            text += QStringLiteral("z\n");
        }
        // Cells past the last column a table can have join the last one.
        fall("Tabelle mit 3000 Spalten", breit + zellen + "\\row}", text, 63);
        // The edges 5000, 100 and -300 run backwards and still give three columns. The second cell
        // is merged into the first by \clmgf and \clmrg, so its text joins there after a blank,
        // which gives "a b" on one line.
        fall("Zellkanten rueckwaerts",
             "{\\rtf1\\trowd\\clmgf\\cellx5000\\clmrg\\cellx100\\clvmgf\\cellx-300 \\intbl a\\cell b\\cell "
             "c\\cell\\row}",
             "\na b\nc\n", 3);
        fall("Tabelle am Ende offen", "{\\rtf1\\trowd\\cellx1000\\pard\\intbl abc", "\nabc\n", 1);
        fall("Bild riesig skaliert",
             "{\\rtf1 x{\\pict\\pngblip\\picscalex2147483647\\picscaley-5\\picwgoal2147483647 " + png + "}y}", "xy");
        fall("Liste ohne Tabelle", "{\\rtf1\\pard\\ls99\\ilvl2147483647 a\\par}", "a");
        fall("Listentabelle kaputt",
             "{\\rtf1{\\*\\listtable{\\listlevel\\levelnfc3}{\\list{\\listlevel}\\listid-1}}"
             "{\\listoverridetable{\\ls1}{\\listoverride\\ls2\\listid-1}}\\pard\\ls2\\ilvl5 a\\par}",
             "a");
        // Our own \zk groups get the same bounds as foreign words: numbers far out of range in
        // them leave the text and the single column as they are.
        fall("eigene Gruppen unsinnig",
             "{\\rtf1{\\*\\zkliste 1 -99999 99 -5 x}{\\*\\zkrahmen 31 999999999 -9}a\\par"
             "\\trowd{\\*\\zktabelle 1 999999999 -5 2147483647 p-50;f99999999999}\\cellx1000"
             "\\intbl b\\cell\\row{\\*\\zkfest 1 -5 2147483647 0 -1 99999999999}}",
             "a\nb\n", 1);
        fall("nur Anfang", "{\\rtf", "");
        // Groups past the depth the reader keeps share the deepest one's state.
        fall("Gruppen sehr tief", QByteArray("{\\rtf1 ") + QByteArray(200000, '{') + "a", "a");
    }
    // Reads the bytes directly through Rtf and compares the text, the columns of the first table
    // and the page. The layout at the end matters as much as the reading: a bad width or indent
    // that was let in would only do harm there.
    void feindlichesRtf()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(int, spalten);
        QFETCH(QString, meldung);
        Textdokument dok;
        QString gemeldet;
        const bool ok = Rtf::lesen(rtf, dok, &gemeldet);
        if (!meldung.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY2(gemeldet.contains(meldung), qPrintable(gemeldet));
            return;
        }
        QVERIFY2(ok, qPrintable(gemeldet));
        QCOMPARE(TextInhalt::klartext(dok.koerper()), text);
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(dok.koerper());
        QCOMPARE(tabellen.isEmpty() ? 0 : tabellen.first()->columns(), spalten);
        const Textdokument::Seite s = dok.seite();
        // Some rows set absurd paper sizes and margins. Whatever the numbers say, the margins must
        // leave some width and height between them, because the layout in the next line has to put
        // text there.
        QVERIFY(s.links + s.rechts < s.breite && s.oben + s.unten < s.hoehe);
        QVERIFY(dok.seitenZahl() >= 1); // the whole layout of what was read
    }

    // A long reading tells how far it has come and can be stopped: the open document and
    // the file stay as they were.
    void lesenMitFortschrittUndAbbruch()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument gross;
        QTextCursor c(gross.koerper());
        // Long enough for the reader to report more than once; a short file could be finished
        // before a second call and would leave nothing to stop.
        for (int i = 0; i < 4000; ++i)
            TextInhalt::einfuegen(c, QStringLiteral("Absatz %1 mit Text, Ümlauten und mehr.\r\n").arg(i));
        const QString pfad = ordner + QStringLiteral("/gross.rtf");
        dateiSchreiben(pfad, Rtf::schreiben(gross));
        const QByteArray vorherBytes = dateiInhalt(pfad);

        QList<qint64> stand;
        Textdokument ganz;
        QString meldung;
        // The function given here is asked during the reading, and false stops it. It returns
        // getan <= gesamt, so a count past the total would break off the load and fail this check.
        QVERIFY2(Textformate::laden(ganz, pfad, Textformate::Rtf, &meldung,
                                    [&](qint64 getan, qint64 gesamt) {
                                        stand << getan;
                                        return getan <= gesamt;
                                    }),
                 qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(ganz.koerper()), TextInhalt::klartext(gross.koerper()));
        QVERIFY(stand.size() >= 2);
        // Equal neighbours pass as sorted: the progress may stand still between two calls but must
        // not go back.
        QVERIFY(std::is_sorted(stand.cbegin(), stand.cend()));

        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        // The answer turns false at call number nach: with 1 the first question already stops the
        // reading, with 3 two questions are answered with yes. The document is the same for both
        // rounds, so the second also shows that the first left it usable.
        for (int nach : {1, 3}) {
            int aufrufe = 0;
            QVERIFY(!Textformate::laden(dok, pfad, Textformate::Rtf, &meldung,
                                        [&](qint64, qint64) { return ++aufrufe < nach; }));
            QVERIFY2(meldung.contains(QStringLiteral("abgebrochen")), qPrintable(meldung));
            QCOMPARE(beschreibung(dok), vorher);
        }
        QCOMPARE(dateiInhalt(pfad), vorherBytes);
    }

    // The page count the document reports, the pages of the written PDF and the printed sheets
    // have to agree. A number shown to the user would otherwise differ from what comes out of the
    // printer.
    void seitenZahlWiePdf()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        QTextCursor c(dok.koerper());
        c.movePosition(QTextCursor::End);
        // Fills the document up to at least four pages, so that pages 2 to 3 are a true part of it
        // and not its end.
        for (int i = 0; i < 120; ++i)
            TextInhalt::einfuegen(c, QStringLiteral("\r\nAbsatz %1 mit etwas Text, der die Seiten füllt.").arg(i));
        const int seiten = dok.seitenZahl();
        QVERIFY(seiten >= 4);
        const QString pdf = ordner + QStringLiteral("/dok.pdf");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pdf, Textformate::Pdf, &meldung), qPrintable(meldung));
        QCOMPARE(pdfSeiten(pdf), seiten);
        // Printing pages 2 to 3 twice gives four sheets.
        const QString druck = ordner + QStringLiteral("/druck.pdf");
        // The target is not an argument of drucken but is set before it. It is emptied again after
        // printing, so that a later print does not go into this file.
        Seitenmaler::setDruckZiel(druck);
        QPrinter drucker;
        QVERIFY(Seitenmaler::drucken(drucker, dok, QStringLiteral("Test"), 2, 3, 2, &meldung));
        Seitenmaler::setDruckZiel(QString());
        QCOMPARE(pdfSeiten(druck), 4);
    }

    // A foreign or damaged file is refused with a German message; neither the file nor
    // the open document changes.
    void fremdeDateienAbgewiesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("teilDerMeldung");
        // A correct header for the default page. The rows that put it in front get past the header
        // check, and it is their XML that has to be refused.
        const QByteArray kopf = Textformate::kopf(Textdokument::Seite());
        QByteArray falscheKennung = kopf;
        // A proper header begins with 23, as the bytes 17000000 in kopfBytes show, so 24 spoils
        // just this one field.
        falscheKennung[0] = 24;
        QTest::newRow("falsche Kennung") << "a.txm" << (falscheKennung + "<textdokument version=\"1\"/>")
                                         << "kein Dokument";
        // The length has to be given: without it the array would end before the first zero and
        // hold one byte instead of four.
        QTest::newRow("zu kurz") << "a.txm" << QByteArray("\x17\0\0\0", 4) << "zu kurz";
        QTest::newRow("kaputtes XML") << "a.txm" << (kopf + "<textdokument version=\"1\"><teil code=\"16\"><p>")
                                      << "beschädigt";
        QTest::newRow("neuere Version") << "a.txm" << (kopf + "<textdokument version=\"99\"/>")
                                        << "neueren Programmversion";
        QTest::newRow("fremdes XML") << "a.xml" << QByteArray("<html><body>x</body></html>") << "kein Dokument";
        // Here the array does end before the first zero. The five bytes left are fewer than the 30
        // of a header, so the length is refused before anything else is looked at.
        QTest::newRow("Zip als Dokument") << "a.ttx" << QByteArray("PK\x03\x04\x14\0\0\0") << "zu kurz";
        QTest::newRow("kein RTF") << "a.rtf" << QByteArray("Hallo Welt") << "keine RTF";
        QTest::newRow("PDF lesen") << "a.pdf" << QByteArray("%PDF-1.4") << "PDF";
    }
    void fremdeDateienAbgewiesen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, teilDerMeldung);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QLatin1Char('/') + name;
        dateiSchreiben(pfad, inhalt);
        // Kept besides the bytes, because a reader that wrote the same contents back would pass
        // the comparison of bytes but not that of the time.
        const QDateTime zeit = QFileInfo(pfad).lastModified();
        // The target is filled beforehand: with an empty document, a reader that clears it before
        // it refuses the file would go unnoticed.
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        QString meldung;
        // The type comes from the name alone, so contents of another kind reach the reader that
        // belongs to the ending.
        QVERIFY(!Textformate::laden(dok, pfad, Textformate::stromTyp(name), &meldung));
        QVERIFY2(meldung.contains(teilDerMeldung), qPrintable(meldung));
        QCOMPARE(beschreibung(dok), vorher);
        QCOMPARE(dateiInhalt(pfad), inhalt);
        QCOMPARE(QFileInfo(pfad).lastModified(), zeit);
    }

    // Plain text is written as UTF-8 with CR LF; an old file in the Windows code page
    // still reads, form feeds become page breaks.
    void klartext()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        QTextCursor c(dok.koerper());
        TextInhalt::einfuegen(c, QStringLiteral("Grüße\r\nzweite\fdritte"));
        // The form feed became a page break in the document, and the text writer gives it out as a
        // plain line end. The expected literal is cut after \x9f because the e that follows is a
        // hex digit and would be taken into the escape.
        QCOMPARE(Textformate::inSpeicher(dok, Textformate::Text), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                                             "e\r\nzweite\r\ndritte"));
        const QString pfad = ordner + QStringLiteral("/alt.txt");
        // FC cannot stand alone in UTF-8, so the reader must fall back to the code page. The
        // document still holds the text from above, and loading has to replace it, not add to it.
        dateiSchreiben(pfad, "M\xfcller\r\nSeite\x0c"
                             "zwei");
        QString meldung;
        QVERIFY(Textformate::laden(dok, pfad, Textformate::Text, &meldung));
        QCOMPARE(TextInhalt::klartext(dok.koerper()), QStringLiteral("Müller\nSeite\fzwei"));
        QCOMPARE(dok.seitenZahl(), 2);
    }

    // HTML keeps text, formats and the link; the page style goes in as the HTML option
    // says, into a style sheet of its own for options 2 and 3 (2 keeps an existing one).
    // A style's name goes into the style sheet by its code points and comes back whole; an
    // escape CSS reads as no character (0, a surrogate, past U+10FFFF) is U+FFFD, not the
    // low 16 bits of its number.
    void cssNamenNachCodepunkten()
    {
        Textdokument dok;
        Textdokument::Stil stil;
        // Begins with a digit and contains blanks, an emoji and other scripts. A CSS name may not
        // start with a bare digit or hold a bare blank, so the writer has to escape parts of it.
        stil.name = QStringLiteral("9 Brief 😀 日本 ä-_");
        stil.zeichen.setFontPointSize(14);
        dok.setzeStil(stil);
        const QByteArray css = Textformate::cssSchreiben(dok);
        // The emoji is one escape with its full code point, ended by a blank. Written as two
        // UTF-16 halves, \d83d and \de00, it would be read back as two U+FFFD.
        QVERIFY2(css.contains("\\1f600 "), css.constData());
        Textdokument gelesen;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(gelesen, css, Textformate::Css, &meldung), qPrintable(meldung));
        QCOMPARE(gelesen.stile().size(), 1);
        QCOMPARE(gelesen.stile().first().name, stil.name);

        Textdokument fremd;
        // The blank after an escape belongs to it and is not part of the name. 110041 lies past
        // U+10FFFF and gives U+FFFD; cut to 16 bits it would be 0041, a capital A. D83D is half a
        // pair and 0 is no character, so both give U+FFFD as well, while 1F600 is the emoji.
        QVERIFY2(Textformate::ausSpeicher(fremd,
                                          ".a\\110041 b { font-size: 14pt }\n.c\\d83d d { font-size: 14pt }\n"
                                          ".e\\0 f\\1F600 g { font-size: 14pt }\n",
                                          Textformate::Css, &meldung),
                 qPrintable(meldung));
        QStringList namen;
        for (const Textdokument::Stil& s : fremd.stile())
            namen << s.name;
        // The names are compared as a set, independent of the order in which the reader puts the
        // styles into the document.
        namen.sort();
        QCOMPARE(namen,
                 QStringList({QStringLiteral("a\uFFFDb"), QStringLiteral("c\uFFFDd"), QStringLiteral("e\uFFFDf😀g")}));
    }

    // Control characters and half of a surrogate pair in an HTML file are read as our
    // writers write them: the first save in our own format and its opening change nothing.
    void htmlZeichenWieGeschrieben()
    {
        Textdokument dok;
        QString meldung;
        // The literals are cut after \x01 and \x1b because the letters B and E that follow are hex
        // digits and would lengthen the escapes.
        QVERIFY2(Textformate::ausSpeicher(dok,
                                          "<html><body><p>A\x01"
                                          "B&#1;C&#xD800;D\x1b"
                                          "EF&#x1F600;</p></body></html>",
                                          Textformate::Html, &meldung),
                 qPrintable(meldung));
        // The control characters vanish whether they come as a byte or as &#1;. The half pair
        // &#xD800; leaves a U+FFFD, and &#x1F600; is a whole character and stays.
        QCOMPARE(TextInhalt::klartext(dok.koerper()), QStringLiteral("ABC\uFFFDDEF😀"));
        Textdokument wieder;
        QVERIFY2(Textformate::ausSpeicher(wieder, Textformate::inSpeicher(dok, Textformate::Eigenes),
                                          Textformate::Eigenes, &meldung),
                 qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(wieder.koerper()), TextInhalt::klartext(dok.koerper()));
    }

    // Goes through the HTML options in turn on one document: 1 puts the page into the HTML itself,
    // 2 links a style sheet and leaves an existing one alone, 3 wants the sheet written anew. The
    // steps build on each other, since the sheet left by one is what the next one finds.
    void htmlUndStil()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        dok.setzeHtmlStil(1);
        QByteArray html = Textformate::inSpeicher(dok, Textformate::Html);
        // A point is 20 twips: 11906 / 20 is 595.3 and 16837 / 20 is 841.85. CSS names the margins
        // in the order top, right, bottom, left, so the 70.85pt at the end is the left margin of
        // 1417 twips.
        QVERIFY(html.contains("@page { size: 595.3pt 841.85pt; margin: 56.7pt 56.7pt 50pt 70.85pt; }"));
        QVERIFY(html.contains("href=\"https://example.org/\""));
        QVERIFY(html.contains("data:image/png;base64,"));
        Textdokument gelesen;
        QString meldung;
        QVERIFY(Textformate::ausSpeicher(gelesen, html, Textformate::Html, &meldung));
        QCOMPARE(gelesen.seite(), dok.seite());
        QVERIFY(TextInhalt::klartext(gelesen.koerper()).contains(QStringLiteral("bunt äöüß €“”\\{}")));
        QCOMPARE(gelesen.bildNamen().size(), 1);

        dok.setzeHtmlStil(2);
        const QString css = ordner + QStringLiteral("/brief.css");
        dateiSchreiben(css, "/* eigene */");
        QVERIFY(Textformate::speichern(dok, ordner + QStringLiteral("/a.htm"), Textformate::Html, &meldung));
        QCOMPARE(dateiInhalt(css), QByteArray("/* eigene */"));
        // The link is a bare name, relative to the folder of the page, and does not follow the
        // name a.htm.
        QVERIFY(dateiInhalt(ordner + QStringLiteral("/a.htm")).contains("href=\"brief.css\""));
        dok.setzeHtmlStil(3);
        // Option 3 replaces the user's file only once the caller wrote the style sheet.
        QVERIFY(!Textformate::speichern(dok, ordner + QStringLiteral("/a.htm"), Textformate::Html, &meldung));
        QCOMPARE(dateiInhalt(css), QByteArray("/* eigene */"));
        // Puts the document's own sheet in place of the user's. The save that was refused a moment
        // ago goes through after this, with the same arguments.
        QVERIFY(Textformate::stilDateiSchreiben(dok, ordner + QStringLiteral("/a.htm"), &meldung));
        QVERIFY(Textformate::speichern(dok, ordner + QStringLiteral("/a.htm"), Textformate::Html, &meldung));
        const QByteArray stil = dateiInhalt(css);
        // The Ü is written as \dc and the blank in the name as \20, each ended by a blank. Without
        // that blank the letters b and e, or the 1, would be read as further hex digits of the
        // escape.
        QVERIFY(stil.contains(".\\dc berschrift\\20 1 { font-size: 14pt; font-weight: 700; text-align: center"));
        Textdokument ausCss;
        // A sheet read as a document of its own brings the page and the styles, which is how the
        // options above can be checked for loss.
        QVERIFY(Textformate::laden(ausCss, css, Textformate::Css, &meldung));
        QCOMPARE(ausCss.seite(), dok.seite());
        QCOMPARE(ausCss.stile().size(), 1);
        QCOMPARE(ausCss.stile().first().name, QStringLiteral("Überschrift 1"));
        QCOMPARE(ausCss.stile().first().zeichen.fontPointSize(), 14.0);
    }

    // Word documents go through the office suite when it is there; without it a clear
    // message and nothing written.
    void wordUeberBuero()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString pfad = ordner + QStringLiteral("/brief.doc");
        QString meldung;
        if (!Textformate::docMoeglich()) {
            // The refusal must come before the target is opened, so that no empty brief.doc is
            // left behind.
            QVERIFY(!Textformate::speichern(dok, pfad, Textformate::Doc, &meldung));
            QVERIFY(meldung.contains(QStringLiteral("LibreOffice")));
            QVERIFY(!QFileInfo::exists(pfad));
            QSKIP("Ohne LibreOffice nur die Meldung geprüft");
        }
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(gelesen.koerper()).contains(QStringLiteral("Blocksatz mit Einzügen")));
        // Bullets, numbers and the table's border go through the other program and back.
        const auto liste = [&](const QString& text) {
            // Gives the list style of the paragraph with this text, 0 for a paragraph outside a
            // list and 1 when the text is not found. Qt's list styles used here are negative, so
            // neither of the two can be mistaken for one of them.
            for (QTextBlock b = gelesen.koerper()->begin(); b.isValid(); b = b.next())
                if (b.text() == text)
                    return b.textList() ? int(b.textList()->format().style()) : 0;
            return 1;
        };
        QCOMPARE(liste(QStringLiteral("Punkt zwei")), int(QTextListFormat::ListDisc));
        QCOMPARE(liste(QStringLiteral("Römisch zwei")), int(QTextListFormat::ListUpperRoman));
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(gelesen.koerper());
        QCOMPARE(tabellen.size(), 1);
        // Only the presence of a border is checked: the other program may give it another width on
        // the way.
        QVERIFY(tabellen.first()->format().border() > 0);
    }

    // The converter runs in a home of its own: an older version's profile in the user's
    // home is neither migrated from nor marked, and nothing else there changes, whichever
    // way a document goes.
    void wordOhneDasHeimDesBenutzers()
    {
        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString ordner = Testrahmen::neuerOrdner();
        const QString heim = ordner + QStringLiteral("/home");
        dateiSchreiben(heim + QStringLiteral("/.config/libreoffice/3/user/registrymodifications.xcu"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                       "xmlns:oor=\"http://openoffice.org/2001/registry\"></oor:items>\n");
        const QList<QByteArray> namen = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
        QList<QByteArray> alt;
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. The restoring below needs the difference to decide between
        // qunsetenv and qputenv.
        for (const QByteArray& n : namen)
            alt << qgetenv(n.constData());
        // Runs whenever the function is left, also by a failed check, so the tests after this one
        // get the real home back.
        const auto zurueck = qScopeGuard([&] {
            for (int i = 0; i < namen.size(); ++i)
                alt.at(i).isNull() ? qunsetenv(namen.at(i).constData()) : qputenv(namen.at(i).constData(), alt.at(i));
        });
        qputenv("HOME", QFile::encodeName(heim));
        // The XDG variables take precedence over HOME. Left as they are, they could lead the
        // converter past the test's home, and the comparison below would prove nothing.
        for (const QByteArray& n : namen.mid(1))
            qunsetenv(n.constData());
        // Taken after the old profile is in place and before the first conversion, so a difference
        // can come only from saving or loading.
        const auto vorher = baumInhalt(heim);
        Textdokument dok;
        einsVonJedem(dok, ordner);
        // The document lies beside the home and not in it, so writing it does not change the tree
        // that is compared.
        const QString pfad = ordner + QStringLiteral("/brief.doc");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(gelesen.koerper()).contains(QStringLiteral("Blocksatz mit Einzügen")));
        QCOMPARE(baumInhalt(heim), vorher);
        // Hidden entries are included because a new profile or cache would have a name with a dot.
        // The .config made above must be the only one.
        QCOMPARE(QDir(heim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral(".config")});
    }

    // A file offered as a Word document that is none, or is damaged, gets a message and
    // changes nothing; RTF under Word's name is read as RTF, also without the converter.
    void wordBeschaedigt_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("braucht");    // the converter
        QTest::addColumn<QString>("meldung"); // empty: read
        QTest::newRow("leer") << QByteArray() << false << QStringLiteral("kein Word-Dokument");
        QTest::newRow("Text") << QByteArray("Hallo Welt, kein Word") << false << QStringLiteral("kein Word-Dokument");
        // The first bytes decide here and not the ending, so this file needs no converter.
        QTest::newRow("RTF als doc") << QByteArray("{\\rtf1 Hallo Welt}") << false << QString();
        // The marks of a ZIP file with zeros after them make an archive without entries. It is
        // turned away for lack of a Word document in it, before the converter is asked.
        QTest::newRow("Zip ohne Word") << (QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0') +
                                           QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'))
                                       << false << QStringLiteral("kein Word-Dokument");
        // Word for the Macintosh 4 and 5 goes to the converter, which finds nothing in these.
        QTest::newRow("Word für Mac 4") << (QByteArray("\xFE\x37\x00\x1C", 4) + QByteArray(2000, '\0')) << true
                                        << QStringLiteral("nicht umwandeln");
        QTest::newRow("Word für Mac 5") << (QByteArray("\xFE\x37\x00\x23", 4) + QByteArray(2000, '\0')) << true
                                        << QStringLiteral("nicht umwandeln");
        // Starts with the mark of the container old Word files use and has only zeros behind it.
        // The look at the first bytes lets it pass, so the refusal has to come from the
        // converter's failure.
        QTest::newRow("Kennung ohne Inhalt")
            << (QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(2000, '\0')) << true
            << QStringLiteral("nicht umwandeln");
    }
    // Loads into a filled document, so that a refusal can be seen to leave it alone, while a
    // successful load must replace its text completely.
    void wordBeschaedigt()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, braucht);
        QFETCH(QString, meldung);
        // Skips only the rows that reach the converter; the others are decided by the first bytes
        // and run on a machine without it too.
        if (braucht && !Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/alt.doc");
        dateiSchreiben(pfad, inhalt);
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        QString gemeldet;
        const bool ok = Textformate::laden(dok, pfad, Textformate::Doc, &gemeldet);
        // Stands before the branch because the file must stay the same whether it was read or
        // refused.
        QCOMPARE(dateiInhalt(pfad), inhalt);
        if (meldung.isEmpty()) {
            QVERIFY2(ok, qPrintable(gemeldet));
            QCOMPARE(TextInhalt::klartext(dok.koerper()), QStringLiteral("Hallo Welt"));
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(gemeldet.contains(meldung), qPrintable(gemeldet));
        QCOMPARE(beschreibung(dok), vorher);
    }

    // The conversion asks now and then whether to go on; stopped, it ends at once.
    void wordUmwandlungAbbrechen()
    {
        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString pfad = ordner + QStringLiteral("/brief.doc");
        QString meldung;
        int fragen = 0;
        QElapsedTimer uhr;
        uhr.start();
        // The third question is answered with no. Two yeses come first, so the stop falls into the
        // running conversion and not before its start.
        QVERIFY(!Textformate::speichern(dok, pfad, Textformate::Doc, &meldung, [&](qint64 getan, qint64 gesamt) {
            Q_UNUSED(getan);
            Q_UNUSED(gesamt);
            return ++fragen < 3;
        }));
        QVERIFY2(meldung.contains(QStringLiteral("abgebrochen")), qPrintable(meldung));
        // Exactly three: after the no, the conversion does not ask again.
        QCOMPARE(fragen, 3);
        QVERIFY(!QFileInfo::exists(pfad));
        // A stop that waited for the converter's time limit would take the whole of it. Half
        // leaves a slow machine enough room and still catches that.
        QVERIFY(uhr.elapsed() < Textformate::UmwandlungHoechstensMs / 2);
    }
};

TESTKLASSE(TextFormateTest)
#include "test_textformate.moc"
