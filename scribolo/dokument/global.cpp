#include "dokument/global.h"

void Global::zuruecksetzen()
{
    gMassEinheit = 2;
    gDateiName.clear();
    gDatenPfad.clear();
    gAdressProgPfad.clear();
    gProgPfad.clear();
    gUebergabe.clear();
    gBefehlszeile.clear();
}
