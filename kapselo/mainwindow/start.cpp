/*
 * Opens the first window on a prepared settings folder and, once that window has painted, deals
 * with what earlier runs left behind. The state the windows share is allocated apart from the
 * window and freed when the window is destroyed. The second step joins two results that can arrive
 * in either order: the messages about interrupted runs and the result of a background search. Both
 * are kept in one shared record, and the closing message waits until the record holds both.
 */
#include "mainwindow/start.h"

#include "auftrag/aufraeumung.h"
#include "auftrag/einstellungsordner.h"
#include "auftrag/unterbrechung.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/frmsicherung.h"
#include "mainwindow/zustand.h"
#include "grundwerte/plattform.h"

#include <QPointer>
#include <memory>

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
    // The signal comes from the QObject part of the window's destructor, after frmSicherung's own
    // destructor has run, so the window can use the state it holds by reference to its very end.
    QObject::connect(seite, &QObject::destroyed, [zustand] { delete zustand; });
    Formbau::nachDemErstenBild(seite, [seite, zustand] { nachDemStart(seite, zustand->dateien); });
    seite->show();
    return seite;
}

void Start::nachDemStart(frmSicherung* seite, const Auftragsdateien& dateien)
{
    // The stages left as they are are told after the runs cut short, once the search is
    // through; the search finds the stages of the runs that could not be finished as
    // well, which are told with their reason instead.
    struct Liegend {
        QList<Baumkopie::Fehlschlag> eigene;
        QStringList fremde;
        int gesamt = 0;
        bool gesucht = false;
        bool erzaehlt = false;
    };
    // Shared ownership, because the search can report after this function has returned; the
    // closures keep the record alive until then.
    const auto liegend = std::make_shared<Liegend>();
    const QList<Unterbrechung> unterbrochen = unterbrocheneLaeufe(dateien, &liegend->eigene);
    // The messages below run an event loop in which the user can close the page, which then
    // deletes itself. The pointer turns null in that case and is tested before use.
    const QPointer<frmSicherung> fenster = seite;
    const auto melden = [fenster, liegend] {
        if (!fenster || !liegend->gesucht || !liegend->erzaehlt)
            return;
        // A stage that is also in the list of own failures is taken out of the found ones and out
        // of their total, so it is told once. With three found, a total of 3 and one of them in
        // eigene, two found and a total of 2 remain.
        for (const Baumkopie::Fehlschlag& f : std::as_const(liegend->eigene))
            if (liegend->fremde.removeAll(f.pfad) > 0)
                --liegend->gesamt;
        if (liegend->fremde.isEmpty() && liegend->eigene.isEmpty())
            return;
        const Meldung m = Aufraeumung::meldung(liegend->fremde, liegend->gesamt, liegend->eigene);
        Dialoge::meldung(fenster, m.text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, m.titel);
    };
    auto* suche = new Aufraeumung(alleLaufordner(dateien), seite);
    QObject::connect(suche, &Aufraeumung::fertig, seite, [liegend, melden](const QStringList& stufen, int gesamt) {
        liegend->fremde = stufen;
        liegend->gesamt = gesamt;
        liegend->gesucht = true;
        melden();
    });
    for (const Unterbrechung& u : unterbrochen)
        if (fenster)
            fenster->unterbrechungMelden(u);
    // Set after the last of these messages. If the search finished while one of them was open, its
    // call of melden returned without a word, so melden is called again here; if the search is
    // still running, this call does nothing and the later one speaks.
    liegend->erzaehlt = true;
    melden();
}

} // namespace kapselo
