/*
 * Registers two window names with the frame's list, each with a callback that builds its window
 * when called. The callbacks keep references to ablage and rahmen, so both must outlive the last
 * call.
 */
#include "serial/anmeldung.h"

#include "dokument/briefablage.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/rahmenansicht.h"
#include "serial/frmhilfeserienbrief.h"
#include "serial/frmserienposmaro.h"

#include <QPointer>

namespace scribolo {

void SerienbriefeAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen)
{
    liste.anmelden(QStringLiteral("frmSerienPosmaro"), [&ablage, &rahmen] {
        // An open window comes to the front; a closed one starts afresh.
        static QPointer<frmSerienPosmaro> offen;
        // Closing deletes the window later, not at once, so the guarded pointer alone can still
        // point to a closed one.
        if (!offen || !offen->isVisible())
            offen = new frmSerienPosmaro({ablage.adressDatenbank, ablage.datenPfad, ablage.progPfad}, &rahmen,
                                         rahmen.fenster());
        offen->show();
        offen->raise();
        offen->activateWindow();
    });
    liste.anmelden(QStringLiteral("frmHilfeSerienbrief"), [&rahmen] {
        frmHilfeSerienbrief hilfe(rahmen.fenster());
        hilfe.exec();
    });
}

} // namespace scribolo
