#include "charts/anmeldung.h"

#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "charts/frmdiagrsummen.h"
#include "mainwindow/frmmain.h"

namespace {
// A chart window takes the main window's size and place while the main window is shown.
QWidget* sichtbar(frmMain& haupt) { return haupt.isVisible() ? &haupt : nullptr; }

template <class Fenster, class... Args> void zeigen(frmMain& haupt, Args... args)
{
    Fenster dlg(args..., &haupt, sichtbar(haupt));
    dlg.exec();
}
} // namespace

void SummenDiagrammeAnmelden(frmMain& haupt)
{
    Fensterliste& liste = haupt.fensterliste();
    using F = SummenDiagramm::Fenster;
    for (F f : {F::Summen, F::Saldo})
        liste.anmelden(SummenDiagramm::zwilling(f).fenster, [&haupt, f] { zeigen<frmDiagrSummen>(haupt, f); });
    using M = frmDiagrMonat::Fenster;
    for (M m : {M::Fix, M::Ein, M::Sonst})
        liste.anmelden(frmDiagrMonat::art(m).name, [&haupt, m] { zeigen<frmDiagrMonat>(haupt, m); });
    liste.anmelden(QStringLiteral("frmDiagrJahr"), [&haupt] { zeigen<frmDiagrJahr>(haupt); });
    liste.anmelden(QStringLiteral("frmDiagrSumFix"), [&haupt] { zeigen<frmDiagrSumFix>(haupt); });
    liste.anmelden(QStringLiteral("frmAuswahlKonten"), [&haupt] { zeigen<frmAuswahlKonten>(haupt); });
}
