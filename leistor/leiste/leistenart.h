#pragma once
// The bar comes in two sizes of one design. Everything that differs between them is here;
// where the bar stands on the screen is a pure function of the size, the side and the
// screen (all in twips).
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace leistor {

enum class Groesse { Gross, Klein };

struct Leistenart {
    int knopf = 0;                    // width and height of a button
    int abstand = 0;                  // space between neighbouring buttons
    bool bildGestreckt = false;       // the picture is stretched to the button
    bool eigeneZeiger = false;        // own mouse pointers over the buttons
    bool gedruecktAnzeigen = false;   // a pressed button looks pressed
    bool rahmenMoeglich = false;      // the frame setting applies
    bool ausblendenMinimiert = false; // a pending hide minimizes instead of hiding
    QString titel;                    // the caption on the taskbar button
};
const Leistenart& leistenart(Groesse groesse);

enum class Seite { Oben, Rechts, Links };

struct Leistenlage {
    QRect fenster;                 // the bar window on the screen
    std::array<QRect, 18> knoepfe; // buttons 1 to 17 inside the window; element 0 unused
    QString ausrichtung;           // "o", "r" or "l": the new gAusrichtung
};

namespace Andocken {
// Where the bar of the size stands when docked at the side of the screen. Nothing while
// the bar is minimized: it then stays as it is, and so does gAusrichtung.
std::optional<Leistenlage> lage(Seite seite, Groesse groesse, const QRect& bildschirm, bool minimiert = false);
} // namespace Andocken

} // namespace leistor
