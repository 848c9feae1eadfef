#pragma once
// What the windows around Riduruzid's main window may read of it: the tab shown, the
// values its fields hold now for the yearly statements and the forecast, and the window
// they open over. The main window implements it; a registration asks it the moment its
// window or command opens, never earlier.

class QWidget;

namespace verbrauch {

struct UebersichtEingaben;

class Hauptansicht
{
public:
    virtual ~Hauptansicht() = default;

    // The selected tab: 1 "Strom", 2 "Wasser", 3 "Gas", 4 "Übersicht", 5 "Drucken",
    // 6 "Diagramm"; 0 when none is.
    virtual int gewaehlterReiter() const = 0;
    // The values the yearly statements and the forecast show, as the fields hold them now.
    virtual UebersichtEingaben uebersichtEingaben() const = 0;
    // The window the windows of the subsystems open over.
    virtual QWidget* fenster() = 0;
};

} // namespace verbrauch
