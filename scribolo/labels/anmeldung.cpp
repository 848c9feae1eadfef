#include "labels/anmeldung.h"

#include "dokument/global.h"
#include "mainwindow/dateien.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/globalbefehle.h"
#include "textformate.h"
#include "textsteuerung.h"

#include "labels/frmadressenauswaehlen.h"
#include "labels/frmbriefkuvert.h"
#include "labels/frmhilfeetikett.h"

#include <QPointer>

namespace {
// The one label window of the run: a second opening brings it to the front with its
// chosen addresses.
QPointer<AdressenAuswaehlen> g_etiketten;

TextSteuerung* vorlageLaden(const QString& pfad)
{
    Global::gEtikettenLaden = true;
    frmMDIChild* fenster = Dateien::LoadDocument(pfad, Textformate::Eigenes);
    Global::gEtikettenLaden = false;
    if (!fenster)
        return nullptr;
    // From here until the label window goes, writing into the sheet refreshes no toolbar.
    Global::gKeinUpdate = true;
    return fenster->TXTextControl1;
}

void etikettenZeigen(frmMDIParent& rahmen)
{
    // A window closed a moment ago waits for its deletion: the next opening starts afresh.
    if (g_etiketten && !g_etiketten->isVisible())
        g_etiketten = nullptr;
    if (!g_etiketten) {
        g_etiketten = new AdressenAuswaehlen({Global::gAdressDatenbank, Global::gDatenPfad}, vorlageLaden, &rahmen);
        g_etiketten->setAttribute(Qt::WA_DeleteOnClose);
        // The toolbar follows the documents again once a sheet is written, also while the
        // window stays open with addresses for the next sheet.
        const auto wieder = [] {
            Global::gKeinUpdate = false;
            Global::UpdateToolbar();
        };
        QObject::connect(g_etiketten, &AdressenAuswaehlen::gefuellt, wieder);
        QObject::connect(g_etiketten, &QObject::destroyed, wieder);
    }
    g_etiketten->show();
    g_etiketten->raise();
    g_etiketten->activateWindow();
}

void kuvertZeigen(frmMDIParent& rahmen)
{
    frmBriefkuvert f(Global::gAdressDatenbank, Global::aktiv(), &rahmen);
    f.exec();
    Global::gKeinUpdate = false;
    Global::UpdateToolbar();
}
} // namespace

void EtikettenAnmelden(frmMDIParent& rahmen)
{
    rahmen.fensterliste().anmelden(QStringLiteral("AdressenAuswaehlen"), [&rahmen] { etikettenZeigen(rahmen); });
    rahmen.fensterliste().anmelden(QStringLiteral("frmBriefkuvert"), [&rahmen] { kuvertZeigen(rahmen); });
    rahmen.fensterliste().anmelden(QStringLiteral("frmHilfeEtikett"), [&rahmen] {
        frmHilfeEtikett h(&rahmen);
        h.exec();
    });
}
