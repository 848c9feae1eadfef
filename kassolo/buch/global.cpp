/*
 * Resets the run's folders and passes the program folder and Kassolo's identity on to the shared
 * suite code.
 */
#include "buch/global.h"

#include "grundwerte/plattform.h"

namespace kassolo {

void Global::zuruecksetzen()
{
    gDatenPfad.clear();
    gProgPfad.clear();
    gBriefPfad.clear();
    gAdressDb60.clear();
    gAdressDb50.clear();
}

void Global::StartCalculator() { Plattform::programmImOrdnerStarten(gProgPfad, QStringLiteral("Rechner")); }

QString Global::programmDatei(const QString& name) { return Plattform::programmDatei(gProgPfad, name); }

Programm::Identitaet Global::identitaet()
{
    // The data folder is handed over as a function, so a later change of gDatenPfad is seen at the
    // next call.
    return {QStringLiteral("Kassolo"), QStringLiteral(KASSOLO_VERSION), QStringLiteral("Kassolo"),
            [] { return gDatenPfad; }};
}

void Global::programmAnmelden() { Programm::anmelden(identitaet()); }

} // namespace kassolo
