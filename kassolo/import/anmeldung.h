#pragma once
// The import window makes itself known to the main window: "frmImport" opens it,
// "frmImportDatenHolen" opens it and starts the merge at once. Besides the common three
// the import is given the main window's second face, since it switches the open book.
class Fensterliste;

namespace kassolo {

class Buch;
class Buchwechsel;
class Hauptansicht;

void ImportAnmelden(Fensterliste& liste, Buch& buch, Hauptansicht& haupt, Buchwechsel& wechsel);

} // namespace kassolo
