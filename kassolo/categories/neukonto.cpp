#include "categories/anmeldung.h"

#include "categories/frmneu.h"
#include "mainwindow/frmmain.h"

void NeuKontoDialogeAnmelden()
{
    using Art = Jahresbuch::Art;
    static const std::pair<const char*, Art> dialoge[] = {
        {"frmNeuEin", Art::Ein}, {"frmNeuFix", Art::Fix}, {"frmNeuSonst", Art::Sonst}};
    for (const auto& [name, art] : dialoge) {
        const Art a = art;
        frmMain::fensterAnmelden(QLatin1String(name), [a] {
            frmNeu dlg(a, frmMain::instanz());
            dlg.exec();
        });
    }
}
