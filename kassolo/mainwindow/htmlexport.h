#pragma once
// The HTML exports of the main window's category tables. The save-write-open flow itself
// (HtmlExport::speichernUndOeffnen) is the suite's, in common/htmlexport.h; the angle
// brackets reach that file, not this one.
#include "buch/jahresbuch.h"

#include <htmlexport.h>

#include <QString>
#include <functional>

class HtmlTabellenQuelle;
class QWidget;

class frmMain;

namespace HtmlExport {
// Asks for the path ("Einnahmen.html", ...), writes, reports and opens the file.
// False when nothing was written (no categories, cancelled or failed).
bool kategorien(frmMain* f, Jahresbuch::Art art);
// The file name the save dialog proposes for a kind's table.
QString dateiName(Jahresbuch::Art art);
} // namespace HtmlExport
