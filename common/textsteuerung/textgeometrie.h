#pragma once
// Where a text control shows its pages: the sheets one below the other at the control's zoom
// and view mode, and the mapping between window pixels and the layout coordinates of the
// part being edited (the body runs on from page to page; a header or footer lies in its band
// on one page). Read from the control's state each time; it keeps none of its own.
#include <QPointF>
#include <QRectF>

class TextSteuerung;

class TextGeometrie
{
public:
    explicit TextGeometrie(const TextSteuerung& steuerung) : m_s(steuerung) {}

    qreal skala() const; // window pixels per layout unit
    int textBreite() const;
    int seiten() const; // at least 1
    qreal seitenRand() const;
    qreal seitenAbstand() const;
    qreal seitenLinks() const;
    qreal seitenOben(int index) const;
    qreal teilOben(int seite) const; // layout y of the edited header/footer on its page
    // Window point to part coordinates (with the page it lies on, from 1) and back.
    QPointF zuTeil(const QPointF& fenster, int* seite = nullptr) const;
    QPointF ausTeil(const QPointF& teil, int seite = 0) const;
    // The point to hand to QTextEdit's own handling, which adds the scroll position itself.
    QPointF steuerPunkt(const QPointF& fenster) const;
    int seiteUnter(const QPointF& fenster) const;
    int festesBildUnter(const QPointF& fenster) const;
    // The position of the field or inline image under a window point, -1 for none.
    int objektUnter(const QPointF& fenster) const;
    QRectF caretImFenster() const;
    // Which part a point lies in: the header or footer band of its page, else the body (16).
    int bereichUnter(const QPointF& fenster, int* seite) const;

private:
    const TextSteuerung& m_s;
};
