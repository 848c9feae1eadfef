#include "artikel/listenordner.h"

namespace warlino {

Programm::DatenordnerRegeln Listenordner::regeln()
{
    // Without a settings file the rule's only choice is the mode.
    return {QStringLiteral("ZK-Kassolo/"),
            QString(),
            QString(),
            QString(),
            false,
            Programm::DatenordnerRegeln::BeiFehler::Hinweisen};
}

} // namespace warlino
