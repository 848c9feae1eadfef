/*
 * Searches a list of folders through Baumkopie::aufraeumen on a thread that the constructor
 * starts, and words the message about what was left lying. The thread collects the paths and emits
 * fertig itself, so a receiver in the window's thread must be reached through a queued connection,
 * which Qt's automatic connection chooses. The atomic stop flag is the state both threads share.
 * The message function is static and needs no running search.
 */
#include "auftrag/aufraeumung.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kapselo {

namespace {

// A message names so many stages; the rest are counted.
constexpr int kGenannt = 10;

} // namespace

Aufraeumung::Aufraeumung(const QList<Laufordner>& ordner, QObject* parent) : QObject(parent)
{
    // The folder list is captured by copy and outlives the caller's, but this is a bare pointer,
    // so the object must not go away before the thread has ended.
    m_faden = std::thread([this, ordner] {
        // The search gives way to the window and to a job the user starts meanwhile (the
        // disk's share follows the processor's).
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 19);
        const std::function<bool()> stopp = [this] { return m_stopp.load(); };
        QStringList stufen;
        int weitere = 0;
        for (const Laufordner& o : ordner) {
            if (m_stopp)
                return;
            const Baumkopie::Aufgeraeumt a = Baumkopie::aufraeumen(o.pfad, o.tief, stopp);
            stufen += a.liegengelassen;
            // Counts the stages that were found but not named: a total of 12 with 10 paths adds 2.
            weitere += a.liegengelassenGesamt - int(a.liegengelassen.size());
        }
        // Folders of two jobs may overlap.
        stufen.removeDuplicates();
        // The total is taken after duplicates are dropped: 17 paths, one of them twice, and 2
        // unnamed stages give 18. A stopped search emits nothing.
        if (!m_stopp)
            emit fertig(stufen, int(stufen.size()) + weitere);
    });
}

Aufraeumung::~Aufraeumung()
{
    // The flag has to be set before the join, or closing would wait for the whole search.
    m_stopp = true;
    warten();
}

void Aufraeumung::warten()
{
    // After a first join the thread is no longer joinable, so the destructor can follow an earlier
    // call; joining twice would throw.
    if (m_faden.joinable())
        m_faden.join();
}

Meldung Aufraeumung::meldung(const QStringList& fremde, int gesamt, const QList<Baumkopie::Fehlschlag>& eigene)
{
    QStringList absaetze;
    if (!fremde.isEmpty()) {
        QStringList namen = fremde.mid(0, kGenannt);
        // Counted against gesamt, not the length of the list: 12 names with a total of 30 show 10
        // and "… und 20 weitere".
        if (gesamt > namen.size())
            namen << QStringLiteral("… und %1 weitere").arg(gesamt - namen.size());
        absaetze << QStringLiteral("In den Ordnern der Sicherungen liegen Reste eines unterbrochenen "
                                   "Kopiervorgangs, die Kapselo keinem eigenen Lauf zuordnen kann:\n\n%1\n\n"
                                   "Kapselo hat sie nicht verändert. Sehen Sie sich ihren Inhalt an und löschen Sie "
                                   "sie selbst, wenn Sie sie nicht mehr brauchen.")
                        .arg(namen.join(QLatin1Char('\n')));
    }
    if (!eigene.isEmpty()) {
        QStringList namen;
        for (const Baumkopie::Fehlschlag& f : eigene.mid(0, kGenannt))
            namen << f.pfad + QStringLiteral("\n    ") + f.grund;
        if (eigene.size() > kGenannt)
            namen << QStringLiteral("… und %1 weitere").arg(eigene.size() - kGenannt);
        absaetze << QStringLiteral("Kapselo konnte Reste unterbrochener Läufe nicht abschließen:\n\n%1\n\n"
                                   "Sie bleiben unverändert liegen; Kapselo versucht es beim nächsten Start noch "
                                   "einmal.")
                        .arg(namen.join(QLatin1Char('\n')));
    }
    // When both paragraphs are present, the title of the unknown stages wins. With two empty lists
    // the text is empty, so a call makes sense only when one of them has an entry.
    return {fremde.isEmpty() ? QStringLiteral("Lauf nicht abgeschlossen") : QStringLiteral("Unbekannte Kopierreste"),
            absaetze.join(QStringLiteral("\n\n")), true};
}

} // namespace kapselo
