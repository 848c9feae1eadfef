/*
 * Computes the page view from the control's zoom, view mode, scroll bars and page size. The scale
 * and the sheet positions carry the rest: seiteUnter() picks the sheet for a window point,
 * zuTeil() turns the point into coordinates of the edited part, and ausTeil() goes the other way.
 * The hit tests and the caret rectangle build on these. Page measures come in twips and pass
 * through E() into layout units before skala() turns them into pixels.
 */
#include "textsteuerung/textgeometrie.h"

#include "drucken/seitenmaler.h"
#include "textmodell/textdokument.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace {

qreal E(int twips) { return Textdokument::einheiten(twips); }

} // namespace

qreal TextGeometrie::skala() const { return Seitenmaler::skala(m_s.viewport(), m_s.m_zoom); }

int TextGeometrie::textBreite() const
{
    const Textdokument::Seite s = m_s.dokument().seite();
    // Margins wider than the page would give a negative width, so the wrap width is kept at 1 or
    // more.
    return qMax(1, int(E(s.breite - s.links - s.rechts)));
}
int TextGeometrie::seiten() const { return qMax(1, m_s.m_seitenZahl); }
qreal TextGeometrie::seitenRand() const { return m_s.m_ansicht == 0 ? 0 : 16; }
qreal TextGeometrie::seitenAbstand() const { return m_s.m_ansicht == 0 ? 0 : 16; }

qreal TextGeometrie::seitenLinks() const
{
    const qreal breite = E(m_s.dokument().seite().breite) * skala();
    // View mode 2 centres the sheet: 600 pixels in a 1000 pixel window start at 200. A 1200 pixel
    // sheet would start at -100, out of reach of the scroll bar, so it starts at the border, 16.
    if (m_s.m_ansicht == 2)
        return qMax(seitenRand(), (m_s.viewport()->width() - breite) / 2);
    return seitenRand();
}

qreal TextGeometrie::seitenOben(int index) const
{
    // The index counts from 0. With sheets 1000 pixels high, border and gap 16, index 2 starts at
    // 16 + 2 * 1016 = 2048.
    return seitenRand() + index * (E(m_s.dokument().seite().hoehe) * skala() + seitenAbstand());
}

qreal TextGeometrie::teilOben(int seite) const
{
    Q_UNUSED(seite);
    if (m_s.m_teil == Textdokument::Kopf || m_s.m_teil == Textdokument::KopfErsteSeite)
        return E(m_s.dokument().kopfFussAbstand(Textdokument::Kopf));
    // A footer is placed from the bottom edge by its laid-out height, so it grows upwards as lines
    // are added.
    const qreal h = m_s.document()->documentLayout()->documentSize().height();
    return E(m_s.dokument().seite().hoehe) - E(m_s.dokument().kopfFussAbstand(Textdokument::Fuss)) - h;
}

int TextGeometrie::seiteUnter(const QPointF& fenster) const
{
    const qreal y = fenster.y() + m_s.verticalScrollBar()->value();
    const qreal schritt = E(m_s.dokument().seite().hoehe) * skala() + seitenAbstand();
    // Half the gap is added so that each sheet owns the nearer half of the space around it. With
    // sheets of 1000 pixels, border and gap 16, the first ends at 1016 and the second starts at
    // 1032; the page changes at 1024.
    const int i = int(std::floor((y - seitenRand() + seitenAbstand() / 2) / schritt));
    // Points above the first or below the last sheet count as on that sheet.
    return qBound(0, i, seiten() - 1) + 1;
}

QPointF TextGeometrie::zuTeil(const QPointF& fenster, int* seite) const
{
    const qreal s = skala();
    const int n = seiteUnter(fenster);
    if (seite)
        *seite = n;
    const QPointF inhalt = fenster + QPointF(m_s.horizontalScrollBar()->value(), m_s.verticalScrollBar()->value());
    const qreal x = (inhalt.x() - seitenLinks()) / s - E(m_s.dokument().seite().links);
    const qreal yAufSeite = (inhalt.y() - seitenOben(n - 1)) / s;
    // Body y counts whole sheets, top margin included, while x starts at the left margin: 100
    // units down page 3 with a height of 1000 is y 2100. The part code must be read afresh here,
    // because ScrollPosY() sets it to 16 for the length of its call to get body coordinates.
    if (m_s.m_teil == 16)
        return QPointF(x, (n - 1) * E(m_s.dokument().seite().hoehe) + yAufSeite);
    return QPointF(x, yAufSeite - teilOben(n));
}

QPointF TextGeometrie::ausTeil(const QPointF& teil, int seite) const
{
    const qreal s = skala();
    const qreal h = E(m_s.dokument().seite().hoehe);
    int index;
    qreal yAufSeite;
    if (m_s.m_teil == 16) {
        // In the body the page follows from y alone and the seite argument is ignored: y 2100 with
        // a height of 1000 gives index 2 and 100 units on that sheet.
        index = qBound(0, int(std::floor(teil.y() / h)), seiten() - 1);
        yAufSeite = teil.y() - index * h;
    } else {
        // Without a page given, a header or footer is taken to lie on the page it is being edited
        // on.
        index = qBound(0, (seite > 0 ? seite : m_s.m_teilSeite) - 1, seiten() - 1);
        yAufSeite = teil.y() + teilOben(index + 1);
    }
    const QPointF inhalt(seitenLinks() + (teil.x() + E(m_s.dokument().seite().links)) * s,
                         seitenOben(index) + yAufSeite * s);
    return inhalt - QPointF(m_s.horizontalScrollBar()->value(), m_s.verticalScrollBar()->value());
}

QPointF TextGeometrie::steuerPunkt(const QPointF& fenster) const
{
    return zuTeil(fenster) - QPointF(m_s.horizontalScrollBar()->value(), m_s.verticalScrollBar()->value());
}

int TextGeometrie::festesBildUnter(const QPointF& fenster) const
{
    const int seite = seiteUnter(fenster);
    const qreal s = skala();
    // Fixed images are placed from the sheet's corner, so the point is measured from there and not
    // in the coordinates of the edited part.
    const QPointF aufSeite = (fenster + QPointF(m_s.horizontalScrollBar()->value(), m_s.verticalScrollBar()->value()) -
                              QPointF(seitenLinks(), seitenOben(seite - 1))) /
                             s;
    const QList<Textdokument::FestesBild>& bilder = m_s.dokument().festeBilder();
    // Searched from the end, so where images overlap the later one in the list is found.
    for (int i = int(bilder.size()) - 1; i >= 0; --i) {
        const Textdokument::FestesBild& b = bilder.at(i);
        if (b.seite == seite && QRectF(E(b.x), E(b.y), E(b.breite), E(b.hoehe)).contains(aufSeite))
            return b.id;
    }
    return 0;
}

int TextGeometrie::bereichUnter(const QPointF& fenster, int* seite) const
{
    const int n = seiteUnter(fenster);
    if (seite)
        *seite = n;
    const qreal s = skala();
    const qreal y = (fenster.y() + m_s.verticalScrollBar()->value() - seitenOben(n - 1)) / s;
    const qreal hoehe = E(m_s.dokument().seite().hoehe);
    // Only the height is compared, so a point beside the text still hits the band. The header is
    // tested first and wins where the two bands overlap.
    if (const QTextDocument* kopf = m_s.dokument().kopfFussFuerSeite(true, n)) {
        const qreal oben = E(m_s.dokument().kopfFussAbstand(Textdokument::Kopf));
        if (y >= oben && y <= oben + kopf->documentLayout()->documentSize().height())
            return m_s.dokument().teilCode(kopf);
    }
    if (const QTextDocument* fuss = m_s.dokument().kopfFussFuerSeite(false, n)) {
        const qreal h = fuss->documentLayout()->documentSize().height();
        const qreal oben = hoehe - E(m_s.dokument().kopfFussAbstand(Textdokument::Fuss)) - h;
        if (y >= oben && y <= oben + h)
            return m_s.dokument().teilCode(fuss);
    }
    return 16;
}

int TextGeometrie::objektUnter(const QPointF& fenster) const
{
    const QPointF p = zuTeil(fenster);
    const int pos = m_s.document()->documentLayout()->hitTest(p, Qt::FuzzyHit);
    // The fuzzy hit gives the nearest caret position, which can be before or after the object's
    // character, so both neighbours are tried.
    for (int k : {pos, pos - 1}) {
        if (k < 0 || k >= m_s.document()->characterCount() - 1 ||
            m_s.document()->characterAt(k) != QChar::ObjectReplacementCharacter)
            continue;
        const QTextBlock b = m_s.document()->findBlock(k);
        const QTextLine l = b.layout()->lineForTextPosition(k - b.position());
        if (!l.isValid())
            continue;
        const QRectF r = m_s.document()->documentLayout()->blockBoundingRect(b);
        const qreal x0 = r.left() + l.cursorToX(k - b.position());
        const qreal x1 = r.left() + l.cursorToX(k - b.position() + 1);
        const qreal y0 = r.top() + l.y();
        // The fuzzy hit also answers for points far from any text, so the point must really lie
        // within the character's box. In right-to-left text x1 is left of x0, hence the minimum
        // and maximum.
        if (p.x() >= qMin(x0, x1) && p.x() <= qMax(x0, x1) && p.y() >= y0 && p.y() <= y0 + l.height())
            return k;
    }
    return -1;
}

QRectF TextGeometrie::caretImFenster() const
{
    // cursorRect() has the scroll position taken off already; adding it back gives the part
    // coordinates that ausTeil() expects.
    const QRectF r = QRectF(m_s.cursorRect(m_s.textCursor()))
                         .translated(m_s.horizontalScrollBar()->value(), m_s.verticalScrollBar()->value());
    return QRectF(ausTeil(r.topLeft()), ausTeil(r.bottomRight())).normalized();
}
