#include "jahresloeschen.h"

#include "frmmain.h"

void Jahresloeschen::kontenLoeschen(frmMain*, Jahresbuch::Art) {}
void Jahresloeschen::betraegeLoeschen(frmMain*, Jahresbuch::Art) {}
void Jahresloeschen::erledigtLoeschen(frmMain*, Jahresbuch::Art) {}
void Jahresloeschen::einzelnachweiseLoeschen(frmMain*) {}
