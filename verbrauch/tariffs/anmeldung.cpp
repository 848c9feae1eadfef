#include "fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/verbrauchfenster.h"
#include "tariffs/eingaben.h"
#include "tariffs/frmgrdgebmo.h"
#include "tariffs/frmhochrechnung.h"
#include "tariffs/frmpreisjeeinheit.h"

// The price windows, the base-fee windows and the forecast, each opened modally on the
// open year. What the main window does before and after each lies with the main window.
void TarifeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern)
{
    Verbrauchsjahr* j = &jahr;
    for (Zaehler z : alleZaehler) {
        liste.anmelden(frmPreisJeEinheit::formName(z), [j, eltern, z] {
            frmPreisJeEinheit fenster(*j, z, eltern);
            fenster.exec();
        });
        if (z == Zaehler::NachtStrom)
            continue;
        liste.anmelden(frmGrdGebMo::formName(z), [j, eltern, z] {
            frmGrdGebMo fenster(*j, z, eltern);
            fenster.exec();
        });
    }
    liste.anmelden(QStringLiteral("frmHochrechnung"), [j, eltern] {
        frmHochrechnung fenster(*j, Tarife::eingaben(*j), eltern);
        fenster.exec();
    });
}
