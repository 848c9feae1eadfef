/*
 * Paints single table cells and measures and draws wrapped text in them. Measuring and drawing
 * take the same steps: line breaks are unified, the font is shrunk for long words, and the lines
 * are laid out. A caller can therefore size a row with textHoehe and rely on the text fitting when
 * it is drawn later. This holds as long as text, font, width and device are the same both times.
 */
#include "tabellen/tabellenmaler.h"

#include "grundwerte/farben.h"
#include "tabellen/flextabelle.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

namespace {
// Lays the text out in lines of the width; returns their height.
double zeilenLegen(QTextLayout& layout, double breite, int ausrichtung)
{
    // Other flags in the value, such as vertical alignment or single line, are masked out here.
    // Vertical placement is up to the caller.
    QTextOption option(Qt::Alignment(ausrichtung) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double hoehe = 0;
    layout.beginLayout();
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        // Insets can use up a narrow column and leave a negative width, so one unit is the
        // minimum.
        zeile.setLineWidth(qMax(1.0, breite));
        zeile.setPosition(QPointF(0, hoehe));
        hoehe += zeile.height();
    }
    layout.endLayout();
    return hoehe;
}

QString mitZeilenwechseln(QString text)
{
    // Pairs have to be joined first, or "A\r\nB" would get two breaks. QTextLayout breaks lines at
    // the line separator, not at a plain newline.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// A word a little wider than the cell is better read a little smaller than broken in
// two: the font shrinks until the widest word fits, down to three quarters of its size.
QFont passendeSchrift(const QString& text, const QFont& schrift, double breite, QPaintDevice* geraet)
{
    static const QRegularExpression trenner(QStringLiteral("\\s+"));
    const QStringList woerter = text.split(trenner, Qt::SkipEmptyParts);
    auto breitestes = [&](const QFont& f) {
        const QFontMetricsF fm(f, geraet);
        double b = 0;
        for (const QString& wort : woerter)
            b = std::max(b, fm.horizontalAdvance(wort));
        return b;
    };
    // A text without words has a widest word of 0. The division then gives infinity, and the font
    // is returned unchanged.
    double faktor = breite > 0 ? breite / breitestes(schrift) : 1.0;
    if (faktor >= 1.0)
        return schrift;
    // Sizes do not scale the width exactly (hinting, rounding): a step smaller until it fits.
    QFont kleiner = schrift;
    // A word 100 wide in a cell of 80 starts at 0.8 and goes on with 0.78, 0.76 and 0.75 as
    // needed. The lower bound also ends the loop, and a word still too wide is then broken by the
    // layout.
    for (faktor = std::max(0.75, faktor);; faktor = std::max(0.75, faktor - 0.02)) {
        // Computed from the original size each time, so rounding does not add up over the steps.
        if (schrift.pointSizeF() > 0)
            kleiner.setPointSizeF(schrift.pointSizeF() * faktor);
        else if (schrift.pixelSize() > 0)
            kleiner.setPixelSize(std::max(1, int(schrift.pixelSize() * faktor)));
        if (faktor <= 0.75 || breitestes(kleiner) <= breite)
            return kleiner;
    }
}
} // namespace

double TabellenMaler::textHoehe(const QString& text, const QFont& schrift, double breite, QPaintDevice* geraet)
{
    const QString zeilen = mitZeilenwechseln(text);
    QTextLayout layout(zeilen, passendeSchrift(zeilen, schrift, breite, geraet), geraet);
    return zeilenLegen(layout, breite, Qt::AlignLeft);
}

void TabellenMaler::textMalen(QPainter* p, const QRectF& r, const QString& text, int ausrichtung)
{
    const QString zeilen = mitZeilenwechseln(text);
    QTextLayout layout(zeilen, passendeSchrift(zeilen, p->font(), r.width(), p->device()), p->device());
    const double hoehe = zeilenLegen(layout, r.width(), ausrichtung);
    // Centres the block vertically. A text taller than the rectangle sticks out equally above and
    // below, so clipping is left to the caller.
    layout.draw(p, QPointF(r.left(), r.top() + (r.height() - hoehe) / 2.0));
}

void TabellenMaler::zelleMalen(QPainter* p, const QRectF& r, const FlexTabelle& t, int zeile, int spalte,
                               const Optionen& o)
{
    // A cell in a fixed row or a fixed column counts as fixed. It takes no selection colours.
    const bool fest = zeile < t.festeZeilen() || spalte < t.festeSpalten();
    const qint64 eigen = t.hintergrund(zeile, spalte);
    QColor grund;
    // The order is a ranking: selection, the cell's own colour, the colour of fixed cells, white.
    // An own colour of 0 counts as not set.
    if (o.gewaehlt && !fest && o.auswahlHintergrund.isValid())
        grund = o.auswahlHintergrund;
    else if (eigen != 0)
        grund = Farben::ausOle(eigen);
    else if (fest)
        grund = Farben::ausOle(t.festFarbe());
    else
        grund = Qt::white;
    p->fillRect(r, grund);

    if (o.gitter) {
        // Thin lines at the right and bottom edge, darker around the fixed cells.
        p->setPen(QPen(fest ? QColor(128, 128, 128) : QColor(192, 192, 192), o.linie));
        // Half a line width inwards keeps the whole stroke inside the cell, so the neighbour's
        // background does not cover part of it.
        const double h = o.linie / 2.0;
        p->drawLine(QPointF(r.right() - h, r.top()), QPointF(r.right() - h, r.bottom()));
        p->drawLine(QPointF(r.left(), r.bottom() - h), QPointF(r.right(), r.bottom() - h));
    }

    const QString text = t.anzeigeText(zeile, spalte);
    if (!text.isEmpty()) {
        QFont f = t.zellSchrift(zeile, spalte);
        // Shrinking stops at one point. Fonts sized in pixels are not scaled here.
        if (o.schriftFaktor != 1.0 && f.pointSizeF() > 0)
            f.setPointSizeF(qMax(1.0, f.pointSizeF() * o.schriftFaktor));
        p->setFont(f);
        QColor farbe = Qt::black;
        if (o.gewaehlt && !fest && o.auswahlVordergrund.isValid())
            farbe = o.auswahlVordergrund;
        else if (const qint64 v = t.vordergrund(zeile, spalte); v != 0)
            farbe = Farben::ausOle(v);
        const QRectF innen = r.adjusted(o.rand, 0, -o.rand, 0);
        const int ausrichtung = int(t.zellAusrichtung(zeile, spalte)) | Qt::TextSingleLine;
        auto schreiben = [&](const QRectF& wo) {
            if (o.umbrechen)
                textMalen(p, wo, text, ausrichtung);
            else
                p->drawText(wo, ausrichtung, text);
        };
        // Limits text to the cell. The restore ends the clipping before the cell's own lines are
        // drawn.
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
        if (t.eingraviert(zeile, spalte)) {
            // Inset look: a light copy one line width down and right under the text.
            p->setPen(Qt::white);
            schreiben(innen.translated(o.linie, o.linie));
        }
        p->setPen(farbe);
        schreiben(innen);
        p->restore();
    }

    // Drawn last, so these lines lie over the grid line at the bottom edge. The value is a set of
    // bits, and both edges can be set together.
    const int linien = t.linien(zeile, spalte);
    if (linien != 0) {
        p->setPen(QPen(Farben::ausOle(t.linienFarbe(zeile, spalte)), o.linie));
        const double h = o.linie / 2.0;
        if (linien & FlexTabelle::LinieOben)
            p->drawLine(QPointF(r.left(), r.top() + h), QPointF(r.right(), r.top() + h));
        if (linien & FlexTabelle::LinieUnten)
            p->drawLine(QPointF(r.left(), r.bottom() - h), QPointF(r.right(), r.bottom() - h));
    }
}
