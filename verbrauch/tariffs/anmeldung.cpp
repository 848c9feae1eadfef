/*
 * Puts one opener per window into the list; the year and the main view are held by reference, so
 * both must outlive these entries, and each call builds a fresh dialog and blocks until it closes.
 */
#include "tariffs/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/hauptansicht.h"
#include "tariffs/eingaben.h"
#include "tariffs/frmgrdgebmo.h"
#include "tariffs/frmhochrechnung.h"
#include "tariffs/frmpreisjeeinheit.h"

namespace verbrauch {

void TarifeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt)
{
    for (Zaehler z : alleZaehler) {
        liste.anmelden(frmPreisJeEinheit::formName(z), [&jahr, &haupt, z] {
            frmPreisJeEinheit fenster(jahr, z, haupt.fenster());
            fenster.exec();
        });
        // Electricity has one base-fee window for both tariffs; the night meter would register
        // "frmGrdGebMo" a second time.
        if (z == Zaehler::NachtStrom)
            continue;
        liste.anmelden(frmGrdGebMo::formName(z), [&jahr, &haupt, z] {
            frmGrdGebMo fenster(jahr, z, haupt.fenster());
            fenster.exec();
        });
    }
    // The forecast shows the main window's values as they stand when it opens.
    liste.anmelden(QStringLiteral("frmHochrechnung"), [&jahr, &haupt] {
        frmHochrechnung fenster(jahr, haupt.uebersichtEingaben(), haupt.fenster());
        fenster.exec();
    });
}

} // namespace verbrauch
