#include "serial/anmeldung.h"

#include "dokument/global.h"
#include "serial/frmhilfeserienbrief.h"
#include "serial/frmserienposmaro.h"
#include "mainwindow/frmmdiparent.h"

#include <QPointer>

void SerienbriefeAnmelden(frmMDIParent& rahmen)
{
    rahmen.fensterliste().anmelden(QStringLiteral("frmSerienPosmaro"), [&rahmen] {
        // An open window comes to the front; a closed one starts afresh.
        static QPointer<frmSerienPosmaro> offen;
        if (!offen || !offen->isVisible()) {
            using namespace Global;
            offen = new frmSerienPosmaro({gAdressDatenbank, gDatenPfad, gProgPfad}, &rahmen);
        }
        offen->show();
        offen->raise();
        offen->activateWindow();
    });
    rahmen.fensterliste().anmelden(QStringLiteral("frmHilfeSerienbrief"), [&rahmen] {
        frmHilfeSerienbrief hilfe(&rahmen);
        hilfe.exec();
    });
}
