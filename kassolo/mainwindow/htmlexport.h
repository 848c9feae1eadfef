#pragma once
// The HTML exports of the main window's category tables, and the save-and-open routine
// every table export uses.
#include "jahresbuch.h"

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
// Proposes the name in the data folder (gDateiName holds it meanwhile), writes through
// schreiben, confirms "Datei gespeichert unter <path>" and opens the file. A cancelled
// dialog writes and shows nothing; a failed write is reported and nothing is opened.
// True when a file was written.
bool speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag,
                         const std::function<bool(const QString&)>& schreiben);
bool speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag);
} // namespace HtmlExport
