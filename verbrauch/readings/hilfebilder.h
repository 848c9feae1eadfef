#pragma once
// The two help pictures of Riduruzid, drawn by the program: the main window on its tab
// "Strom" and the day-tariff reading window with a meter change, each with example
// values and framed callouts that point at the controls they explain. Each is a
// frameless picture window (hilfebild.h); callers show it modally.
#include "oberflaeche/hilfebild.h"

namespace verbrauch {

// The annotated main window.
class frmHilfe : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* parent = nullptr);
    static QPixmap bild();
};

// The annotated day-tariff reading window with a meter change in June.
class frmHilfeZaehlerWechs : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfeZaehlerWechs(QWidget* parent = nullptr);
    static QPixmap bild();
};

} // namespace verbrauch
