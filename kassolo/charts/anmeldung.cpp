#include "anmeldung.h"

#include "frmdiagrsummen.h"
#include "mainwindow/frmmain.h"

void SummenDiagrammeAnmelden()
{
    using F = SummenDiagramm::Fenster;
    for (F f : {F::Summen, F::Saldo})
        frmMain::fensterAnmelden(SummenDiagramm::zwilling(f).fenster, [f] { frmDiagrSummen::oeffnen(f); });
}
