// bildwerkzeug icon <name> <ziel.ico>   draws the named button picture and writes it as an
//                                       icon file (32, 16, 24 and 48 pixels; 32 first,
//                                       since a plain picture reader takes the first)
// The pictures are drawn here from shapes only (no fonts), so every build writes the same
// files and no picture is kept as an opaque binary in the repository. A program that needs
// further pictures adds its drawing to the table below.
#include "dateien/icodatei.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cstdio>
#include <functional>
#include <map>

namespace {
// Prints to stderr and returns the exit code 1, so that a caller can report and leave in one
// return statement.
int fehler(const QString& text)
{
    std::fprintf(stderr, "bildwerkzeug: %s\n", qPrintable(text));
    return 1;
}

// Every drawing works on a 32 x 32 canvas; the caller scales it to each size.
using Zeichnung = std::function<void(QPainter&)>;

// The width is in canvas units and scales with the picture: 1.0 becomes 1.5 pixels in the 48 pixel
// image and half a pixel in the 16 pixel one.
QPen umriss(const QColor& farbe, double breite = 1.0)
{
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void ordner(QPainter& p)
{
    p.setPen(umriss(QColor(0x8a, 0x62, 0x10)));
    p.setBrush(QColor(0xe0, 0xa8, 0x30));
    p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {14.5, 10.5}, {29, 10.5}, {29, 26}, {3, 26}}));
    // Gradient points are canvas coordinates, not relative to the shape: 14 and 26 are the top and
    // bottom of the front flap, which is painted over the back.
    QLinearGradient verlauf(0, 14, 0, 26);
    verlauf.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    verlauf.setColorAt(1, QColor(0xf2, 0xbb, 0x3c));
    p.setBrush(verlauf);
    p.drawPolygon(QPolygonF({{3, 26}, {6.5, 14}, {31, 14}, {27.5, 26}}));
}

void weltkugel(QPainter& p)
{
    // The centre lies up and to the left of the globe's own centre (16, 16), which puts the
    // highlight there.
    QRadialGradient verlauf(QPointF(12, 11), 18);
    verlauf.setColorAt(0, QColor(0x8f, 0xd3, 0xff));
    verlauf.setColorAt(1, QColor(0x1c, 0x5f, 0xb8));
    p.setPen(umriss(QColor(0x12, 0x3f, 0x7a)));
    p.setBrush(verlauf);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    // Without this the ellipse of the meridian would be filled and hide the globe's shading.
    p.setBrush(Qt::NoBrush);
    p.setPen(umriss(QColor(255, 255, 255, 200), 1.1));
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc is the upper half of its ellipse and the next one the lower half, so both bulge away
    // from the equator.
    p.drawArc(QRectF(5, 6, 22, 8), 0, 180 * 16);
    p.drawArc(QRectF(5, 18, 22, 8), 180 * 16, 180 * 16);
}

void haushaltsbuch(QPainter& p)
{
    p.setPen(umriss(QColor(0x6b, 0x6b, 0x6b)));
    p.setBrush(QColor(0xfa, 0xfa, 0xf2));
    // Drawn before the cover, which reaches only to x 26 and y 27, so a strip of 2 units on the
    // right and 1 at the bottom stays visible.
    p.drawRect(QRectF(8, 5, 20, 23)); // the pages' edge
    QLinearGradient verlauf(4, 0, 26, 0);
    verlauf.setColorAt(0, QColor(0x1f, 0x7a, 0x4a));
    verlauf.setColorAt(1, QColor(0x3d, 0xa8, 0x6c));
    p.setPen(umriss(QColor(0x14, 0x4d, 0x2e)));
    p.setBrush(verlauf);
    p.drawRoundedRect(QRectF(4, 3, 22, 24), 2, 2);
    p.setBrush(QColor(0x14, 0x4d, 0x2e));
    p.drawRect(QRectF(4, 3, 4, 24)); // spine
    // A coin on the cover.
    QRadialGradient gold(QPointF(15.5, 13.5), 7);
    gold.setColorAt(0, QColor(0xff, 0xec, 0x9a));
    gold.setColorAt(1, QColor(0xd4, 0x9a, 0x16));
    p.setPen(umriss(QColor(0x8a, 0x62, 0x10)));
    p.setBrush(gold);
    p.drawEllipse(QRectF(10.5, 9.5, 11, 11));
    p.setPen(umriss(QColor(0x8a, 0x62, 0x10), 1.4));
    // Starts at 40 degrees and sweeps 280 to end at 320, leaving a gap of 80 degrees open to the
    // right; the two bars below complete a euro sign.
    p.drawArc(QRectF(13, 12, 6, 6), 40 * 16, 280 * 16);
    p.drawLine(QPointF(12.5, 14.3), QPointF(17, 14.3));
    p.drawLine(QPointF(12.5, 16), QPointF(17, 16));
}

void inventar(QPainter& p)
{
    p.setPen(umriss(QColor(0x7a, 0x1f, 0x12)));
    p.setBrush(QColor(0xc8, 0x3a, 0x25));
    p.drawPolygon(QPolygonF({{2, 15}, {16, 3}, {30, 15}}));
    p.setPen(umriss(QColor(0x6b, 0x4a, 0x2a)));
    p.setBrush(QColor(0xf0, 0xdc, 0xb4));
    // The wall starts at y 14, one unit above the roof's base line, and is painted later, so it
    // covers that line between x 6 and 26.
    p.drawRect(QRectF(6, 14, 20, 15));
    // A list on the wall: what the household owns.
    p.setPen(umriss(QColor(0x4a, 0x4a, 0x4a)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 16.5, 13, 10));
    p.setPen(umriss(QColor(0x2a, 0x7a, 0x2a), 1.3));
    // Each tick is two strokes meeting at the bottom: for y = 19 it goes from (11, 19) down to
    // (12, 19.8) and up to (13.5, 18).
    for (double y : {19.0, 22.0, 25.0}) {
        p.drawLine(QPointF(11, y), QPointF(12, y + 0.8));
        p.drawLine(QPointF(12, y + 0.8), QPointF(13.5, y - 1));
    }
    p.setPen(umriss(QColor(0x70, 0x70, 0x70)));
    // These rows sit 0.2 above the y values of the ticks; move both lists together or the ticks no
    // longer match their lines.
    for (double y : {18.8, 21.8, 24.8})
        p.drawLine(QPointF(15, y), QPointF(21, y));
}

void adressen(QPainter& p)
{
    QLinearGradient verlauf(0, 5, 0, 27);
    verlauf.setColorAt(0, QColor(0xff, 0xff, 0xff));
    verlauf.setColorAt(1, QColor(0xdd, 0xe6, 0xf0));
    p.setPen(umriss(QColor(0x4a, 0x5a, 0x70)));
    p.setBrush(verlauf);
    p.drawRoundedRect(QRectF(2.5, 6, 27, 20), 2.5, 2.5);
    // The person on the card.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x6e, 0xb0));
    p.drawEllipse(QRectF(6, 9.5, 7, 7));
    QPainterPath schultern;
    schultern.moveTo(4.5, 23.5);
    // The curve does not reach its control points: its top lies at y 18.25, halfway along, which
    // leaves a gap below the head ending at 16.5.
    schultern.cubicTo(4.5, 16.5, 14.5, 16.5, 14.5, 23.5);
    schultern.closeSubpath();
    p.drawPath(schultern);
    p.setPen(umriss(QColor(0x80, 0x88, 0x94), 1.4));
    for (double y : {12.0, 16.0, 20.0})
        p.drawLine(QPointF(17, y), QPointF(26.5, y));
}

void leer(QPainter& p)
{
    // A named pen is needed here because the dash style is set afterwards; dash lengths follow the
    // pen width and so scale with the picture.
    QPen strich = umriss(QColor(0xa0, 0xa0, 0xa0), 1.2);
    strich.setStyle(Qt::DashLine);
    p.setPen(strich);
    // The alpha of 160 lets the background show through the fill.
    p.setBrush(QColor(0xee, 0xee, 0xee, 160));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
}

// Pictures for the registers of the shopping list.
void apfel(QPainter& p)
{
    QRadialGradient rot(QPointF(12, 13), 15);
    rot.setColorAt(0, QColor(0xff, 0x8a, 0x6a));
    rot.setColorAt(1, QColor(0xb8, 0x1c, 0x12));
    p.setPen(umriss(QColor(0x7a, 0x12, 0x0c)));
    p.setBrush(rot);
    QPainterPath f;
    // The outline starts and ends at the dip under the stalk (16, 9), so it closes without a
    // further call. The left half mirrors the right about x = 16, for example 27 against 5, so a
    // change to one side needs its counterpart.
    f.moveTo(16, 9);
    f.cubicTo(24, 4, 31, 12, 27, 22);
    f.cubicTo(24, 30, 18, 29, 16, 27);
    f.cubicTo(14, 29, 8, 30, 5, 22);
    f.cubicTo(1, 12, 8, 4, 16, 9);
    p.drawPath(f);
    p.setPen(umriss(QColor(0x5a, 0x3a, 0x1a), 1.5));
    p.drawLine(QPointF(16, 9), QPointF(17.5, 3));
    p.setPen(umriss(QColor(0x2a, 0x6a, 0x1a)));
    p.setBrush(QColor(0x5a, 0xb0, 0x3a));
    p.drawEllipse(QRectF(18, 3, 7, 4));
}

void brot(QPainter& p)
{
    QLinearGradient kruste(0, 8, 0, 26);
    kruste.setColorAt(0, QColor(0xe8, 0xb0, 0x5a));
    kruste.setColorAt(1, QColor(0xa8, 0x62, 0x1e));
    p.setPen(umriss(QColor(0x6a, 0x3a, 0x10)));
    p.setBrush(kruste);
    // A corner radius of 8 is half the height of 16, which turns both ends into half circles.
    p.drawRoundedRect(QRectF(3, 9, 26, 16), 8, 8);
    p.setPen(umriss(QColor(0xff, 0xe8, 0xb8), 1.4));
    for (double x : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(x - 2, 12), QPointF(x + 2, 20));
}

void wurst(QPainter& p)
{
    p.setPen(umriss(QColor(0x6a, 0x12, 0x12)));
    p.setBrush(QColor(0xc0, 0x3a, 0x3a));
    p.drawEllipse(QRectF(3, 5, 20, 20));
    p.setBrush(QColor(0xf0, 0x9a, 0x9a));
    p.drawEllipse(QRectF(12, 10, 17, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf0, 0xf0));
    // This overload takes a centre and two radii, unlike the rectangles used for the slices above.
    for (const QPointF& m : {QPointF(17, 15), QPointF(23, 17), QPointF(19, 22)})
        p.drawEllipse(m, 1.3, 1.3);
}

void flasche(QPainter& p)
{
    // The gradient spans x 10 to 22 while the bottle spans 8 to 24; beyond its ends the nearest
    // end colour continues.
    QLinearGradient glas(10, 0, 22, 0);
    glas.setColorAt(0, QColor(0x7a, 0xc0, 0xf0));
    glas.setColorAt(1, QColor(0x1c, 0x6a, 0xb0));
    p.setPen(umriss(QColor(0x10, 0x40, 0x70)));
    p.setBrush(glas);
    p.drawPolygon(QPolygonF({{13, 3}, {19, 3}, {19, 9}, {24, 13}, {24, 29}, {8, 29}, {8, 13}, {13, 9}}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 17, 12, 7));
}

void kreuz(QPainter& p)
{
    p.setPen(umriss(QColor(0x12, 0x5a, 0x2a)));
    p.setBrush(QColor(0x2a, 0xa0, 0x4a));
    // One polygon rather than two crossed bars, so no outline runs through the middle. The arms
    // are 8 units wide, from 12 to 20, centred on 16.
    p.drawPolygon(QPolygonF({{12, 3},
                             {20, 3},
                             {20, 12},
                             {29, 12},
                             {29, 20},
                             {20, 20},
                             {20, 29},
                             {12, 29},
                             {12, 20},
                             {3, 20},
                             {3, 12},
                             {12, 12}}));
}

void hemd(QPainter& p)
{
    p.setPen(umriss(QColor(0x3a, 0x2a, 0x6a)));
    p.setBrush(QColor(0x7a, 0x6a, 0xd0));
    // The points mirror each other about x = 16, where the line down the front is drawn.
    p.drawPolygon(QPolygonF(
        {{11, 4}, {16, 7}, {21, 4}, {29, 9}, {26, 15}, {23, 13}, {23, 29}, {9, 29}, {9, 13}, {6, 15}, {3, 9}}));
    p.setPen(umriss(QColor(0xe0, 0xe0, 0xff), 1.2));
    p.drawLine(QPointF(16, 8), QPointF(16, 28));
}

// The table is built at the first call and kept until the program ends, so the reference and
// iterators into it stay valid. The keys are the names given on the command line and are matched
// with their exact case.
const std::map<QString, Zeichnung>& zeichnungen()
{
    static const std::map<QString, Zeichnung> tabelle{
        {QStringLiteral("exp"), ordner},         {QStringLiteral("iex"), weltkugel},
        {QStringLiteral("ksl"), haushaltsbuch},  {QStringLiteral("kqb"), inventar},
        {QStringLiteral("vnd"), adressen},       {QStringLiteral("non"), leer},
        {QStringLiteral("Lebensmittel"), apfel}, {QStringLiteral("Baecker"), brot},
        {QStringLiteral("Metzger"), wurst},      {QStringLiteral("Drogerie"), flasche},
        {QStringLiteral("Apotheke"), kreuz},     {QStringLiteral("Kleidung"), hemd},
    };
    return tabelle;
}

QImage bild(const Zeichnung& zeichnung, int groesse)
{
    QImage b(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting; what no shape
    // covers stays transparent.
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 32.0 keeps the fraction: 16 gives 0.5 and 48 gives 1.5, whereas an integer
    // division would turn 16 into 0.
    p.scale(groesse / 32.0, groesse / 32.0);
    zeichnung(p);
    // Painting is finished before the image is handed back, so no painter is still active on it.
    p.end();
    return b;
}

// Looks the name up before anything is drawn, so an unknown name ends with an error and no file is
// written. Each size is drawn afresh from the shapes instead of being scaled from a finished
// image, which keeps the edges sharp.
int icon(const QString& name, const QString& ziel)
{
    const auto gefunden = zeichnungen().find(name);
    if (gefunden == zeichnungen().end())
        return fehler(QStringLiteral("kein Bild namens %1").arg(name));
    QList<QImage> bilder;
    for (int groesse : {32, 16, 24, 48})
        bilder << bild(gefunden->second, groesse);
    QString meldung;
    return IcoDatei::schreiben(ziel, bilder, &meldung) ? 0 : fehler(meldung);
}
} // namespace

int main(int argc, char** argv)
{
    // A QCoreApplication is enough because the drawings paint shapes into a QImage and use no
    // fonts, windows or pixmaps; no display is needed.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The program's own name counts as an argument, so four entries mean "icon", the picture's
    // name and the target file. Any other call prints the usage and ends with 1.
    if (a.size() == 4 && a.at(1) == QLatin1String("icon"))
        return icon(a.at(2), a.at(3));
    return fehler(QStringLiteral("Aufruf: bildwerkzeug icon <name> <ziel.ico>"));
}
