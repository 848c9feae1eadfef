/*
 * Registers one opener per kind for the new-category window; each builds the dialog when called,
 * with the book and month current at that moment.
 */
#include "categories/anmeldung.h"

#include "buch/global.h"
#include "categories/frmneu.h"
#include "mainwindow/frmmain.h"

void NeuKontoDialogeAnmelden(frmMain& haupt)
{
    using Art = Jahresbuch::Art;
    static const std::pair<const char*, Art> dialoge[] = {
        {"frmNeuEin", Art::Ein}, {"frmNeuFix", Art::Fix}, {"frmNeuSonst", Art::Sonst}};
    for (const auto& [name, art] : dialoge) {
        // A structured binding cannot be captured by a lambda in C++17, hence the copy.
        const Art a = art;
        haupt.fensterliste().anmelden(QLatin1String(name), [&haupt, a] {
            frmNeu dlg(haupt.offenesBuch(), a, Global::gMonat, &haupt);
            dlg.exec();
        });
    }
}
