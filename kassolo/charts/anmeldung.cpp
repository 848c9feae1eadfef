#include "charts/anmeldung.h"

#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "charts/frmdiagrsummen.h"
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
