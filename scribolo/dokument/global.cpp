/*
 * Empties the folder and command-line strings that the run shares.
 */
#include "dokument/global.h"

namespace scribolo {

void Global::zuruecksetzen()
{
    gDatenPfad.clear();
    gAdressProgPfad.clear();
    gProgPfad.clear();
    gBefehlszeile.clear();
}

} // namespace scribolo
