#include "import/importuebergabe.h"

#include "artikel/einkaufsliste.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace warlino {

namespace {
// While it lives, a dialog that comes up stays above every other window, those of
// programs started meanwhile included. Set as the dialog shows, before the window system
// maps it, the hint needs no new window.
class DialogeVorne : public QObject
{
public:
    DialogeVorne() { qApp->installEventFilter(this); }
    ~DialogeVorne() override { qApp->removeEventFilter(this); }
    DialogeVorne(const DialogeVorne&) = delete;
    DialogeVorne& operator=(const DialogeVorne&) = delete;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow() && d->windowHandle())
                d->windowHandle()->setFlag(Qt::WindowStaysOnTopHint);
        return false;
    }
};
} // namespace

namespace Importuebergabe {

bool uebergeben(QWidget* fenster, Einkaufsliste& liste, const QString& programmOrdner)
{
    const QString listenPfad = liste.datenbank() ? liste.datenbank()->pfad() : QString();
    const QString titel = QStringLiteral("Import Warlino");
    const QString ordner = Plattform::mitSchraegstrich(programmOrdner);
    liste.schliessen();
    if (Plattform::programmAusfuehren(Plattform::programmDatei(ordner, Programmname), ordner)) {
        // Belvano's window comes up in the middle of the screen meanwhile; the message stays
        // in front of it, so that its button can be reached.
        const DialogeVorne vorne;
        Dialoge::meldung(fenster, QStringLiteral("Starten Sie das Programm jetzt neu!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, titel);
        return true;
    }
    Dialoge::meldung(fenster, QStringLiteral("Das Importprogramm Belvano konnte nicht gestartet werden."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, titel);
    QString meldung;
    if (!listenPfad.isEmpty() && !liste.oeffnen(listenPfad, &meldung))
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    return false;
}

} // namespace Importuebergabe

} // namespace warlino
