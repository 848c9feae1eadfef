#include "mainwindow/start.h"

#include "auftrag/aufraeumung.h"
#include "auftrag/einstellungsordner.h"
#include "auftrag/unterbrechung.h"
#include "dialoge.h"
#include "mainwindow/frmsicherung.h"
#include "mainwindow/zustand.h"
#include "plattform.h"

#include <QEvent>
#include <QTimer>

namespace kapselo {

namespace {
// Runs once, right after the window's first paint has been handled.
class NachDemZeichnen : public QObject
{
public:
    NachDemZeichnen(QWidget* fenster, std::function<void()> schritt) : QObject(fenster), m_schritt(std::move(schritt))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            QTimer::singleShot(0, o, m_schritt);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_schritt;
};
} // namespace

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
    new NachDemZeichnen(seite, [seite, zustand] { nachDemStart(seite, zustand->dateien); });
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
