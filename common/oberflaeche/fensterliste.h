#pragma once
// The windows a hub window opens by their form names ("frmJahr", "frmNeuEin", ...).
// Every subsystem registers its windows through one registration function that the hub
// window calls when it is made; nothing registers itself from a static initialiser (a
// static library drops object files nobody references). A command whose window is not
// registered runs its checks and opens nothing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Fensterliste
{
public:
    // Registers (or replaces) the window; an empty function takes it out again.
    void anmelden(const QString& name, std::function<void()> zeigen);
    // Shows the window; false when none of that name is registered.
    bool zeigen(const QString& name) const;
    bool angemeldet(const QString& name) const { return m_fenster.contains(name); }
    // Every registered name, sorted.
    QStringList namen() const;

private:
    QHash<QString, std::function<void()>> m_fenster;
};
