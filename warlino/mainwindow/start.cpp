#include "mainwindow/start.h"

#include "artikel/einkaufsliste.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/frmwarlino.h"
#include "mainwindow/startorte.h"
#include "grundwerte/plattform.h"

#include <QDir>

namespace warlino {

frmWarlino* Start::hauptfensterOeffnen(Artikeldatenbank::Edition edition)
{
    const Startorte::Orte orte =
        Startorte::einrichten(Plattform::programmOrdner(), Plattform::homeOrdner(), Plattform::laufwerke());
    QString meldung;
    if (!Startorte::listeAnlegen(orte, &meldung)) {
        Dialoge::meldung(nullptr, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
        return nullptr;
    }
    auto* liste = new Einkaufsliste;
    if (!liste->oeffnen(orte.liste(), &meldung)) {
        delete liste;
        Dialoge::meldung(nullptr, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
        return nullptr;
    }
    QDir::setCurrent(orte.datenPfad);
    auto* fenster = new frmWarlino(*liste, orte, edition);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(fenster, &QObject::destroyed, [liste] { delete liste; });
    // Numbers left with gaps or doubles by an earlier run or an import are mended at every
    // start, after the first picture: they decide no order the window shows (rows of equal
    // numbers stand in the order they were made either way). A list that cannot be written
    // keeps them and says so at the first change.
    Formbau::nachDemErstenBild(fenster, [liste] {
        QString fehler;
        static_cast<void>(liste->alleNeuNummerieren(&fehler));
    });
    fenster->show();
    return fenster;
}

} // namespace warlino
