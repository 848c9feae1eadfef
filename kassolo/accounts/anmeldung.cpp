/*
 * Registers a function that builds the account chooser afresh at each call and runs it modally,
 * passing the month counted from 1.
 */
#include "accounts/anmeldung.h"

#include "accounts/frmbankkneu.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

void KontenAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    // The function keeps references, so buch and haupt must outlive its registration.
    liste.anmelden(QStringLiteral("frmBankkNeu"), [&buch, &haupt] {
        frmBankkNeu dlg(buch, haupt.monatIndex() + 1, haupt.fenster());
        dlg.exec();
    });
}

} // namespace kassolo
