/*
 * Sizes and places the chart, the toolbox frames and the window itself. The DiagrammGeometrie
 * functions are plain arithmetic, while the DiagrammRahmen methods read widget pixels, turn them
 * into twips, calculate, and convert back with px(). A resize of m_flaeche passes through
 * eventFilter into layoutAnwenden, and rahmenHinzufuegen records a further frame in m_zusatz
 * before it runs the same layout. flaechenGroesse adds up these same frames for the size hints, so
 * its distances and those in layoutAnwenden have to change together. The frames must exist before
 * the layout runs.
 */
#include "diagramme/diagrammrahmen.h"

#include "oberflaeche/bildknopf.h"
#include "diagramme/diagrammansicht.h"

#include <QEvent>
#include <QGroupBox>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Geometry

double DiagrammGeometrie::twipsProPixel(double logischeDpi) { return logischeDpi > 0 ? 1440.0 / logischeDpi : 15.0; }

// The limits are tested before the cast because casting a double outside the range of int is
// undefined. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int DiagrammGeometrie::runden(double wert)
{
    const double r = std::nearbyint(wert); // the default rounding mode: halves to even
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

// Finds the largest size with height / width equal to verhaeltnis inside the inner area. Groesse
// lists the height first: 10000 wide by 6000 high at 0.5 gives {5000, 10000}, and 10000 by 4000
// gives {4000, 8000}.
DiagrammGeometrie::Groesse DiagrammGeometrie::DiagrGroesseBerechnen(int innenBreite, int innenHoehe, double verhaeltnis,
                                                                    Groesse aktuell)
{
    if (verhaeltnis <= 0)
        return {innenHoehe, innenBreite};
    // Has to stand before the division; an area without width keeps the size passed in.
    if (innenBreite <= 0)
        return aktuell;
    const double r = double(innenHoehe) / double(innenBreite);
    if (r == verhaeltnis)
        return {innenHoehe, innenBreite};
    if (r > verhaeltnis) {
        const int breite = innenBreite;
        return {runden(breite * verhaeltnis), breite};
    }
    const int hoehe = innenHoehe;
    return {hoehe, runden(hoehe / verhaeltnis)};
}

int DiagrammGeometrie::maxHoehe(int bildschirmHoehe) { return bildschirmHoehe - 600; }

int DiagrammGeometrie::minHoehe(int diagrammHoehe, int typHoehe, double tpp)
{
    return diagrammHoehe + typHoehe + (grosseSchrift(tpp) ? 1600 : 1000);
}

DiagrammGeometrie::Groesse DiagrammGeometrie::fensterGrenzen(Groesse fenster, int minHoehe, int maxHoehe)
{
    if (fenster.hoehe < minHoehe)
        fenster.hoehe = minHoehe;
    // The upper limit is tested last, so it wins when minHoehe is larger than maxHoehe. Only this
    // cut changes the width too: a maxHoehe of 13000 gives a width of 20000.
    if (fenster.hoehe > maxHoehe) {
        fenster.hoehe = maxHoehe;
        fenster.breite = runden(maxHoehe / 0.65);
    }
    return fenster;
}

QRectF DiagrammGeometrie::typFeld(int index, double tpp)
{
    // Two columns (180, 840) by three rows (180, 780, 1380), listed by chart type and not by
    // position: index 1 is at the top left, index 0 at the bottom left.
    static const QPointF orte[6] = {{180, 1380}, {180, 180}, {840, 180}, {180, 780}, {840, 1380}, {840, 780}};
    QRectF r(orte[qBound(0, index, 5)], QSizeF(555, 555));
    if (grosseSchrift(tpp))
        r = QRectF(r.left() * 0.78, r.top() * 0.78, r.width() * 0.78, r.height() * 0.78);
    return r;
}

QString DiagrammGeometrie::abmessungenText(int breiteTwips, int hoeheTwips, double tppQuer, double tppHoch)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    auto cm = [&de](int tw) { return de.toString(tw / 567.0, 'f', 1) + QStringLiteral(" cm"); };
    return QStringLiteral("               Abmessungen  ") + QString::number(runden(breiteTwips / tppQuer)) +
           QStringLiteral(" x ") + QString::number(runden(hoeheTwips / tppHoch)) + QStringLiteral(" Pixel     [") +
           cm(breiteTwips) + QStringLiteral(" x ") + cm(hoeheTwips) + QStringLiteral("]");
}

// ---- geometry ----

DiagrammGeometrie::Groesse DiagrammRahmen::DiagrGroesseBerechnen() const
{
    const DiagrammGeometrie::Groesse aktuell{DiagrammGeometrie::runden(twips(Chart2D1->height())),
                                             DiagrammGeometrie::runden(twips(Chart2D1->width()))};
    return DiagrammGeometrie::DiagrGroesseBerechnen(DiagrammGeometrie::runden(twips(m_flaeche->width())),
                                                    DiagrammGeometrie::runden(twips(m_flaeche->height())), mVerhaeltnis,
                                                    aktuell);
}

void DiagrammRahmen::rahmenHinzufuegen(QWidget* rahmen, int links, int breite, int hoehe)
{
    rahmen->setParent(m_flaeche);
    rahmen->resize(px(breite), px(hoehe));
    m_zusatz.append({rahmen, links, breite, hoehe});
    m_flaeche->updateGeometry();
    layoutAnwenden();
}

int DiagrammRahmen::legendeLinks() const
{
    int links = 1740 + 2535 + 105;
    // Hidden frames count as well, so the legend keeps its place when one of them is hidden. A
    // frame at 4380 that is 2000 wide moves the legend to 6485.
    for (const Zusatz& z : m_zusatz)
        links = std::max(links, z.links + z.breite + 105);
    return links;
}

QSize DiagrammRahmen::flaechenGroesse(bool mindest) const
{
    // The toolbox in twips: its frames side by side, the close button at the right.
    int rechts = frmDreiD->isHidden() ? 0 : 1740 + 2535;
    int rahmenHoehe = frmDreiD->isHidden() ? 0 : 2115;
    for (const Zusatz& z : m_zusatz)
        if (z.w && !z.w->isHidden()) {
            rechts = std::max(rechts, z.links + z.breite);
            rahmenHoehe = std::max(rahmenHoehe, z.hoehe);
        }
    if (!frWerte->isHidden()) {
        // Plain assignment is enough here, as legendeLinks() already lies to the right of every
        // added frame.
        rechts = legendeLinks() + 1095;
        rahmenHoehe = std::max(rahmenHoehe, 2115);
    }
    const int rand = 60;
    const int breite = rechts + 105 + 555 + 55;
    const int typHoehe = frTyp->isHidden() ? 0 : DiagrammGeometrie::runden(twips(frTyp->height()));
    const int unter = std::max(50 + rahmenHoehe, 90 + typHoehe) + rand;
    const double verhaeltnis = mVerhaeltnis > 0 ? mVerhaeltnis : 5595.0 / 11595.0;
    const int mindestBreite = std::max(breite, m_v.diagrammLinks + 3000 + rand);
    if (mindest) {
        const int diagrammBreite = mindestBreite - m_v.diagrammLinks - rand;
        return {px(mindestBreite), px(m_v.diagrammOben + diagrammBreite * verhaeltnis + unter)};
    }
    const int designBreite = std::max(mindestBreite, m_v.diagrammLinks + 11595 + rand);
    const int diagrammBreite = designBreite - m_v.diagrammLinks - rand;
    return {px(designBreite), px(m_v.diagrammOben + diagrammBreite * verhaeltnis + unter)};
}

void DiagrammRahmen::layoutAnwenden()
{
    const DiagrammGeometrie::Groesse g = DiagrGroesseBerechnen();
    Chart2D1->setGeometry(px(m_v.diagrammLinks), px(m_v.diagrammOben), px(g.breite), px(g.hoehe));
    const int oben = DiagrammGeometrie::rahmenOben(m_v.diagrammOben, g.hoehe);
    frTyp->move(px(60), px(DiagrammGeometrie::typOben(m_v.diagrammOben, g.hoehe)));
    frmDreiD->move(px(1740), px(oben));
    for (const Zusatz& z : m_zusatz)
        if (z.w)
            z.w->move(px(z.links), px(oben));
    // The legend frame follows the window's own frames.
    frWerte->move(px(legendeLinks()), px(oben));
    // Comes last because it reads the new y of frWerte: the button's bottom edge lines up with
    // that of the legend frame.
    picBeenden->move(m_flaeche->width() - picBeenden->width() - px(55),
                     frWerte->y() + frWerte->height() - picBeenden->height());
}

void DiagrammRahmen::wieHauptfenster(QWidget* hauptfenster)
{
    if (!hauptfenster)
        return;
    resize(hauptfenster->size());
    move(hauptfenster->pos());
}

void DiagrammRahmen::fensterGrenzenAnwenden(QWidget* hauptfenster)
{
    if (hauptfenster)
        move(hauptfenster->pos());
    QScreen* s = screen();
    const QRect verfuegbar = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maxH = DiagrammGeometrie::maxHoehe(DiagrammGeometrie::runden(twips(verfuegbar.height())));
    // The window's height counts its menu bar; the chart and icons are the inner part.
    const int menueH = DiagrammGeometrie::runden(twips(height() - m_flaeche->height()));
    const int minH = DiagrammGeometrie::minHoehe(DiagrammGeometrie::runden(twips(Chart2D1->height())),
                                                 DiagrammGeometrie::runden(twips(frTyp->height())), m_tpp) +
                     menueH;
    const DiagrammGeometrie::Groesse g = DiagrammGeometrie::fensterGrenzen(
        {DiagrammGeometrie::runden(twips(height())), DiagrammGeometrie::runden(twips(width()))}, minH, maxH);
    // Never larger than the screen, and wholly on it.
    const int w = std::min(px(g.breite), verfuegbar.width());
    const int h = std::min(px(g.hoehe), verfuegbar.height());
    resize(w, h);
    QPoint p = pos();
    // right() is left + width - 1, so a window as wide as the screen would make the upper bound
    // one less than the lower. The inner max prevents this, since qBound needs its bounds in
    // order.
    p.setX(qBound(verfuegbar.left(), p.x(), std::max(verfuegbar.left(), verfuegbar.right() - w)));
    p.setY(qBound(verfuegbar.top(), p.y(), std::max(verfuegbar.top(), verfuegbar.bottom() - h)));
    move(p);
}

bool DiagrammRahmen::eventFilter(QObject* o, QEvent* e)
{
    // The surface already has its new size when the Resize event arrives, so the layout can read
    // it directly. The event is still passed on.
    if (o == m_flaeche && e->type() == QEvent::Resize)
        layoutAnwenden();
    return QDialog::eventFilter(o, e);
}
