#pragma once
// The mode a doctype sets for a browser's parser, which decides among other things whether
// a table's tag ends the paragraph open.
#include <QStringView>

namespace HtmlDoctyp {

// Whether a document that begins with the doctype `doctyp` (the text between "<!" and the
// ">" that ends it; `beendet`: that ">" stands there, not the end of the text) is read in
// the mode of no quirks or of limited ones: its name, identifiers and errors read as the
// HTML tokenizer reads them, its identifiers held to the standard's lists. Anything else
// than a doctype sets quirks.
bool ohneQuirks(QStringView doctyp, bool beendet);

} // namespace HtmlDoctyp
