#pragma once
// How documents get into and out of document windows: open into a new window, save
// under the window's file or a new name, export as PDF, insert a text or RTF file at the
// caret, print. Everything but LoadDocument and PrintDocument works on the frame's active
// document window; the frame owns the dialogs and messages. Failures are told in a German
// message and change nothing.
#include <QString>

class TextSteuerung;

namespace scribolo {

class frmMDIChild;
class frmMDIParent;

namespace Dateien {

// Opens a file in a new window; an empty path asks for one. A cancelled dialog does nothing.
void FileOpen(frmMDIParent& rahmen, QString pfad = QString());
// Saves the active document under its file, or asks for a name when it has none.
void FileSave(frmMDIParent& rahmen);
void FileSaveAs(frmMDIParent& rahmen);
// The name for "Speichern unter": the extension follows the chosen filter; an existing
// file is only replaced after a question. Empty when the user cancelled.
QString AskSaveAsName(frmMDIParent& rahmen);
void FileExport(frmMDIParent& rahmen);
QString AskExportName(frmMDIParent& rahmen);
void FileInsertText(frmMDIParent& rahmen);
// Loads a file into a new document window, which becomes the active one; null when the
// file could not be read (the message has been shown, no window is left behind) or the
// user stopped a long reading (no message). A reading or conversion that takes longer
// than a moment shows its progress with "Abbrechen". With ohneDatei the document keeps
// no file and is captioned so (a template the user fills).
frmMDIChild* LoadDocument(frmMDIParent& rahmen, const QString& pfad, int stromTyp,
                          const QString& ohneDatei = QString());
// Saves the active document; false (with the message shown) leaves file, caption and
// changed mark as they were. A Word document's conversion can be stopped like a reading.
// The document's own file, changed on the disk since this window read or wrote it, is
// replaced only when the user chooses "Überschreiben".
bool SaveDocument(frmMDIParent& rahmen, const QString& pfad);
// How long a reading runs before its progress shows (half a second; tests set 0).
void setzeFortschrittNach(int ms);
bool ExportDocument(frmMDIParent& rahmen, const QString& pfad);
// Prints every page of the document `kopien` times (0 counts as 1, also for the caller)
// on the frame's printer.
void PrintDocument(frmMDIParent& rahmen, TextSteuerung& tx, int& kopien);
int GetStreamType(const QString& dateiname);

} // namespace Dateien

} // namespace scribolo
