// The chart layer: a totals chart window from its command to the first paint, a switch
// of its data choice, the layer drawing 600 series with 600 shown value labels offscreen,
// and saving a chart as BMP. Prints the median of several runs.
#include "buch/global.h"
#include "charts/frmdiagrsummen.h"
#include "datenbank.h"
#include "diagramm.h"
#include "diagrammansicht.h"
#include "mainwindow/frmmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    const QString buch = ordner + QStringLiteral("2025 Kassolo.zkh");
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), buch);
    QFile::setPermissions(buch, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = Datenbank::oeffnen(buch, {});
        for (int m = 1; m <= 12; ++m)
            if (!db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?,"
                                               " AusgabenGes = ?, Saldo = ? WHERE Monat = ?"),
                                {2500.0 + m, 900.0 + 3 * m, 400.0 + 17 * m, 1300.0 + 20 * m, 1200.0 - 19 * m, m}))
                return 1;
    }
    Global::gDatenPfad = ordner;
    Global::gBuchDatei = QStringLiteral("2025 Kassolo.zkh");
    Global::gJahr = 2025;
    frmMain::instanz(); // the main window exists before any chart opens

    QList<double> oeffnen, wahl;
    for (int lauf = 0; lauf < 9; ++lauf) {
        for (auto f : {SummenDiagramm::Fenster::Summen, SummenDiagramm::Fenster::Saldo}) {
            QElapsedTimer t;
            t.start();
            frmDiagrSummen w(f);
            w.show();
            w.Chart2D1->aufbauenWennNoetig(); // what the event loop does before painting
            w.repaint();
            oeffnen << ms(t);
            for (int k : {1, 2, 3, 4, 0}) {
                t.start();
                w.Option1_Click(k);
                w.Chart2D1->aufbauenWennNoetig();
                wahl << ms(t);
            }
            w.close();
        }
    }

    // 600 series of 12 points and 600 shown value labels, drawn offscreen.
    Diagramm d;
    d.aendern([](Diagramm::Darstellung& s) {
        s.typ = Diagramm::Linien;
        for (int r = 0; r < 600; ++r) {
            QVector<double> w;
            for (int p = 0; p < 12; ++p)
                w << (r % 50) * 10.0 + p * (r % 7);
            s.werte << w;
        }
        s.legende.sichtbar = false;
    });
    for (int k = 1; k <= 600; ++k)
        d.beschriftungAendern(d.beschriftungHinzufuegen(), [k](Diagramm::Wertebeschriftung& b) {
            b.reihe = k;
            b.punkt = 1 + k % 12;
            b.text = QString::number(k);
            b.sichtbar = true;
        });
    DiagrammAnsicht v(&d);
    v.resize(1000, 480);
    QList<double> zeichnen, aufbauUndZeichnen, bmp;
    for (int lauf = 0; lauf < 9; ++lauf) {
        QElapsedTimer t;
        t.start();
        const QImage b = v.bild();
        zeichnen << ms(t);
        t.start();
        v.neuAufbauen();
        const QImage c = v.bild();
        aufbauUndZeichnen << ms(t);
        Q_UNUSED(b);
        Q_UNUSED(c);
    }
    // A BMP of a totals chart.
    {
        frmDiagrSummen w(SummenDiagramm::Fenster::Summen);
        w.show();
        for (int lauf = 0; lauf < 9; ++lauf) {
            QElapsedTimer t;
            t.start();
            w.Chart2D1->speichern(ordner + QStringLiteral("bild.bmp"), DiagrammAnsicht::Format::Bmp);
            bmp << ms(t);
        }
        w.close();
    }
    std::printf("Summenfenster bis zum ersten Zeichnen: %.1f ms\n", median(oeffnen));
    std::printf("Wechsel der Datenauswahl:              %.2f ms\n", median(wahl));
    std::printf("600 Reihen + 600 Texte zeichnen:       %.1f ms\n", median(zeichnen));
    std::printf("  dieselben neu aufbauen und zeichnen: %.1f ms\n", median(aufbauUndZeichnen));
    std::printf("BMP speichern:                         %.1f ms\n", median(bmp));
    return 0;
}
