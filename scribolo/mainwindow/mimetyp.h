#pragma once
// Opens ".txm" documents from the desktop with Scribolo: a user-level MIME type
// "Textdokument" and a desktop entry running Scribolo with the file, below the user's
// ~/.local/share, announced to the desktop's databases when their tools are present.
#include <QString>

class QWidget;

namespace scribolo {

namespace Dateityp {

// The MIME type description and the desktop entry for a program at that path.
QByteArray mimeXml();
QByteArray desktopEintrag(const QString& programm);
// Writes both below `datenOrdner` (normally ~/.local/share); false with *meldung.
bool registrieren(const QString& datenOrdner, const QString& programm, QString* meldung);
// The menu command: registers for the running program and says so when it fails.
void dokumenteVerknuepfen(QWidget* besitzer);

} // namespace Dateityp

} // namespace scribolo
