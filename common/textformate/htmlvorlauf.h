#pragma once
// What libxml2's HTML parser would read otherwise than a browser, put right in the text
// before it reads it. The text is walked as the HTML tokenizer walks it (data, tags and
// their attribute values, comments, and the raw text of script, style, xmp, textarea,
// title, iframe, noembed, noframes and plaintext), so nothing that is not markup is
// rewritten.
#include <QString>

namespace HtmlVorlauf {

// How many attributes of one start tag are handed on: libxml2 compares each with every
// one before it, and no letter needs more.
constexpr int kAttributeHoechstens = 64;

// The element left after an end tag that libxml2 may pass over where a browser acts on it
// ("</p>" where no paragraph is open makes an empty one, "</tr>" in a cell ends the cell,
// "</div>" ends the division where libxml2 left a table part open that a browser never
// made): its attribute "ende" names the tag, and the tree pass (htmlbaum.h) takes it out.
// An element of this name in the text is left out.
inline constexpr char kMarke[] = "haushalt-marke";

// The beginning of the name an element is given whose name libxml2 would read otherwise
// ("o:p", "div@"); the tree pass takes it as an element it does not know.
inline constexpr char kFremd[] = "haushalt-fremd";

// The text with
// - every tag written as libxml2 reads it as the tokenizer does: a start tag with, of its
//   attributes, those whose names libxml2 can read, the first of each name (as a browser
//   takes them), no more than kAttributeHoechstens, quoted; of a file of the suite's own
//   (`eigene`: Qt's writer gave a list item's paragraph two style attributes) the style
//   attributes merged into the first; an end tag without attributes, "</br>" as "<br>",
//   and, but those of the table itself, of the document's parts and of the head's, with a
//   kMarke after it;
// - an element whose name libxml2 reads otherwise, or with a namespace prefix ("o:p",
//   "st1:…", "x:1", "div@": not the HTML element that libxml2 takes it for), named
//   kFremd and a hash of its name;
// - comments, doctypes and bogus comments ("<!x>", "<![CDATA[x]]>", "<?x>", "</ x>", "</>")
//   ended where a browser ends them, and given as empty comments;
// - a "<" that begins no tag ("<3", "<" at the end) and an "&" that begins no reference
//   as text;
// - character references as the standard reads them, all written as numbers: its named
//   ones (those HTML 4 had without their semicolon too), numeric ones to 128–159 as
//   Windows-1252 reads those bytes, to half a surrogate pair, to 0 or past Unicode as
//   U+FFFD;
// - a form feed in text, which is white space, as a space (Qt drops it);
// - the content of script, iframe, noembed and noframes, which a browser never shows,
//   left out, and in a style's text a "</" that libxml2 would take for an end tag escaped;
// - a template left out whole, to its end tag: its content is a fragment of its own,
//   never shown, that nothing in it ends before;
// - a tag the text ends in left out, as a browser leaves it;
// - where no table is open, the tags of table parts left out, as a browser passes over
//   them, but in a `fragment` copied from elsewhere (its table's tag stood before it);
// - before a block's tag the paragraph open in the same table and button ended (libxml2
//   ends it only where it is the element last opened), and before a table's where the
//   doctype (read as HtmlDoctyp reads it) sets no quirks;
// - in a table, a tag of the document, its head or body a browser passes over given as an
//   empty comment, which ends the run of text before it as the tag does.
QString vorlaufen(const QString& text, bool eigene, bool fragment = false);

} // namespace HtmlVorlauf
