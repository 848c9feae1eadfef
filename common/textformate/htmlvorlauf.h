#pragma once
// What libxml2's HTML parser would read otherwise than a browser, put right in the text
// before it reads it. The text is walked as the HTML tokenizer walks it (data, tags and
// their attribute values, comments, and the raw text of script, style, xmp, textarea,
// title and plaintext), so nothing that is not markup is rewritten.
#include <QString>

namespace HtmlVorlauf {

// How many attributes of one start tag are handed on: libxml2 compares each with every
// one before it, and no letter needs more.
constexpr int kAttributeHoechstens = 64;

// The text with
// - of a start tag's attributes the first of each name (as a browser takes them), no more
//   than kAttributeHoechstens; of a file of the suite's own (`eigene`: Qt's writer gave a
//   list item's paragraph two style attributes) the style attributes merged into the first,
// - an element with a namespace prefix ("o:p", "st1:…", "x:1") without its tags: it is not
//   the HTML element of its local name that libxml2 takes it for, and a browser shows its
//   content where it stands,
// - the empty comments "<!-->" and "<!--->" ended where they stand,
// - numeric references to 128–159 read as Windows-1252 reads those bytes, to half of a
//   surrogate pair as U+FFFD, and the legacy names without their semicolon ("&uuml",
//   "&nbsp") read as a browser reads them,
// - a tag the text ends in left out, as a browser leaves it.
QString vorlaufen(const QString& text, bool eigene);

} // namespace HtmlVorlauf
