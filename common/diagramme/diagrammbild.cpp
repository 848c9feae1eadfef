/*
 * Turns the model into Qt Charts series and axes and paints over them what those do not offer.
 * aufbauen() rebuilds the chart and stores the type, counts, sums and first series; the geometry
 * methods work from this state, so it must run after a model change before positions are asked
 * for. drawForeground() then paints the radar, the depth faces, the value labels and the titles on
 * each repaint. Faces and labels find their places through position() and balkenRechteck(), which
 * repeat the layout of Qt Charts and must stay in step with how the series are built.
 */
#include "diagramme/diagrammbild.h"

#include "grundwerte/farben.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

namespace {

QColor farbe(int ole) { return Farben::ausOle(ole); }

QFont titelSchrift(const Diagramm::Titel& t)
{
    QFont f(t.schrift);
    f.setPointSizeF(std::max(1, t.groesse));
    f.setBold(t.fett);
    return f;
}

// A pen for the model's border numbers: 0 is none; the width counts in half pixels.
QPen rahmenStift(int rahmen, int breite)
{
    if (rahmen <= 0)
        return Qt::NoPen;
    QPen p(Qt::black);
    // Never thinner than one pixel: a width of 3 gives 1.5, while 0 and 1 both give 1.
    p.setWidthF(std::max(1.0, breite / 2.0));
    return p;
}
} // namespace

int DiagrammBild::titelHoehe(const Diagramm::Titel& t) const
{
    if (t.text.isEmpty())
        return 0;
    // The 8 pixels cover the box drawn by titelMalen(), which is the font height plus 4 and starts
    // 4 below the top edge. An empty title reserves nothing.
    return QFontMetrics(titelSchrift(t)).height() + 8;
}

// The value on the scale of the value axis. In a stacked per cent chart it is the share of the
// point's absolute sum: values of 30 and 10 at one point become 75 and 25, and a point whose sum
// is 0 gives 0. Other charts return the plain value, even when the per cent switch is on. The sums
// come from aufbauen().
double DiagrammBild::anzeigeWert(int reihe, int punkt) const
{
    const double w = m_d->wert(reihe, punkt);
    if (m_prozent && m_stapel) {
        const double s = m_summen.value(punkt - 1);
        return s > 0 ? std::abs(w) / s * 100.0 : 0.0;
    }
    return w;
}

// Adds up the series below this one, where a stacked area begins. Stacked bars do not use it,
// because balkenRechteck() keeps positive and negative values apart.
double DiagrammBild::stapelUnten(int reihe, int punkt) const
{
    double unten = 0;
    for (int r = 1; r < reihe; ++r)
        unten += anzeigeWert(r, punkt);
    return unten;
}

void DiagrammBild::aufbauen()
{
    const Diagramm::Darstellung& d = m_d->darstellung();
    m_chart->removeAllSeries();
    const auto achsen = m_chart->axes();
    for (QAbstractAxis* a : achsen) {
        // removeAxis() hands the ownership back to the caller, so each axis must be deleted here
        // or it would leak at every rebuild.
        m_chart->removeAxis(a);
        delete a;
    }
    // The removed series is gone, so the pointer must not outlive it. It stays null for a radar
    // and for a line or area chart without series, and the geometry methods take null as nothing
    // to place.
    m_erste = nullptr;
    m_typ = d.typ;
    m_reihen = m_d->reihenAnzahl();
    m_punkte = m_d->punktAnzahl();
    m_stapel = d.typ == Diagramm::BalkenGestapelt || (d.typ == Diagramm::Flaeche && d.gestapelt);
    m_prozent = d.prozent;
    // fill() also resizes, so the sums always match the current number of points. They use
    // absolute values, as anzeigeWert() expects.
    m_summen.fill(0.0, m_punkte);
    for (int p = 1; p <= m_punkte; ++p)
        for (int r = 1; r <= m_reihen; ++r)
            m_summen[p - 1] += std::abs(m_d->wert(r, p));

    m_chart->setBackgroundBrush(farbe(d.hintergrund));
    m_chart->setBackgroundPen(Qt::NoPen);
    m_chart->setPlotAreaBackgroundVisible(true);
    m_chart->setPlotAreaBackgroundBrush(farbe(d.innenHintergrund));
    m_chart->setPlotAreaBackgroundPen(rahmenStift(d.innenRahmen, d.innenRahmenBreite));
    setBackgroundBrush(farbe(d.hintergrund));
    // The margins keep the plot clear of the titles, and the right one also leaves room for depth
    // faces that reach beyond the plot.
    m_chart->setMargins(QMargins(8, titelHoehe(d.kopf) + 10, 8 + int(tiefenVersatz().x()), titelHoehe(d.fuss) + 6));

    QLegend* l = m_chart->legend();
    l->setVisible(d.legende.sichtbar);
    l->setAlignment(Qt::AlignRight);
    l->setReverseMarkers(d.legende.umgekehrt);
    QFont lf(d.legende.schrift);
    lf.setPointSizeF(std::max(1, d.legende.groesse));
    lf.setBold(d.legende.fett);
    l->setFont(lf);
    l->setLabelColor(farbe(d.legende.textfarbe));
    l->setBackgroundVisible(true);
    l->setBrush(farbe(d.legende.hintergrund));
    l->setPen(rahmenStift(d.legende.rahmen, d.legende.rahmenBreite));

    const QPen umriss = d.umrandung ? QPen(Qt::black, 1) : QPen(Qt::NoPen);
    QStringList kategorien;
    for (int p = 1; p <= m_punkte; ++p)
        kategorien << m_d->punktName(p);

    // Adds one category axis and one value axis to the chart and returns both for the series to
    // attach to. It is called after a series has been added; radar and pie return without calling
    // it.
    auto achsenAnlegen = [&]() {
        auto* x = new QBarCategoryAxis;
        x->append(kategorien);
        x->setTitleText(d.xAchse.titel);
        QFont f = x->titleFont();
        f.setBold(d.xAchse.titelFett);
        x->setTitleFont(f);
        auto* y = new QValueAxis;
        y->setTitleText(d.yAchse.titel);
        QFont g = y->titleFont();
        g.setBold(d.yAchse.titelFett);
        y->setTitleFont(g);
        if (m_prozent && m_stapel) {
            y->setRange(0, 100);
            y->setLabelFormat(QStringLiteral("%.0f %%"));
        } else {
            y->setLabelFormat(QStringLiteral("%.0f"));
        }
        m_chart->addAxis(x, Qt::AlignBottom);
        m_chart->addAxis(y, Qt::AlignLeft);
        return std::pair{x, y};
    };

    if (radar()) {
        // Qt Charts draws no radar in a plain chart; the overlay draws it. Empty series
        // keep the legend's entries.
        double hoechst = 0;
        for (int r = 1; r <= m_reihen; ++r)
            for (int p = 1; p <= m_punkte; ++p)
                hoechst = std::max(hoechst, m_d->wert(r, p));
        if (hoechst <= 0)
            hoechst = 1;
        // The scale ends at the next full step of the maximum's power of ten: 37 has the step 10
        // and gives 40, 250 has the step 100 and gives 300. The maximum was raised to 1 if nothing
        // was positive, because the logarithm needs a positive number and radarPunkt() divides by
        // the result.
        const double stufe = std::pow(10.0, std::floor(std::log10(hoechst)));
        m_radarMax = std::ceil(hoechst / stufe) * stufe;
        for (int r = 1; r <= m_reihen; ++r) {
            auto* s = new QLineSeries;
            s->setName(m_d->reihenName(r));
            s->setPen(QPen(farbe(m_d->reihenFarbe(r)), 3));
            m_chart->addSeries(s);
        }
        return;
    }

    if (d.typ == Diagramm::Torte) {
        auto* s = new QPieSeries;
        // A single series gives one slice per point; several series give one slice per series,
        // holding the sum of its points. position() reads this flag to find the same slices.
        m_torteNachPunkten = m_reihen <= 1;
        if (m_torteNachPunkten) {
            for (int p = 1; p <= m_punkte; ++p) {
                QPieSlice* sl = s->append(m_d->punktName(p), std::abs(m_d->wert(1, p)));
                // The hues are spread evenly round the colour circle: with four points they are 0,
                // 90, 180 and 270.
                sl->setColor(QColor::fromHsv((p - 1) * 360 / std::max(1, m_punkte), 170, 220));
                sl->setPen(umriss);
            }
        } else {
            for (int r = 1; r <= m_reihen; ++r) {
                double summe = 0;
                for (int p = 1; p <= m_punkte; ++p)
                    summe += std::abs(m_d->wert(r, p));
                QPieSlice* sl = s->append(m_d->reihenName(r), summe);
                sl->setColor(farbe(m_d->reihenFarbe(r)));
                sl->setPen(umriss);
            }
        }
        s->setPieSize(0.7);
        m_chart->addSeries(s);
        m_erste = s;
        return;
    }

    if (d.typ == Diagramm::Balken || d.typ == Diagramm::BalkenGestapelt) {
        QAbstractBarSeries* s = nullptr;
        // The per cent series works out the shares itself, so the sets below get the raw values in
        // all three cases. anzeigeWert() does the same sum for the overlay.
        if (d.typ == Diagramm::Balken)
            s = new QBarSeries;
        else if (m_prozent)
            s = new QPercentBarSeries;
        else
            s = new QStackedBarSeries;
        // Qt Charts cannot let bars of one group overlap; an overlap packs them closer.
        m_balkenBreite = d.ueberlappung > 0 ? std::min(0.95, 0.6 + 0.006 * d.ueberlappung) : 0.6;
        s->setBarWidth(m_balkenBreite);
        for (int r = 1; r <= m_reihen; ++r) {
            auto* set = new QBarSet(m_d->reihenName(r));
            QList<qreal> werte;
            werte.reserve(m_punkte);
            for (int p = 1; p <= m_punkte; ++p)
                werte << m_d->wert(r, p);
            set->append(werte);
            set->setColor(farbe(m_d->reihenFarbe(r)));
            set->setPen(umriss);
            s->append(set);
        }
        m_chart->addSeries(s);
        auto [x, y] = achsenAnlegen();
        s->attachAxis(x);
        s->attachAxis(y);
        m_erste = s;
        return;
    }

    QPair<QAbstractAxis*, QAbstractAxis*> xy{nullptr, nullptr};
    QVector<double> unten(m_punkte, 0.0);
    for (int r = 1; r <= m_reihen; ++r) {
        const QColor c = farbe(m_d->reihenFarbe(r));
        QAbstractSeries* s = nullptr;
        if (d.typ == Diagramm::Linien) {
            auto* ls = new QLineSeries;
            QList<QPointF> pkt;
            for (int p = 1; p <= m_punkte; ++p)
                pkt << QPointF(p - 1, m_d->wert(r, p));
            ls->append(pkt);
            ls->setPen(QPen(c, 2));
            s = ls;
        } else {
            auto* oben = new QLineSeries;
            QLineSeries* unterseite = nullptr;
            if (m_stapel)
                unterseite = new QLineSeries;
            for (int p = 1; p <= m_punkte; ++p) {
                const double v = anzeigeWert(r, p);
                if (m_stapel) {
                    unterseite->append(p - 1, unten[p - 1]);
                    unten[p - 1] += v;
                    oben->append(p - 1, unten[p - 1]);
                } else {
                    oben->append(p - 1, v);
                }
            }
            auto* as = new QAreaSeries(oben, unterseite);
            // An area series does not own its boundary lines. As its children they are deleted
            // with it when the next build removes the series.
            oben->setParent(as);
            if (unterseite)
                unterseite->setParent(as);
            QColor f = c;
            // Areas that are not stacked lie over one another, so they are let through a little to
            // keep the ones behind visible.
            if (!m_stapel)
                f.setAlpha(200);
            as->setBrush(f);
            as->setPen(umriss);
            s = as;
        }
        s->setName(m_d->reihenName(r));
        m_chart->addSeries(s);
        // All series share one pair of axes, made after the first series is in the chart. That
        // series is also the one through which values are mapped to positions.
        if (!xy.first) {
            auto [x, y] = achsenAnlegen();
            xy = {x, y};
            m_erste = s;
        }
        s->attachAxis(xy.first);
        s->attachAxis(xy.second);
    }
    if (auto* x = qobject_cast<QBarCategoryAxis*>(xy.first)) {
        Q_UNUSED(x);
    }
    // Category axes centre their labels on whole numbers; the value axis covers every
    // series.
    if (auto* y = qobject_cast<QValueAxis*>(xy.second)) {
        if (!(m_prozent && m_stapel)) {
            // Both limits start at 0, so the zero line is always in the range, even if all values
            // are far above or below it.
            double lo = 0, hi = 0;
            for (int r = 1; r <= m_reihen; ++r)
                for (int p = 1; p <= m_punkte; ++p) {
                    const double v = m_stapel ? stapelUnten(r, p) + anzeigeWert(r, p) : m_d->wert(r, p);
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            // Without any value other than 0 the range would be empty; it becomes 0 to 1 instead.
            if (hi == lo)
                hi = lo + 1;
            y->setRange(lo, hi);
            y->applyNiceNumbers();
        }
    }
}

// The shift from a front edge to its back edge, to the right and upwards, hence the negative y. A
// depth of 20 on a plot 600 wide gives t = 24; rotation 0 then shifts by 0.35 * 24 = 8.4 pixels to
// the right and rotation 45 by the full 24. Elevation does the same for the height. Until the plot
// has a width, 600 is assumed.
QPointF DiagrammBild::tiefenVersatz() const
{
    const Diagramm::Darstellung& d = m_d->darstellung();
    if (d.tiefe <= 0)
        return {};
    // Depth grows with the plot's width, so a large window keeps the proportions.
    const double breite = m_chart->plotArea().width() > 0 ? m_chart->plotArea().width() : 600.0;
    const double t = d.tiefe * breite / 500.0;
    return {t * (0.35 + 0.65 * d.drehung / 45.0), -t * (0.35 + 0.65 * d.erhebung / 45.0)};
}

// Works out where Qt Charts has put a bar, since the overlay has to meet its edges exactly. False,
// with *r untouched, when there is no such bar.
bool DiagrammBild::balkenRechteck(int reihe, int punkt, QRectF* r)
{
    if (!m_erste || reihe < 1 || reihe > m_reihen || punkt < 1 || punkt > m_punkte)
        return false;
    // Point p stands at p - 1 on the category axis, so the distance between 0 and 1 is the width
    // of one category in pixels.
    const QPointF a = m_chart->mapToPosition(QPointF(0, 0), m_erste);
    const QPointF b = m_chart->mapToPosition(QPointF(1, 0), m_erste);
    const double kat = b.x() - a.x();
    const double gruppe = kat * m_balkenBreite;
    const double mitte = a.x() + kat * (punkt - 1);
    double links = 0, breite = 0, v0 = 0, v1 = 0;
    if (m_typ == Diagramm::Balken) {
        breite = gruppe / std::max(1, m_reihen);
        // The bars of a group share its width around the category's centre. With categories of 100
        // pixels, a bar width of 0.6 and two series, each bar is 30 wide; the first begins 30 left
        // of the centre, the second at it.
        links = mitte - gruppe / 2 + breite * (reihe - 1);
        v1 = m_d->wert(reihe, punkt);
    } else {
        breite = gruppe;
        links = mitte - gruppe / 2;
        // Stacked bars stack positive values upwards and negative ones downwards.
        const double v = anzeigeWert(reihe, punkt);
        double basis = 0;
        for (int q = 1; q < reihe; ++q) {
            const double w = anzeigeWert(q, punkt);
            // Only bars on the same side of zero carry this one. For 5, -3 and 4 the third bar
            // skips the -3 and reaches from 5 to 9.
            if ((w >= 0) == (v >= 0))
                basis += w;
        }
        v0 = basis;
        v1 = basis + v;
    }
    const double y0 = m_chart->mapToPosition(QPointF(punkt - 1, v0), m_erste).y();
    // For a negative value the second edge lies below the first on the screen, so the rectangle is
    // ordered with min and max.
    const double y1 = m_chart->mapToPosition(QPointF(punkt - 1, v1), m_erste).y();
    *r = QRectF(QPointF(links, std::min(y0, y1)), QPointF(links + breite, std::max(y0, y1)));
    return true;
}

// Places a value on the spoke of its point, the first spoke pointing straight up and the others
// following clockwise; with four points the second points right. The distance from the centre is
// the share of m_radarMax, and negative values stay at the centre.
QPointF DiagrammBild::radarPunkt(int punkt, double wert) const
{
    const QRectF pa = m_chart->plotArea();
    const double radius = 0.42 * std::min(pa.width(), pa.height());
    const double winkel = 2 * M_PI * (punkt - 1) / std::max(1, m_punkte); // clockwise from 12 o'clock
    const double anteil = std::max(0.0, wert) / m_radarMax;
    return pa.center() + QPointF(std::sin(winkel) * radius * anteil, -std::cos(winkel) * radius * anteil);
}

void DiagrammBild::radarMalen(QPainter* p)
{
    if (m_punkte < 1)
        return;
    const Diagramm::Darstellung& d = m_d->darstellung();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The net: five rings and a spoke per point, with the point names outside.
    p->setPen(QPen(QColor(170, 170, 170), 1));
    p->setBrush(Qt::NoBrush);
    QFont f;
    f.setPointSizeF(8);
    p->setFont(f);
    const QFontMetricsF fm(f);
    // With a maximum of 40 the rings stand at 8, 16, 24, 32 and 40. Each is a polygon through the
    // spokes, not a circle.
    for (int ring = 1; ring <= 5; ++ring) {
        QPolygonF net;
        for (int k = 1; k <= m_punkte; ++k)
            net << radarPunkt(k, m_radarMax * ring / 5);
        p->drawPolygon(net);
        const QString zahl = QLocale(QLocale::German, QLocale::Germany).toString(m_radarMax * ring / 5, 'g', 6);
        p->setPen(QColor(90, 90, 90));
        // Left of the first spoke, where the value texts of its points do not stand.
        p->drawText(radarPunkt(1, m_radarMax * ring / 5) + QPointF(-fm.horizontalAdvance(zahl) - 4, fm.ascent() / 2),
                    zahl);
        p->setPen(QPen(QColor(170, 170, 170), 1));
    }
    for (int k = 1; k <= m_punkte; ++k) {
        const QPointF aussen = radarPunkt(k, m_radarMax);
        p->drawLine(radarPunkt(k, 0), aussen);
        const QString name = m_d->punktName(k);
        const QPointF richtung = aussen - radarPunkt(k, 0);
        const double laenge = std::hypot(richtung.x(), richtung.y());
        // The name is centred 14 pixels beyond the end of its spoke, in the spoke's direction. The
        // length is checked because a plot without size would lead to a division by zero.
        const QPointF mitte = aussen + (laenge > 0 ? richtung / laenge * 14 : QPointF());
        const QSizeF gr(fm.horizontalAdvance(name) + 2, fm.height());
        p->setPen(Qt::black);
        p->drawText(QRectF(mitte - QPointF(gr.width() / 2, gr.height() / 2), gr), Qt::AlignCenter, name);
        p->setPen(QPen(QColor(170, 170, 170), 1));
    }
    // The series: closed lines, filled for the filled radar.
    const bool gefuellt = m_typ == Diagramm::RadarGefuellt;
    for (int r = 1; r <= m_reihen; ++r) {
        QPolygonF linie;
        for (int k = 1; k <= m_punkte; ++k)
            linie << radarPunkt(k, m_d->wert(r, k));
        QColor c = farbe(m_d->reihenFarbe(r));
        if (gefuellt) {
            QColor fuellung = c;
            fuellung.setAlpha(150);
            p->setBrush(fuellung);
            p->setPen(d.umrandung ? QPen(c.darker(140), 1) : QPen(Qt::NoPen));
        } else {
            p->setBrush(Qt::NoBrush);
            p->setPen(QPen(c, 2));
        }
        p->drawPolygon(linie);
    }
    p->restore();
}

// Finds the spot a value label and the depth bands attach to, in the chart's coordinates. The
// radar is handled first because it has no first series to map through. On false *ort stays as it
// was.
bool DiagrammBild::position(int reihe, int punkt, QPointF* ort)
{
    if (radar()) {
        if (reihe < 1 || reihe > m_reihen || punkt < 1 || punkt > m_punkte)
            return false;
        *ort = radarPunkt(punkt, m_d->wert(reihe, punkt));
        return true;
    }
    if (!m_erste || reihe < 1 || reihe > m_reihen || punkt < 1 || punkt > m_punkte)
        return false;
    if (m_typ == Diagramm::Torte) {
        const QRectF pa = m_chart->plotArea();
        // Half of the plot's shorter side times 0.7, the same share aufbauen() sets as the pie
        // size; change both together.
        const double radius = 0.7 * std::min(pa.width(), pa.height()) / 2;
        double gesamt = 0, davor = 0;
        const int scheibe = m_torteNachPunkten ? punkt : reihe;
        // When the slices stand for whole series, only point 1 answers, so a series is not
        // labelled again at each further point.
        if (!m_torteNachPunkten && punkt != 1)
            return false;
        if (m_torteNachPunkten && reihe != 1)
            return false;
        const int anzahl = m_torteNachPunkten ? m_punkte : m_reihen;
        auto anteil = [&](int i) {
            if (m_torteNachPunkten)
                return std::abs(m_d->wert(1, i));
            double s = 0;
            for (int p = 1; p <= m_punkte; ++p)
                s += std::abs(m_d->wert(i, p));
            return s;
        };
        for (int i = 1; i <= anzahl; ++i) {
            gesamt += anteil(i);
            if (i < scheibe)
                davor += anteil(i);
        }
        // Values that are all 0 give no slices, and the angle below would divide by zero.
        if (gesamt <= 0)
            return false;
        // The angle to the middle of the slice. With slices of 1 and 3 the second has 1 before it
        // and 1.5 up to its middle: 2.5 of 4 is 225 degrees, at the lower left. The spot lies at
        // 65 per cent of the radius, inside the slice.
        const double winkel = (davor + anteil(scheibe) / 2) / gesamt * 2 * M_PI; // clockwise from 12 o'clock
        *ort = pa.center() + QPointF(std::sin(winkel) * radius * 0.65, -std::cos(winkel) * radius * 0.65);
        return true;
    }
    if (m_typ == Diagramm::Balken || m_typ == Diagramm::BalkenGestapelt) {
        QRectF r;
        if (!balkenRechteck(reihe, punkt, &r))
            return false;
        // The spot is the end of the bar away from zero: the lower edge for a negative value, the
        // upper one otherwise.
        const bool negativ = anzeigeWert(reihe, punkt) < 0;
        *ort = QPointF(r.center().x(), negativ ? r.bottom() : r.top());
        return true;
    }
    // On a stacked area the point lies on the area's upper line, so the series below it are added.
    const double v = m_stapel ? stapelUnten(reihe, punkt) + anzeigeWert(reihe, punkt) : m_d->wert(reihe, punkt);
    *ort = m_chart->mapToPosition(QPointF(punkt - 1, v), m_erste);
    return true;
}

QBrush DiagrammBild::flaechenPinsel(const QColor& c, double dunkler, const QRectF& bereich) const
{
    // darker() takes per cent, with 100 leaving the colour as it is: 0.5 gives 150, which divides
    // the brightness by 1.5.
    const QColor dunkel = c.darker(int(100 + dunkler * 100));
    switch (m_d->darstellung().schattierung) {
    case Diagramm::Muster: {
        QBrush b(c.lighter(130), Qt::BDiagPattern);
        return b;
    }
    case Diagramm::Ohne: return dunkel;
    default: {
        QLinearGradient g(bereich.topLeft(), bereich.bottomRight());
        g.setColorAt(0, c.lighter(110));
        g.setColorAt(1, dunkel.darker(130));
        return g;
    }
    }
}

void DiagrammBild::flaecheMalen(QPainter* p, const QPolygonF& f, const QColor& c, double dunkler) const
{
    // A hatch lies on the face's own darker colour, never on what is behind it.
    if (m_d->darstellung().schattierung == Diagramm::Muster) {
        p->setBrush(c.darker(int(100 + dunkler * 60)));
        p->drawPolygon(f);
    }
    // In the hatched case this second pass draws only the lines, since the gaps of a pattern brush
    // let the ground painted above show through.
    p->setBrush(flaechenPinsel(c, dunkler, f.boundingRect()));
    p->drawPolygon(f);
}

void DiagrammBild::tiefeMalen(QPainter* p)
{
    const QPointF v = tiefenVersatz();
    // A radar stops here as well, because its build leaves the first series null.
    if (v.isNull() || !m_erste || m_reihen == 0 || m_punkte == 0)
        return;
    const Diagramm::Darstellung& d = m_d->darstellung();
    const QPen umriss = d.umrandung ? QPen(QColor(0, 0, 0, 160), 1) : QPen(Qt::NoPen);
    p->save();
    // The faces reach beyond the plot into the depth, never over the legend.
    QRegion klammer(m_chart->plotArea().adjusted(0, v.y() - 2, v.x() + 2, 0).toAlignedRect());
    if (m_chart->legend()->isVisible())
        klammer -= QRegion(m_chart->legend()->geometry().toAlignedRect());
    p->setClipRegion(klammer);
    if (m_typ == Diagramm::Torte) {
        const QRectF pa = m_chart->plotArea();
        const double radius = 0.7 * std::min(pa.width(), pa.height()) / 2;
        const QRectF kreis(pa.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        // The rim is at least 2.5 pixels high per unit of depth, so a pie shows its thickness even
        // at a low elevation.
        const double h = std::max(-v.y(), 2.5 * d.tiefe);
        QPainterPath rand;
        rand.arcMoveTo(kreis, 180);
        // The outline runs along the lower half of the circle from left to right, drops by the
        // rim's height and returns along the shifted arc. Angles count anticlockwise here, so the
        // sweep from 180 passes the bottom.
        rand.arcTo(kreis, 180, 180);
        rand.arcTo(kreis.translated(0, h), 0, -180);
        rand.closeSubpath();
        // The clip ends at the bottom of the plot, but the rim hangs below the circle and may
        // reach further down.
        p->setClipping(false);
        p->setPen(umriss);
        p->setBrush(QColor(150, 150, 150).darker(130));
        // Painted solid first, so that a hatched brush in the second pass has a ground to lie on.
        p->drawPath(rand);
        p->setBrush(flaechenPinsel(QColor(150, 150, 150), 0.3, rand.boundingRect()));
        p->drawPath(rand);
        p->restore();
        return;
    }
    p->setPen(umriss);
    if (m_typ == Diagramm::Balken || m_typ == Diagramm::BalkenGestapelt) {
        for (int pkt = 1; pkt <= m_punkte; ++pkt) {
            for (int r = 1; r <= m_reihen; ++r) {
                QRectF b;
                if (!balkenRechteck(r, pkt, &b))
                    continue;
                const QColor c = farbe(m_d->reihenFarbe(r));
                // The side joins the bar's right edge to the same edge moved by the depth shift,
                // and the lid does so with the top edge.
                const QPolygonF seite({b.topRight(), b.topRight() + v, b.bottomRight() + v, b.bottomRight()});
                const QPolygonF deckel({b.topLeft(), b.topLeft() + v, b.topRight() + v, b.topRight()});
                flaecheMalen(p, seite, c, 0.5);
                flaecheMalen(p, deckel, c.lighter(115), 0.1);
                // The front face again, so that a bar further right covers the faces of
                // the bar before it, as it would in space.
                p->setBrush(c);
                p->drawRect(b);
            }
        }
    } else {
        // Lines and areas: a band from each series' line back into the depth. Stacked
        // areas are painted from the bottom up, each band followed by the front of the
        // area above it, which hides the part of the band that lies behind that area.
        const bool stapel = m_typ == Diagramm::Flaeche && m_stapel;
        for (int i = 1; i <= m_reihen; ++i) {
            // Bands that are not stacked are painted from the last series to the first, so with
            // three series the order is 3, 2, 1 and the first ends on top.
            const int r = stapel ? i : m_reihen + 1 - i;
            const QColor c = farbe(m_d->reihenFarbe(r));
            // Each band joins a point to the next, so the last point starts none and a single
            // point draws nothing.
            for (int pkt = 1; pkt < m_punkte; ++pkt) {
                QPointF a, b;
                if (!position(r, pkt, &a) || !position(r, pkt + 1, &b))
                    continue;
                flaecheMalen(p, QPolygonF({a, a + v, b + v, b}), c, 0.35);
            }
            if (stapel && r < m_reihen) {
                // The front runs forwards along the upper line of the next series and back along
                // the line of this one, which is that area's lower edge. The reverse order of the
                // second loop keeps the polygon from crossing itself.
                QPolygonF vorne;
                QPointF q;
                for (int pkt = 1; pkt <= m_punkte; ++pkt)
                    if (position(r + 1, pkt, &q))
                        vorne << q;
                for (int pkt = m_punkte; pkt >= 1; --pkt)
                    if (position(r, pkt, &q))
                        vorne << q;
                p->save();
                p->setBrush(farbe(m_d->reihenFarbe(r + 1)));
                p->drawPolygon(vorne);
                p->restore();
            }
        }
    }
    p->restore();
}

void DiagrammBild::titelMalen(QPainter* p, const Diagramm::Titel& t, bool oben)
{
    if (t.text.isEmpty())
        return;
    const QFont f = titelSchrift(t);
    const QFontMetrics fm(f);
    const double w = fm.horizontalAdvance(t.text) + 12;
    const double h = fm.height() + 4;
    const QRectF ganz = m_chart->rect();
    // A left edge of 0 or more is taken in pixels; a negative one centres the box over the whole
    // chart, not over the plot alone.
    const double x = t.links >= 0 ? t.links : (ganz.width() - w) / 2;
    const double y = oben ? 4 : ganz.height() - h - 3;
    const QRectF box(x, y, w, h);
    p->save();
    if (t.hintergrund >= 0)
        p->fillRect(box, farbe(t.hintergrund));
    if (t.rahmen > 0) {
        p->setPen(rahmenStift(t.rahmen, t.rahmenBreite));
        p->setBrush(Qt::NoBrush);
        p->drawRect(box);
    }
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(box, Qt::AlignCenter, t.text);
    p->restore();
}

void DiagrammBild::beschriftungenMalen(QPainter* p)
{
    const auto& liste = m_d->darstellung().beschriftungen;
    if (liste.isEmpty())
        return;
    const QPointF tiefe = tiefenVersatz();
    QFont f;
    p->save();
    for (const Diagramm::Wertebeschriftung& b : liste) {
        if (!b.sichtbar || b.text.isEmpty())
            continue;
        QPointF ort;
        if (!position(b.reihe, b.punkt, &ort))
            continue;
        // Bars move the label by half the depth, to the middle of the lid instead of its front
        // edge.
        if (m_typ == Diagramm::Balken || m_typ == Diagramm::BalkenGestapelt)
            ort += QPointF(tiefe.x() / 2, tiefe.y() / 2);
        f.setFamily(b.schrift.isEmpty() ? QFont().family() : b.schrift);
        f.setPointSizeF(std::max(1, b.groesse));
        f.setBold(b.fett);
        const QFontMetricsF fm(f);
        const QSizeF gr(fm.horizontalAdvance(b.text) + 4, fm.height());
        const bool hochkant = b.drehung == 90 || b.drehung == 270;
        // The text's extent as it stands after the rotation.
        const QSizeF aussen = hochkant ? gr.transposed() : gr;
        // From here on this is the centre of the text box. The distance counts from the point to
        // the near edge of the text, so half its extent is added: a text of 40 x 12 standing
        // upright above its point, with a distance of 10, is centred 10 + 20 = 30 pixels higher.
        QPointF mitte = ort;
        const double a = b.abstand;
        switch (b.seite) {
        case Diagramm::Seite::Oben: mitte.ry() -= a + aussen.height() / 2; break;
        case Diagramm::Seite::Unten: mitte.ry() += a + aussen.height() / 2; break;
        case Diagramm::Seite::Links: mitte.rx() -= a + aussen.width() / 2; break;
        case Diagramm::Seite::Rechts: mitte.rx() += a + aussen.width() / 2; break;
        case Diagramm::Seite::Mitte: break;
        }
        p->save();
        p->translate(mitte);
        // Positive angles turn clockwise in Qt, so 90 in the model reads from bottom to top and
        // 270 from top to bottom. The box below keeps the unturned size because the painter itself
        // is turned.
        if (hochkant)
            p->rotate(b.drehung == 90 ? -90 : 90);
        f.setPointSizeF(std::max(1, b.groesse));
        p->setFont(f);
        const QRectF box(-gr.width() / 2, -gr.height() / 2, gr.width(), gr.height());
        if (b.hintergrund >= 0)
            p->fillRect(box, farbe(b.hintergrund));
        if (b.rahmen > 0) {
            p->setPen(rahmenStift(b.rahmen, b.rahmenBreite));
            p->drawRect(box);
        }
        p->setPen(Qt::black);
        p->drawText(box, Qt::AlignCenter, b.text);
        p->restore();
    }
    p->restore();
}

void DiagrammBild::drawForeground(QPainter* p, const QRectF& rect)
{
    QChartView::drawForeground(p, rect);
    const Diagramm::Darstellung& d = m_d->darstellung();
    if (radar())
        radarMalen(p);
    // The order decides what covers what: the faces come first, the value labels must stay
    // readable on them, and the titles lie on top of everything.
    tiefeMalen(p);
    beschriftungenMalen(p);
    titelMalen(p, d.kopf, true);
    titelMalen(p, d.fuss, false);
}
