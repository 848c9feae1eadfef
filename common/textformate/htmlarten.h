#pragma once
// The kinds of HTML elements the tree pass (htmlbaum.h) tells apart, as a browser's
// parser does, and what it looks for in libxml2's tree.
#include <QString>
#include <initializer_list>
#include <libxml/tree.h>

namespace HtmlBaum {

// libxml2's text as a string.
QString utf8(const xmlChar* s);

// The tag a mark of the pre-pass (HtmlVorlauf::kMarke) names: an empty one where it names
// none; a null string where n is no mark.
QString markeEnde(const xmlNode* n);

// Whether n is one of the names.
bool eines(const QString& n, std::initializer_list<const char*> namen);

// The HTML elements of a special kind, which an end tag of another name does not pass.
bool speziell(const QString& n);

// Where an end tag of that name stops looking for its element (the edge of its scope).
bool grenze(const QString& n, const QString& name);

// Whether the end tag of that name ends the element of its name where it is in scope,
// with all that stands open in it.
bool schliesstImUmfang(const QString& name);

// Whether n holds no more than Qt's writer puts in a paragraph it marks as empty (a
// line break), where Qt's reader shows nothing.
bool leererAbsatz(const xmlNode* n);

// Whether a browser ended caption c at a table part's tag that libxml2 put in it; past
// `hoechstens` elements it is taken for ended.
bool beschriftungBeendet(const xmlNode* c, int hoechstens);

// An element a browser keeps in its list of formatting elements to take up again.
bool formatierend(const xmlNode* n);
bool formatierend(const QString& name);

// A span as browsers read it: the digits it starts with, at least 1.
qint64 spanne(const QString& wert);

// Element n ended by its own end tag (the pre-pass marked it right after), not by one of
// an element around it.
bool eigenesEnde(const xmlNode* n);

} // namespace HtmlBaum
