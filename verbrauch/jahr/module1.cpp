/*
 * Builds the program's identity from title and version and empties the shared folder paths.
 */
#include "jahr/module1.h"

namespace verbrauch {

Programm::Identitaet Module1::identitaet() { return {Titel, QStringLiteral(VERBRAUCH_VERSION), {}, {}}; }

void Module1::zuruecksetzen()
{
    gProgPfad.clear();
    gDatenPfad.clear();
    gBasisPfad.clear();
}

} // namespace verbrauch
