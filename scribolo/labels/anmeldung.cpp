#include "labels/anmeldung.h"

#include "dokument/briefablage.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/rahmenansicht.h"

#include "labels/frmadressenauswaehlen.h"
#include "labels/frmbriefkuvert.h"
#include "labels/frmhilfeetikett.h"

#include <QPointer>

namespace scribolo {

namespace {
// The one label window of the run: a second opening brings it to the front with its
// chosen addresses.
QPointer<AdressenAuswaehlen> g_etiketten;

void etikettenZeigen(const Briefablage& ablage, Rahmenansicht& rahmen)
{
    // A window closed a moment ago waits for its deletion: the next opening starts afresh.
    if (g_etiketten && !g_etiketten->isVisible())
        g_etiketten = nullptr;
    if (!g_etiketten) {
        // From the loading of a sheet until it is written, the toolbar is not refreshed.
        const auto vorlageLaden = [&rahmen](const QString& pfad) {
            TextSteuerung* tx = rahmen.vorlageOeffnen(pfad, QStringLiteral("Etiketten"));
            if (tx)
                rahmen.aktualisierungAussetzen(true);
            return tx;
        };
        g_etiketten =
            new AdressenAuswaehlen({ablage.adressDatenbank, ablage.datenPfad}, vorlageLaden, rahmen.fenster());
        g_etiketten->setAttribute(Qt::WA_DeleteOnClose);
        // The toolbar follows the documents again once a sheet is written, also while the
        // window stays open with addresses for the next sheet.
        const auto wieder = [&rahmen] { rahmen.aktualisierungAussetzen(false); };
        QObject::connect(g_etiketten, &AdressenAuswaehlen::gefuellt, wieder);
        QObject::connect(g_etiketten, &QObject::destroyed, wieder);
    }
    g_etiketten->show();
    g_etiketten->raise();
    g_etiketten->activateWindow();
}

void kuvertZeigen(const Briefablage& ablage, Rahmenansicht& rahmen)
{
    // The envelope is typed into the active document while the toolbar waits.
    Rahmenansicht::Sperre sperre(rahmen);
    frmBriefkuvert f(ablage.adressDatenbank, rahmen.aktivesDokument(), rahmen.fenster());
    f.exec();
}
} // namespace

void EtikettenAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen)
{
    liste.anmelden(QStringLiteral("AdressenAuswaehlen"), [&ablage, &rahmen] { etikettenZeigen(ablage, rahmen); });
    liste.anmelden(QStringLiteral("frmBriefkuvert"), [&ablage, &rahmen] { kuvertZeigen(ablage, rahmen); });
    liste.anmelden(QStringLiteral("frmHilfeEtikett"), [&rahmen] {
        frmHilfeEtikett h(rahmen.fenster());
        h.exec();
    });
}

} // namespace scribolo
