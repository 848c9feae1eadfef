#include "fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "mainwindow/verbrauchfenster.h"
#include "readings/frmeingabeverbrauch.h"
#include "readings/hilfebilder.h"
#include "readings/jahresbefehle.h"

#include <QVariant>
#include <QWidget>

namespace {
// The selected tab of the main window (1 "Strom" ... 6 "Diagramm"), read from its tab
// strip by name; 0 when there is none.
int gewaehlterReiter(QWidget* hauptfenster)
{
    QObject* reiter = hauptfenster ? hauptfenster->findChild<QObject*>(QStringLiteral("TabStrip")) : nullptr;
    return reiter ? reiter->property("currentIndex").toInt() + 1 : 0;
}
} // namespace

void AblesungAnmelden(Fensterliste& liste, Verbrauchsjahr& jahr, QWidget* eltern)
{
    // The five reading windows, each made anew for every opening.
    for (Zaehler z : alleZaehler)
        liste.anmelden(frmEingabeVerbrauch::formName(z), [&jahr, z, eltern] {
            frmEingabeVerbrauch f(jahr, z, eltern);
            f.exec();
        });
    const std::pair<const char*, Medium> startMonat[] = {{"StartMonatAnpassenS", Medium::Strom},
                                                         {"StartMonatAnpassenW", Medium::Wasser},
                                                         {"StartMonatAnpassenG", Medium::Gas}};
    for (const auto& [name, m] : startMonat)
        liste.anmelden(QLatin1String(name),
                       [&jahr, m = m, eltern] { Jahresbefehle::StartMonatAnpassen(jahr, m, eltern); });
    liste.anmelden(QStringLiteral("WerteNeuBerechnen"),
                   [&jahr, eltern] { Jahresbefehle::WerteNeuBerechnen(jahr, gewaehlterReiter(eltern), eltern); });
    liste.anmelden(QStringLiteral("WerteLoeschen"),
                   [&jahr, eltern] { Jahresbefehle::WerteLoeschen(jahr, gewaehlterReiter(eltern), eltern); });
    liste.anmelden(QStringLiteral("frmHilfe"), [eltern] {
        frmHilfe h(eltern);
        h.exec();
    });
    liste.anmelden(QStringLiteral("frmHilfeZaehlerWechs"), [eltern] {
        frmHilfeZaehlerWechs h(eltern);
        h.exec();
    });
}
