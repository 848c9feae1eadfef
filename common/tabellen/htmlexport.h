#pragma once
// Saving a table as an HTML file the way every program of the suite does it: the file is
// written, the user is told where it went and the file is opened with the desktop's
// program. Without a fixed path, the save dialog first proposes a name in the folder
// where the program's exports start (Programm::exportOrdner).
#include <QString>
#include <functional>

class HtmlTabellenQuelle;
class QWidget;

namespace HtmlExport {
// Writes the file at the path; false with the German reason in *grund when it fails.
using Schreiber = std::function<bool(const QString& pfad, QString* grund)>;
// Writes through schreiben, confirms "Datei gespeichert unter <path>" and opens the file.
// A failed write is reported with its reason and nothing is opened. True when the file
// was written.
bool schreibenUndOeffnen(QWidget* besitzer, const QString& pfad, const Schreiber& schreiben);
// The same with the program's own texts: the confirmation (the path follows it) and the
// failure ("%1" is the path).
struct Texte {
    QString gespeichert;
    QString fehler;
};
bool schreibenUndOeffnen(QWidget* besitzer, const QString& pfad, const Schreiber& schreiben, const Texte& texte);
// The same after the save dialog; a cancelled dialog writes and shows nothing.
bool speichernUndOeffnen(QWidget* besitzer, const QString& vorschlag, const Schreiber& schreiben);
bool speichernUndOeffnen(QWidget* besitzer, const HtmlTabellenQuelle& tabelle, const QString& vorschlag);
} // namespace HtmlExport
