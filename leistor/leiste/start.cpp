#include "leiste/start.h"

#include "leiste/leistendateien.h"

#include "grundwerte/plattform.h"

#include <QDir>

namespace leistor {

bool Leistenstart::einrichten(Leistenzustand& z, const QString& progPfad, const QString& home, bool portabel,
                              QString* meldung)
{
    z.gProgPfad = Plattform::mitSchraegstrich(progPfad);
    z.gPortabel = portabel;
    if (portabel) {
        z.gDatenPfad = z.gProgPfad;
    } else {
        // The suite's common data folder; a folder that cannot be made shows as a
        // missing picture folder next.
        z.gDatenPfad = Plattform::mitSchraegstrich(home) + QStringLiteral("ZK-Kassolo/");
        QDir().mkpath(z.gDatenPfad);
    }
    if (!Leistendateien::BildordnerEinrichten(z, meldung))
        return false;
    Leistendateien::verwaisteEntfernen(z);
    Leistendateien::MinMaxLesen(z);
    // A first start that cannot write icn.lbr runs on the default pictures all the same;
    // the configuration reports its own writes.
    [[maybe_unused]] const bool geschrieben = Leistendateien::IconsLesen(z);
    Leistendateien::RahmenLesen(z);
    return true;
}

} // namespace leistor
