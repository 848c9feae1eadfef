// What a screen reader reads of the text control. A field is one object character in the
// document; a reader would hear nothing of it. Here the text is the document's with every
// field written out as the text it shows (a page number as its number), and offsets,
// caret, selection and edits are translated between that text and the document.
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace TextEigenschaft;

// Reader offsets become document positions through ein(), positions go back through aus(), and
// abschnitt() builds the string; all three rest on the same felder() list and must agree on it.
// With a field at position 5 showing "12", position 6 is offset 7, while offset 6 lies inside the
// field. Nothing is cached, so each answer follows the document as it stands at the call.
class TextZugang : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit TextZugang(TextSteuerung* t) : QAccessibleWidget(t, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Each interface is a base of its own at its own address within the object, so the cast
        // has to happen before the pointer turns into void*.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        if (steuerung()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // The range stops at ende(), so the paragraph mark that closes each QTextDocument is not
        // read out as a line break.
        if (t == QAccessible::Value)
            return abschnitt(0, ende());
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            steuerung()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // ---- text ----

    int characterCount() const override { return aus(ende()); }

    // The range is first widened to whole fields, then cut back to the offsets asked for. With
    // "12" at position 5, text(6, 7) gives p0 = 5 and p1 = 6, abschnitt() returns "12", and mid(6
    // - 5, 1) leaves "2".
    QString text(int von, int bis) const override
    {
        von = qBound(0, von, characterCount());
        bis = qBound(von, bis, characterCount());
        const int p0 = einLinks(von);
        const int p1 = einRechts(bis);
        return abschnitt(p0, p1).mid(von - aus(p0), bis - von);
    }

    int cursorPosition() const override { return aus(steuerung()->textCursor().position()); }

    void setCursorPosition(int position) override
    {
        QTextCursor c = steuerung()->textCursor();
        // ein() does not limit its result, so the bounds are applied here; an offset past the end
        // puts the caret at ende(). An offset inside a field puts it before the field, which has
        // no positions within.
        c.setPosition(qBound(0, einLinks(position), ende()));
        steuerung()->setTextCursor(c);
    }

    int selectionCount() const override { return steuerung()->textCursor().hasSelection() ? 1 : 0; }

    // There is at most one selection, so an index other than 0 gives the empty range 0, 0, as does
    // a caret without a selection.
    void selection(int index, int* von, int* bis) const override
    {
        *von = *bis = 0;
        const QTextCursor c = steuerung()->textCursor();
        if (index != 0 || !c.hasSelection())
            return;
        *von = aus(c.selectionStart());
        *bis = aus(c.selectionEnd());
    }

    void setSelection(int index, int von, int bis) override
    {
        if (index == 0)
            addSelection(von, bis);
    }

    // With only one selection to hold, adding one replaces the old. The start goes left and the
    // end goes right, so a field touched in part is selected whole: with "12" at position 5,
    // offsets 6 to 7 select positions 5 to 6. The caret ends up at the end of the range.
    void addSelection(int von, int bis) override
    {
        QTextCursor c = steuerung()->textCursor();
        c.setPosition(qBound(0, einLinks(von), ende()));
        c.setPosition(qBound(0, einRechts(bis), ende()), QTextCursor::KeepAnchor);
        steuerung()->setTextCursor(c);
    }

    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor c = steuerung()->textCursor();
        // Only the anchor moves: the caret stays where it was.
        c.clearSelection();
        steuerung()->setTextCursor(c);
    }

    // Lines are the lines as laid out; every other unit the base class finds in text().
    QString textAtOffset(int offset, QAccessible::TextBoundaryType art, int* von, int* bis) const override
    {
        if (art != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, art, von, bis);
        return zeile(einLinks(qBound(0, offset, characterCount())), 0, von, bis);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType art, int* von, int* bis) const override
    {
        if (art != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, art, von, bis);
        return zeile(einLinks(qBound(0, offset, characterCount())), -1, von, bis);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType art, int* von, int* bis) const override
    {
        if (art != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, art, von, bis);
        return zeile(einLinks(qBound(0, offset, characterCount())), 1, von, bis);
    }

    // The rectangle passes through three coordinate systems: the document, the viewport by way of
    // m_geo, and at last the screen. For an offset inside a field it is that of the whole field.
    QRect characterRect(int offset) const override
    {
        TextSteuerung* t = steuerung();
        const int p = einLinks(qBound(0, offset, characterCount()));
        QTextCursor c(t->document());
        c.setPosition(p);
        // cursorRect() answers relative to the scrolled view; adding the scroll bar values gives
        // the document coordinates that ausTeil() is fed with.
        const QPointF bild(t->horizontalScrollBar()->value(), t->verticalScrollBar()->value());
        QRectF r = QRectF(t->cursorRect(c)).translated(bild);
        // A caret rectangle has no character width, so the right edge is taken from the caret one
        // position further on. At the end of the text there is no such position, and the caret's
        // own rectangle stands.
        if (p < ende()) {
            c.setPosition(p + 1);
            r.setRight(QRectF(t->cursorRect(c)).translated(bild).left());
        }
        // The two corners are mapped one by one, so they may come out swapped; normalized()
        // restores a positive width and height.
        const QRectF fenster = QRectF(t->m_geo.ausTeil(r.topLeft()), t->m_geo.ausTeil(r.bottomRight())).normalized();
        return QRect(t->viewport()->mapToGlobal(fenster.topLeft().toPoint()), fenster.size().toSize());
    }

    int offsetAtPoint(const QPoint& punkt) const override
    {
        TextSteuerung* t = steuerung();
        const QPointF fenster = t->viewport()->mapFromGlobal(punkt);
        // This runs the way of characterRect() backwards, from screen to viewport to document.
        // ExactHit yields -1 where no text lies under the point, and that is passed on instead of
        // the nearest character.
        const int p = t->document()->documentLayout()->hitTest(t->m_geo.zuTeil(fenster), Qt::ExactHit);
        return p < 0 ? -1 : aus(p);
    }

    // ensureCursorVisible() follows the control's own cursor, so the range is made the selection
    // first; the user's caret and selection move with it.
    void scrollToSubstring(int von, int bis) override
    {
        TextSteuerung* t = steuerung();
        QTextCursor c = t->textCursor();
        c.setPosition(qBound(0, einLinks(von), ende()));
        c.setPosition(qBound(0, einRechts(bis), ende()), QTextCursor::KeepAnchor);
        t->setTextCursor(c);
        t->ensureCursorVisible();
    }

    // The character format at the offset, for a reader that announces formatting.
    QString attributes(int offset, int* von, int* bis) const override
    {
        *von = *bis = -1;
        const int p = einLinks(qBound(0, offset, characterCount()));
        const QTextBlock b = steuerung()->document()->findBlock(p);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are runs of one character format, so the run holding p is also the range
            // for which the attributes hold. The end is exclusive.
            if (p < f.position() || p >= f.position() + f.length())
                continue;
            *von = aus(f.position());
            *bis = aus(f.position() + f.length());
            // The character format carries only what was set on the text itself; resolve() fills
            // in the rest, such as the family, from the document's default font.
            const QFont s = f.charFormat().font().resolve(steuerung()->document()->defaultFont());
            QString a = QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;")
                            .arg(s.family())
                            .arg(s.pointSizeF())
                            .arg(s.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                                 s.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
            if (s.underline())
                a += QStringLiteral("text-underline-style:solid;");
            return a;
        }
        // No fragment covers an empty paragraph or the position at a paragraph's end; the range
        // then stays -1, -1.
        return QString();
    }

    // ---- edits ----

    void deleteText(int von, int bis) override { replaceText(von, bis, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    // Deleting and inserting come through here too: deletion passes an empty text, insertion an
    // empty range. The edit goes through the control's selection, so the selection the user had is
    // lost.
    void replaceText(int von, int bis, const QString& text) override
    {
        addSelection(von, bis);
        steuerung()->setSelText(text);
    }

private:
    TextSteuerung* steuerung() const { return static_cast<TextSteuerung*>(widget()); }
    // characterCount() includes the closing paragraph mark; one less is the last position a cursor
    // can take.
    int ende() const { return steuerung()->document()->characterCount() - 1; }

    struct Feld {
        int pos;
        QString text;
    };

    // The fields of the edited part in text order with the text each shows; a field
    // without text stays its object character.
    QList<Feld> felder() const
    {
        TextSteuerung* t = steuerung();
        const QTextDocument* doc = t->document();
        QList<Feld> liste;
        for (int id : TextInhalt::felder(doc)) {
            const int pos = TextInhalt::feldPosition(doc, id);
            const QTextCharFormat f = TextInhalt::feldFormat(doc, id);
            const QString text =
                f.intProperty(FeldTyp) == Textdokument::FeldSeitenzahl
                    ? QString::number(TextInhalt::stelle(t->dokument(), doc, pos, t->m_teilSeite).seite)
                    : f.stringProperty(FeldText);
            // A field left out here counts as one character in aus() and ein(), and abschnitt()
            // writes its object character, so offsets and string still match. Listed with an empty
            // text, it would shift all later offsets by -1.
            if (pos >= 0 && !text.isEmpty())
                liste.append({pos, text});
        }
        return liste;
    }

    // A document position as an offset of the text read.
    int aus(int pos) const
    {
        int plus = 0;
        for (const Feld& f : felder()) {
            // The early exit needs the list in ascending order of position. A field at pos itself
            // does not count, since its text begins there: with "12" at 5, aus(5) is 5 and aus(6)
            // is 7.
            if (f.pos >= pos)
                break;
            plus += int(f.text.size()) - 1;
        }
        return pos + plus;
    }

    // An offset of the text read as a document position: inside a field's text, the
    // field's start (einLinks) or the position after it (einRechts).
    int ein(int offset, bool rechts) const
    {
        int plus = 0;
        for (const Feld& f : felder()) {
            // plus holds what the earlier fields have added, so anfang is the offset at which this
            // field's text begins. With "12" at 5, offset 5 leaves the loop and stays 5, offset 6
            // gives 5 or 6 depending on rechts, and offset 7 passes the field, making plus 1 and
            // the result 6.
            const int anfang = f.pos + plus;
            if (offset <= anfang)
                break;
            if (offset < anfang + f.text.size())
                return rechts ? f.pos + 1 : f.pos;
            plus += int(f.text.size()) - 1;
        }
        return offset - plus;
    }
    int einLinks(int offset) const { return ein(offset, false); }
    int einRechts(int offset) const { return ein(offset, true); }

    // The text read for the document positions [von, bis): fields written out,
    // paragraph, line and table marks as line breaks.
    QString abschnitt(int von, int bis) const
    {
        // The raw text has one character for each document position, so i is both index and
        // position. Each mark below must become exactly one character, or the string would drift
        // from the offsets aus() computes.
        const QString roh = steuerung()->document()->toRawText();
        bis = qMin(bis, int(roh.size()));
        QHash<int, QString> feldTexte;
        for (const Feld& f : felder())
            feldTexte.insert(f.pos, f.text);
        QString aus;
        aus.reserve(qMax(0, bis - von));
        for (int i = qMax(0, von); i < bis; ++i) {
            const QChar z = roh.at(i);
            switch (z.unicode()) {
            case 0x2029:
            case 0x2028:
            case 0xFDD0:
            case 0xFDD1: aus += QLatin1Char('\n'); break;
            // An object character not in the field list, such as a picture, stays as it is.
            case 0xFFFC: aus += feldTexte.value(i, QString(z)); break;
            default: aus += z;
            }
        }
        return aus;
    }

    // The laid-out line at a document position, or the one before (-1) or after (1) it,
    // with the line break that ends its paragraph.
    QString zeile(int pos, int richtung, int* von, int* bis) const
    {
        QTextCursor c(steuerung()->document());
        c.setPosition(pos);
        // When there is no line above, the range is -1, -1 and the text empty; the same holds
        // below for a missing next line.
        if (richtung < 0 && !(c.movePosition(QTextCursor::StartOfLine) && c.movePosition(QTextCursor::Up))) {
            *von = *bis = -1;
            return QString();
        }
        if (richtung > 0 && !c.movePosition(QTextCursor::Down)) {
            *von = *bis = -1;
            return QString();
        }
        c.movePosition(QTextCursor::StartOfLine);
        const int anfang = c.position();
        c.movePosition(QTextCursor::EndOfLine);
        int schluss = c.position();
        // The break belongs to the line that ends the paragraph; a line that merely wraps gets
        // none, nor does the last line of the text. For "ab" followed by "cd", the first line runs
        // from 0 to 3 and the second from 3 to 5.
        if (c.atBlockEnd() && schluss < ende())
            ++schluss;
        *von = aus(anfang);
        *bis = aus(schluss);
        return abschnitt(anfang, schluss);
    }
};

namespace {
// Qt asks with the class names of an object in turn, from its own class up through its bases, so a
// class derived from TextSteuerung is served as well. Null leaves the object to the other
// factories.
QAccessibleInterface* fabrik(const QString& klasse, QObject* o)
{
    if (klasse == QLatin1String("TextSteuerung"))
        if (auto* t = qobject_cast<TextSteuerung*>(o))
            return new TextZugang(t);
    return nullptr;
}
} // namespace

void TextSteuerung::zugangAnmelden()
{
    // The static's initialiser runs once per process, so the factory is installed a single time
    // however often this is called.
    static const bool angemeldet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    Q_UNUSED(angemeldet);
}
