/*
 * Binds four commands of the main view to lambdas that print or export the list. Each reads tab,
 * order, market and data path from the view when it runs, so the job follows what is on show at
 * that moment. One command builds a covering page once and shows it again later; the others hand
 * the view's grid to the print or export functions. The lambdas and the page hold liste and haupt
 * by reference, so both must outlive them.
 */
#include "druck/anmeldung.h"

#include "tabellen/datengrid.h"
#include "druck/druckseitenrahmen.h"
#include "druck/listenexport.h"
#include "druck/registerdruck.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/listenansicht.h"
#include "grundwerte/monate.h"

namespace warlino {

namespace A = Artikeldatenbank;
using Befehl = Listenansicht::Befehl;

namespace {
// The market fields keep their defaults here; the market command fills them in afterwards.
Registerdruck::Auftrag auftrag(const Listenansicht& haupt)
{
    Registerdruck::Auftrag a;
    a.registerNr = haupt.tab();
    a.registerName = haupt.tabText(haupt.tab());
    a.alleAnzeigen = haupt.alleAnzeigen();
    a.alphabetisch = haupt.alphabetisch();
    return a;
}

// The print page, made at its first showing: building its grid costs the start more
// than anything else the first picture does not show. The page names the month the
// program was started in.
Druckseitenrahmen* druckseiteZeigen(Einkaufsliste& liste, Listenansicht& haupt, const QString& monat)
{
    QWidget* seite = haupt.deckseiteZeigen([&liste, &haupt, monat](QWidget* rahmen) {
        auto* neu = new Druckseitenrahmen(
            liste,
            [&haupt, monat] {
                Druckseite::Angaben a;
                // Appended from the first tab on, so register n stands at index n - 1, where
                // Druckseite::erstellen looks it up.
                for (int n = A::ErstesRegister; n <= A::LetztesRegister; ++n)
                    a.registerNamen << haupt.tabText(n);
                a.alphabetisch = haupt.alphabetisch();
                a.heute = QDate::currentDate();
                a.monatName = monat;
                return a;
            },
            [&haupt] { return haupt.orte().datenPfad; }, rahmen);
        Formbau::einrichten(neu, QStringLiteral("fraDruck"), {});
        QObject::connect(neu, &Druckseitenrahmen::schliessen, haupt.fensterWidget(), &QWidget::close);
        return neu;
    });
    // The cast holds because the builder above makes nothing but a Druckseitenrahmen.
    return static_cast<Druckseitenrahmen*>(seite);
}
} // namespace

void DruckAnmelden(Einkaufsliste& liste, Listenansicht& haupt)
{
    const QString monat = Monate::name(QDate::currentDate().month());
    haupt.befehlSetzen(Befehl::AlleDrucken, [&liste, &haupt, monat] {
        Druckseitenrahmen* seite = druckseiteZeigen(liste, haupt, monat);
        // Comes before zeigen(): the page is built from the database, so whatever this call writes
        // must be there first.
        haupt.eingabeUebernehmen();
        seite->zeigen();
    });
    haupt.befehlSetzen(Befehl::TabelleDrucken, [&liste, &haupt] {
        Registerdruck::drucken(haupt.fensterWidget(), liste, haupt.artikelGrid(), haupt.edition(), auftrag(haupt),
                               haupt.orte().datenPfad);
    });
    haupt.befehlSetzen(Befehl::MarktDrucken, [&liste, &haupt] {
        Registerdruck::Auftrag a = auftrag(haupt);
        // Read once, so that text and ausDerListe belong to the same state of the market field.
        const Listenansicht::Markt markt = haupt.markt();
        a.marktDruck = true;
        a.markt = markt.text;
        a.marktGewaehlt = markt.ausDerListe;
        Registerdruck::drucken(haupt.fensterWidget(), liste, haupt.artikelGrid(), haupt.edition(), a,
                               haupt.orte().datenPfad);
    });
    haupt.befehlSetzen(Befehl::ExportHtml, [&haupt] {
        haupt.eingabeUebernehmen();
        Listenexport::registerExportieren(haupt.fensterWidget(), haupt.artikelGrid(), haupt.tab(),
                                          haupt.orte().datenPfad);
    });
}

} // namespace warlino
