/*
 * Registers, for each of the three kinds of category, five commands that open a dialog under its
 * form name, and one more for the help window. Nothing is opened here: the list keeps closures
 * that run when a command is given. Each closure reads the month and the Kontowahl of the main
 * window at that moment, runs its dialog modally and, except for the memo, puts results back into
 * the Kontowahl, which is how one dialog's outcome reaches the next.
 */
#include "categories/anmeldung.h"

#include "categories/frmbearbeiten.h"
#include "categories/frmhilfekontoanlegen.h"
#include "categories/frmktoedit.h"
#include "categories/frmloeschkonto.h"
#include "categories/frmmemo.h"
#include "categories/frmneu.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

void KontoDialogeAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    using Art = Jahresbuch::Art;
    const struct {
        const char* neu;
        const char* bearbeiten;
        const char* memo;
        const char* loesch;
        const char* edit;
        Art art;
    } arten[] = {
        {"frmNeuEin", "frmBearbeitenEin", "frmMemoEin", "frmLoeschEinn", "frmKtoEinEdit", Art::Ein},
        {"frmNeuFix", "frmBearbeitenFix", "frmMemoFix", "frmLoeschFix", "frmKtoFixEdit", Art::Fix},
        {"frmNeuSonst", "frmBearbeitenSonst", "frmMemoSonst", "frmLoeschSonst", "frmKtoEditSonst", Art::Sonst}};
    // The dialogs start on the category the main window chose last and leave their own
    // choice there for the next command.
    for (const auto& a : arten) {
        // Copied into the closure by value, since the table is gone when this function returns.
        // buch and haupt are captured by reference and must outlive the registered commands.
        const Art art = a.art;
        liste.anmelden(QLatin1String(a.neu), [&buch, &haupt, art] {
            // monatIndex() counts from 0, the dialogs count months from 1: index 2 is passed as 3.
            frmNeu dlg(buch, art, haupt.monatIndex() + 1, haupt.fenster());
            dlg.exec();
            Kontowahl& wahl = haupt.kontowahl();
            if (const std::optional<QString> name = dlg.gebuchtesKonto())
                wahl.konto = *name;
            // The flag is only ever set here; a later dialog without this case does not clear it.
            if (dlg.ohneBetragImMonat())
                wahl.neuOhneBetrag = true;
        });
        liste.anmelden(QLatin1String(a.bearbeiten), [&buch, &haupt, art] {
            Kontowahl& wahl = haupt.kontowahl();
            // With no category of the kind the dialog says so and is never shown.
            frmBearbeiten dlg(buch, art, haupt.monatIndex() + 1, wahl.konto, wahl.position, haupt.fenster());
            if (dlg.laden())
                dlg.exec();
            // Written back even when laden() refused and the dialog was not shown.
            wahl.konto = dlg.aktKonto();
            wahl.position = dlg.kontoPos();
        });
        liste.anmelden(QLatin1String(a.memo), [&buch, &haupt, art] {
            frmMemo dlg(buch, art, haupt.monatIndex() + 1, haupt.fenster());
            dlg.exec();
        });
        liste.anmelden(QLatin1String(a.loesch), [&buch, &haupt, art] {
            Kontowahl& wahl = haupt.kontowahl();
            frmLoeschKonto dlg(buch, art, wahl.konto, wahl.position, haupt.fenster());
            if (dlg.kontenVorhanden())
                dlg.exec();
            wahl.position = dlg.kontoPos();
        });
        liste.anmelden(QLatin1String(a.edit), [&buch, &haupt, art] {
            Kontowahl& wahl = haupt.kontowahl();
            frmKtoEdit dlg(buch, art, wahl.position, haupt.fenster());
            dlg.exec();
            wahl.position = dlg.kontoPos();
        });
    }
    liste.anmelden(QStringLiteral("frmHilfeKontoAnlegen"), [&haupt] {
        // The help window is not modal and outlives this call, so it lives on the heap and deletes
        // itself on closing.
        auto* dlg = new frmHilfeKontoAnlegen(haupt.fenster());
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
    });
}

} // namespace kassolo
