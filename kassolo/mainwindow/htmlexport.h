#pragma once
// The HTML exports of the main window: a category table, and the month overview.
#include "jahresbuch.h"

class frmMain;

namespace HtmlExport {
// Asks for the path ("Einnahmen.html", ...), writes, reports and opens the file.
// False when nothing was written (cancelled or failed).
bool kategorien(frmMain* f, Jahresbuch::Art art);
// "Monat <n>.html" of the selected month.
bool monatsUebersicht(frmMain* f);
} // namespace HtmlExport
