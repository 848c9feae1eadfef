/*
 * Registers two actions that run later, the configuration dialog and the import; both hold the
 * list and the main window by reference, so these have to outlive the registrations.
 */
#include "konfiguration/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "import/importuebergabe.h"
#include "konfiguration/frmedit.h"
#include "mainwindow/listenansicht.h"

#include <QWidget>

namespace warlino {

void KonfigurationAnmelden(Fensterliste& fenster, Einkaufsliste& liste, Listenansicht& haupt)
{
    fenster.anmelden(QStringLiteral("frmEdit"), [&liste, &haupt] {
        // Tab, caption and folders are read at each opening, so the dialog gets the tab selected
        // then.
        frmEdit d(liste, haupt.tab(), haupt.tabText(haupt.tab()), haupt.orte().progPfad, haupt.orte().datenPfad,
                  haupt.fensterWidget());
        d.exec();
        if (d.uebernommen())
            haupt.registerUebernommen();
    });
    haupt.befehlSetzen(Listenansicht::Befehl::Importieren, [&liste, &haupt] {
        // Pending input has to be taken over first, because uebergeben closes the list.
        haupt.eingabeUebernehmen();
        if (Importuebergabe::uebergeben(haupt.fensterWidget(), liste, haupt.orte().progPfad))
            haupt.fensterWidget()->close();
        else
            haupt.registerZeigen(haupt.tab()); // the list is open again: show the register as before
    });
}

} // namespace warlino
