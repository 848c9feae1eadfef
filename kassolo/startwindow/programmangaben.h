#pragma once
// What Kassolo tells the suite's shared about box and desktop shortcut about itself.
#include "oberflaeche/frmabout.h"
#include "dateien/verknuepfung.h"

namespace kassolo {

namespace Programmangaben {

inline frmAbout::Angaben info()
{
    return {QStringLiteral("Kassolo"),
            QStringLiteral("Das Haushaltsbuch für Einnahmen und Ausgaben"),
            QStringLiteral(KASSOLO_VERSION),
            QStringLiteral("www.kassolo.example"),
            QStringLiteral("kundendienst@kassolo.example"),
            QStringLiteral("Weitere Programme für Ihren Haushalt:\n"
                           "Riduruzid – Verbrauch von Strom, Wasser und Gas\n"
                           "Scribolo – Briefe, Briefvorlagen und Serienbriefe\n"
                           "Vernado – Ihre Adressen\n"
                           "Warlino – die Einkaufsliste\n"
                           "Kapselo – Sicherung Ihrer Daten\n"
                           "Leistor – Schnellstartleiste\n"
                           "Rechner – mit Rechenstreifen")};
}

// The shortcut a portable Kassolo puts on the desktop of the computer the stick is in.
inline Verknuepfung::Programm verknuepfung()
{
    return {QStringLiteral("USB - Kassolo"), QStringLiteral("Kassolo"), QString()};
}

} // namespace Programmangaben

} // namespace kassolo
