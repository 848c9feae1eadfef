// What a save as HTML writes of documents that Qt's writer would write otherwise than its
// reader reads them back: every word is written, and the file opens as it was saved.
#include "testrahmen.h"
#include "textformate/textformate.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QStringList woerter(const QTextDocument* doc)
{
    static const QRegularExpression zwischen(QStringLiteral("\\s+"));
    return TextInhalt::klartext(doc).split(zwischen, Qt::SkipEmptyParts);
}

int regeln(const QTextDocument* doc)
{
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        n += b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ? 1 : 0;
    return n;
}

} // namespace

class HtmlSpeichernTest : public QObject
{
    Q_OBJECT
private slots:
    // A quoted reply whose header stands in the block that draws the rule above it (as a
    // reader, a paste or an older save can leave it) keeps its header: saved and opened
    // again, every word is there below the rule, and a second save equals the first.
    void regelMitText()
    {
        Textdokument dok;
        QTextCursor c(dok.koerper());
        c.insertText(QStringLiteral("Danke, erledigt."));
        QTextBlockFormat regel;
        regel.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 100));
        c.insertBlock(regel);
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Von: "), fett);
        c.insertText(QStringLiteral("kundenservice@example.org\u2028"), QTextCharFormat());
        c.insertText(QStringLiteral("Gesendet: "), fett);
        c.insertText(QStringLiteral("Montag\u2028"), QTextCharFormat());
        c.insertText(QStringLiteral("Betreff: "), fett);
        c.insertText(QStringLiteral("Ihre Anfrage"), QTextCharFormat());
        c.insertBlock(QTextBlockFormat());
        c.insertText(QStringLiteral("Mit freundlichen Grüßen"));

        const QByteArray erste = Textformate::htmlSchreiben(dok);
        Textdokument wieder;
        QString meldung;
        QVERIFY2(Textformate::htmlLesen(erste, wieder, &meldung), qPrintable(meldung));
        QCOMPARE(woerter(wieder.koerper()), woerter(dok.koerper()));
        QCOMPARE(regeln(wieder.koerper()), 1);
        QCOMPARE(Textformate::htmlSchreiben(wieder), erste);
    }
};

TESTKLASSE(HtmlSpeichernTest)
#include "test_htmlspeichern.moc"
