#include "rtf.h"
#include "seitenmaler.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "textdokument.h"
#include "textfixture.h"
#include "textformate.h"
#include "textinhalt.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

using namespace TextFixture;

class TextFormateTest : public QObject
{
    Q_OBJECT
private slots:
    void stromTypen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("typ");
        QTest::newRow("txm gemischt") << "brief.TxM" << 3;
        QTest::newRow("ttx gross") << "BRIEF.TTX" << 3;
        QTest::newRow("ohne Punkt") << "BRIEFTXM" << 3;
        QTest::newRow("html") << "x.html" << 4;
        QTest::newRow("HTM") << "x.HTM" << 4;
        QTest::newRow("rtf") << "x.rtf" << 5;
        QTest::newRow("doc") << "x.doc" << 9;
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
        QTest::newRow("A4 hoch") << 11906 << 16837 << 1134 << 1134 << 1134 << 1134
                                 << QByteArray("17000000 6e040000 6e040000 6e040000 6e040000 c5410000 822e0000 0000");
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
        const QByteArray kopf = Textformate::kopf({breite, hoehe, links, oben, rechts, unten});
        QCOMPARE(kopf.size(), 30);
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
        const QString vorher = beschreibung(dok);
        const QString pfad = ordner + QStringLiteral("/brief.txm");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, 30, Textformate::Eigenes, &meldung), qPrintable(meldung));
        const QByteArray bytes = dateiInhalt(pfad);
        QCOMPARE(bytes.left(30), Textformate::kopf(dok.seite()));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, 30, Textformate::Eigenes, &meldung), qPrintable(meldung));
        QCOMPARE(beschreibung(gelesen), vorher);
        QCOMPARE(Textformate::xmlSchreiben(gelesen), Textformate::xmlSchreiben(dok));
    }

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
        QCOMPARE(TextInhalt::klartext(dok.teil(1)), QStringLiteral("Kopf "));
        const QTextDocument* k = dok.koerper();
        QCOMPARE(TextInhalt::klartext(k), QStringLiteral("Grüße\na\tb\tc\nLink\neins\nzwei\ndanach"));
        QTextCursor c(k->findBlock(0));
        QCOMPARE(TextInhalt::ausrichtung(c), 1);
        QCOMPARE(c.block().begin().fragment().charFormat().fontPointSize(), 14.0);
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
        QCOMPARE(TextInhalt::zellText(tabellen.first(), 1, 2), QStringLiteral("zwei"));
        QVERIFY(tabellen.first()->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    }

    void seitenZahlWiePdf()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        QTextCursor c(dok.koerper());
        c.movePosition(QTextCursor::End);
        for (int i = 0; i < 120; ++i)
            TextInhalt::einfuegen(c, QStringLiteral("\r\nAbsatz %1 mit etwas Text, der die Seiten füllt.").arg(i));
        const int seiten = dok.seitenZahl();
        QVERIFY(seiten >= 4);
        const QString pdf = ordner + QStringLiteral("/dok.pdf");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pdf, 0, Textformate::Pdf, &meldung), qPrintable(meldung));
        QCOMPARE(pdfSeiten(pdf), seiten);
        // Printing pages 2 to 3 twice gives four sheets.
        const QString druck = ordner + QStringLiteral("/druck.pdf");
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
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("teilDerMeldung");
        const QByteArray kopf = Textformate::kopf(Textdokument::Seite());
        QByteArray falscheKennung = kopf;
        falscheKennung[0] = 24;
        QTest::newRow("falsche Kennung") << "a.txm" << (falscheKennung + "<textdokument version=\"1\"/>") << 30
                                         << "kein Dokument";
        QTest::newRow("zu kurz") << "a.txm" << QByteArray("\x17\0\0\0", 4) << 30 << "zu kurz";
        QTest::newRow("kaputtes XML") << "a.txm" << (kopf + "<textdokument version=\"1\"><teil code=\"16\"><p>") << 30
                                      << "beschädigt";
        QTest::newRow("neuere Version") << "a.txm" << (kopf + "<textdokument version=\"99\"/>") << 30
                                        << "neueren Programmversion";
        QTest::newRow("fremdes XML") << "a.xml" << QByteArray("<html><body>x</body></html>") << 0 << "kein Dokument";
        QTest::newRow("Zip als Dokument") << "a.ttx" << QByteArray("PK\x03\x04\x14\0\0\0") << 30 << "zu kurz";
        QTest::newRow("kein RTF") << "a.rtf" << QByteArray("Hallo Welt") << 0 << "keine RTF";
        QTest::newRow("PDF lesen") << "a.pdf" << QByteArray("%PDF-1.4") << 0 << "PDF";
    }
    void fremdeDateienAbgewiesen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, offset);
        QFETCH(QString, teilDerMeldung);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QLatin1Char('/') + name;
        dateiSchreiben(pfad, inhalt);
        const QDateTime zeit = QFileInfo(pfad).lastModified();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        QString meldung;
        QVERIFY(!Textformate::laden(dok, pfad, offset, Textformate::stromTyp(name), &meldung));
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
        QCOMPARE(Textformate::inSpeicher(dok, Textformate::Text), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                                             "e\r\nzweite\r\ndritte"));
        const QString pfad = ordner + QStringLiteral("/alt.txt");
        dateiSchreiben(pfad, "M\xfcller\r\nSeite\x0c"
                             "zwei");
        QString meldung;
        QVERIFY(Textformate::laden(dok, pfad, 0, Textformate::Text, &meldung));
        QCOMPARE(TextInhalt::klartext(dok.koerper()), QStringLiteral("Müller\nSeite\fzwei"));
        QCOMPARE(dok.seitenZahl(), 2);
    }

    // HTML keeps text, formats and the link; the page style goes in as the HTML option
    // says, into a style sheet of its own for options 2 and 3 (2 keeps an existing one).
    void htmlUndStil()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        Textdokument dok;
        einsVonJedem(dok, ordner);
        dok.setzeHtmlStil(1);
        QByteArray html = Textformate::inSpeicher(dok, Textformate::Html);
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
        QVERIFY(Textformate::speichern(dok, ordner + QStringLiteral("/a.htm"), 0, Textformate::Html, &meldung));
        QCOMPARE(dateiInhalt(css), QByteArray("/* eigene */"));
        QVERIFY(dateiInhalt(ordner + QStringLiteral("/a.htm")).contains("href=\"brief.css\""));
        dok.setzeHtmlStil(3);
        QVERIFY(Textformate::speichern(dok, ordner + QStringLiteral("/a.htm"), 0, Textformate::Html, &meldung));
        const QByteArray stil = dateiInhalt(css);
        QVERIFY(stil.contains(".\\dc berschrift\\20 1 { font-size: 14pt; font-weight: 700; text-align: center"));
        Textdokument ausCss;
        QVERIFY(Textformate::laden(ausCss, css, 0, Textformate::Css, &meldung));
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
            QVERIFY(!Textformate::speichern(dok, pfad, 0, Textformate::Doc, &meldung));
            QVERIFY(meldung.contains(QStringLiteral("LibreOffice")));
            QVERIFY(!QFileInfo::exists(pfad));
            QSKIP("Ohne LibreOffice nur die Meldung geprüft");
        }
        QVERIFY2(Textformate::speichern(dok, pfad, 0, Textformate::Doc, &meldung), qPrintable(meldung));
        Textdokument gelesen;
        QVERIFY2(Textformate::laden(gelesen, pfad, 0, Textformate::Doc, &meldung), qPrintable(meldung));
        QVERIFY(TextInhalt::klartext(gelesen.koerper()).contains(QStringLiteral("Blocksatz mit Einzügen")));
    }
};

TESTKLASSE(TextFormateTest)
#include "test_textformate.moc"
