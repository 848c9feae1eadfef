#include "anmeldung.h"

#include "frmdetailsprint.h"
#include "mainwindow/frmmain.h"

void EinzelBerichtAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("frmDetailsPrint"), [] { frmDetailsPrint::oeffnen(); });
}
