#include "fensterliste.h"
#include "verbrauchfenster.h"
#include "verbrauchsjahr.h"

void AblesungAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern)
{
    Q_UNUSED(liste);
    Q_UNUSED(jahr);
    Q_UNUSED(eltern);
}
