/*
 * Registers a function for each year window under its form name; calling it builds the dialog on
 * the stack, runs it modally and destroys it. The amount editors also take the chosen account from
 * the main window and hand its position back.
 */
#include "yearview/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "mainwindow/hauptansicht.h"
#include "yearview/frmjahrbetraege.h"
#include "yearview/frmjahrtabelle.h"
#include "yearview/frmsteuer.h"

#include <optional>

namespace kassolo {

void JahresUebersichtenAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt)
{
    using Art = Jahresbuch::Art;
    static const std::pair<const char*, std::optional<Art>> tabellen[] = {{"frmJahr", std::nullopt},
                                                                          {"frmJahrEinAlle", Art::Ein},
                                                                          {"frmJahrFixAlle", Art::Fix},
                                                                          {"frmJahrSonstAlle", Art::Sonst}};
    for (const auto& [name, art] : tabellen) {
        // The lambda takes this copy by value, as it runs long after the loop has ended. buch and
        // haupt are held by reference and must outlive the list's entries.
        const std::optional<Art> a = art;
        liste.anmelden(QLatin1String(name), [&buch, &haupt, a] {
            frmJahrTabelle dlg(buch, a, haupt.fenster());
            dlg.exec();
        });
    }
    // With no category of the kind the editor says so and is never shown.
    static const std::pair<const char*, Art> editoren[] = {
        {"frmJahrEin", Art::Ein}, {"frmJahrFix", Art::Fix}, {"frmJahrSonst", Art::Sonst}};
    for (const auto& [name, art] : editoren) {
        const Art a = art;
        liste.anmelden(QLatin1String(name), [&buch, &haupt, a] {
            Kontowahl& wahl = haupt.kontowahl();
            frmJahrBetraege dlg(buch, a, wahl.konto, haupt.fenster());
            // Loading comes before exec, so an editor without data does not open.
            if (dlg.aktivieren())
                dlg.exec();
            // Stays empty when nothing was loaded; the main window's position is then kept.
            if (const std::optional<int> position = dlg.kontoPos())
                wahl.position = *position;
        });
    }
    liste.anmelden(QStringLiteral("frmSteuer"), [&buch, &haupt] {
        frmSteuer dlg(buch, haupt.fenster());
        dlg.exec();
    });
}

} // namespace kassolo
