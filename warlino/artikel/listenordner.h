#pragma once
// Where the shopping list keeps "Warlino.zke": below the home folder in "ZK-Kassolo/", or,
// when the program runs from a removable drive, beside the program itself. No settings
// file moves it. Both editions and the importer of older lists find the list here.
#include "anwendung/programm.h"

namespace warlino {

namespace Listenordner {

Programm::DatenordnerRegeln regeln();

} // namespace Listenordner

} // namespace warlino
