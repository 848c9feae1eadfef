#pragma once
// The clipboard formats of the text control: a copy hands out plain text, HTML, RTF and our
// own XML; a paste takes the richest of them it can read, else the plain text.
#include <QString>

class QMimeData;
class QTextCursor;
class Textdokument;

namespace Zwischenablage {

// The selection of a document's part (auswahl on one of its parts) in every format.
QMimeData* ausAuswahl(const Textdokument& dok, const QTextCursor& auswahl);
bool lesbar(const QMimeData* daten);
// Reads the richest format into quelle; false when there is only plain text (or nothing).
bool lesen(const QMimeData* daten, Textdokument& quelle);
// The longest paragraph plain text would make.
qsizetype laengsteZeile(const QString& text);

} // namespace Zwischenablage
