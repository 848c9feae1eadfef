#include "categories/anmeldung.h"

#include "buch/global.h"
#include "categories/frmbearbeiten.h"
#include "mainwindow/frmmain.h"

void BetragDialogeAnmelden(frmMain& haupt)
{
    using Art = Jahresbuch::Art;
    static const std::pair<const char*, Art> dialoge[] = {
        {"frmBearbeitenEin", Art::Ein}, {"frmBearbeitenFix", Art::Fix}, {"frmBearbeitenSonst", Art::Sonst}};
    for (const auto& [name, art] : dialoge) {
        const Art a = art;
        haupt.fensterliste().anmelden(QLatin1String(name), [&haupt, a] {
            // With no category of the kind the dialog says so and is never shown.
            frmBearbeiten dlg(haupt.offenesBuch(), a, Global::gAktKonto, Global::gKontoPos, &haupt);
            if (dlg.laden())
                dlg.exec();
        });
    }
}
