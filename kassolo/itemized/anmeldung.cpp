#include "anmeldung.h"

#include "einzelnachweise.h"
#include "frmeinznw.h"
#include "mainwindow/frmmain.h"

void EinzelnachweiseAnmelden()
{
    using Art = Jahresbuch::Art;
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        frmMain::fensterAnmelden(Einzelnachweise::fensterName(art), [art] { frmEinznw::oeffnen(art); });
}
