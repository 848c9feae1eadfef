#pragma once
// Internal to the chart view: the Qt Charts view it draws with.
#include "diagramme/diagramm.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>

// The Qt Charts view with the overlay. It keeps the geometry of what it built (bars,
// stacked sums, pie angles), so that faces and value labels find their points.
class DiagrammBild : public QChartView
{
public:
    // The chart is handed over at construction: a view made without one makes a chart of
    // its own, which a later setChart() would leave behind unowned.
    explicit DiagrammBild(Diagramm* d) : QChartView(new QChart()), m_d(d), m_chart(chart())
    {
        m_chart->setAnimationOptions(QChart::NoAnimation);
        m_chart->setBackgroundRoundness(0);
        m_chart->setDropShadowEnabled(false);
        setRenderHint(QPainter::Antialiasing);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    void aufbauen();
    bool position(int reihe, int punkt, QPointF* ort);
    void layoutJetzt()
    {
        if (m_chart->layout())
            m_chart->layout()->activate();
    }
    // Gives view, scene and chart a size at once, also while the widget is hidden (a
    // hidden widget gets its resize event only when shown or rendered).
    void groesseSetzen(const QSize& gr)
    {
        resize(gr);
        setSceneRect(QRectF(QPointF(0, 0), gr));
        m_chart->resize(gr);
        layoutJetzt();
    }

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override;

private:
    // Stacked values: the sum below point `punkt` of series `reihe` and its own height.
    double stapelUnten(int reihe, int punkt) const;
    double anzeigeWert(int reihe, int punkt) const;
    bool balkenRechteck(int reihe, int punkt, QRectF* r);
    QPointF tiefenVersatz() const;
    QBrush flaechenPinsel(const QColor& c, double dunkler, const QRectF& bereich) const;
    void tiefeMalen(QPainter* p);
    void flaecheMalen(QPainter* p, const QPolygonF& f, const QColor& c, double dunkler) const;
    void titelMalen(QPainter* p, const Diagramm::Titel& t, bool oben);
    void beschriftungenMalen(QPainter* p);
    int titelHoehe(const Diagramm::Titel& t) const;
    // The radar types: one spoke per point around a circle, drawn by the overlay.
    bool radar() const { return m_typ == Diagramm::Radar || m_typ == Diagramm::RadarGefuellt; }
    QPointF radarPunkt(int punkt, double wert) const;
    void radarMalen(QPainter* p);

    Diagramm* m_d;
    QChart* m_chart;
    QAbstractSeries* m_erste = nullptr; // the series the points are mapped with
    int m_typ = Diagramm::Balken;
    bool m_stapel = false;
    bool m_prozent = false;
    int m_reihen = 0;
    int m_punkte = 0;
    double m_balkenBreite = 0.6;
    QVector<double> m_summen; // per point: the sum of absolute values (per cent, pie)
    bool m_torteNachPunkten = true;
    double m_radarMax = 1; // the value of the outer ring
};
