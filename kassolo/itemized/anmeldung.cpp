#include "itemized/anmeldung.h"

#include "buch/global.h"
#include "itemized/einzelnachweise.h"
#include "itemized/frmeinznw.h"
#include "mainwindow/frmmain.h"

void EinzelnachweiseAnmelden(frmMain& haupt)
{
    using Art = Jahresbuch::Art;
    // The category comes as its key in gAktKonto, the month is the main window's; a month
    // chosen in the window becomes the main window's month.
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        haupt.fensterliste().anmelden(Einzelnachweise::fensterName(art), [&haupt, art] {
            frmEinznw dlg(haupt.offenesBuch(), art, Einzelnachweise::nrAusText(Global::gAktKonto), Global::gMonat,
                          &haupt);
            QObject::connect(&dlg, &frmEinznw::monatGewaehlt, &haupt, &frmMain::monatZeigen);
            dlg.exec();
        });
}
