#pragma once
// What Kapselo tells the suite's shared about box and desktop shortcut about itself.
#include "oberflaeche/frmabout.h"
#include "dateien/verknuepfung.h"

namespace kapselo {

namespace Programmangaben {

inline frmAbout::Angaben info()
{
    return {QStringLiteral("Kapselo"),
            QStringLiteral("Sicherung Ihrer Daten"),
            QStringLiteral(KAPSELO_VERSION),
            QStringLiteral("www.kapselo.example"),
            QStringLiteral("kundendienst@kapselo.example"),
            QString()};
}

inline Verknuepfung::Programm verknuepfung()
{
    return {QStringLiteral("Kapselo"), QStringLiteral("Kapselo"), QStringLiteral("Sicherungen")};
}

} // namespace Programmangaben

} // namespace kapselo
