#include "dokument/global.h"

void Global::zuruecksetzen()
{
    gDatenPfad.clear();
    gAdressProgPfad.clear();
    gProgPfad.clear();
    gBefehlszeile.clear();
}
