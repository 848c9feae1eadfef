#include "mainwindow/start.h"

#include "artikel/einkaufsliste.h"
#include "dialoge.h"
#include "mainwindow/frmwarlino.h"
#include "mainwindow/startorte.h"
#include "plattform.h"

#include <QDir>
#include <QEvent>
#include <QTimer>

namespace warlino {

namespace {
// Runs a step once, after the window's first painting: what the first picture does not
// show waits until the user sees the window.
class NachDemErstenBild : public QObject
{
public:
    NachDemErstenBild(QWidget* fenster, std::function<void()> schritt) : QObject(fenster), m_schritt(std::move(schritt))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            // After the painting has reached the screen.
            QTimer::singleShot(0, parent(), m_schritt);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_schritt;
};
} // namespace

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
    new NachDemErstenBild(fenster, [liste] {
        QString fehler;
        static_cast<void>(liste->alleNeuNummerieren(&fehler));
    });
    fenster->show();
    return fenster;
}

} // namespace warlino
