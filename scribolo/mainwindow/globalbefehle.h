#pragma once
// The small commands on the active document that menus, toolbar and the letters share:
// clipboard, find, select all, new documents, colours, the bars, the calculator.
#include <QString>

class TextSteuerung;
class frmMDIChild;

namespace Global {

// The active document's text control; null while no document is open.
TextSteuerung* aktiv();
bool IsDocumentActive();

void EditCut();
void EditCopy();
void EditPaste();
void EditDelete();
void EditFind(int modus); // 1 find, 2 replace
void EditSelectAll();
void UpdateToolbar();
// A new empty document window "Unbenannt", shown and active.
frmMDIChild* NewDocument();
// The colour dialog for the text colour (1) or the background colour (else).
void FormatColor(int art);
void ToggleToolbar();
void ToggleFormatBar();
void ToggleStatusBar();
void ToggleRuler(frmMDIChild& fenster);
void StartCalculator();
bool FolderExists(const QString& pfad);

} // namespace Global
