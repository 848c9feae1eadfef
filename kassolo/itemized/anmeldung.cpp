#include "itemized/anmeldung.h"

#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "mainwindow/frmmain.h"

void EinzelnachweiseAnmelden()
{
    using Art = Jahresbuch::Art;
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        frmMain::fensterAnmelden(Einzelnachweise::fensterName(art), [art] { frmEinznw::oeffnen(art); });
}
