#pragma once
// The start window's commands around the book files, the launches of the suite's other
// programs and the USB copy. Each group connects its menus and pictures to the window.
class frmSplash;

void BuchBefehleVerbinden(frmSplash* fenster);     // create, rename, delete, data folder
void ProgrammBefehleVerbinden(frmSplash* fenster); // launches, about box
void UsbBefehleVerbinden(frmSplash* fenster);      // USB copy, desktop shortcut
