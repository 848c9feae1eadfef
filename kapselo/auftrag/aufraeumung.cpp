#include "auftrag/aufraeumung.h"

#include "dateien/baumkopie.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kapselo {

Aufraeumung::Aufraeumung(const QList<Laufordner>& ordner, QObject* parent) : QObject(parent)
{
    m_faden = std::thread([this, ordner] {
        // The search gives way to the window and to a job the user starts meanwhile (the
        // disk's share follows the processor's).
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 19);
        const std::function<bool()> stopp = [this] { return m_stopp.load(); };
        for (const Laufordner& o : ordner)
            if (!m_stopp)
                Baumkopie::aufraeumen(o.pfad, o.tief, stopp);
    });
}

Aufraeumung::~Aufraeumung()
{
    m_stopp = true;
    warten();
}

void Aufraeumung::warten()
{
    if (m_faden.joinable())
        m_faden.join();
}

} // namespace kapselo
