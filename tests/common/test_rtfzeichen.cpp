#include "textformate/rtf.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// RTF in the code pages of other languages, written by other programs, and raised and
// lowered text as other programs read it.
class RtfZeichenTest : public QObject
{
    Q_OBJECT

    static QString gelesen(const QByteArray& rtf, Textdokument& dok)
    {
        QString meldung;
        // A failed read becomes the returned text, so a caller's QCOMPARE fails and shows the
        // reader's message instead of an empty string.
        if (!Rtf::lesen(rtf, dok, &meldung))
            return QStringLiteral("Fehler: ") + meldung;
        return TextInhalt::klartext(dok.koerper());
    }

    // Returns the format of the first fragment whose whole text equals the one sought. Qt splits
    // fragments where the format changes, so "2" is found only if it is formatted apart from its
    // neighbours. Without a match the result is an empty format, with no font families and
    // AlignNormal.
    static QTextCharFormat format(const QTextDocument* d, const QString& text)
    {
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text() == text)
                    return it.fragment().charFormat();
        return QTextCharFormat();
    }

private slots:
    // The bytes of a text are read in the code page of its font, else in the document's.
    void codeseiten_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The values must be streamed in the order of the columns above, bytes first and then
        // text.
        const auto fall = [](const char* name, const QByteArray& rtf, const QString& text) {
            QTest::newRow(name) << rtf << text;
        };
        // Byte CF is П in code page 1251. The closing \par ends the only paragraph and adds no
        // line break to the expected text.
        fall("Russisch",
             "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
             "\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
             QStringLiteral("Привет"));
        // E8 is č in the font's page 1250 but è in the document's 1252, so this row shows which of
        // the two wins.
        fall("Zeichensatz vor Dokument",
             "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\f0 \\'e8\\'e1st\\par}",
             QStringLiteral("část"));
        fall("Polnisch ohne Schrift",
             "{\\rtf1\\ansi\\ansicpg1250 Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1}",
             QStringLiteral("Zażółć gęślą jaźń"));
        // The bytes stand in the file as they are, without \' escapes, and must take the same path
        // through the code page.
        fall("Griechisch roh", "{\\rtf1\\ansi\\ansicpg1253 \xca\xe1\xeb\xe7\xec\xdd\xf1\xe1}",
             QStringLiteral("Καλημέρα"));
        fall("Thai", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset222 Tahoma;}}\\f0 \\'ca\\'c7\\'d1\\'ca\\'b4\\'d5}",
             QStringLiteral("สวัสดี"));
        // A character of two bytes may have its second byte written as a plain letter: \'83
        // followed by A (41) is ア. The reader has to hold the first byte back until the next one
        // arrives, however that is written.
        fall("Japanisch Paare",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}\\'93\\'fa\\'96\\'7b\\'8c\\'ea, "
             "\\'83A\\'83C}",
             QStringLiteral("日本語, アイ"));
        // The literal is split before A because C++ would otherwise read \x83A as one hex escape.
        fall("Japanisch roh",
             "{\\rtf1\\ansi\\ansicpg932 \x93\xfa\x8c\xea x\x83"
             "A}",
             QStringLiteral("日語 xア"));
        // Line breaks in RTF source are not text, so the first byte 93 must still be waiting when
        // FA follows on the next line.
        fall("Paar ueber Zeilenende", "{\\rtf1\\ansi\\ansicpg932 \\'93\r\n\\'fa}", QStringLiteral("日"));
        fall("Chinesisch 936", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", QStringLiteral("中文"));
        fall("Chinesisch 950", "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset136 MingLiU;}}\\f1 \\'a4\\'a4\\'a4\\'e5}",
             QStringLiteral("中文"));
        fall("Koreanisch", "{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\'b1\\'b9\\'be\\'ee}", QStringLiteral("한국어"));
        // After \f1 and \f2 the first space only ends the control word and the second is text.
        // Byte E8 then gives č under \f1 and è under \f2.
        fall("Schriftwechsel im Absatz",
             "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset238 Arial CE;}"
             "{\\f2\\fcharset0 Arial;}}\\f0 \\'cf\\'f0\\f1  \\'e8\\'e1st\\f2  \\'e8}",
             QStringLiteral("Пр část è"));
        // E8 is č only while \f1 holds. Closing the group brings back \f0, which names no
        // character set and so uses the document's 1251, giving и; \plain also returns to the
        // default font, even inside a group that had chosen \f1.
        fall("Gruppe gibt Schrift zurueck",
             "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
             "{\\f1 \\'e8}\\'e8\\plain\\'e8{\\f1\\plain\\'e8}}",
             QStringLiteral("čиии"));
        fall("cpg der Schrift", "{\\rtf1\\ansi{\\fonttbl{\\f3\\cpg1253 Arial;}}\\f3 \\'e1}", QStringLiteral("α"));
        fall("Unicode mit Ersatz uc2", "{\\rtf1\\ansi\\ansicpg932 \\uc2\\u12354\\'82\\'a0\\u26085\\'93\\'fa\\'82\\'a0}",
             QStringLiteral("あ日あ"));
        fall("Unicode mit Ersatz uc1", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12354\\'82\\'a0\\'82\\'a0 x}",
             QStringLiteral("ああ x"));
        // Only the field's result is text; the instruction with its HYPERLINK must not show up.
        fall("Feldergebnis", "{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt \\'cf}}}",
             QStringLiteral("П"));
        fall("Mac", "{\\rtf1\\mac \\'8a}", QStringLiteral("ä"));
        fall("IBM-PC", "{\\rtf1\\pc \\'84\\'e1}", QStringLiteral("äß"));
        // The Mac's own code pages, as the document's and as its fonts' character sets.
        fall("Mac Japanisch",
             "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil\\fcharset78 Osaka;}}\\f0 \\'93\\'fa\\'96\\'7b\\par}",
             QStringLiteral("日本"));
        // None of these bytes may take its neighbour as a second half: B1 is a half-width ｱ, and
        // FD, FE, FF and A0 stand for single characters too.
        fall("Mac Japanisch Einzelbytes", "{\\rtf1\\mac\\ansicpg10001 \\'b1\\'fd\\'fe\\'ff\\'a0}",
             QStringLiteral("ｱ©™…\u00a0"));
        fall("Mac Koreanisch", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset79 AppleGothic;}}\\f0 \\'c7\\'d1}",
             QStringLiteral("한"));
        fall("Mac Chinesisch vereinfacht", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset80 STHeiti;}}\\f0 \\'d6\\'d0\\'ff}",
             QStringLiteral("中…"));
        fall("Mac Chinesisch traditionell", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset81 LiHei;}}\\f0 \\'a4\\'a4\\'fd}",
             QStringLiteral("中©"));
        fall("Mac Mitteleuropa", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset88 Arial;}}\\f0 \\'8b\\'9e\\'88}",
             QStringLiteral("čěą"));
        fall("Mac Mitteleuropa Dokument", "{\\rtf1\\mac\\ansicpg10029 \\'8b\\'9e\\'88}", QStringLiteral("čěą"));
        fall("Mac Kyrillisch", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset89 Arial;}}\\f0 \\'8f\\'f0\\'e8}",
             QStringLiteral("При"));
        fall("Mac Tuerkisch", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset86 Arial;}}\\f0 \\'da\\'dc\\'df\\'8a}",
             QStringLiteral("Ğİşä"));
        fall("Mac Ukrainisch", "{\\rtf1\\mac\\ansicpg10017 \\'a7\\'b4}", QStringLiteral("Іі"));
        fall("Mac Island", "{\\rtf1\\mac\\ansicpg10079 \\'dc\\'dd\\'de}", QStringLiteral("ÐðÞ"));
        // Character set 2 is not replaced by the document's page: E1 would be б in 1251 but is
        // expected as á.
        fall("Symbolschrift", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 \\'e1}",
             QStringLiteral("á"));
        // An unknown number does not make reading fail; E4 comes out as ä.
        fall("unbekannte Codeseite", "{\\rtf1\\ansi\\ansicpg99999 \\'e4}", QStringLiteral("ä"));
    }
    void codeseiten()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), text);
    }

    // A character beyond the first 65536 comes as the two halves of a pair, each a \\u of
    // its own (LibreOffice changes the fallback's count between them); half a pair alone is
    // U+FFFD where it stands, its fallback skipped as ever, and so are U+FFFE and U+FFFF.
    void unicodePaare_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("Paar") << QByteArray("{\\rtf1\\ansi a\\u-10179?\\u-8704?b}") << QStringLiteral("a😀b");
        QTest::newRow("Paar mit wechselndem uc")
            << QByteArray("{\\rtf1\\ansi a\\uc0 \\u55357\\uc1 \\u56832\\'3f b}") << QStringLiteral("a😀 b");
        QTest::newRow("erste Hälfte allein")
            << QByteArray("{\\rtf1\\ansi Vorher \\u-10240  danach\\par}") << QStringLiteral("Vorher \ufffddanach");
        // A waiting half has to be written out before the paragraph break, or U+FFFD would land in
        // the next paragraph or vanish. The next two rows ask the same at a group's end and at the
        // end of input, where the closing brace is absent too.
        QTest::newRow("erste Hälfte am Absatzende")
            << QByteArray("{\\rtf1\\ansi a\\u-10179?\\par b}") << QStringLiteral("a\ufffd\nb");
        QTest::newRow("erste Hälfte am Gruppenende")
            << QByteArray("{\\rtf1\\ansi a{\\b\\u-10179?}b}") << QStringLiteral("a\ufffdb");
        QTest::newRow("erste Hälfte am Dateiende")
            << QByteArray("{\\rtf1\\ansi a\\u-10179?") << QStringLiteral("a\ufffd");
        QTest::newRow("zweite Hälfte allein") << QByteArray("{\\rtf1\\ansi a\\u-8704?b}") << QStringLiteral("a\ufffdb");
        // A second first half settles the one before it as U+FFFD and then waits for its own
        // partner.
        QTest::newRow("zwei erste Hälften")
            << QByteArray("{\\rtf1\\ansi \\u-10179?\\u-10179?\\u-8704?}") << QStringLiteral("\ufffd😀");
        QTest::newRow("Nichtzeichen") << QByteArray("{\\rtf1\\ansi a\\u-1?\\u-2?b}")
                                      << QStringLiteral("a\ufffd\ufffdb");
    }
    void unicodePaare()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        Textdokument dok;
        QCOMPARE(gelesen(rtf, dok), text);
    }

    // A font's name is written in its own code page.
    void schriftName()
    {
        Textdokument dok;
        // The second bytes are plain letters again: 82 with l (6C) is Ｍ and 82 with r (72) is Ｓ.
        // The semicolon ends the entry and is not part of the name.
        gelesen("{\\rtf1\\ansi{\\fonttbl{\\f1\\fnil\\fcharset128 \\'82l\\'82r \\'96\\'be\\'92\\'a9;}}\\f1 a}", dok);
        QCOMPARE(format(dok.koerper(), QStringLiteral("a")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("ＭＳ 明朝")});
    }

    // Text of other code pages goes out as Unicode and comes back whole, also through
    // the office suite where it is installed.
    void fremdeSchriftenRundreise()
    {
        const QString text = QStringLiteral("Привет, część, 日本語, 中文, 한국어, Καλημέρα, שלום, € 😀");
        Textdokument dok;
        QCOMPARE(
            gelesen("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset238 Arial;}"
                    "{\\f2\\fcharset128 MS Mincho;}{\\f3\\fcharset134 SimSun;}{\\f4\\fcharset129 Gulim;}"
                    "{\\f5\\fcharset161 Arial;}{\\f6\\fcharset177 Arial;}}"
                    "\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\f1 cz\\'ea\\'9c\\'e6, \\f2 \\'93\\'fa\\'96\\'7b\\'8c\\'ea, "
                    "\\f3 \\'d6\\'d0\\'ce\\'c4, \\f4 \\'c7\\'d1\\'b1\\'b9\\'be\\'ee, \\f5 \\'ca\\'e1\\'eb\\'e7\\'ec"
                    "\\'dd\\'f1\\'e1, \\f6 \\'f9\\'ec\\'e5\\'ed, \\u8364? \\u-10179?\\u-8704?}",
                    dok),
            text);
        const QByteArray rtf = Rtf::schreiben(dok);
        QVERIFY(rtf.contains("\\u1055?"));
        Textdokument wieder;
        QCOMPARE(gelesen(rtf, wieder), text);

        // QSKIP leaves the function at once, so the checks that need no office suite have to come
        // before it.
        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/fremd.doc");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        Textdokument ausDoc;
        QVERIFY2(Textformate::laden(ausDoc, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(ausDoc.koerper()).trimmed(), text);
    }

    // Raised and lowered text in groups of their own, at a paragraph's end too, read back
    // as it was; the office suite keeps it and the paragraphs around it.
    void hochUndTiefGestellt()
    {
        Textdokument dok;
        QTextCursor c(dok.koerper());
        QTextCharFormat normal;
        QTextCharFormat hoch;
        hoch.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QTextCharFormat tief;
        tief.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        c.insertText(QStringLiteral("E = mc"), normal);
        c.insertText(QStringLiteral("2"), hoch);
        // insertBlock without a format takes over the cursor's current one, here the raised format
        // of "2".
        c.insertBlock(); // its paragraph mark is raised as well
        c.insertText(QStringLiteral("H"), normal);
        // The character is itself a small two (U+2082) and is lowered as well; both must survive,
        // the character as text and the position as format.
        c.insertText(QStringLiteral("₂"), tief);
        c.insertText(QStringLiteral("O ist Wasser"), normal);
        c.insertBlock();
        c.insertText(QStringLiteral("Ende"), normal);
        const QString text = QStringLiteral("E = mc2\nH₂O ist Wasser\nEnde");

        const QByteArray rtf = Rtf::schreiben(dok);
        // The group must open with \plain, hold no inner group and close right after the 2, so
        // that the raising cannot leak into the text that follows. The space before the 2 only
        // ends \super.
        QVERIFY2(QRegularExpression(QStringLiteral("\\{\\\\plain[^{}]*\\\\super 2\\}"))
                     .match(QString::fromLatin1(rtf))
                     .hasMatch(),
                 rtf.constData());
        QVERIFY(QRegularExpression(QStringLiteral("\\{\\\\plain[^{}]*\\\\sub \\\\u8322\\?\\}"))
                    .match(QString::fromLatin1(rtf))
                    .hasMatch());
        // The raised paragraph mark gets such a group too, with \par inside it.
        QVERIFY(QRegularExpression(QStringLiteral("\\{\\\\plain[^{}]*\\\\super\\\\par\\}"))
                    .match(QString::fromLatin1(rtf))
                    .hasMatch());
        Textdokument wieder;
        QCOMPARE(gelesen(rtf, wieder), text);
        QCOMPARE(format(wieder.koerper(), QStringLiteral("2")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(format(wieder.koerper(), QStringLiteral("₂")).verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(format(wieder.koerper(), QStringLiteral("E = mc")).verticalAlignment(), QTextCharFormat::AlignNormal);
        // Qt keeps the format of a paragraph mark with the block that follows it, so block 1 tells
        // how the end of the first line was formatted.
        QCOMPARE(wieder.koerper()->findBlockByNumber(1).charFormat().verticalAlignment(),
                 QTextCharFormat::AlignSuperScript);

        if (!Textformate::docMoeglich())
            QSKIP("Ohne LibreOffice");
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/hoch.doc");
        QString meldung;
        QVERIFY2(Textformate::speichern(dok, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        Textdokument ausDoc;
        QVERIFY2(Textformate::laden(ausDoc, pfad, Textformate::Doc, &meldung), qPrintable(meldung));
        // Only white space at the two ends is ignored; the breaks between the three paragraphs
        // must match.
        QCOMPARE(TextInhalt::klartext(ausDoc.koerper()).trimmed(), text);
        QCOMPARE(format(ausDoc.koerper(), QStringLiteral("2")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    }
};

TESTKLASSE(RtfZeichenTest)
#include "test_rtfzeichen.moc"
