#include "letters/anmeldung.h"

#include "oberflaeche/dialoge.h"
#include "dokument/briefablage.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/rahmenansicht.h"
#include "textsteuerung/textsteuerung.h"

#include "letters/briefbau.h"
#include "letters/frmbausteine.h"
#include "letters/frmbrief.h"
#include "letters/frmbsteinfuegen.h"
#include "letters/hilfebilder.h"

#include <QDate>
#include <optional>

namespace scribolo {

namespace {
// What the letter form gathered: the letter and whether it goes on the user's letterhead
// template; none when the form was closed without a letter.
struct Auftrag {
    Briefdaten brief;
    bool eigeneVorlage = false;
};

std::optional<Auftrag> formFragen(Briefablage& ablage, Rahmenansicht& rahmen)
{
    FrmBrief form({ablage.adressDatenbank, ablage.datenPfad, ablage.progPfad, ablage.adressProgPfad}, rahmen.fenster());
    form.exec();
    // The database the form ended on stays in use, also one its open button chose.
    ablage.adressDatenbank = form.adressDatenbank();
    // The close box counts as "&Schließen": no letter from the values of an earlier one.
    if (!form.erstellt())
        return std::nullopt;
    return Auftrag{form.briefdaten(), form.eigeneVorlage()};
}

void erstellen(Rahmenansicht& rahmen, const Briefdaten& brief)
{
    TextSteuerung* tx = rahmen.neuesDokument();
    if (!tx)
        return;
    Rahmenansicht::Sperre sperre(rahmen);
    Briefbau::erstellen(*tx, brief, QDate::currentDate());
}

void mitVorlage(const Briefablage& ablage, Rahmenansicht& rahmen, const Briefdaten& brief)
{
    const QString pfad = Briefbau::vorlagePfad(ablage.datenPfad, ablage.progPfad);
    if (pfad.isEmpty()) {
        Dialoge::meldung(rahmen.fenster(), Briefbau::vorlageFehltText(ablage.datenPfad), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim öffnen"));
        return;
    }
    // A template that does not load has been reported by the loader; nothing is typed
    // into another window.
    TextSteuerung* tx = rahmen.vorlageOeffnen(pfad, QStringLiteral("Unbenannt"));
    if (!tx)
        return;
    Rahmenansicht::Sperre sperre(rahmen);
    Briefbau::mitVorlage(*tx, brief, QDate::currentDate());
}

// The letter command: the form, then its letter in a new document, on the built-in
// layout or on the letterhead template; without a letter an empty document.
void briefBefehl(Briefablage& ablage, Rahmenansicht& rahmen)
{
    const std::optional<Auftrag> auftrag = formFragen(ablage, rahmen);
    if (!auftrag)
        rahmen.neuesDokument();
    else if (auftrag->eigeneVorlage)
        mitVorlage(ablage, rahmen, auftrag->brief);
    else
        erstellen(rahmen, auftrag->brief);
}
} // namespace

void BriefeAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen)
{
    liste.anmelden(QStringLiteral("frmBrief"), [&ablage, &rahmen] { briefBefehl(ablage, rahmen); });
    liste.anmelden(QStringLiteral("frmBausteine"), [&ablage, &rahmen] {
        frmBausteine editor(ablage.datenPfad, 0, rahmen.fenster());
        editor.exec();
    });
    liste.anmelden(QStringLiteral("frmBstEinfuegen"), [&ablage, &rahmen] {
        frmBstEinfuegen fenster(ablage.datenPfad, rahmen.aktivesDokument(), rahmen.fenster());
        fenster.exec();
    });
    liste.anmelden(QStringLiteral("hilfe3"), [&rahmen] {
        hilfe3 hilfe(rahmen.fenster());
        hilfe.exec();
    });
}

} // namespace scribolo
