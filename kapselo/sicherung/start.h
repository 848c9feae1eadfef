#pragma once
// Kapselo's start: the settings folder of the mode (in the home folder, or beside the
// program on a removable drive), then page 1 of the main window.
class frmSicherung;

namespace Start {

// Makes the settings folder when missing and opens page 1, which owns the run's state and
// deletes itself when closed. Without a settings folder the user is told why and there
// is no window (nullptr): the program must end.
frmSicherung* hauptfensterOeffnen();

} // namespace Start
