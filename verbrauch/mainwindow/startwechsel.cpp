/*
 * Connects the signals by which the start window and the main window open each other. The two
 * functions call one another for the windows they create, so the user can go back and forth
 * repeatedly.
 */
#include "mainwindow/startwechsel.h"

#include "mainwindow/frmverbrauch.h"
#include "anwendung/programm.h"
#include "startwindow/frmverbrstart.h"

#include <QPointer>

namespace verbrauch {

void StartfensterVerbinden(frmVerbrStart& start)
{
    QObject::connect(&start, &frmVerbrStart::oeffnen, &start,
                     [s = &start](const std::shared_ptr<Datenbank>& db, bool ueberStart) {
                         if (!ueberStart) {
                             auto* haupt = new frmVerbrauch(db);
                             // No start window is passed, so going back from here creates a new
                             // one.
                             ZurueckZumStartVerbinden(*haupt);
                             haupt->showMaximized();
                             return;
                         }
                         // The start window stays loaded behind; closing the main window ends
                         // the program.
                         frmVerbrauch haupt(db, s);
                         // Connected before zeigenModal(), since that call returns only once the
                         // window is done.
                         ZurueckZumStartVerbinden(haupt, s);
                         haupt.zeigenModal();
                         if (!haupt.zurueckZumStart())
                             Programm::beenden();
                     });
}

void ZurueckZumStartVerbinden(frmVerbrauch& haupt, frmVerbrStart* start)
{
    // The QPointer turns null if the start window is destroyed meanwhile; the handler then makes a
    // new one.
    QPointer<frmVerbrStart> wartend(start);
    QObject::connect(&haupt, &frmVerbrauch::zumStart, &haupt, [wartend](bool neu) {
        frmVerbrStart* s = wartend.data();
        if (!s) {
            s = new frmVerbrStart;
            StartfensterVerbinden(*s);
        }
        s->show();
        if (neu)
            s->NeuAnlegen();
    });
}

} // namespace verbrauch
