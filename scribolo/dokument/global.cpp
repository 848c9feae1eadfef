#include "dokument/global.h"

void Global::zuruecksetzen()
{
    gMassEinheit = 2;
    gKeinUpdate = false;
    gAdressDatenbank.clear();
    gEtikettenLaden = false;
    gBriefAbbruch = false;
    gEigeneVorlage = false;
    gDateiName.clear();
    gDruckAbbruch = false;
    gKopien = 0;
    gDruckSeite = 0;
    gVonSeite = 0;
    gBisSeite = 0;
    gDatenPfad.clear();
    gAdressProgPfad.clear();
    gProgPfad.clear();
    gUebergabe.clear();
    gBefehlszeile.clear();
}
