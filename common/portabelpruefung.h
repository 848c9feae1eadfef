#pragma once
// Whether a program of the suite runs portably: its own folder lies on a removable
// drive (a USB stick), so its data stay beside it instead of below the home folder.
#include "plattform.h"

#include <QList>
#include <QString>

namespace PortabelPruefung {
// Against a given drive table (tests).
bool istPortabel(const QString& progPfad, const QList<Plattform::Laufwerk>& laufwerke);
// Against the drives mounted now.
bool istPortabel(const QString& progPfad);
} // namespace PortabelPruefung
