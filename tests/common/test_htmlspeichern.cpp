// What a save as HTML writes of documents that Qt's writer would write otherwise than its
// reader reads them back: every word is written, and the file opens as it was saved.
#include "testrahmen.h"
#include "textformate/textformate.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <memory>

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

// The tags of an HTML text that name an attribute twice.
QStringList doppelteAttribute(const QString& html)
{
    static const QRegularExpression tag(
        QStringLiteral("<[A-Za-z][^\\s/>]*((?:\\s+[^\\s=/>]+(?:\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s>]+))?)*)\\s*/?>"));
    static const QRegularExpression attribut(
        QStringLiteral("\\s+([^\\s=/>]+)(?:\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s>]+))?"));
    QStringList doppelt;
    for (auto t = tag.globalMatch(html); t.hasNext();) {
        const QRegularExpressionMatch m = t.next();
        QStringList namen;
        for (auto a = attribut.globalMatch(m.captured(1)); a.hasNext();)
            namen << a.next().captured(1).toLower();
        if (namen.removeDuplicates() > 0)
            doppelt << m.captured(0);
    }
    return doppelt;
}

// Where the lists' items and the tables stand: each item's margins and indents, each
// table's left edge as laid out.
QStringList lage(const QTextDocument* doc)
{
    QStringList aus;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (const QTextList* l = b.textList())
            aus << QStringLiteral("%1 %6: %2 %3 %4 %5")
                       .arg(b.text())
                       .arg(b.blockFormat().leftMargin())
                       .arg(b.blockFormat().rightMargin())
                       .arg(b.blockFormat().textIndent())
                       .arg(l->format().indent())
                       .arg(l->itemText(b));
    for (QTextTable* t : TextInhalt::tabellen(doc))
        aus << QStringLiteral("Tabelle: %1").arg(doc->documentLayout()->frameBoundingRect(t).left());
    return aus;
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

    // A list whose paragraphs have a font, and a table after it, whose cells' paragraphs
    // may carry on the list (as in a word processor's RTF where a cell's paragraph does
    // not reset the one before). Qt's writer gives each item a style attribute for its
    // font and one for its paragraph, and writes a table inside the list it leaves open.
    // Saved as HTML and opened again six times, no tag names an attribute twice, the items
    // keep their margins and numbers, the table its place, and the second save equals the
    // first.
    void listeMitSchriftVorTabelle_data()
    {
        QTest::addColumn<int>("art");          // the RTF number type of the list's level
        QTest::addColumn<QByteArray>("zelle"); // what begins a cell's paragraph
        QTest::newRow("Aufzählung, Tabelle danach") << 23 << QByteArray("\\pard\\intbl");
        QTest::newRow("Aufzählung bis in die Zellen") << 23 << QByteArray("\\intbl");
        QTest::newRow("Nummern bis in die Zellen") << 0 << QByteArray("\\intbl");
    }
    void listeMitSchriftVorTabelle()
    {
        QFETCH(int, art);
        QFETCH(QByteArray, zelle);
        const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}"
                               "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc" +
                               QByteArray::number(art) +
                               "\\levelstartat1{\\leveltext\\'01\\u8226 ?;}"
                               "{\\levelnumbers;}\\fi-360\\li720}\\listid1}}"
                               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
                               "\\pard\\f0\\fs24 Vorher\\par"
                               "\\pard\\ls1\\fi-360\\li720\\f0\\fs24 eins\\par"
                               "\\pard\\ls1\\fi-360\\li720\\f0\\fs24 zwei\\line mit Umbruch\\par"
                               "\\trowd\\cellx2000\\cellx4000" +
                               zelle +
                               "\\f0\\fs24 a\\cell b\\cell\\row"
                               "\\pard\\f0\\fs24 Nachher\\par}";
        auto dok = std::make_unique<Textdokument>();
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(*dok, rtf, Textformate::Rtf, &meldung), qPrintable(meldung));
        const QStringList anfangs = lage(dok->koerper());
        QList<QByteArray> gespeichert;
        for (int i = 0; i < 6; ++i) {
            gespeichert << Textformate::htmlSchreiben(*dok);
            QCOMPARE(doppelteAttribute(QString::fromUtf8(gespeichert.last())), QStringList());
            auto wieder = std::make_unique<Textdokument>();
            QVERIFY2(Textformate::htmlLesen(gespeichert.last(), *wieder, &meldung), qPrintable(meldung));
            QCOMPARE(lage(wieder->koerper()), anfangs);
            dok = std::move(wieder);
        }
        QCOMPARE(gespeichert.at(1), gespeichert.at(0));
    }
};

TESTKLASSE(HtmlSpeichernTest)
#include "test_htmlspeichern.moc"
