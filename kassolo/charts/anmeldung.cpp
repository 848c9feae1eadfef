#include "anmeldung.h"

#include "frmauswahlkonten.h"
#include "frmdiagrjahr.h"
#include "frmdiagrmonat.h"
#include "frmdiagrsumfix.h"
#include "frmdiagrsummen.h"
#include "mainwindow/frmmain.h"

void SummenDiagrammeAnmelden()
{
    using F = SummenDiagramm::Fenster;
    for (F f : {F::Summen, F::Saldo})
        frmMain::fensterAnmelden(SummenDiagramm::zwilling(f).fenster, [f] { frmDiagrSummen::oeffnen(f); });
    using M = frmDiagrMonat::Fenster;
    for (M m : {M::Fix, M::Ein, M::Sonst})
        frmMain::fensterAnmelden(frmDiagrMonat::art(m).name, [m] { frmDiagrMonat::oeffnen(m); });
    frmMain::fensterAnmelden(QStringLiteral("frmDiagrJahr"), [] { frmDiagrJahr::oeffnen(); });
    frmMain::fensterAnmelden(QStringLiteral("frmDiagrSumFix"), [] { frmDiagrSumFix::oeffnen(); });
    frmMain::fensterAnmelden(QStringLiteral("frmAuswahlKonten"), [] { frmAuswahlKonten::oeffnen(); });
}
