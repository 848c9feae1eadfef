/*
 * Connects menu entries and pictures of the start window to the launches of other programs and to
 * the data folder commands. A menu entry and a picture for the same program share one handler, so
 * both behave alike. Most handlers start a program directly, while warlinoWaehlen first opens a
 * dialog that does the starting itself.
 */
#include "startwindow/startbefehle.h"

#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"
#include "startwindow/frmpfaddatenbank.h"
#include "startwindow/frmsplash.h"
#include "startwindow/frmwarlplus.h"
#include "startwindow/programmstart.h"

#include <QAction>

namespace kassolo {

namespace {
// Kapselo is started by its exact path; the picture shows only when the file is there, so
// a refused start is a fault worth telling.
void kapseloStarten(frmSplash* fenster)
{
    QString meldung;
    if (!Plattform::programmAusfuehren(Global::gProgPfad + Programmstart::Kapselo, Global::gProgPfad, &meldung))
        Dialoge::meldung(fenster, QStringLiteral("Kapselo konnte nicht gestartet werden.\n") + meldung,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Kapselo starten"));
}

void warlinoWaehlen(frmSplash* fenster)
{
    // exec() returns only once the dialog is closed, so it can live on the stack; its result is
    // not needed, because the dialog has already started the program by then.
    frmWarlPlus auswahl(fenster);
    auswahl.exec();
}
} // namespace

void ProgrammBefehleVerbinden(frmSplash* fenster)
{
    using namespace Programmstart;
    auto verbrauch = [] { starten(Riduruzid); };
    // Passing the window as context object ends the connection when the window is destroyed, so
    // the handlers below that capture its pointer cannot run after that.
    QObject::connect(fenster->mnuVerbrauch, &QAction::triggered, fenster, verbrauch);
    QObject::connect(fenster->Picture3, &QAbstractButton::clicked, fenster, verbrauch);

    QObject::connect(fenster->mnuTextver, &QAction::triggered, fenster, [] { TextverarbeitungStarten(); });
    QObject::connect(fenster->mnuBrief, &QAction::triggered, fenster, [] { Global::BriefmodusStarten(); });
    QObject::connect(fenster->Picture5, &QAbstractButton::clicked, fenster, [] { Global::BriefmodusStarten(); });

    QObject::connect(fenster->mnuWlo, &QAction::triggered, fenster, [fenster] { warlinoWaehlen(fenster); });
    QObject::connect(fenster->Picture4, &QAbstractButton::clicked, fenster, [fenster] { warlinoWaehlen(fenster); });

    QObject::connect(fenster->Picture2, &QAbstractButton::clicked, fenster, [fenster] { kapseloStarten(fenster); });

    QObject::connect(fenster->mnuPfadDaten, &QAction::triggered, fenster, [fenster] {
        // Portabel is read through the pointer when the menu is chosen, so a value set after
        // connecting still counts.
        frmPfadDatenbank wahl(fenster->Portabel, fenster);
        wahl.exec();
    });
    QObject::connect(fenster->mnuPfadDel, &QAction::triggered, fenster,
                     [fenster] { PfadEinstellungLoeschen(fenster); });
}

} // namespace kassolo
