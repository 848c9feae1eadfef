#include "textformate/htmlarten.h"

#include "textformate/htmlbaum.h"
#include "textformate/htmlvorlauf.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <vector>

namespace HtmlBaum {

QString utf8(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

QString markeEnde(const xmlNode* n)
{
    if (!n || n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(HtmlVorlauf::kMarke)))
        return QString();
    xmlChar* roh = xmlGetProp(n, reinterpret_cast<const xmlChar*>("ende"));
    const QString ende = utf8(roh);
    xmlFree(roh);
    return ende.isNull() ? QStringLiteral("") : ende;
}

bool eines(const QString& n, std::initializer_list<const char*> namen)
{
    return std::any_of(namen.begin(), namen.end(), [&](const char* x) { return n == QLatin1String(x); });
}

// The HTML elements of a special kind, which an end tag of another name does not pass.
bool speziell(const QString& n)
{
    return eines(n, {"address",    "applet",   "area",   "article", "aside",     "base",     "basefont", "bgsound",
                     "blockquote", "body",     "br",     "button",  "caption",   "center",   "col",      "colgroup",
                     "dd",         "details",  "dir",    "div",     "dl",        "dt",       "embed",    "fieldset",
                     "figcaption", "figure",   "footer", "form",    "frame",     "frameset", "h1",       "h2",
                     "h3",         "h4",       "h5",     "h6",      "head",      "header",   "hgroup",   "hr",
                     "html",       "iframe",   "img",    "input",   "keygen",    "li",       "link",     "listing",
                     "main",       "marquee",  "menu",   "meta",    "nav",       "noembed",  "noframes", "noscript",
                     "object",     "ol",       "p",      "param",   "plaintext", "pre",      "script",   "search",
                     "section",    "select",   "source", "style",   "summary",   "table",    "tbody",    "td",
                     "template",   "textarea", "tfoot",  "th",      "thead",     "title",    "tr",       "track",
                     "ul",         "wbr",      "xmp"});
}

// Where an end tag of that name stops looking for its element (the edge of its scope).
bool grenze(const QString& n, const QString& name)
{
    return eines(n, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"}) ||
           (name == QLatin1String("p") && n == QLatin1String("button")) ||
           (name == QLatin1String("li") && (n == QLatin1String("ol") || n == QLatin1String("ul")));
}

bool schliesstImUmfang(const QString& name)
{
    return eines(name, {"address", "article", "aside",    "blockquote", "center", "details", "dialog", "dir",
                        "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header", "hgroup",
                        "listing", "main",    "menu",     "nav",        "ol",     "pre",     "search", "section",
                        "summary", "ul",      "li",       "dd",         "dt",     "form",    "h1",     "h2",
                        "h3",      "h4",      "h5",       "h6",         "button"});
}

// Whether n holds no more than Qt's writer puts in a paragraph it marks as empty (a
// line break), where Qt's reader shows nothing: in a file someone else gave the mark,
// the paragraph's text is shown.
bool leererAbsatz(const xmlNode* n)
{
    for (const xmlNode* x = n->children; x; x = x->next) {
        if (x->type == XML_TEXT_NODE && !nurLeerraum(utf8(x->content)))
            return false;
        if (x->type == XML_ELEMENT_NODE && xmlStrcasecmp(x->name, reinterpret_cast<const xmlChar*>("br")) != 0)
            return false;
    }
    return true;
}

// Whether a browser ended caption c at a table part's tag that libxml2 put in it, at any
// depth but in a table of its own; the walk ends after `hoechstens` elements, which it
// takes for an end.
bool beschriftungBeendet(const xmlNode* c, int hoechstens)
{
    std::vector<const xmlNode*> offen = {c->children};
    while (!offen.empty()) {
        const xmlNode* x = offen.back();
        if (!x) {
            offen.pop_back();
            continue;
        }
        offen.back() = x->next;
        if (x->type != XML_ELEMENT_NODE)
            continue;
        if (--hoechstens < 0)
            return true;
        const QString n = utf8(x->name).toLower();
        if (eines(n, {"td", "th", "tr", "tbody", "thead", "tfoot", "caption", "colgroup"}))
            return true;
        if (n != QLatin1String("table") && offen.size() < size_t(kElementTiefe))
            offen.push_back(x->children);
    }
    return false;
}

// An element a browser keeps in its list of formatting elements to take up again.
bool formatierend(const xmlNode* n)
{
    return n && n->type == XML_ELEMENT_NODE && formatierend(utf8(n->name).toLower());
}

bool formatierend(const QString& name)
{
    static const QStringList namen = {QStringLiteral("a"),     QStringLiteral("b"),      QStringLiteral("big"),
                                      QStringLiteral("code"),  QStringLiteral("em"),     QStringLiteral("font"),
                                      QStringLiteral("i"),     QStringLiteral("nobr"),   QStringLiteral("s"),
                                      QStringLiteral("small"), QStringLiteral("strike"), QStringLiteral("strong"),
                                      QStringLiteral("tt"),    QStringLiteral("u")};
    return namen.contains(name);
}

qint64 spanne(const QString& wert)
{
    const QString w = wert.trimmed();
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < w.size() && w.at(i).isDigit() && w.at(i).unicode() < 128; ++i)
        n = qMin<qint64>(n * 10 + (w.at(i).unicode() - '0'), INT_MAX);
    return qMax<qint64>(1, n);
}

bool eigenesEnde(const xmlNode* n)
{
    const QString ende = markeEnde(n->next);
    return !ende.isNull() && ende.compare(utf8(n->name), Qt::CaseInsensitive) == 0;
}

} // namespace HtmlBaum
