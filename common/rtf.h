#pragma once
// Rich Text Format, written and read by us: the subset a letter needs. Fonts and colours,
// character formats, paragraphs (alignment, indents, spacing, tab stops, frames, page
// breaks, styles), lists, tables, fields (page numbers, hyperlinks, named fields), inline
// pictures (PNG and JPEG), headers and footers, page size and margins. What RTF has no word
// for (table ids, field ids, the fixed images, the HTML option) goes into ignorable groups
// of our own, so our files come back whole and other programs skip them.
#include <QByteArray>
#include <QString>

class Textdokument;

namespace Rtf {

QByteArray schreiben(const Textdokument& dok);
// Reads into a fresh document; false with a German *meldung when the bytes are no RTF.
bool lesen(const QByteArray& daten, Textdokument& ziel, QString* meldung);

} // namespace Rtf
