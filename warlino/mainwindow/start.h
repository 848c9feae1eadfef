#pragma once
// The start of either edition: the folders, the list made from the template when it is
// missing and opened, and the main window shown; once the window has been painted the
// list is renumbered. A list that cannot be made or opened is named in one message, and
// there is no window.
#include "artikel/artikeldatenbank.h"

namespace warlino {

class frmWarlino;

namespace Start {
frmWarlino* hauptfensterOeffnen(Artikeldatenbank::Edition edition);
}

} // namespace warlino
