// HTML as other programs write it: pages in the code page they declare, pictures that do
// not decode, the named page of a word processor's export, and what must read back as it
// was written, so that a second save equals the first.
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

class HtmlFremdTest : public QObject
{
    Q_OBJECT
private slots:
    // A page reads in the code page it declares, by <meta charset> or by http-equiv; one
    // that declares none, or one this system does not know, as UTF-8 where its bytes are,
    // else as Windows-1252.
    void zeichensatz_data()
    {
        QTest::addColumn<QByteArray>("kopf");  // %1 the code page
        QTest::addColumn<QByteArray>("name");  // the code page declared
        QTest::addColumn<QByteArray>("bytes"); // the text, percent-encoded
        QTest::addColumn<QString>("text");
        const QByteArray metaCharset = "<meta charset=\"%1\">";
        const QByteArray httpEquiv = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">";
        const struct {
            const char* name;
            const char* bytes;
            const char* text;
        } seiten[] = {
            {"ISO-8859-15", "48 %A4", "48 €"},
            {"ISO-8859-2", "%A3%F3d%BC, Gda%F1sk", "Łódź, Gdańsk"},
            {"windows-1250", "P%F8%EDli%9A %9Elu%9Dou%E8k%FD k%F9%F2", "Příliš žluťoučký kůň"},
            {"windows-1251", "%CF%F0%E8%E2%E5%F2, %EC%E8%F0", "Привет, мир"},
            {"KOI8-R", "%F0%D2%C9%D7%C5%D4, %CD%C9%D2", "Привет, мир"},
            {"GB2312", "%D6%D0%CE%C4%D3%CA%BC%FE", "中文邮件"},
            {"Shift_JIS", "%93%FA%96%7B%8C%EA%82%CC%83%81%81%5B%83%8B", "日本語のメール"},
        };
        for (const auto& s : seiten) {
            QTest::addRow("%s meta charset", s.name)
                << metaCharset << QByteArray(s.name) << QByteArray(s.bytes) << QString::fromUtf8(s.text);
            QTest::addRow("%s http-equiv", s.name)
                << httpEquiv << QByteArray(s.name) << QByteArray(s.bytes) << QString::fromUtf8(s.text);
        }
        QTest::newRow("keine Angabe") << QByteArray() << QByteArray() << QByteArray("48 %80 f%FCr") << "48 € für";
        QTest::newRow("keine Angabe UTF-8") << QByteArray() << QByteArray() << QByteArray("f%C3%BCr") << "für";
        QTest::newRow("unbekannt") << metaCharset << QByteArray("x-unbekannt") << QByteArray("48 %80") << "48 €";
        QTest::newRow("UTF-8 angegeben, aber nicht")
            << metaCharset << QByteArray("utf-8") << QByteArray("48 %80") << "48 €";
    }
    void zeichensatz()
    {
        QFETCH(QByteArray, kopf);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QByteArray html = "<html><head>" + kopf.replace("%1", name) + "</head><body><p>" +
                                QByteArray::fromPercentEncoding(bytes) + "</p></body></html>";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(dok.koerper()), text);
    }

    // A picture whose bytes do not decode (damaged, or an SVG) is left out of the text and
    // named in the warning the opening hands back; a picture that does decode stays, and
    // one that is not there to read stays the reference it was, without a warning.
    void bilderDieNichtGehen_data()
    {
        QTest::addColumn<QByteArray>("bilder"); // the <img> elements; bild.svg and kaputt.png beside
        QTest::addColumn<int>("bleiben");       // pictures in the text read
        QTest::addColumn<QString>("hinweis");
        const QByteArray kaputt =
            "<img src=\"data:image/png;base64," + TextFixture::pngBild(4, 4, Qt::red).left(40).toBase64() + "\">";
        const QByteArray svg =
            "<img src=\"data:image/svg+xml;base64," +
            QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>").toBase64() + "\">";
        const QByteArray gut =
            "<img src=\"data:image/png;base64," + TextFixture::pngBild(4, 4, Qt::green).toBase64() + "\">";
        QTest::newRow("beschädigt") << kaputt << 0 << "1 beschädigtes Bild";
        QTest::newRow("SVG") << svg << 0 << "1 Bild in einem anderen Format";
        QTest::newRow("SVG daneben") << QByteArray("<img src=\"bild.svg\">") << 0 << "1 Bild in einem anderen Format";
        QTest::newRow("beschädigt daneben") << QByteArray("<img src=\"kaputt.png\">") << 0 << "1 beschädigtes Bild";
        QTest::newRow("mehrere mit gutem")
            << kaputt + gut + svg + kaputt << 1 << "2 beschädigte Bilder, 1 Bild in einem anderen Format";
        QTest::newRow("nicht da") << QByteArray("<img src=\"fehlt.png\">") << 1 << QString();
    }
    void bilderDieNichtGehen()
    {
        QFETCH(QByteArray, bilder);
        QFETCH(int, bleiben);
        QFETCH(QString, hinweis);
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(ordner + QStringLiteral("/bild.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        dateiSchreiben(ordner + QStringLiteral("/kaputt.png"), TextFixture::pngBild(4, 4, Qt::red).left(40));
        const QString pfad = ordner + QStringLiteral("/post.html");
        dateiSchreiben(pfad, "<html><body><p>Vorher " + bilder + " Nachher</p></body></html>");
        Textdokument dok;
        QString meldung;
        QString gemeldet = QStringLiteral("nichts");
        QVERIFY2(Textformate::laden(dok, pfad, Textformate::Html, &meldung, {}, &gemeldet), qPrintable(meldung));
        QCOMPARE(gemeldet, hinweis);
        int bildZeichen = 0;
        for (QTextBlock b = dok.koerper()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    bildZeichen += it.fragment().length();
        QCOMPARE(bildZeichen, bleiben);
        QCOMPARE(TextInhalt::klartext(dok.koerper()).remove(QChar::ObjectReplacementCharacter),
                 QStringLiteral("Vorher  Nachher"));
    }

    // A word processor's export keeps its page in a named rule that the class of the
    // section the body begins with names; the unnamed rule is under it.
    void benannteSeite_data()
    {
        QTest::addColumn<QByteArray>("stil");
        QTest::addColumn<QByteArray>("koerper");
        QTest::addColumn<QList<int>>("seite"); // width, height, left, top, right, bottom in twips
        const QByteArray word = "@page WordSection1\n\t{size:595.3pt 841.9pt;\n\tmargin:70.85pt 70.85pt 2.0cm "
                                "70.85pt;\n\tmso-header-margin:35.4pt;\n\tmso-paper-source:0;}\n"
                                "div.WordSection1\n\t{page:WordSection1;}\n"
                                "@page WordSection2\n\t{size:841.9pt 595.3pt;\n\tmso-page-orientation:landscape;\n"
                                "\tmargin:1.0in 1.0in 1.0in 1.0in;}\n"
                                "div.WordSection2\n\t{page:WordSection2;}\n";
        QTest::newRow("erster Abschnitt") << word
                                          << QByteArray("<div class=WordSection1><p class=MsoNormal>Text</p></div>"
                                                        "<div class=WordSection2><p>Quer</p></div>")
                                          << QList<int>{11906, 16838, 1417, 1417, 1417, 1134};
        QTest::newRow("Abschnitt quer zuerst") << word << QByteArray("<div class=\"WordSection2\"><p>Quer</p></div>")
                                               << QList<int>{16838, 11906, 1440, 1440, 1440, 1440};
        QTest::newRow("unbenannte darunter")
            << QByteArray("@page { margin: 1cm }\n@page Abschnitt { size: 10cm 20cm }\n"
                          ".Abschnitt { color: red; page: Abschnitt }")
            << QByteArray("<div class='x Abschnitt'><p>Text</p></div>") << QList<int>{5670, 11340, 567, 567, 567, 567};
    }
    void benannteSeite()
    {
        QFETCH(QByteArray, stil);
        QFETCH(QByteArray, koerper);
        QFETCH(QList<int>, seite);
        Textdokument dok;
        dok.setzeSeite({100, 100, 0, 0, 0, 0});
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok,
                                          "<html><head><style>\n<!--\n" + stil + "-->\n</style></head><body lang=DE>" +
                                              koerper + "</body></html>",
                                          Textformate::Html, &meldung),
                 qPrintable(meldung));
        const Textdokument::Seite s = dok.seite();
        QCOMPARE((QList<int>{s.breite, s.hoehe, s.links, s.oben, s.rechts, s.unten}), seite);
    }

    // What Qt reads back other than it was written is read as it comes back: a font name
    // with a quote or "<", a nested list item's margins, an anchor named twice; in RTF a
    // tab in a font's name. The second save equals the first.
    void zweiteSpeicherungWieErste_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("Schriftname mit Zeichen")
            << int(Textformate::Html)
            << QByteArray("<html><body><p><span style=\"font-family:'\\22 Segoe UI Emoji\\22 '\">x</span>"
                          "<span style=\"font-family:'a\\3c b'\">y</span></p></body></html>");
        QTest::newRow("verschachtelte Liste")
            << int(Textformate::Html)
            << QByteArray("<html><body><ul><li style='margin-left:8px'>a<ul><li>b<ol><li style='margin-right:4px'>c"
                          "</li></ol></li></ul></li></ul></body></html>");
        QTest::newRow("verschachtelte Listen mit Rand")
            << int(Textformate::Html)
            << QByteArray("<html><body><ul style='margin-left:8px'><li>a<ul style='margin-left:8px'><li>b</li></ul>"
                          "</li><li>c</li></ul></body></html>");
        QTest::newRow("Anker zweimal") << int(Textformate::Html)
                                       << QByteArray("<html><body><b id=a><b id=a>X<O id=a>O</body></html>");
        QTest::newRow("Tabulator im Schriftnamen")
            << int(Textformate::Rtf) << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil A\tB;}}\\f0 x\\par}");
    }
    void zweiteSpeicherungWieErste()
    {
        QFETCH(int, typ);
        QFETCH(QByteArray, inhalt);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, inhalt, typ, &meldung), qPrintable(meldung));
        const QByteArray erste = Textformate::inSpeicher(dok, typ);
        Textdokument wieder;
        QVERIFY2(Textformate::ausSpeicher(wieder, erste, typ, &meldung), qPrintable(meldung));
        QCOMPARE(Textformate::inSpeicher(wieder, typ), erste);
    }
};

TESTKLASSE(HtmlFremdTest)
#include "test_htmlfremd.moc"
