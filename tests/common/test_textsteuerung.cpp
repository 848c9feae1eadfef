#include "drucken/seitenmaler.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"
#include "textmodell/textinhalt.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace {

// Paragraphs, then a borderless table of 90 rows crossing page breaks, a cell of two
// lines every seventh row; with verbunden, cells merged across rows (one of them over a
// row of its own at the top of a page) and framed paragraphs in cells.
void langeTabelle(Textdokument& dok, bool verbunden)
{
    QTextCursor c(dok.koerper());
    for (int i = 0; i < 20; ++i)
        c.insertText(QStringLiteral("Absatz %1\n").arg(i));
    QTextTable* t = TextInhalt::tabelleEinfuegen(c, 90, 3);
    for (int z = 1; z <= 90; ++z)
        for (int s = 1; s <= 3; ++s)
            TextInhalt::setzeZellText(t, z, s,
                                      z % 7 == 0 && s == 2 ? QStringLiteral("zwei\nZeilen %1").arg(z)
                                                           : QStringLiteral("Z%1 S%2").arg(z).arg(s));
    if (verbunden) {
        t->mergeCells(4, 0, 3, 1);
        t->mergeCells(30, 1, 2, 2);
        t->mergeCells(40, 0, 5, 1);
        for (int z : {30, 40, 55, 56, 57}) {
            QTextCursor k = t->cellAt(z, z == 30 ? 0 : 1).firstCursorPosition();
            TextInhalt::setzeRahmen(k, 32 | 15);
        }
    }
    c.insertText(QStringLiteral("Nach der Tabelle"));
}

// Page n with grid lines painted in strips of that many pixels, as the screen repaints
// what it uncovers: each strip painted as asked for it, or as the whole page clipped to it.
QImage seiteInStreifen(Textdokument& dok, int n, qreal skala, int streifen, bool ganz)
{
    const qreal b = Textdokument::einheiten(dok.seite().breite);
    const qreal h = Textdokument::einheiten(dok.seite().hoehe);
    QImage bild(qCeil(b * skala), qCeil(h * skala), QImage::Format_RGB32);
    bild.fill(Qt::red);
    QPainter p(&bild);
    Seitenmaler::Bildschirm bs;
    bs.rasterlinien = true;
    for (int y = 0; y < bild.height(); y += streifen) {
        const QRect r(0, y, bild.width(), streifen);
        p.save();
        p.setClipRect(r);
        bs.ausschnitt = ganz ? QRectF() : QRectF(QRectF(r).topLeft() / skala, QRectF(r).size() / skala);
        Seitenmaler::seiteMalen(p, dok, n, skala, &bs);
        p.restore();
    }
    return bild;
}

} // namespace

class TextSteuerungTest : public QObject
{
    Q_OBJECT
private slots:
    // A letter typed through the members, as the letter builders do: formats set with
    // nothing selected apply to the text inserted next; alignment and tab stops pass on
    // to the paragraphs that follow; four tabs reach tab stop 4.
    void briefTippen()
    {
        TextSteuerung t;
        t.resize(800, 600);
        t.setPageMarginT(qRound(17 * 56.7));
        t.setText(QString());
        t.schrift().setFontName(QStringLiteral("Arial"));
        t.schrift().setFontSize(10);
        t.schrift().setFontBold(true);
        t.schrift().setForeColor(0x0000C0);
        t.absatz().setAlignment(1);
        t.setSelText(QStringLiteral("Erika Muster\r\nHauptstraße 1\r\n"));
        t.absatz().setAlignment(0);
        t.schrift().setFontBold(false);
        t.setSelText(QStringLiteral("\r\n"));
        t.absatz().setTabCurrent(4);
        t.absatz().setTabType(1);
        t.absatz().setTabPos(qRound(90 * 56.7));
        t.setSelText(QStringLiteral("\t\t\t\tHerrn\r\n"));
        t.schrift().setFontSize(6);
        t.setSelText(QStringLiteral("\r\n"));
        t.schrift().setFontSize(10);
        t.setSelText(QStringLiteral("\t\t\t\tMax Mustermann"));
        t.setSelStart(0);
        t.setSelLength(t.Text().size());
        t.setSelLength(0);

        QCOMPARE(t.PageMarginT(), 964);
        QCOMPARE(t.Text(), QStringLiteral("Erika Muster\nHauptstraße 1\n\n\t\t\t\tHerrn\n\n\t\t\t\tMax Mustermann"));
        QCOMPARE(t.SelLength(), 0);
        const QTextDocument* d = t.document();
        QTextCursor c(d->findBlockByNumber(1));
        QCOMPARE(TextInhalt::ausrichtung(c), 1);
        QCOMPARE(c.block().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(c.block().begin().fragment().charFormat().foreground().color(), QColor(0xC0, 0, 0));
        const QTextBlock letzter = d->lastBlock();
        QCOMPARE(TextInhalt::ausrichtung(QTextCursor(letzter)), 0);
        QCOMPARE(TextInhalt::tabstopps(letzter).size(), 4);
        QCOMPARE(TextInhalt::tabstopps(letzter).at(3).pos, 5103);
        QCOMPARE(d->findBlockByNumber(4).charFormat().fontPointSize(), 6.0);
        // "Max" stands at tab stop 4.
        d->documentLayout()->documentSize();
        const QTextLine zeile = letzter.layout()->lineAt(0);
        QCOMPARE(Textdokument::twips(zeile.cursorToX(4)), 5103);
    }

    // A page change is one undo step; undoing it gives the text its old width back.
    void seiteRueckgaengig()
    {
        TextSteuerung t;
        QVERIFY(!t.CanUndo());
        t.setSelText(QStringLiteral("Text"));
        Textdokument::Seite quer = t.dokument().seite();
        std::swap(quer.breite, quer.hoehe);
        t.dokument().setzeSeite(quer);
        const auto textBreite = [&] { return Textdokument::twips(t.dokument().koerper()->pageSize().width()); };
        QCOMPARE(textBreite(), 16837 - 2 * 1134);
        QCOMPARE(t.UndoKind(), 3);
        t.Undo();
        QCOMPARE(t.PageWidth(), 11906);
        QCOMPARE(textBreite(), 11906 - 2 * 1134);
        QCOMPARE(t.Text(), QStringLiteral("Text"));
        t.Redo();
        QCOMPARE(t.PageHeight(), 11906);
        QCOMPARE(textBreite(), 16837 - 2 * 1134);
    }

    // Which header and footer a page shows: with a first-page part of either kind, page 1
    // shows only the first-page parts.
    void kopfFussJeSeite_data()
    {
        QTest::addColumn<int>("menge");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("kopf");
        QTest::addColumn<int>("fuss");
        QTest::newRow("beide, Seite 1") << 5 << 1 << 1 << 4;
        QTest::newRow("alle, Seite 1") << 15 << 1 << 2 << 8;
        QTest::newRow("alle, Seite 2") << 15 << 2 << 1 << 4;
        QTest::newRow("erste Kopfzeile ohne erste Fußzeile") << 7 << 1 << 2 << 0;
        QTest::newRow("nur Fußzeile") << 4 << 3 << 0 << 4;
    }
    void kopfFussJeSeite()
    {
        QFETCH(int, menge);
        QFETCH(int, seite);
        QFETCH(int, kopf);
        QFETCH(int, fuss);
        Textdokument dok;
        dok.setzeKopfFussMenge(menge);
        QCOMPARE(dok.teilCode(dok.kopfFussFuerSeite(true, seite)), kopf);
        QCOMPARE(dok.teilCode(dok.kopfFussFuerSeite(false, seite)), fuss);
    }

    void auswahlUndLoeschen()
    {
        TextSteuerung t;
        t.setSelText(QStringLiteral("eins zwei drei"));
        t.setSelStart(5);
        t.setSelLength(4);
        QCOMPARE(t.SelText(), QStringLiteral("zwei"));
        QVERIFY(t.CanCopy());
        t.setSelStart(0);
        t.setSelLength(-1);
        QCOMPARE(t.SelLength(), 14);
        t.Clip(4);
        QCOMPARE(t.Text(), QString());
        QVERIFY(!t.CanCopy());
    }

    // The kind of the next undo and redo step follows what the user did.
    void undoArten()
    {
        TextSteuerung t;
        QCOMPARE(t.UndoKind(), 0);
        QTest::keyClicks(&t, QStringLiteral("Hallo"));
        QCOMPARE(t.UndoKind(), 1);
        QTest::keyClick(&t, Qt::Key_Backspace);
        QCOMPARE(t.UndoKind(), 2);
        t.setSelStart(0);
        t.setSelLength(2);
        t.schrift().setFontBold(true);
        QCOMPARE(t.UndoKind(), 3);
        QCOMPARE(t.RedoKind(), 0);
        t.Undo();
        QCOMPARE(t.RedoKind(), 12);
        QCOMPARE(t.UndoKind(), 2);
        t.Undo();
        QCOMPARE(t.RedoKind(), 11);
        t.Redo();
        QCOMPARE(t.UndoKind(), 2);
        QCOMPARE(t.RedoKind(), 12);
        QVERIFY(t.CanUndo());
        QVERIFY(t.CanRedo());
    }

    // Fields by number and by name (the later of two equal names wins), their text and
    // removal; a page number in a header.
    void felder()
    {
        TextSteuerung t;
        QVERIFY(t.felder().FieldInsert(QStringLiteral("Vorname")));
        const int a = t.felder().FieldCurrent();
        t.felder().setFieldData(a, QStringLiteral("Vorname"));
        t.setSelText(QStringLiteral("  "));
        QVERIFY(t.felder().FieldInsert(QStringLiteral("Nachname")));
        const int b = t.felder().FieldCurrent();
        t.felder().setFieldData(b, QStringLiteral("Nachname"));
        t.setSelText(QStringLiteral("  "));
        QVERIFY(t.felder().FieldInsert(QStringLiteral("zweiter Vorname")));
        const int c = t.felder().FieldCurrent();
        t.felder().setFieldData(c, QStringLiteral("Vorname"));
        QCOMPARE(t.felder().FieldNext(0, 0), a);
        QCOMPARE(t.felder().FieldNext(a, 0), b);
        QCOMPARE(t.felder().FieldNext(c, 0), 0);
        QCOMPARE(t.felder().FieldByName(QStringLiteral("Vorname")), c);
        QCOMPARE(t.felder().FieldByName(QStringLiteral("Ort")), 0);
        t.felder().setFieldCurrent(b);
        t.felder().setFieldText(QStringLiteral("Mustermann"));
        QCOMPARE(t.Text(), QStringLiteral("Vorname  Mustermann  zweiter Vorname"));
        t.felder().setFieldCurrent(a);
        QVERIFY(t.felder().FieldDelete(true));
        QCOMPARE(t.Text(), QStringLiteral("  Mustermann  zweiter Vorname"));
        t.Undo();
        QCOMPARE(t.felder().FieldNext(0, 0), a);

        QVERIFY(!t.HeaderFooterActivate(1));
        t.setHeaderFooter(5);
        QVERIFY(t.HeaderFooterActivate(2)); // no first-page header: the header itself
        QCOMPARE(t.HeaderFooterActive(), 1);
        t.setSelText(QStringLiteral("Seite "));
        QVERIFY(t.felder().FieldInsert(QString()));
        t.felder().setFieldType(t.felder().FieldCurrent(), 3);
        QCOMPARE(t.felder().FieldNext(0, 3), t.felder().FieldCurrent());
        QVERIFY(t.HeaderFooterActivate(16));
        QCOMPARE(t.HeaderFooterActive(), 0);
        QCOMPARE(t.felder().FieldNext(0, 3), 0); // the body has none
    }

    // Tables by id; the selections of a cell and of the whole table as the document window
    // computes them from cell starts and lengths; deleting the rows the selection touches
    // removes the table.
    void tabellen()
    {
        TextSteuerung t;
        t.setSelText(QStringLiteral("vorher\r\n"));
        QVERIFY(t.tabellen().TableInsert(3, 2, -1, 10));
        QVERIFY(!t.tabellen().TableInsert(1, 1, -1, 10));
        QCOMPARE(t.tabellen().TableAtInputPos(), 0);
        t.setSelText(QStringLiteral("danach"));
        QCOMPARE(t.tabellen().TableRows(10), 3);
        QCOMPARE(t.tabellen().TableColumns(10), 2);
        QVERIFY(t.tabellen().setTableCellText(10, 2, 2, QStringLiteral("abc")));
        QCOMPARE(t.tabellen().TableCellText(10, 2, 2), QStringLiteral("abc"));
        t.setSelStart(t.tabellen().TableCellStart(10, 2, 2) - 1);
        t.setSelLength(t.tabellen().TableCellLength(10, 2, 2) + 1);
        QCOMPARE(t.SelText(), QStringLiteral("abc"));
        QCOMPARE(t.tabellen().TableAtInputPos(), 10);
        QCOMPARE(t.tabellen().TableRowAtInputPos(), 2);
        QCOMPARE(t.tabellen().TableColAtInputPos(), 2);
        t.setSelLength(0);
        QVERIFY(t.tabellen().TableInsertRows(2, 1));
        QVERIFY(t.tabellen().TableInsertColumn(1));
        QCOMPARE(t.tabellen().TableRows(10), 4);
        QCOMPARE(t.tabellen().TableColumns(10), 3);
        const int start = t.tabellen().TableCellStart(10, 1, 1) - 1;
        t.setSelStart(start);
        t.setSelLength(t.tabellen().TableCellStart(10, 4, 3) + t.tabellen().TableCellLength(10, 4, 3) - start);
        QVERIFY(t.tabellen().TableCanDeleteRows());
        QVERIFY(t.tabellen().TableDeleteRows());
        QCOMPARE(t.tabellen().TableRows(10), 0);
        QCOMPARE(t.Text(), QStringLiteral("vorher\ndanach"));
    }

    // Page, line and column of the caret, and the text under a point.
    void stelleUndPunkt()
    {
        TextSteuerung t;
        t.resize(900, 700);
        t.setZoomFactor(100);
        t.setSelText(QStringLiteral("Erste Zeile\r\nzweite\fNeue Seite"));
        QCOMPARE(t.CurrentPages(), 2);
        t.setSelStart(0);
        TextInhalt::Stelle s = t.CaretPos();
        QCOMPARE(s.seite, 1);
        QCOMPARE(s.zeile, 1);
        QCOMPARE(s.spalte, 1);
        t.setSelStart(14);
        s = t.CaretPos();
        QCOMPARE(s.seite, 1);
        QCOMPARE(s.zeile, 2);
        QCOMPARE(s.spalte, 3);
        t.setCaretPos({2, 1, 5});
        QCOMPARE(t.SelStart(), 23);
        QCOMPARE(t.CaretPos().seite, 2);

        // The first character of page 1, and a spot below the text on that page.
        const double px = t.pixelProTwip();
        const int x = qRound((t.seitenLinksImFenster() + (1134 + 30) * px) * 15);
        const int oben = t.verticalScrollBar()->value();
        const int y = qRound((16 - oben + (1134 + 60) * px) * 15);
        QCOMPARE(t.InputPosFromPoint(x, y), 0);
        QCOMPARE(t.InputPosFromPoint(x, y + qRound(3000 * px * 15)), -1);
    }

    // A click on a field reports the field; a click on an inline image selects it.
    void klickAufFeldUndBild()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        TextSteuerung t;
        t.resize(900, 700);
        t.show();
        t.setSelText(QStringLiteral("Link: "));
        t.felder().FieldInsert(QStringLiteral("hier klicken"));
        const int feld = t.felder().FieldCurrent();
        t.setSelText(QStringLiteral(" Bild: "));
        const int bild =
            t.bilder().ObjectInsertAsChar(TextFixture::bildDatei(ordner, QStringLiteral("b.png"), Qt::green));
        QVERIFY(bild > 0);
        t.setSelStart(0);
        QCOMPARE(t.bilder().ObjectCurrent(), 0);
        auto fensterPunkt = [&](int pos) {
            const QTextBlock b = t.document()->findBlock(pos);
            t.document()->documentLayout()->documentSize();
            const QTextLine l = b.layout()->lineForTextPosition(pos - b.position());
            const QRectF r = t.document()->documentLayout()->blockBoundingRect(b);
            const qreal x = r.left() + (l.cursorToX(pos - b.position()) + l.cursorToX(pos - b.position() + 1)) / 2;
            const qreal y = r.top() + l.y() + l.ascent() / 2;
            const double px = t.pixelProTwip();
            return QPoint(qRound(t.seitenLinksImFenster() + (t.PageMarginL() + Textdokument::twips(x)) * px),
                          qRound(16 - t.verticalScrollBar()->value() + Textdokument::twips(y) * px));
        };
        QSignalSpy geklickt(&t, &TextSteuerung::feldGeklickt);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, fensterPunkt(6));
        QCOMPARE(geklickt.size(), 1);
        QCOMPARE(geklickt.first().first().toInt(), feld);
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, fensterPunkt(14));
        QCOMPARE(t.SelLength(), 1);
        QCOMPARE(t.bilder().ObjectCurrent(), bild);
        QCOMPARE(t.bilder().ObjectStorage(), 0);
        t.bilder().setObjectStorage(1);
        QCOMPARE(t.bilder().ObjectStorage(), 1);
        QCOMPARE(geklickt.size(), 1);
    }

    void suchenUndErsetzen()
    {
        TextSteuerung t;
        t.setSelText(QStringLiteral("Ein Hund, noch ein hund."));
        QCOMPARE(t.suche().Find(QStringLiteral("hund"), 0), 4);
        QCOMPARE(t.SelText(), QStringLiteral("Hund"));
        QCOMPARE(t.suche().Find(QStringLiteral("hund"), 0, TextSuche::GrossKlein), 19);
        QCOMPARE(t.suche().Find(QStringLiteral("Katze"), 0), -1);
        QCOMPARE(t.suche().ReplaceAll(QStringLiteral("hund"), QStringLiteral("Kater")), 2);
        QCOMPARE(t.Text(), QStringLiteral("Ein Kater, noch ein Kater."));
    }

    // Replacing every hit is one typing step, whatever the length of the new text; one
    // undo brings the old text back.
    void allesErsetzenIstEingabe_data()
    {
        QTest::addColumn<QString>("neu");
        QTest::newRow("gleich lang") << "Hase";
        QTest::newRow("länger") << "Kater";
        QTest::newRow("kürzer") << "Reh";
    }
    void allesErsetzenIstEingabe()
    {
        QFETCH(QString, neu);
        TextSteuerung t;
        t.setSelText(QStringLiteral("Ein Hund, noch ein Hund."));
        QCOMPARE(t.suche().ReplaceAll(QStringLiteral("Hund"), neu), 2);
        QCOMPARE(t.Text(), QStringLiteral("Ein %1, noch ein %1.").arg(neu));
        QCOMPARE(t.UndoKind(), 1);
        t.Undo();
        QCOMPARE(t.Text(), QStringLiteral("Ein Hund, noch ein Hund."));
        QCOMPARE(t.RedoKind(), 10);
    }

    // Copy and paste between two controls keeps formats and fields.
    void zwischenablage()
    {
        TextSteuerung a;
        a.schrift().setFontBold(true);
        a.setSelText(QStringLiteral("fett "));
        a.felder().FieldInsert(QStringLiteral("Erika"));
        a.felder().setFieldData(a.felder().FieldCurrent(), QStringLiteral("Vorname"));
        a.setSelStart(0);
        a.setSelLength(-1);
        a.Clip(2);
        TextSteuerung b;
        QVERIFY(b.CanPaste());
        b.setSelText(QStringLiteral("["));
        b.Clip(3);
        b.setSelText(QStringLiteral("]"));
        QCOMPARE(b.Text(), QStringLiteral("[fett Erika]"));
        const int feld = b.felder().FieldByName(QStringLiteral("Vorname"));
        QVERIFY(feld > 0);
        QTextCursor c(b.document());
        c.setPosition(2);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(b.UndoKind(), 1);
    }

    // Bullets one level deeper: level + 1, bullet and text moved by their distance.
    void listenUndRahmen()
    {
        TextSteuerung t;
        t.setSelText(QStringLiteral("Punkt"));
        t.absatz().setListType(2);
        QCOMPARE(t.absatz().ListType(), 2);
        const int d = t.absatz().BulletAttribute(5) - t.absatz().BulletAttribute(3);
        QCOMPARE(d, 360);
        const int ebene = t.absatz().BulletAttribute(2);
        t.absatz().setBulletAttribute(2, ebene + 1);
        t.absatz().setBulletAttribute(3, t.absatz().BulletAttribute(3) + d);
        t.absatz().setBulletAttribute(5, t.absatz().BulletAttribute(5) + d);
        t.absatz().setListType(2);
        QCOMPARE(t.absatz().BulletAttribute(2), ebene + 1);
        QCOMPARE(t.absatz().BulletAttribute(3), 360);
        QCOMPARE(t.absatz().BulletAttribute(5), 720);
        t.absatz().setNumberAttribute(1, 4);
        t.absatz().setListType(4);
        QCOMPARE(t.absatz().NumberAttribute(1), 4);
        QCOMPARE(t.document()->begin().textList()->itemText(t.document()->begin()), QStringLiteral("A."));
        t.absatz().setListType(0);
        QCOMPARE(t.absatz().ListType(), 0);

        t.absatz().setFrameStyle(1 | 4);
        QCOMPARE(t.absatz().FrameStyle(), 5);
        t.absatz().setFrameStyle(256 | 64);
        QCOMPARE(t.absatz().FrameStyle(), 4 | 64);
        t.absatz().setFrameStyle(32);
        QCOMPARE(t.absatz().FrameStyle(), 4);
        t.absatz().setFrameLineWidth(30);
        QCOMPARE(t.absatz().FrameLineWidth(), 30);
    }

    // A screen reader hears a field's text and a link's text where the document holds one
    // object character; caret, selection, words and edits line up with what it hears.
    void vorleserHoertFelder()
    {
        TextSteuerung t;
        t.resize(700, 500);
        t.show();
        t.setSelText(QStringLiteral("Hallo "));
        QVERIFY(t.felder().FieldInsert(QStringLiteral("Vorname")));
        t.setSelText(QStringLiteral(", siehe "));
        QTextCursor c = t.textCursor();
        TextInhalt::feldEinfuegen(t.dokument(), c, QStringLiteral("Startseite"), Textdokument::FeldHyperlink, QString(),
                                  QStringLiteral("https://example.org/"));
        t.setTextCursor(c);
        t.setSelText(QStringLiteral(".\r\nSeite "));
        c = t.textCursor();
        TextInhalt::feldEinfuegen(t.dokument(), c, QString(), Textdokument::FeldSeitenzahl);
        t.setTextCursor(c);
        const QString gehoert = QStringLiteral("Hallo Vorname, siehe Startseite.\nSeite 1");

        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(zugang);
        QCOMPARE(zugang->role(), QAccessible::EditableText);
        QAccessibleTextInterface* text = zugang->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(gehoert.size()));
        QCOMPARE(text->text(0, text->characterCount()), gehoert);
        QCOMPARE(zugang->text(QAccessible::Value), gehoert);
        QCOMPARE(text->text(8, 12), QStringLiteral("rnam"));
        int von = 0, bis = 0;
        QCOMPARE(text->textAtOffset(9, QAccessible::WordBoundary, &von, &bis), QStringLiteral("Vorname"));
        QCOMPARE(text->textAtOffset(24, QAccessible::WordBoundary, &von, &bis), QStringLiteral("Startseite"));
        QCOMPARE(von, 21);
        QVERIFY(text->textAtOffset(3, QAccessible::LineBoundary, &von, &bis).startsWith(QStringLiteral("Hallo Vor")));

        // Caret and selection: document positions after a field move by its text.
        t.setSelStart(7); // after "Hallo " and the field
        QCOMPARE(text->cursorPosition(), 13);
        text->setCursorPosition(15);
        QCOMPARE(t.SelStart(), 9);
        text->setSelection(0, 6, 21);
        QCOMPARE(t.SelStart(), 6);
        QCOMPARE(t.SelLength(), 9);
        text->selection(0, &von, &bis);
        QCOMPARE(von, 6);
        QCOMPARE(bis, 21);
        QVERIFY(!text->characterRect(24).isEmpty());
        const QRect zeichen = text->characterRect(1);
        QCOMPARE(text->offsetAtPoint(zeichen.center()), 1);

        // An edit at an offset after a field lands after it in the document.
        QAccessibleEditableTextInterface* edit = zugang->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(13, QStringLiteral(" Muster"));
        QCOMPARE(text->text(0, 20), QStringLiteral("Hallo Vorname Muster"));
        QCOMPARE(TextInhalt::felder(t.document()).size(), 3);
        edit->deleteText(13, 20);
        QCOMPARE(text->text(0, text->characterCount()), gehoert);
    }

    // The menu sets the numbering format first and then the list type: on a plain
    // paragraph the format chosen stands, and the next numbered list gets it too.
    void nummernFormatAufSchlichtemAbsatz_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("zweite");
        QTest::newRow("1, 2, 3") << 3 << "1."
                                 << "2.";
        QTest::newRow("A, B, C") << 4 << "A."
                                 << "B.";
        QTest::newRow("a, b, c") << 5 << "a."
                                 << "b.";
        QTest::newRow("I, II, III") << 6 << "I."
                                    << "II.";
        QTest::newRow("i, ii, iii") << 7 << "i."
                                    << "ii.";
    }
    void nummernFormatAufSchlichtemAbsatz()
    {
        QFETCH(int, format);
        QFETCH(QString, erste);
        QFETCH(QString, zweite);
        TextSteuerung t;
        t.setSelText(QStringLiteral("eins\r\nzwei\r\ndrei"));
        t.setSelStart(0);
        t.setSelLength(8);
        t.absatz().setNumberAttribute(1, format);
        t.absatz().setListType(4);
        QCOMPARE(t.absatz().ListType(), 4);
        QCOMPARE(t.absatz().NumberAttribute(1), format);
        const QTextBlock b = t.document()->begin();
        QCOMPARE(b.textList()->itemText(b), erste);
        QCOMPARE(b.textList()->itemText(b.next()), zweite);
        // The plain third paragraph: numbering alone keeps the format chosen last.
        t.setSelStart(11);
        QCOMPARE(t.absatz().ListType(), 0);
        QCOMPARE(t.absatz().NumberAttribute(1), format);
        t.absatz().setListType(4);
        QCOMPARE(t.absatz().NumberAttribute(1), format);
    }

    // The page painter draws the header with its page number, the paragraph frame and the
    // fixed image over the text, at any zoom; printing goes page by page into the PDF.
    void seitenMalenUndDrucken()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        TextSteuerung t;
        TextFixture::einsVonJedem(t.dokument(), ordner);
        for (double zoom : {50.0, 100.0}) {
            QImage bild(1200, 1700, QImage::Format_RGB32);
            bild.fill(Qt::gray);
            QPainter p(&bild);
            Seitenmaler::seiteMalenZoom(p, t.dokument(), 1, zoom);
            p.end();
            const double s = Seitenmaler::skala(&bild, zoom) / Textdokument::twipsProEinheit();
            // The fixed image (grey box: kept out of the document) at 2000/3000 twips.
            QCOMPARE(QColor(bild.pixel(qRound(2300 * s), qRound(3150 * s))), QColor(192, 192, 192));
            // Paper is white outside the text.
            QCOMPARE(QColor(bild.pixel(qRound(300 * s), qRound(300 * s))), QColor(Qt::white));
            // Something is written in the header band of page 1.
            bool kopf = false;
            for (int x = qRound(1417 * s); x < qRound(5000 * s) && !kopf; ++x)
                for (int y = qRound(700 * s); y < qRound(950 * s) && !kopf; ++y)
                    kopf = QColor(bild.pixel(x, y)).lightness() < 128;
            QVERIFY(kopf);
        }
        const QString pdf = ordner + QStringLiteral("/druck.pdf");
        Seitenmaler::setDruckZiel(pdf);
        QString meldung;
        QVERIFY2(t.PrintDoc(QStringLiteral("Test"), 1, t.CurrentPages(), 2, &meldung), qPrintable(meldung));
        Seitenmaler::setDruckZiel(QString());
        QCOMPARE(TextFixture::pdfSeiten(pdf), 2 * t.CurrentPages());
    }

    // A repaint of a strip paints the grid lines of a borderless table and the frames of
    // its paragraphs as the whole page does within it, wherever the strip cuts the rows:
    // pages across the table's breaks, merged cells, small and large scales.
    void rasterInStreifen_data()
    {
        QTest::addColumn<bool>("verbunden");
        QTest::addColumn<qreal>("skala");
        QTest::addColumn<int>("streifen");
        for (bool verbunden : {false, true}) {
            const char* art = verbunden ? "verbunden" : "einfach";
            QTest::addRow("%s, Skala 0.37, Streifen 7", art) << verbunden << 0.37 << 7;
            QTest::addRow("%s, Skala 1, Streifen 7", art) << verbunden << 1.0 << 7;
            QTest::addRow("%s, Skala 1, Streifen 23", art) << verbunden << 1.0 << 23;
            QTest::addRow("%s, Skala 2.5, Streifen 23", art) << verbunden << 2.5 << 23;
        }
    }
    void rasterInStreifen()
    {
        QFETCH(bool, verbunden);
        QFETCH(qreal, skala);
        QFETCH(int, streifen);
        Textdokument dok;
        langeTabelle(dok, verbunden);
        QVERIFY(dok.seitenZahl() >= 3);
        for (int n = 1; n <= dok.seitenZahl(); ++n) {
            const QImage teile = seiteInStreifen(dok, n, skala, streifen, false);
            const QImage ganz = seiteInStreifen(dok, n, skala, streifen, true);
            if (teile == ganz)
                continue;
            for (int y = 0; y < ganz.height(); ++y)
                for (int x = 0; x < ganz.width(); ++x)
                    if (ganz.pixel(x, y) != teile.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("Seite %1, Punkt %2, %3").arg(n).arg(x).arg(y)));
        }
    }

    // Saving and loading through the members; the page values travel as load/save
    // attributes.
    void ladenUndSpeichern()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        TextSteuerung t;
        TextFixture::einsVonJedem(t.dokument(), ordner);
        t.datei().setLoadSaveAttribute(0, 16837);
        t.datei().setLoadSaveAttribute(1, 11906);
        const QString pfad = ordner + QStringLiteral("/quer.rtf");
        QString meldung;
        QVERIFY2(t.datei().Save(pfad, Textformate::Rtf, false, &meldung), qPrintable(meldung));
        TextSteuerung u;
        QVERIFY2(u.datei().Load(pfad, Textformate::Rtf, false, &meldung), qPrintable(meldung));
        QCOMPARE(u.datei().LoadSaveAttribute(0).toInt(), 16837);
        QCOMPARE(u.PageHeight(), 11906);
        QCOMPARE(u.Text(), t.Text());
        // The selection alone, into the middle of another text.
        t.setSelStart(0);
        t.setSelLength(5);
        const QByteArray teil = t.datei().SaveToMemory(Textformate::Eigenes, true);
        QVERIFY(teil.startsWith(Textformate::kopf(t.dokument().seite())));
        u.setText(QStringLiteral("[]"));
        u.setSelStart(1);
        QVERIFY(u.datei().LoadFromMemory(teil, Textformate::Eigenes, true, &meldung));
        QCOMPARE(u.Text(), QStringLiteral("[Titel]"));
    }
};

TESTKLASSE(TextSteuerungTest)
#include "test_textsteuerung.moc"
