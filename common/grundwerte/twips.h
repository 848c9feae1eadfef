#pragma once
// Twips, the unit the forms and grids of the suite are laid out in: 1440 per inch, so
// 15 per pixel at 96 dpi (Qt scales for high-resolution screens).
#include <QRect>

namespace Twips {

inline constexpr int proPixel = 15;

// Pixels of a twips value, cut off as the forms place their controls.
constexpr int px(int twips) { return twips / proPixel; }
// Pixels of a twips value, rounded to the nearest (grids, widths read back).
constexpr int pxGerundet(int twips) { return (twips + proPixel / 2) / proPixel; }
// Twips of a pixel value.
constexpr int twips(int pixel) { return pixel * proPixel; }

// A control's place and size given in twips.
inline QRect rechteck(int links, int oben, int breite, int hoehe)
{
    return QRect(px(links), px(oben), px(breite), px(hoehe));
}
inline QRect rechteckGerundet(int links, int oben, int breite, int hoehe)
{
    return QRect(pxGerundet(links), pxGerundet(oben), pxGerundet(breite), pxGerundet(hoehe));
}

} // namespace Twips
