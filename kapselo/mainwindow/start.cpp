#include "mainwindow/start.h"

#include "auftrag/aufraeumung.h"
#include "auftrag/einstellungsordner.h"
#include "auftrag/unterbrechung.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/frmsicherung.h"
#include "mainwindow/zustand.h"
#include "grundwerte/plattform.h"

namespace kapselo {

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
    QObject::connect(seite, &QObject::destroyed, [zustand] { delete zustand; });
    Formbau::nachDemErstenBild(seite, [seite, zustand] { nachDemStart(seite, zustand->dateien); });
    seite->show();
    return seite;
}

void Start::nachDemStart(frmSicherung* seite, const Auftragsdateien& dateien)
{
    const QList<Unterbrechung> unterbrochen = unterbrocheneLaeufe(dateien);
    new Aufraeumung(alleLaufordner(dateien), seite);
    for (const Unterbrechung& u : unterbrochen)
        seite->unterbrechungMelden(u);
}

} // namespace kapselo
