/*
 * Registers an opener for each chart window under its form name. The openers go through zeigen,
 * which builds the window on the stack, runs it modally and destroys it on closing. They hold buch
 * and haupt by reference, so both have to outlive the registered openers.
 */
#include "charts/anmeldung.h"

#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "charts/frmdiagrsummen.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

namespace {
// A chart window takes the main window's size and place while the main window is shown.
QWidget* sichtbar(Hauptansicht& haupt) { return haupt.fenster()->isVisible() ? haupt.fenster() : nullptr; }

// args are the values a window needs between the book and the two trailing pointers, parent and
// main window; a constructor has to follow that order.
template <class Fenster, class... Args> void zeigen(Buch& buch, Hauptansicht& haupt, Args... args)
{
    Fenster dlg(buch, args..., haupt.fenster(), sichtbar(haupt));
    dlg.exec();
}
} // namespace

void DiagrammeAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    using F = SummenDiagramm::Fenster;
    for (F f : {F::Summen, F::Saldo})
        liste.anmelden(SummenDiagramm::zwilling(f).fenster,
                       [&buch, &haupt, f] { zeigen<frmDiagrSummen>(buch, haupt, f); });
    using M = frmDiagrMonat::Fenster;
    // The month is read when the chart opens, not at registration; adding 1 turns the index into a
    // month number counted from 1.
    for (M m : {M::Fix, M::Ein, M::Sonst})
        liste.anmelden(frmDiagrMonat::art(m).name,
                       [&buch, &haupt, m] { zeigen<frmDiagrMonat>(buch, haupt, m, haupt.monatIndex() + 1); });
    liste.anmelden(QStringLiteral("frmDiagrJahr"), [&buch, &haupt] { zeigen<frmDiagrJahr>(buch, haupt); });
    liste.anmelden(QStringLiteral("frmDiagrSumFix"), [&buch, &haupt] { zeigen<frmDiagrSumFix>(buch, haupt); });
    liste.anmelden(QStringLiteral("frmAuswahlKonten"),
                   [&buch, &haupt] { zeigen<frmAuswahlKonten>(buch, haupt, haupt.monatIndex() + 1); });
}

} // namespace kassolo
