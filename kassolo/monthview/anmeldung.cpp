#include "anmeldung.h"

#include "frmansichtsumerl.h"
#include "frmdruckvorschau.h"

#include "mainwindow/frmmain.h"

void MonatsUebersichtenAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("DruckMonEinaus"), [] { DruckMonEinaus(); });
    frmMain::fensterAnmelden(QStringLiteral("MonatsUebersichtExportieren"), [] { MonatsUebersichtExportieren(); });
    frmMain::fensterAnmelden(QStringLiteral("frmAnsichtSumErl"), [] {
        frmAnsichtSumErl fenster(frmMain::instanz());
        fenster.exec();
    });
}
