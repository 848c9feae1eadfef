// The chart layer's radar types, its empty points and the size text of a chart.
#include "diagramme/diagramm.h"
#include "diagramme/diagrammansicht.h"
#include "diagramme/diagrammrahmen.h"
#include "testrahmen.h"

#include <cmath>
#include <limits>

class DiagrammRadarTest : public QObject
{
    Q_OBJECT
private slots:
    // Radar and filled radar: spoke 1 points straight up from the centre, a larger value
    // stands further out, and value labels find their points.
    void radar_data()
    {
        QTest::addColumn<int>("typ");
        QTest::newRow("Kreis") << int(Diagramm::Radar);
        QTest::newRow("Kreis gefüllt") << int(Diagramm::RadarGefuellt);
    }
    void radar()
    {
        QFETCH(int, typ);
        Diagramm d;
        d.aendern([typ](Diagramm::Darstellung& s) {
            s.typ = typ;
            s.werte = {QVector<double>(12, 100.0), QVector<double>(12, 50.0)};
            s.werte[0][3] = 200;
            s.tiefe = 0;
        });
        DiagrammAnsicht v(&d);
        v.resize(600, 400);
        const QImage bild = v.bild();
        QPointF oben1, oben2, rechts1, rechts4;
        QVERIFY(v.punktPosition(1, 1, &oben1));
        QVERIFY(v.punktPosition(2, 1, &oben2));
        QVERIFY(qAbs(oben1.x() - oben2.x()) < 1.0);
        QVERIFY(oben1.y() < oben2.y());
        // Point 4 of 12 lies a quarter turn on: right of the centre, at its height.
        QVERIFY(v.punktPosition(2, 4, &rechts1));
        QVERIFY(v.punktPosition(1, 4, &rechts4));
        QVERIFY(rechts4.x() > rechts1.x());
        QVERIFY(qAbs(rechts4.y() - rechts1.y()) < 1.0);
        QVERIFY(!v.punktPosition(3, 1, &oben1));
        QSet<QRgb> farben;
        for (int y = 0; y < bild.height(); y += 5)
            for (int x = 0; x < bild.width(); x += 5)
                farben.insert(bild.pixel(x, y));
        QVERIFY(farben.size() > 5);
    }

    // A point set to NaN stays empty and counts 0 in every drawing.
    void leererPunkt()
    {
        Diagramm d;
        d.aendern([](Diagramm::Darstellung& s) { s.werte = {{1.0, std::numeric_limits<double>::quiet_NaN(), 3.0}}; });
        QVERIFY(d.leer(1, 2));
        QVERIFY(!d.leer(1, 1));
        QVERIFY(!d.leer(2, 1));
        QCOMPARE(d.wert(1, 2), 0.0);
        for (int typ : {int(Diagramm::Balken), int(Diagramm::Torte), int(Diagramm::Linien), int(Diagramm::Radar)}) {
            d.aendern([typ](Diagramm::Darstellung& s) { s.typ = typ; });
            DiagrammAnsicht v(&d);
            v.resize(300, 200);
            QCOMPARE(v.bild().size(), QSize(300, 200));
        }
    }

    void abmessungen()
    {
        QCOMPARE(DiagrammGeometrie::abmessungenText(11595, 5595, 15, 15),
                 QStringLiteral("               Abmessungen  773 x 373 Pixel     [20,4 cm x 9,9 cm]"));
        QCOMPARE(DiagrammGeometrie::abmessungenText(0, 0, 12, 12),
                 QStringLiteral("               Abmessungen  0 x 0 Pixel     [0,0 cm x 0,0 cm]"));
    }
};

TESTKLASSE(DiagrammRadarTest)
#include "test_diagrammradar.moc"
