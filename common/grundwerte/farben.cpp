/*
 * Converts between QColor and the stored numbers. ausOle first swaps a scheme colour for its
 * palette value, read afresh on each call, and then takes the three bytes apart; alsOle packs them
 * again and drops the alpha channel.
 */
#include "grundwerte/farben.h"

#include <QGuiApplication>
#include <QPalette>

bool Farben::istSystemfarbe(qint64 wert) { return wert >= 0x80000000LL && wert <= 0x8FFFFFFFLL; }

int Farben::systemfarbe(int index)
{
    const QPalette p = QGuiApplication::palette();
    QColor c;
    switch (index) {
    case 5: c = p.color(QPalette::Base); break;        // window background
    case 8: c = p.color(QPalette::Text); break;        // window text
    case 15: c = p.color(QPalette::Button); break;     // button face
    case 16: c = p.color(QPalette::Mid); break;        // button shadow
    case 18: c = p.color(QPalette::ButtonText); break; // button text
    case 13: c = p.color(QPalette::Highlight); break;  // selection
    case 14: c = p.color(QPalette::HighlightedText); break;
    case 20: c = p.color(QPalette::Light); break; // 3-D highlight
    case 24: c = p.color(QPalette::ToolTipBase); break;
    case 23: c = p.color(QPalette::ToolTipText); break;
    case 12: c = p.color(QPalette::Window); break;    // application workspace
    case 4: c = p.color(QPalette::Window); break;     // menu
    case 7: c = p.color(QPalette::WindowText); break; // menu text
    case 6: c = p.color(QPalette::Dark); break;       // window frame
    // An index without a case of its own gets the window colour, so the caller needs no error
    // path.
    default: c = p.color(QPalette::Window); break;
    }
    return alsOle(c);
}

QColor Farben::ausOle(qint64 wert)
{
    // 0x8000000F leaves index 15, the button face.
    if (istSystemfarbe(wert))
        wert = systemfarbe(int(wert - 0x80000000LL));
    // Drops whatever lies above the three colour bytes; 0x0000FF is pure red.
    const int v = int(wert & 0xFFFFFF);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int Farben::alsOle(const QColor& farbe) { return rgb(farbe.red(), farbe.green(), farbe.blue()); }
