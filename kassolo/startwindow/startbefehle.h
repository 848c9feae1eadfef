#pragma once
// The start window's commands around the book files, the launches of the suite's other
// programs and the USB copy. Each group connects its menus and pictures to the window.
#include <QString>

class QWidget;

namespace kassolo {

class frmSplash;

void BuchBefehleVerbinden(frmSplash* fenster);     // create, rename, delete, data folder
void ProgrammBefehleVerbinden(frmSplash* fenster); // launches, about box
void UsbBefehleVerbinden(frmSplash* fenster);      // USB copy, desktop shortcut

// Creates the book "<jahr> Kassolo.zkh" in the data folder from the template of the
// program folder and gives its name. A failure is reported in the error box and gives an
// empty name; no file is left behind. An existing book of that name is never overwritten.
QString BuchNeuAnlegen(int jahr, QWidget* besitzer = nullptr);

} // namespace kassolo
