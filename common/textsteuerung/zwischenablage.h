#pragma once
// The clipboard formats of the text control: a copy hands out plain text, HTML, RTF and our
// own XML; a paste takes the richest of them it can read, else the plain text.
#include <QList>
#include <QString>
#include <functional>

class QMimeData;
class QTextCursor;
class QTextDocument;
class Textdokument;

namespace Zwischenablage {

// The selection of a document's part (auswahl on one of its parts) in every format.
QMimeData* ausAuswahl(const Textdokument& dok, const QTextCursor& auswahl);
bool lesbar(const QMimeData* daten);
// Reads the richest format into quelle; false when there is only plain text (or nothing).
// A format that does not read, or whose reading `passt` refuses (tables that would take
// the document past the bounds of every reader), falls back to the next.
bool lesen(const QMimeData* daten, Textdokument& quelle,
           const std::function<bool(const Textdokument&)>& passt = std::function<bool(const Textdokument&)>());
// The lengths of the paragraphs plain text would make, in order.
QList<qsizetype> zeilenLaengen(const QString& text);
// The lengths of the paragraphs of a pasted body, in order.
QList<qsizetype> absatzLaengen(const QTextDocument* koerper);
// The longest paragraph a paste of paragraphs of these lengths makes in place of the
// cursor's selection: the text before the selection joins the first pasted paragraph, the
// text after it the last one, the paragraphs between stand as they are.
qsizetype laengsterNachEinfuegen(const QTextCursor& ziel, const QList<qsizetype>& eingefuegt);

} // namespace Zwischenablage
