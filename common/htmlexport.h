#pragma once
// Saving a table as an HTML file the way every program of the suite does it: the save
// dialog proposes a name in the program's data folder, the file is written, the user
// is told where it went and the file is opened with the desktop's program.
#include <QString>
#include <functional>

class HtmlTabellenQuelle;
class QWidget;

namespace HtmlExport {
// Proposes the name in the data folder, writes through schreiben, confirms
// "Datei gespeichert unter <path>" and opens the file. A cancelled dialog writes and
// shows nothing; a failed write is reported and nothing is opened.
// True when a file was written.
bool speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag,
                         const std::function<bool(const QString&)>& schreiben);
bool speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag);

// The folder the save dialog starts in; each program names its data folder at start
// (asked anew for every export, since the folder may change while the program runs).
// Without one the dialog starts in the home folder.
void setzeStartOrdner(std::function<QString()> ordner);
} // namespace HtmlExport
