#include "leiste/start.h"

#include "leiste/leistendateien.h"

#include <QDir>

namespace {
QString mitStrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}
} // namespace

bool Leistenstart::einrichten(Leistenzustand& z, const QString& progPfad, const QString& home, bool portabel,
                              QString* meldung)
{
    z.gProgPfad = mitStrich(progPfad);
    z.gPortabel = portabel;
    if (portabel) {
        z.gDatenPfad = z.gProgPfad;
    } else {
        // The suite's common data folder; a folder that cannot be made shows as a
        // missing picture folder next.
        z.gDatenPfad = mitStrich(home) + QStringLiteral("ZK-Kassolo/");
        QDir().mkpath(z.gDatenPfad);
    }
    if (!Leistendateien::BildordnerEinrichten(z, meldung))
        return false;
    Leistendateien::MinMaxLesen(z);
    // A first start that cannot write icn.lbr runs on the default pictures all the same;
    // the configuration reports its own writes.
    [[maybe_unused]] const bool geschrieben = Leistendateien::IconsLesen(z);
    Leistendateien::RahmenLesen(z);
    return true;
}
