#include "accounts/anmeldung.h"

#include "accounts/frmbankkneu.h"
#include "mainwindow/frmmain.h"

void KontenAnmelden(frmMain& haupt)
{
    haupt.fensterliste().anmelden(QStringLiteral("frmBankkNeu"), [&haupt] {
        frmBankkNeu dlg(haupt.offenesBuch(), &haupt);
        dlg.exec();
    });
}
