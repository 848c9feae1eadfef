/*
 * Takes the window's key, mouse, wheel and drag events and turns them into edits of the part being
 * edited. The key and mouse button handlers first emit their signal, then deal with fixed images,
 * paging or headers themselves, and leave the rest to QTextEdit. Mouse and drag events reach
 * QTextEdit as copies whose position has passed through steuerPunkt(), since the window shows the
 * part at a zoom. Keys and drops change the text inside alsArt(), which gives the change its undo
 * kind. Press, move and release share m_ziehen and its two start points while a fixed image is
 * dragged.
 */
#include "textsteuerung/textsteuerung.h"

#include "textmodell/textdokument.h"
#include "grundwerte/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

using namespace TextEigenschaft;

// ---- events ----

void TextSteuerung::keyPressEvent(QKeyEvent* e)
{
    emit tasteGedrueckt(e->key(), e->modifiers());
    // A selected fixed image takes these keys for itself; passed on, they would also delete text
    // at the caret.
    if (m_bilder.festesBild() && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)) {
        m_bilder.ObjectDelete();
        return;
    }
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        // One window further, the caret keeping its place in the window.
        const QPointF caret = m_geo.caretImFenster().center();
        QScrollBar* v = verticalScrollBar();
        // The scroll bar keeps the value within its range. In a window 600 pixels high, Page Down
        // takes it from 1000 to 1600, Page Up to 400.
        v->setValue(v->value() + (e->key() == Qt::Key_PageDown ? 1 : -1) * viewport()->height());
        // The window point was taken before scrolling and is mapped only now, so it meets the text
        // that has moved to that place.
        const int pos = document()->documentLayout()->hitTest(m_geo.zuTeil(caret), Qt::FuzzyHit);
        if (pos >= 0) {
            QTextCursor c = textCursor();
            c.setPosition(pos,
                          (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(c);
        }
        return;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        e->matches(QKeySequence::Undo) ? Undo() : Redo();
        e->accept();
        return;
    }
    const bool loeschen = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut);
    const bool absatz = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Deletion is tested first, because Backspace may carry a control character as its text and
    // would then count as typing. The letter a, Enter and paste give 1, Backspace and cut 2, an
    // arrow key without text 0.
    const int art = loeschen ? 2 : (absatz || !e->text().isEmpty() || e->matches(QKeySequence::Paste)) ? 1 : 0;
    alsArt(art, [&] {
        QTextEdit::keyPressEvent(e);
        if (!absatz)
            return;
        // A page break does not pass on to the paragraph Enter begins.
        QTextCursor c = textCursor();
        // Enter gives the new paragraph the format of the old one, so both would start a page. The
        // break is taken only from the second, where the caret now stands; a paragraph without a
        // predecessor keeps its own.
        if (c.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore && c.atBlockStart() &&
            c.block().previous().isValid()) {
            QTextBlockFormat bf = c.blockFormat();
            bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            c.setBlockFormat(bf);
        }
    });
}

void TextSteuerung::mousePressEvent(QMouseEvent* e)
{
    const QPointF f = e->position();
    emit mausGedrueckt(e->button(), e->modifiers(), Twips::twips(qRound(f.x())), Twips::twips(qRound(f.y())));
    // 0 means no fixed image lies under the point. A hit ends here, so the text caret stays where
    // it was.
    if (const int bild = m_geo.festesBildUnter(f)) {
        m_bilder.setObjectCurrent(bild);
        emit objektGewaehlt(bild);
        // Alt with the left button starts a drag. The pointer's start is kept in window pixels,
        // the image's in twips on the page; mouseMoveEvent() works from these two, so rounding
        // does not add up from move to move.
        if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::AltModifier)) {
            const Textdokument::FestesBild* b = m_dok->festesBild(bild);
            m_ziehen = true;
            m_ziehStart = f;
            m_ziehBildStart = QPoint(b->x, b->y);
        }
        e->accept();
        return;
    }
    if (m_bilder.festesBild())
        m_bilder.setObjectCurrent(0);
    int seite = 1;
    const int bereich = m_geo.bereichUnter(f, &seite);
    // A click outside the header or footer being edited returns to the main text before the event
    // is passed on, so that it lands there.
    if (m_teil != 16 && bereich != m_teil)
        HeaderFooterActivate(16);
    if (m_teil != 16)
        m_teilSeite = seite;
    QMouseEvent ev(e->type(), m_geo.steuerPunkt(f), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                   e->modifiers());
    QTextEdit::mousePressEvent(&ev);
    // QTextEdit has answered the copy, so its verdict must be carried back to the real event.
    e->setAccepted(ev.isAccepted());
}

void TextSteuerung::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF f = e->position();
    emit mausBewegt(e->buttons(), e->modifiers(), Twips::twips(qRound(f.x())), Twips::twips(qRound(f.y())));
    if (m_ziehen) {
        // The image is looked up again on each move; if it is gone, the move is still swallowed
        // and selects no text.
        if (Textdokument::FestesBild* b = m_dok->festesBild(m_bilder.festesBild())) {
            const QPointF weg = (f - m_ziehStart) / m_geo.skala();
            // The scale takes the zoom out of the distance: at 2, 60 pixels count as 30 before
            // they become twips. The image stays on the page: 3000 wide on a page of 11906, its x
            // runs from 0 to 8906.
            b->x = qBound(0, m_ziehBildStart.x() + Textdokument::twips(weg.x()), m_dok->seite().breite - b->breite);
            b->y = qBound(0, m_ziehBildStart.y() + Textdokument::twips(weg.y()), m_dok->seite().hoehe - b->hoehe);
            viewport()->update();
        }
        return;
    }
    QMouseEvent ev(e->type(), m_geo.steuerPunkt(f), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                   e->modifiers());
    QTextEdit::mouseMoveEvent(&ev);
}

void TextSteuerung::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF f = e->position();
    emit mausLosgelassen(e->button(), e->modifiers(), Twips::twips(qRound(f.x())), Twips::twips(qRound(f.y())));
    if (m_ziehen) {
        m_ziehen = false;
        // The document's change is reported once, when the drag ends, not with each move.
        emit m_dok->geaendert();
        return;
    }
    // QTextEdit never saw the press on a fixed image, so it does not get the release either.
    if (m_bilder.festesBild())
        return;
    QMouseEvent ev(e->type(), m_geo.steuerPunkt(f), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                   e->modifiers());
    QTextEdit::mouseReleaseEvent(&ev);
    if (e->button() != Qt::LeftButton || textCursor().hasSelection())
        return;
    // A click on a field reports it; a click on an image selects it.
    const int pos = m_geo.objektUnter(f);
    if (pos < 0)
        return;
    QTextCursor c(document());
    c.setPosition(pos);
    // charFormat() describes the character before the cursor, so the cursor has to stand behind
    // the object. The same selection serves to select an image below.
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = c.charFormat();
    if (format.objectType() == FeldObjekt) {
        const int feld = format.intProperty(FeldId);
        m_felder.merken(feld);
        emit feldGeklickt(feld);
    } else if (format.isImageFormat()) {
        setTextCursor(c);
        emit objektGewaehlt(format.intProperty(BildId));
    }
}

void TextSteuerung::mouseDoubleClickEvent(QMouseEvent* e)
{
    int seite = 1;
    const int bereich = m_geo.bereichUnter(e->position(), &seite);
    if (m_teil == 16 && bereich != 16 && m_ansicht != 0) {
        // Page and click mark are set before the activation, which can then go by the page that
        // was clicked.
        m_teilSeite = seite;
        m_klickSeite = true;
        HeaderFooterActivate(bereich);
        return;
    }
    QMouseEvent ev(e->type(), m_geo.steuerPunkt(e->position()), e->scenePosition(), e->globalPosition(), e->button(),
                   e->buttons(), e->modifiers());
    QTextEdit::mouseDoubleClickEvent(&ev);
}

void TextSteuerung::contextMenuEvent(QContextMenuEvent* e)
{
    // The program shows its own menu on the released right button.
    e->accept();
}

void TextSteuerung::wheelEvent(QWheelEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // One notch of a usual wheel is 120: a delta of 240 gives two steps, from 100 to 120
        // percent.
        const int schritte = e->angleDelta().y() / 120;
        if (schritte)
            setZoomFactor(m_zoom + schritte * 10);
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void TextSteuerung::dragEnterEvent(QDragEnterEvent* e)
{
    QDragEnterEvent ev(m_geo.steuerPunkt(e->position()).toPoint(), e->possibleActions(), e->mimeData(), e->buttons(),
                       e->modifiers());
    QTextEdit::dragEnterEvent(&ev);
    // The drag source looks at the real event, so the action and acceptance found for the copy are
    // handed back; the other drag handlers do likewise.
    e->setDropAction(ev.dropAction());
    e->setAccepted(ev.isAccepted());
}

void TextSteuerung::dragMoveEvent(QDragMoveEvent* e)
{
    QDragMoveEvent ev(m_geo.steuerPunkt(e->position()).toPoint(), e->possibleActions(), e->mimeData(), e->buttons(),
                      e->modifiers());
    QTextEdit::dragMoveEvent(&ev);
    e->setDropAction(ev.dropAction());
    e->setAccepted(ev.isAccepted());
}

void TextSteuerung::dropEvent(QDropEvent* e)
{
    QDropEvent ev(m_geo.steuerPunkt(e->position()), e->possibleActions(), e->mimeData(), e->buttons(), e->modifiers());
    alsArt(1, [&] { QTextEdit::dropEvent(&ev); });
    e->setDropAction(ev.dropAction());
    e->setAccepted(ev.isAccepted());
}
