#include "anmeldung.h"

#include "frmdruckvorschau.h"

#include "mainwindow/frmmain.h"

void MonatsUebersichtenAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("DruckMonEinaus"), [] { DruckMonEinaus(); });
    frmMain::fensterAnmelden(QStringLiteral("MonatsUebersichtExportieren"), [] { MonatsUebersichtExportieren(); });
}
