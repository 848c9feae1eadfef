#pragma once
// Colours are stored the way the suite always stored them: a 32-bit value 0x00BBGGRR
// (red in the low byte), or 0x80000000 + an index for a colour of the desktop's scheme.
#include <QColor>

namespace Farben {
constexpr int rgb(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
// Scheme colours resolve through the application palette.
QColor ausOle(qint64 wert);
int alsOle(const QColor& farbe);
bool istSystemfarbe(qint64 wert);
// The 0x00BBGGRR value of a scheme colour index (window, window text, button face...).
int systemfarbe(int index);
} // namespace Farben
