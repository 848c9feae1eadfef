/*
 * Looks up the drive of the program path in a drive table; a result without a root counts as not
 * portable.
 */
#include "portabelpruefung.h"

bool PortabelPruefung::istPortabel(const QString& progPfad, const QList<Plattform::Laufwerk>& laufwerke)
{
    const Plattform::Laufwerk lw = Plattform::laufwerkVon(progPfad, laufwerke);
    return !lw.wurzel.isEmpty() && lw.typ == Plattform::Wechselbar;
}

bool PortabelPruefung::istPortabel(const QString& progPfad)
{
    return istPortabel(progPfad, Plattform::laufwerke());
}
