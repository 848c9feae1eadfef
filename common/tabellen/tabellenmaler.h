#pragma once
// Draws one cell of a FlexTabelle: background (selection, own colour, fixed colour),
// grid lines, text with the cell's font, colour and alignment, the inset text style and
// the lines above and below. The grid on screen and the printout draw with it, so both
// look alike.
#include <QColor>
#include <QRectF>

class FlexTabelle;
class QFont;
class QPaintDevice;
class QPainter;
class QString;

namespace TabellenMaler {

struct Optionen {
    double schriftFaktor = 1.0; // printing scales the fonts down with the columns
    double linie = 1.0;         // width of one line in device units
    double rand = 3.0;          // space left and right of the text, device units
    bool gewaehlt = false;
    QColor auswahlHintergrund;
    QColor auswahlVordergrund;
    bool gitter = true;     // thin grid lines at the right and bottom edge (FlexTabelle::gitterLinien)
    bool umbrechen = false; // the text in lines (see textMalen) instead of one line cut at the edge
};

// r covers the cell or, for a merged range, the whole range.
void zelleMalen(QPainter* p, const QRectF& r, const FlexTabelle& t, int zeile, int spalte, const Optionen& o);

// A heading's text in lines of a cell's width: its own line breaks kept, words wrapped,
// a word wider than the cell set a little smaller or, when that is not enough, broken
// where it must, so none of it is cut off. textHoehe is
// the height those lines take on the device; textMalen draws them into r with the
// painter's font, horizontally aligned as asked and centred vertically.
double textHoehe(const QString& text, const QFont& schrift, double breite, QPaintDevice* geraet);
void textMalen(QPainter* p, const QRectF& r, const QString& text, int ausrichtung);

} // namespace TabellenMaler
