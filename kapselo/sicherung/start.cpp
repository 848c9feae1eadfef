/*
 * Prepares the settings folder, builds the state shared by the windows and opens the first page on
 * it; if the folder can't be made, neither state nor page is created.
 */
#include "sicherung/start.h"

#include "auftrag/einstellungsordner.h"
#include "dialoge.h"
#include "plattform.h"
#include "sicherung/frmsicherung.h"
#include "sicherung/zustand.h"

frmSicherung* Start::hauptfensterOeffnen()
{
    const QString prog = Plattform::programmOrdner();
    const QString home = Plattform::homeOrdner();
    const bool portabel = Plattform::istPortabel(prog, Plattform::laufwerke());
    QString meldung;
    if (!Einstellungsordner::anlegen(portabel, prog, home, &meldung)) {
        Dialoge::meldung(nullptr, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return nullptr;
    }
    auto* zustand = new Zustand(Einstellungsordner::pfad(portabel, prog, home), prog);
    auto* seite = new frmSicherung(*zustand, 1);
    seite->setAttribute(Qt::WA_DeleteOnClose);
    // The page holds the state by reference, so the state is freed when the page is destroyed, not
    // when it is merely hidden.
    QObject::connect(seite, &QObject::destroyed, [zustand] { delete zustand; });
    seite->show();
    return seite;
}
