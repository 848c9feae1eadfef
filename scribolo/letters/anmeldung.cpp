#include "letters/anmeldung.h"

#include "dialoge.h"
#include "dokument/global.h"
#include "mainwindow/dateien.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/globalbefehle.h"
#include "textformate.h"

#include "letters/briefbau.h"
#include "letters/frmbausteine.h"
#include "letters/frmbrief.h"
#include "letters/frmbsteinfuegen.h"
#include "letters/hilfebilder.h"

#include <QDate>

namespace {
// The letter record of the run: filled by each "Brief &erstellen", read by one builder.
Briefdaten g_brief;

// While a builder types, the toolbar is not refreshed after every insertion.
struct OhneUpdate {
    OhneUpdate() { Global::gKeinUpdate = true; }
    ~OhneUpdate() { Global::gKeinUpdate = false; }
};

void formZeigen(frmMDIParent& rahmen)
{
    using namespace Global;
    FrmBrief form({gAdressDatenbank, gDatenPfad, gProgPfad, gAdressProgPfad}, &rahmen);
    form.exec();
    gUebergabe.clear();
    gKeinUpdate = false;
    gAdressDatenbank = form.adressDatenbank();
    // The close box counts as "&Schließen": no letter from the values of an earlier one.
    gBriefAbbruch = !form.erstellt();
    if (form.erstellt()) {
        g_brief = form.briefdaten();
        if (form.eigeneVorlage())
            gEigeneVorlage = true;
    }
}

void erstellen()
{
    frmMDIChild* fenster = Global::NewDocument();
    if (!fenster)
        return;
    {
        OhneUpdate sperre;
        Briefbau::erstellen(*fenster->TXTextControl1, g_brief, QDate::currentDate());
    }
    Global::UpdateToolbar();
}

void mitVorlage(frmMDIParent& rahmen)
{
    using namespace Global;
    const QString pfad = Briefbau::vorlagePfad(gDatenPfad, gProgPfad);
    if (pfad.isEmpty()) {
        Dialoge::meldung(&rahmen, Briefbau::vorlageFehltText(gDatenPfad), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral("Fehler beim öffnen"));
        return;
    }
    // A template that does not load has been reported by the loader; nothing is typed
    // into another window.
    frmMDIChild* fenster = Dateien::LoadDocument(pfad, Textformate::Eigenes);
    if (!fenster)
        return;
    fenster->setzeOhneDatei(QStringLiteral("Unbenannt"));
    Briefbau::mitVorlage(*fenster->TXTextControl1, g_brief, QDate::currentDate());
    UpdateToolbar();
}
} // namespace

void BriefeAnmelden(frmMDIParent& rahmen)
{
    rahmen.fensterliste().anmelden(QStringLiteral("frmBrief"), [&rahmen] { formZeigen(rahmen); });
    rahmen.fensterliste().anmelden(QStringLiteral("frmBausteine"), [&rahmen] {
        frmBausteine editor(Global::gDatenPfad, 0, &rahmen);
        editor.exec();
    });
    rahmen.fensterliste().anmelden(QStringLiteral("frmBstEinfuegen"), [&rahmen] {
        frmBstEinfuegen fenster(Global::gDatenPfad, Global::aktiv(), &rahmen);
        fenster.exec();
    });
    rahmen.fensterliste().anmelden(QStringLiteral("hilfe3"), [&rahmen] {
        hilfe3 hilfe(&rahmen);
        hilfe.exec();
    });
    rahmen.BriefErstellen = [] { erstellen(); };
    rahmen.BriefMitVorlage = [&rahmen] { mitVorlage(rahmen); };
}
