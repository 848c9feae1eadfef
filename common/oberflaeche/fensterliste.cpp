/*
 * Maps each window name to the function that shows it; zeigen() calls a copy, so that function may
 * itself change the registration.
 */
#include "oberflaeche/fensterliste.h"

void Fensterliste::anmelden(const QString& name, std::function<void()> zeigen)
{
    if (zeigen)
        m_fenster.insert(name, std::move(zeigen));
    else
        m_fenster.remove(name);
}

bool Fensterliste::zeigen(const QString& name) const
{
    const auto f = m_fenster.value(name);
    if (!f)
        return false;
    f();
    return true;
}

QStringList Fensterliste::namen() const
{
    QStringList liste = m_fenster.keys();
    liste.sort();
    return liste;
}
