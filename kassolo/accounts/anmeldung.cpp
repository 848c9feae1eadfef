#include "accounts/anmeldung.h"

#include "accounts/frmbankkneu.h"
#include "fensterliste.h"
#include "mainwindow/hauptansicht.h"

void KontenAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    liste.anmelden(QStringLiteral("frmBankkNeu"), [&buch, &haupt] {
        frmBankkNeu dlg(buch, haupt.fenster());
        dlg.exec();
    });
}
