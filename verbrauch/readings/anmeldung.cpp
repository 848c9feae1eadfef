#include "readings/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/hauptansicht.h"
#include "readings/frmeingabeverbrauch.h"
#include "readings/hilfebilder.h"
#include "readings/jahresbefehle.h"

namespace verbrauch {

void AblesungAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, Hauptansicht& haupt)
{
    // The five reading windows, each made anew for every opening.
    for (Zaehler z : alleZaehler)
        liste.anmelden(frmEingabeVerbrauch::formName(z), [&jahr, &haupt, z] {
            frmEingabeVerbrauch f(jahr, z, haupt.fenster());
            f.exec();
        });
    const std::pair<const char*, Medium> startMonat[] = {{"StartMonatAnpassenS", Medium::Strom},
                                                         {"StartMonatAnpassenW", Medium::Wasser},
                                                         {"StartMonatAnpassenG", Medium::Gas}};
    for (const auto& [name, m] : startMonat)
        liste.anmelden(QLatin1String(name),
                       [&jahr, &haupt, m = m] { Jahresbefehle::StartMonatAnpassen(jahr, m, haupt.fenster()); });
    liste.anmelden(QStringLiteral("WerteNeuBerechnen"), [&jahr, &haupt] {
        Jahresbefehle::reiterNeuBerechnen(jahr, haupt.gewaehlterReiter(), haupt.fenster());
    });
    liste.anmelden(QStringLiteral("WerteLoeschen"),
                   [&jahr, &haupt] { Jahresbefehle::WerteLoeschen(jahr, haupt.gewaehlterReiter(), haupt.fenster()); });
    liste.anmelden(QStringLiteral("frmHilfe"), [&haupt] {
        frmHilfe h(haupt.fenster());
        h.exec();
    });
    liste.anmelden(QStringLiteral("frmHilfeZaehlerWechs"), [&haupt] {
        frmHilfeZaehlerWechs h(haupt.fenster());
        h.exec();
    });
}

} // namespace verbrauch
