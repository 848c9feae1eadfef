/*
 * Enters the chart windows in a window list under their names. An entry builds its form only when
 * it is called, runs it modally and destroys it on return, so each opening starts with a new
 * window.
 */
#include "charts/anmeldung.h"

#include "charts/frmdiagramm.h"
#include "charts/frmdiagrvergleich.h"
#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/hauptansicht.h"

namespace verbrauch {

void VerbrauchsDiagrammeAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt)
{
    using W = VerbrauchsDiagramm::Wahl;
    // Each chart button opens the chart on its medium; "frmDiagramm" alone opens on
    // electricity.
    auto diagramm = [&jahr, &haupt](W w) {
        // This closure is kept after the function has returned: the choice is copied, but year and
        // main view are references, so both must live as long as the list can open a window.
        return [&jahr, &haupt, w] {
            frmDiagramm f(jahr, w, haupt.fenster());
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
    liste.anmelden(QStringLiteral("frmDiagrVergleich"), [&jahr, &haupt] {
        frmDiagrVergleich f(jahr, haupt.fenster());
        f.exec();
    });
}

} // namespace verbrauch
