/*
 * Registers the openers of the category maintenance windows with the main window: remarks,
 * deletion and editing for each of the three kinds, plus one help window. The openers run later,
 * so the open book, the month and the selected category are read when a window is opened, not at
 * registration.
 */
#include "categories/anmeldung.h"

#include "buch/global.h"
#include "categories/frmhilfekontoanlegen.h"
#include "categories/frmktoedit.h"
#include "categories/frmloeschkonto.h"
#include "categories/frmmemo.h"
#include "mainwindow/frmmain.h"

void KontoPflegeAnmelden(frmMain& haupt)
{
    using Art = Jahresbuch::Art;
    const struct {
        const char* memo;
        const char* loesch;
        const char* edit;
        Art art;
    } arten[] = {{"frmMemoEin", "frmLoeschEinn", "frmKtoEinEdit", Art::Ein},
                 {"frmMemoFix", "frmLoeschFix", "frmKtoFixEdit", Art::Fix},
                 {"frmMemoSonst", "frmLoeschSonst", "frmKtoEditSonst", Art::Sonst}};
    for (const auto& a : arten) {
        // Captured by value because arten is gone when the openers run; haupt is held by reference
        // and has to outlive them.
        const Art art = a.art;
        haupt.fensterliste().anmelden(QLatin1String(a.memo), [&haupt, art] {
            frmMemo dlg(haupt.offenesBuch(), art, Global::gMonat, &haupt);
            dlg.exec();
        });
        haupt.fensterliste().anmelden(QLatin1String(a.loesch), [&haupt, art] {
            frmLoeschKonto dlg(haupt.offenesBuch(), art, Global::gAktKonto, Global::gKontoPos, &haupt);
            if (dlg.kontenVorhanden())
                dlg.exec();
        });
        haupt.fensterliste().anmelden(QLatin1String(a.edit), [&haupt, art] {
            frmKtoEdit dlg(haupt.offenesBuch(), art, Global::gKontoPos, &haupt);
            dlg.exec();
        });
    }
    haupt.fensterliste().anmelden(QStringLiteral("frmHilfeKontoAnlegen"), [&haupt] {
        auto* dlg = new frmHilfeKontoAnlegen(&haupt);
        // show() returns at once, unlike exec(), so the window lives on the heap and deletes
        // itself when closed.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
    });
}
