#include "module1.h"

#include <QApplication>
#include <cstdlib>

void Module1::ProgrammBeenden()
{
    if (gBeendenHook) {
        gBeendenHook();
        return;
    }
    // Only the start window is open at the moments this is called; nothing is written.
    QApplication::closeAllWindows();
    std::exit(0);
}

void Module1::zuruecksetzen()
{
    gProgPfad.clear();
    gDatenPfad.clear();
    gBasisPfad.clear();
    gDatenbankPfad.clear();
    gDatenbankName.clear();
}
