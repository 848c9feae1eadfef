// The code page of an HTML file as a browser takes it: the label a page declares means
// what the HTML standard's encoding labels say, not what the system's converter makes of
// the same name.
#include "testrahmen.h"
#include "textformate/textformate.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

class HtmlZeichensatzTest : public QObject
{
    Q_OBJECT
private slots:
    void etikett_data()
    {
        QTest::addColumn<QByteArray>("kopf");  // the file's beginning, before the paragraph
        QTest::addColumn<QByteArray>("bytes"); // the text, percent-encoded
        QTest::addColumn<QString>("text");
        const auto meta = [](const char* name) { return "<meta charset=\"" + QByteArray(name) + "\">"; };
        // Mail programs label Windows-1252 as Latin-1 or ASCII.
        const QByteArray westlich = "%80 %84Zitat%93 %96 f%FCr";
        const QString westlichText = QStringLiteral("€ „Zitat“ – für");
        QTest::newRow("iso-8859-1") << meta("iso-8859-1") << westlich << westlichText;
        QTest::newRow("us-ascii") << meta("us-ascii") << westlich << westlichText;
        QTest::newRow("latin1 als Pragma")
            << QByteArray("<meta http-equiv=content-type content='text/html;charset=Latin1'>") << westlich
            << westlichText;
        QTest::newRow("gb2312 mit Zeichen nur aus GBK")
            << meta(" GB2312 ") << QByteArray("%D6%D0%CE%C4%81%40%D3%CA%BC%FE%E9F") << QStringLiteral("中文丂邮件镕");
        QTest::newRow("iso-8859-9") << meta("iso-8859-9") << QByteArray("%80 %D0%DD%FE") << QStringLiteral("€ Ğİş");
        QTest::newRow("tis-620") << meta("tis-620") << QByteArray("%80 %A1%D2%C3%85") << QStringLiteral("€ การ…");
        QTest::newRow("ks_c_5601-1987") << meta("ks_c_5601-1987") << QByteArray("%81A%B0%A2") << QStringLiteral("갂각");
        // The declaration was read as ASCII, so the file is no UTF-16.
        QTest::newRow("utf-16 in einer ASCII-Datei") << meta("utf-16") << QByteArray("f%C3%BCr") << "für";
        // Browsers refuse UTF-7: its label declares nothing, and the file reads as one
        // without a declaration.
        QTest::newRow("utf-7") << meta("utf-7") << QByteArray("1 +AOQ- 1") << "1 +AOQ- 1";
        QTest::newRow("utf-7, dann ein bekanntes")
            << meta("utf-7") + meta("windows-1251") << QByteArray("%CF%F0") << QStringLiteral("Пр");
        // A meta element in a comment or in another tag's value declares nothing.
        QTest::newRow("im Kommentar")
            << QByteArray("<!-- <meta charset=\"iso-8859-7\"> --><title x='<meta charset=koi8-r>'></title>") +
                   meta("windows-1251")
            << QByteArray("%CF%F0") << QStringLiteral("Пр");
        QTest::newRow("Byte-Order-Mark vor der Angabe")
            << QByteArray("\xEF\xBB\xBF") + meta("iso-8859-1") << QByteArray("f%C3%BCr") << "für";
    }
    void etikett()
    {
        QFETCH(QByteArray, kopf);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QByteArray html = kopf + "<p>" + QByteArray::fromPercentEncoding(bytes) + "</p>";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(dok.koerper()), text);
    }
};

TESTKLASSE(HtmlZeichensatzTest)
#include "test_htmlzeichensatz.moc"
