#pragma once
// What the bar settles before its first window: the program folder, portable or
// installed, the data folder ("~/ZK-Kassolo/" installed, the program folder portable),
// the filled picture folder and the settings files.
#include "leiste/zustand.h"

#include <QString>

namespace leistor {

namespace Leistenstart {
// Fills the run's state. Installed, the data folder is made when missing. False with the
// message for the user when the picture folder cannot be had: the bar cannot start.
[[nodiscard]] bool einrichten(Leistenzustand& z, const QString& progPfad, const QString& home, bool portabel,
                              QString* meldung = nullptr);
} // namespace Leistenstart

} // namespace leistor
