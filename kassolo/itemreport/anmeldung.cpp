#include "itemreport/anmeldung.h"

#include "itemreport/frmdetailsprint.h"
#include "mainwindow/frmmain.h"

void EinzelBerichtAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("frmDetailsPrint"), [] { frmDetailsPrint::oeffnen(); });
}
