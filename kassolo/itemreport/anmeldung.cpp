#include "itemreport/anmeldung.h"

#include "itemreport/frmdetailsprint.h"
#include "mainwindow/frmmain.h"

void EinzelBerichtAnmelden(frmMain& haupt)
{
    haupt.fensterliste().anmelden(QStringLiteral("frmDetailsPrint"), [&haupt] {
        frmDetailsPrint dlg(haupt.offenesBuch(), &haupt);
        dlg.exec();
    });
}
