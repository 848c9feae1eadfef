#pragma once
// Kapselo's start: the settings folder of the mode (in the home folder, or beside the
// program on a removable drive), then page 1 of the main window; once it is painted, what
// runs cut short left is cleared and told.

namespace kapselo {

class Auftragsdateien;
class frmSicherung;

namespace Start {

// Makes the settings folder when missing and opens page 1, which owns the run's state and
// deletes itself when closed. Without a settings folder the user is told why and there
// is no window (nullptr): the program must end.
frmSicherung* hauptfensterOeffnen();

// After the first paint of page 1: runs that were cut short are finished or dropped and
// told (one whose copies did not arrive is offered again), and the jobs' folders are
// searched for older leftovers of killed copies in the background while the page is open.
// Then one message names the stages left as they are: those no run of Kapselo recorded,
// and those of its own runs that could not be finished.
void nachDemStart(frmSicherung* seite, const Auftragsdateien& dateien);

} // namespace Start

} // namespace kapselo
