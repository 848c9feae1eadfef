#include "charts/frmdiagramm.h"
#include "charts/frmdiagrvergleich.h"
#include "fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/verbrauchfenster.h"

void VerbrauchsDiagrammeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern)
{
    using W = VerbrauchsDiagramm::Wahl;
    // The main window fills VerbrMonat first; each chart button opens the chart on its
    // medium. "frmDiagramm" alone opens on electricity.
    auto diagramm = [&jahr, eltern](W w) {
        return [&jahr, eltern, w] {
            frmDiagramm f(jahr, w, eltern);
            f.exec();
        };
    };
    liste.anmelden(QStringLiteral("frmDiagramm"), diagramm(W::Strom));
    const std::pair<const char*, W> namen[] = {
        {"frmDiagrammStrom", W::Strom},       {"frmDiagrammNachtstrom", W::Nachtstrom},
        {"frmDiagrammGas", W::Gas},           {"frmDiagrammWasser", W::Wasser},
        {"frmDiagrammAbwasser", W::Abwasser}, {"frmDiagrammWW", W::WasserAbwasser}};
    for (const auto& [name, w] : namen)
        liste.anmelden(QLatin1String(name), diagramm(w));
    liste.anmelden(QStringLiteral("frmDiagrVergleich"), [&jahr, eltern] {
        frmDiagrVergleich f(jahr, eltern);
        f.exec();
    });
}
