#pragma once
// The import window makes itself known to the main window: "frmImport" opens it,
// "frmImportDatenHolen" opens it and starts the merge at once.
class frmMain;
void ImportAnmelden(frmMain& haupt);
