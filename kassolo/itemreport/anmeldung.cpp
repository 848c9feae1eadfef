/*
 * Registers an opener that runs a new modal report dialog each time.
 */
#include "itemreport/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "itemreport/frmdetailsprint.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

void EinzelBerichtAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    // Both references are kept, so both objects must outlive the registration.
    liste.anmelden(QStringLiteral("frmDetailsPrint"), [&buch, &haupt] {
        frmDetailsPrint dlg(buch, haupt.monatIndex() + 1, haupt.fenster());
        dlg.exec();
    });
}

} // namespace kassolo
