#include "itemized/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

void EinzelnachweiseAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    using Art = Jahresbuch::Art;
    // The category comes as the key the main window chose last (its row as the main window
    // chose it when the key is not found), the month is the main window's; a month chosen
    // in the window becomes the main window's month.
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        liste.anmelden(Einzelnachweise::fensterName(art), [&buch, &haupt, art] {
            frmEinznw dlg(buch, art, Einzelnachweise::nrAusText(haupt.kontowahl().konto), haupt.gewaehlteZeile(),
                          haupt.monatIndex() + 1, haupt.fenster());
            QObject::connect(&dlg, &frmEinznw::monatGewaehlt, haupt.fenster(),
                             [&haupt](int monat) { haupt.monatSetzen(monat); });
            dlg.exec();
        });
}

} // namespace kassolo
