#include "fensterliste.h"
#include "verbrauchfenster.h"
#include "verbrauchsjahr.h"

void TarifeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern)
{
    Q_UNUSED(liste);
    Q_UNUSED(jahr);
    Q_UNUSED(eltern);
}
