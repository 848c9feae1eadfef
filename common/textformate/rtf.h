#pragma once
// Rich Text Format, written and read by us: the subset a letter needs. Fonts and colours,
// character formats, paragraphs (alignment, indents, spacing, tab stops, frames, page
// breaks, styles), lists, tables, fields (page numbers, hyperlinks, named fields), inline
// pictures (PNG and JPEG), headers and footers, page size and margins. What RTF has no word
// for (table ids, field ids, the fixed images, the HTML option) goes into ignorable groups
// of our own, so our files come back whole and other programs skip them.
#include <QByteArray>
#include <QString>
#include <functional>

class Textdokument;

namespace Rtf {

// Told now and then how far a long reading has come (of `gesamt`); false stops it.
using Fortschritt = std::function<bool(qint64 getan, qint64 gesamt)>;

QByteArray schreiben(const Textdokument& dok);
// Reads into a fresh document; false with a German *meldung when the bytes are no RTF or
// the reading was stopped (the document may then hold part of it and is to be dropped).
// A damaged file is read as far as it makes sense; numbers out of all measure are bounded.
// What the document cannot hold (pictures in formats it cannot show, embedded objects,
// drawings, comments) is left out; *hinweis then receives a German list of it ("2 Bilder
// im WMF-Format, 1 eingebettetes Objekt"), else an empty text.
bool lesen(const QByteArray& daten, Textdokument& ziel, QString* meldung,
           const Fortschritt& fortschritt = Fortschritt(), QString* hinweis = nullptr);

} // namespace Rtf
