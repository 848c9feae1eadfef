#include "categories/anmeldung.h"

#include "categories/frmbearbeiten.h"
#include "mainwindow/frmmain.h"

void BetragDialogeAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("frmBearbeitenEin"), [] { frmBearbeiten::oeffnen(Jahresbuch::Art::Ein); });
    frmMain::fensterAnmelden(QStringLiteral("frmBearbeitenFix"), [] { frmBearbeiten::oeffnen(Jahresbuch::Art::Fix); });
    frmMain::fensterAnmelden(QStringLiteral("frmBearbeitenSonst"),
                             [] { frmBearbeiten::oeffnen(Jahresbuch::Art::Sonst); });
}
