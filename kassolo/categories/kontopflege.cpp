#include "categories/anmeldung.h"

#include "categories/frmhilfekontoanlegen.h"
#include "categories/frmktoedit.h"
#include "categories/frmloeschkonto.h"
#include "categories/frmmemo.h"
#include "mainwindow/frmmain.h"

void KontoPflegeAnmelden()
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
        const Art art = a.art;
        frmMain::fensterAnmelden(QLatin1String(a.memo), [art] {
            frmMemo dlg(art, frmMain::instanz());
            dlg.exec();
        });
        frmMain::fensterAnmelden(QLatin1String(a.loesch), [art] {
            frmLoeschKonto dlg(art, frmMain::instanz());
            if (dlg.kontenVorhanden())
                dlg.exec();
        });
        frmMain::fensterAnmelden(QLatin1String(a.edit), [art] {
            frmKtoEdit dlg(art, frmMain::instanz());
            dlg.exec();
        });
    }
    frmMain::fensterAnmelden(QStringLiteral("frmHilfeKontoAnlegen"), [] {
        auto* dlg = new frmHilfeKontoAnlegen(frmMain::instanz());
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
    });
}
