// Riduruzid's consumption charts: the chart window from its opening to the first paint,
// a data choice, the year comparison with its second database from opening to the
// first paint, and saving a chart as a 1920 x 1080 BMP. Prints the median of several
// runs (one in the quick run of bench/messung.h). With a folder as argument it also leaves
// pictures of the charts there.
#include "charts/frmdiagramm.h"
#include "charts/frmdiagrvergleich.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "diagramme/diagrammansicht.h"
#include "oberflaeche/dialoge.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "messung.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"

#include <QApplication>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace verbrauch;

namespace {
using Messung::median;

// Nanoseconds divided by 1e6 keep the fraction of a millisecond, so 1,500,000 ns gives 1.5 where
// the timer's own elapsed() would report only 1.
double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// A consumption database whose billing years begin with `start`, filled with a
// seasonal curve.
bool fuellen(const QString& pfad, int start, double faktor)
{
    // QFile::copy never overwrites, so pfad must not exist yet; an existing file makes the whole
    // filling fail here.
    if (!QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/Vorlverbr8.zkx"), pfad))
        return false;
    // The copy inherits the permissions of the template. If that one is write-protected, the
    // UPDATE statements below would fail without this step.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Verbrauchsdatenbank::oeffnen(pfad, nullptr);
    if (!db)
        return false;
    for (int k = 0; k < 12; ++k) {
        // Row k + 1 gets the k-th month of the billing year, wrapped at December: with start = 10,
        // k = 0 gives 10, k = 3 gives 12 % 12 + 1 = 1 and k = 11 gives 9.
        const int monat = (start - 1 + k) % 12 + 1;
        // The cosine peaks in January and is lowest in July, so the factor runs from 1.6 down to
        // 0.4 whatever month the billing year begins with.
        const double winter = 1.0 + 0.6 * std::cos((monat - 1) * M_PI / 6.0);
        // With faktor 1.0 January gets 336 by day and 144 by night, July 84 and 36.
        const double tag = std::round(faktor * 210 * winter), nacht = std::round(faktor * 90 * winter);
        // Water follows the row and not the season. Rounding before the division leaves one
        // decimal: with faktor 1.0 the first row has 8.0 and 7.0, the last 11.3 and 9.2.
        const double wasser = std::round(faktor * 80 + 3 * k) / 10.0, abwasser = std::round(faktor * 70 + 2 * k) / 10.0;
        // Squaring the factor makes the gas curve steeper than the electricity curve: 307 in
        // January against 19 in July with faktor 1.0.
        const double gas = std::round(faktor * 120 * winter * winter);
        const QString name = Monate::name(monat);
        // SQL cannot bind a table name, so it is put into the text, while month name and row
        // number are bound. Each of these tables must name the same month in the same row.
        for (const QString& t : Verbrauchsdatenbank::monatsTabellen())
            if (!db->ausfuehren(QStringLiteral("UPDATE %1 SET Monat = ? WHERE lfdnr = ?").arg(t), {name, k + 1}))
                return false;
        // VerbrMonat repeats the figures of the three media tables, so both sources agree for each
        // row. The chain stops at the first statement that fails and reports it to the caller.
        if (!db->ausfuehren(QStringLiteral("UPDATE Strom SET VTagStrom = ?, VNachtStrom = ? WHERE lfdnr = ?"),
                            {tag, nacht, k + 1}) ||
            !db->ausfuehren(QStringLiteral("UPDATE Wasser SET VWasser = ?, VAbwasser = ? WHERE lfdnr = ?"),
                            {wasser, abwasser, k + 1}) ||
            !db->ausfuehren(QStringLiteral("UPDATE Gas SET VGas = ? WHERE lfdnr = ?"), {gas, k + 1}) ||
            !db->ausfuehren(QStringLiteral("UPDATE VerbrMonat SET VTagStrom = ?, VNachtStrom = ?, VWasser = ?,"
                                           " VAbwasser = ?, VGas = ? WHERE lfdnr = ?"),
                            {tag, nacht, wasser, abwasser, gas, k + 1}))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // A platform chosen by the caller is kept. The variable has to be set before the QApplication
    // is constructed, since that is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Read after the QApplication is made, because its constructor takes the Qt options it knows
    // out of argc and argv.
    const QString bilder = argc > 1 ? QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') : QString();
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    // The second database starts in October with 85 percent of the consumption, so its row 1 is
    // October where the first has January, and the comparison meets two differently ordered years.
    if (!fuellen(ordner + QStringLiteral("Riduruzid.zkv"), 1, 1.0) ||
        !fuellen(ordner + QStringLiteral("Vorjahr.zkv"), 10, 0.85))
        return 1;
    Verbrauchsjahr jahr(Verbrauchsdatenbank::oeffnen(ordner + QStringLiteral("Riduruzid.zkv"), nullptr), ordner,
                        QStringLiteral("Riduruzid.zkv"));
    if (!jahr.oeffnen())
        return 1;
    // Has to match the start month 1 given to fuellen for this database.
    jahr.startMonat = {1, 1, 1};
    Dialoge::skriptStarten();

    using W = VerbrauchsDiagramm::Wahl;
    QList<double> oeffnen, wahl, vergleich, bmp, zeichnen;
    // Each round adds one value to every list except wahl, which gets four; nine rounds thus give
    // 36 data choices.
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        {
            QElapsedTimer t;
            // Started ahead of the constructor, so the figure includes making the window and its
            // layout, not only the painting.
            t.start();
            frmDiagramm f(jahr, W::Strom);
            f.resize(1024, 740);
            f.show();
            f.Chart2D1->aufbauenWennNoetig(); // what the event loop does before painting
            // repaint() paints before it returns; update() would only post an event and the
            // painting would fall outside the measured time.
            f.repaint();
            oeffnen << ms(t);
            // No choice repeats the one before it, so the chart has to change at each step.
            for (int i : {2, 5, 3, 6}) {
                QElapsedTimer w;
                w.start();
                f.Option1_Click(i);
                f.Chart2D1->aufbauenWennNoetig();
                f.Chart2D1->repaint();
                wahl << ms(w);
            }
            // The widget's size is set to that of the picture before the timer starts, so the
            // resizing is not counted as saving.
            f.Chart2D1->resize(1920, 1080);
            const QString pfad = ordner + QStringLiteral("bild.bmp");
            QElapsedTimer b;
            b.start();
            if (!f.Chart2D1->speichern(pfad, DiagrammAnsicht::Format::Bmp))
                return 1;
            bmp << ms(b);
            QElapsedTimer z;
            z.start();
            const QImage img = f.Chart2D1->bild();
            zeichnen << ms(z);
            f.close();
        }
        {
            // One file name is queued for each comparison window made, and before the timer
            // starts, because the window asks for its second database while it opens.
            Dialoge::skript().dateien << ordner + QStringLiteral("Vorjahr.zkv");
            QElapsedTimer t;
            t.start();
            frmDiagrVergleich f(jahr);
            f.resize(1024, 740);
            f.show();
            f.Chart2D1->aufbauenWennNoetig();
            f.repaint();
            vergleich << ms(t);
            f.close();
        }
    }
    std::printf("Verbrauchsdiagramm bis zum ersten Zeichnen: %.1f ms (Ziel <= 120)\n", median(oeffnen));
    std::printf("Datenwahl: %.1f ms (Ziel <= 15)\n", median(wahl));
    std::printf("Jahresvergleich mit zweiter Datenbank: %.1f ms (Ziel <= 25)\n", median(vergleich));
    // Both figures come from the same chart at the same size, so their difference is roughly the
    // cost of encoding and writing the file.
    std::printf("BMP 1920 x 1080: %.1f ms (Ziel <= 80), davon Zeichnen ohne Datei %.1f ms\n", median(bmp),
                median(zeichnen));

    if (!bilder.isEmpty()) {
        auto bild = [&](QWidget& w, const QString& name) {
            for (int i = 0; i < 5; ++i) {
                QApplication::processEvents();
                // processEvents() does not deliver deferred deletions here, so they are sent by
                // hand. Handling events can post new ones, hence several passes before the window
                // is grabbed.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            w.grab().save(bilder + name);
        };
        // The windows show themselves as the program shows them (maximised), never sized here.
        {
            frmDiagramm f(jahr, W::WasserAbwasser);
            f.show();
            f.Chart2D1->aufbauenWennNoetig();
            bild(f, QStringLiteral("balken.png"));
            f.Option1_Click(2);
            f.lblChartType_Click(4);
            f.Chart2D1->aufbauenWennNoetig();
            bild(f, QStringLiteral("torte.png"));
            // The pictures share one window and each starts from the state the last one left, so
            // chart type and data choice are set anew before 3D is switched on.
            f.lblChartType_Click(1);
            f.Option1_Click(1);
            f.opt3D_Click(1);
            f.UpDown1->setValue(20);
            f.Chart2D1->aufbauenWennNoetig();
            bild(f, QStringLiteral("dreid.png"));
            f.close();
        }
        Dialoge::skript().dateien << ordner + QStringLiteral("Vorjahr.zkv");
        frmDiagrVergleich f(jahr);
        f.show();
        f.Chart2D1->aufbauenWennNoetig();
        bild(f, QStringLiteral("vergleich.png"));
        f.optChartType_Click(5);
        f.Chart2D1->aufbauenWennNoetig();
        bild(f, QStringLiteral("radar.png"));
        f.optChartType_Click(6);
        f.Option1_Click(2);
        f.Chart2D1->aufbauenWennNoetig();
        bild(f, QStringLiteral("radar_gefuellt.png"));
        f.close();
    }
    return 0;
}
