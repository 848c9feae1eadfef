#pragma once
// The names of saved documents: the filters of the file dialogs, the extension a save
// filter gives, and the names the save and export dialogs propose.
#include <QString>

namespace scribolo {

namespace Dateinamen {

// The documents of the open and save dialogs, six filters numbered from 1.
QString dokumentFilter();
// Text and RTF files to insert at the caret.
QString einfuegeFilter();
QString exportFilter();

// The extension of save filter 1 to 6 ("txm", "ttx", "doc", "rtf", "htm", "txt").
QString filterEndung(int filter);

// The filter (1 to 6) whose extension the name ends in; 0 for none.
int filterNummer(const QString& pfad);

// The path a save dialog gives with the chosen filter: a known document extension at its
// end is replaced by the filter's ("Brief.html" with filter 5 gives "Brief.htm"), any
// other name gets the filter's extension appended ("Brief" gives "Brief.txm").
QString mitFilterEndung(const QString& pfad, int filter);

// The name the save dialog proposes for a document at that path: the file's name without
// its extension, or "Unbenannt" for a document without a file.
QString speicherVorschlag(const QString& pfad);
// The name the export dialog proposes: the document's path (or "Unbenannt") with ".pdf".
QString exportVorschlag(const QString& pfad);

// The name a save without a dialog writes: ".txm" appended when the file name has no dot.
QString mitStandardEndung(const QString& pfad);

} // namespace Dateinamen

} // namespace scribolo
