#include "accounts/anmeldung.h"

#include "accounts/frmbankkneu.h"
#include "mainwindow/frmmain.h"

void KontenAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("frmBankkNeu"), [] {
        frmBankkNeu dlg(frmMain::instanz());
        dlg.exec();
    });
}
