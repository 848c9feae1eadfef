#include "textformate/htmlvorlauf.h"

#include "textformate/htmldoctyp.h"
#include "textformate/htmlnamen.h"

#include <QHashFunctions>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace HtmlVorlauf {

namespace {

// The characters Windows-1252 has for the bytes 128–159, as the HTML standard reads the
// numeric references to them; the five it leaves undefined stay as they are.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The longest name of an element or attribute handed on: libxml2 reads no longer one whole,
// and none of HTML's is near it.
constexpr qsizetype kNameHoechstens = 64;

// What stands where a comment, a doctype or a tag a browser makes nothing of stood: a
// comment, so that the text on either side does not become one reference or tag.
const QString kNichts = QStringLiteral("<!---->");

bool leer(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool buchstabe(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ziffer(char16_t c) { return c >= '0' && c <= '9'; }
bool alnum(char16_t c) { return buchstabe(c) || ziffer(c); }
int hexWert(char16_t c)
{
    if (ziffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A name that libxml2 reads as the tokenizer reads it: a letter (for an attribute also "_"
// or ":"), then letters, digits, "-", "_" (for an attribute also "." and ":"). An element
// "td." libxml2 takes for a cell in the ending of others.
bool schlicht(QStringView n, bool attribut)
{
    if (n.isEmpty() || n.size() > kNameHoechstens)
        return false;
    for (qsizetype i = 0; i < n.size(); ++i) {
        const char16_t c = n.at(i).unicode();
        const bool ok = buchstabe(c) || (attribut && (c == '_' || c == ':')) ||
                        (i > 0 && (ziffer(c) || c == '-' || c == '_' || (attribut && c == '.')));
        if (!ok)
            return false;
    }
    return true;
}

QString numerisch(char32_t z) { return QStringLiteral("&#x%1;").arg(uint(z), 0, 16); }

// How an element's content is read: as markup, or as text up to its end tag (with its
// references read, or not), or to the end. Of a script and of the elements a browser
// never draws the content is left out; libxml2 reads the text of a style as text up to
// the first "</" and a letter, and that of a textarea, title and xmp as markup.
enum class Roh : unsigned char { Nein, Rcdata, Rawtext, Stil, Skript, Verborgen, Klartext };

Roh rohNach(QStringView name)
{
    if (name == QLatin1String("script"))
        return Roh::Skript;
    if (name == QLatin1String("title") || name == QLatin1String("textarea"))
        return Roh::Rcdata;
    if (name == QLatin1String("style"))
        return Roh::Stil;
    if (name == QLatin1String("xmp"))
        return Roh::Rawtext;
    if (name == QLatin1String("iframe") || name == QLatin1String("noembed") || name == QLatin1String("noframes"))
        return Roh::Verborgen;
    if (name == QLatin1String("plaintext"))
        return Roh::Klartext;
    return Roh::Nein;
}

bool tabellenteil(const QString& name)
{
    static const char* const teile[] = {"caption", "col", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th"};
    return std::any_of(std::begin(teile), std::end(teile), [&](const char* n) { return name == QLatin1String(n); });
}

// The start tags with which a browser ends the paragraph open (in button scope); a
// table's too where the doctype sets no quirks, which the caller tells.
bool schliesstAbsatz(QStringView name)
{
    static const char* const namen[] = {
        "address",  "article",    "aside",   "blockquote", "center", "details", "dialog", "dir",       "div", "dl",
        "fieldset", "figcaption", "figure",  "footer",     "header", "hgroup",  "main",   "menu",      "nav", "ol",
        "p",        "search",     "section", "summary",    "ul",     "h1",      "h2",     "h3",        "h4",  "h5",
        "h6",       "pre",        "listing", "form",       "li",     "dd",      "dt",     "plaintext", "hr",  "xmp"};
    return std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return name == QLatin1String(n); });
}

// The end tags that end the paragraph open in their element, or the paragraph itself.
bool beendetAbsatz(QStringView name)
{
    static const char* const namen[] = {"td",   "th",     "caption", "table",  "button",  "body",
                                        "html", "applet", "marquee", "object", "template"};
    return (schliesstAbsatz(name) && name != QLatin1String("hr")) ||
           std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return name == QLatin1String(n); });
}

// The end tags that libxml2 may pass over where a browser acts on them: a "</p>" where no
// paragraph is open, a row's or section's in a cell, a cell's where libxml2 left a table
// open in it that a browser had ended, and any other where libxml2 left a table part open
// that a browser never made (outside a table), a table's where libxml2 ends another
// than a browser does, and a caption's that a browser still has open where libxml2 had
// ended it with a cell. Not those of columns, of the document's parts or the head's,
// which it ends as a browser does.
bool markiert(QStringView name)
{
    static const char* const nicht[] = {"colgroup", "col",   "head",   "body",     "html",
                                        "title",    "style", "script", "noscript", "template"};
    return std::none_of(std::begin(nicht), std::end(nicht), [&](const char* n) { return name == QLatin1String(n); });
}

class Vorlauf
{
public:
    Vorlauf(const QString& t, bool eigene, bool fragment)
        : m_t(t), m_n(t.size()), m_eigene(eigene), m_fragment(fragment)
    {
    }

    QString lauf()
    {
        qsizetype i = 0;
        while (i < m_n) {
            switch (m_roh) {
            case Roh::Nein: i = daten(i); break;
            case Roh::Rcdata:
            case Roh::Rawtext:
            case Roh::Klartext: i = rcdata(i); break;
            case Roh::Stil: i = stil(i); break;
            case Roh::Skript: i = skript(i); break;
            case Roh::Verborgen: i = rohesEnde(i) ? rohEnde(i) : i + 1; break;
            }
        }
        if (m_roh == Roh::Skript || m_roh == Roh::Verborgen)
            rohEnde(m_n);
        if (m_vorlage > 0) {
            m_vorlage = 0;
            nichts(m_vorlageAnfang, m_n);
        }
        if (m_kopiert == 0 && m_aus.isEmpty())
            return m_t;
        m_aus += QStringView(m_t).mid(m_kopiert);
        return m_aus;
    }

private:
    struct Attribut {
        qsizetype name, nameEnde;
        qsizetype wert = -1, wertEnde = -1; // without its quotes; -1: none
        std::vector<int> dazu;              // style attributes merged into this one
    };
    struct Aenderung {
        qsizetype anfang, ende;
        QString ersatz;
    };

    char16_t at(qsizetype i) const { return i < m_n ? m_t.at(i).unicode() : 0; }
    QStringView stueck(qsizetype a, qsizetype e) const { return QStringView(m_t).mid(a, e - a); }

    // [a, e) of the text becomes `ersatz`: at once outside a tag, when the tag is written
    // inside one.
    void aendern(qsizetype a, qsizetype e, const QString& ersatz)
    {
        if (m_vorlage > 0)
            return; // the template is left out whole when it ends
        if (m_imTag) {
            m_tagAenderungen.push_back({a, e, ersatz});
            return;
        }
        m_aus += stueck(m_kopiert, a);
        m_aus += ersatz;
        m_kopiert = e;
    }

    // [a, e) of the tag being read, with the references in it rewritten.
    QString mitAenderungen(qsizetype a, qsizetype e) const
    {
        QString aus;
        qsizetype p = a;
        for (const Aenderung& x : m_tagAenderungen) {
            if (x.anfang < a || x.ende > e)
                continue;
            aus += stueck(p, x.anfang);
            aus += x.ersatz;
            p = x.ende;
        }
        aus += stueck(p, e);
        return aus;
    }

    // The end tag of the raw text's element at i ("</name" and a space, "/" or ">").
    bool rohesEnde(qsizetype i) const
    {
        const qsizetype l = m_rohName.size();
        return at(i) == '<' && at(i + 1) == '/' &&
               stueck(i + 2, qMin(m_n, i + 2 + l)).compare(m_rohName, Qt::CaseInsensitive) == 0 &&
               (i + 2 + l >= m_n || leer(at(i + 2 + l)) || at(i + 2 + l) == '/' || at(i + 2 + l) == '>');
    }

    // The raw text ends at i; of a script and of what a browser never draws, libxml2 is
    // given none, so no end tag in it can end an element around it.
    qsizetype rohEnde(qsizetype i)
    {
        if (m_roh == Roh::Skript || m_roh == Roh::Verborgen)
            aendern(m_rohAnfang, i, QString());
        m_roh = Roh::Nein;
        m_skriptStufe = 0;
        return i;
    }

    qsizetype daten(qsizetype i)
    {
        const char16_t c = at(i);
        if (c != '<' && c != 0 && !leer(c))
            text(i);
        if (c == '&')
            return referenz(i, false);
        if (c == '<')
            return kleiner(i);
        if (c == '\f' && !vorSteuerung(i))
            aendern(i, i + 1, QStringLiteral(" ")); // white space, which Qt takes for none
        if (steuerzeichen(c))
            return steuerung(i);
        return i + 1;
    }

    static bool steuerzeichen(char16_t c) { return c < 0x20 && c != 0 && !leer(c); }

    // The tags a browser reads in a select.
    static bool inAuswahl(const QString& name, bool ende)
    {
        return name == QLatin1String("option") || name == QLatin1String("optgroup") ||
               name == QLatin1String("template") ||
               (!ende && (name == QLatin1String("hr") || name == QLatin1String("script")));
    }

    bool leeresEnde(qsizetype i) const { return at(i) == '<' && at(i + 1) == '/' && at(i + 2) == '>'; }

    // Whether the white space from i on runs up to a control character, which takes it
    // in (steuerung()). A run is walked once, however many form feeds it holds.
    bool vorSteuerung(qsizetype i)
    {
        if (i >= m_leerBis) {
            m_leerBis = i;
            while (m_leerBis < m_n && leer(at(m_leerBis)))
                ++m_leerBis;
        }
        return m_leerBis < m_n && steuerzeichen(at(m_leerBis));
    }

    // Control characters in text from i on, which libxml2 drops. To a browser they are
    // text, not white space: where no other text stands by them in a table, it puts the
    // white space beside them before the table with them, which libxml2 then takes for
    // none. The white space around them is kept before a mark that gives a space there.
    qsizetype steuerung(qsizetype i)
    {
        qsizetype a = i;
        while (a > m_kopiert && leer(at(a - 1)))
            --a;
        qsizetype e = a;
        QString leerraum;
        for (; e < m_n && (steuerzeichen(at(e)) || leer(at(e)) || leeresEnde(e)); ++e) {
            if (leeresEnde(e))
                e += 2; // "</>", which a browser passes over: the text runs on
            else if (leer(at(e)))
                leerraum += at(e) == '\f' ? QChar(u' ') : m_t.at(e);
        }
        if (m_tabellen > 0 && !leerraum.isEmpty())
            leerraum += QStringLiteral("<%1 ende=\" \"></%1>").arg(QLatin1String(kMarke));
        aendern(a, e, leerraum);
        return e;
    }

    // The text of a textarea, a title, an xmp or the rest after a plaintext, which libxml2
    // would read as markup: its "<" stays text, and where references are not read, its "&".
    qsizetype rcdata(qsizetype i)
    {
        if (m_roh != Roh::Klartext && rohesEnde(i))
            return rohEnde(i);
        const char16_t c = at(i);
        if (c == '<')
            aendern(i, i + 1, QStringLiteral("&lt;"));
        else if (c == '&' && m_roh == Roh::Rcdata)
            return referenz(i, false);
        else if (c == '&')
            aendern(i, i + 1, QStringLiteral("&amp;"));
        else if (c == '\f')
            aendern(i, i + 1, QStringLiteral(" "));
        return i + 1;
    }

    // A style's text, where a "</" and a letter would end it for libxml2: CSS reads "<\/"
    // as the same two characters.
    qsizetype stil(qsizetype i)
    {
        if (rohesEnde(i))
            return rohEnde(i);
        if (at(i) == '<' && at(i + 1) == '/' && buchstabe(at(i + 2))) {
            aendern(i, i + 2, QStringLiteral("<\\/"));
            return i + 2;
        }
        return i + 1;
    }

    // A script's text, with its escaped parts ("<!--" to "-->"), where a "<script" more
    // makes the next "</script>" no end.
    qsizetype skript(qsizetype i)
    {
        const auto steht = [&](qsizetype p, const char* s) {
            const qsizetype l = qsizetype(qstrlen(s));
            return stueck(p, qMin(m_n, p + l)).compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
        };
        const auto trenner = [&](qsizetype p) { return p >= m_n || leer(at(p)) || at(p) == '/' || at(p) == '>'; };
        if (m_skriptStufe != 2 && rohesEnde(i))
            return rohEnde(i);
        if (m_skriptStufe == 0 && steht(i, "<!--")) {
            m_skriptStufe = 1;
            return i + 2; // its dashes may close it at once
        }
        if (m_skriptStufe > 0 && steht(i, "-->")) {
            m_skriptStufe = 0;
            return i + 3;
        }
        if (m_skriptStufe == 1 && steht(i, "<script") && trenner(i + 7)) {
            m_skriptStufe = 2;
            return i + 7;
        }
        if (m_skriptStufe == 2 && steht(i, "</script") && trenner(i + 8)) {
            m_skriptStufe = 1;
            return i + 8;
        }
        return i + 1;
    }

    // A character reference at i (its "&"), written as a number where a browser reads
    // one, and an "&" that begins none as "&amp;"; where it ends.
    qsizetype referenz(qsizetype i, bool attribut)
    {
        qsizetype j = i + 1;
        if (at(j) == '#') {
            ++j;
            const bool hex = at(j) == 'x' || at(j) == 'X';
            if (hex)
                ++j;
            const qsizetype anfang = j;
            char32_t wert = 0;
            for (; j < m_n; ++j) {
                const int w = hex ? hexWert(at(j)) : (ziffer(at(j)) ? at(j) - '0' : -1);
                if (w < 0)
                    break;
                wert = std::min<char32_t>(wert * (hex ? 16 : 10) + char32_t(w), 0x110000);
            }
            if (j == anfang) {
                aendern(i, i + 1, QStringLiteral("&amp;"));
                return i + 1;
            }
            const qsizetype ende = at(j) == ';' ? j + 1 : j;
            if (wert >= 0x80 && wert <= 0x9F && kWindows1252[wert - 0x80] != wert)
                wert = kWindows1252[wert - 0x80];
            else if (wert == 0 || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
                wert = 0xFFFD;
            else if (wert == '\f' || wert == '\r')
                wert = ' '; // white space as CSS reads it, which Qt would drop
            aendern(i, ende, numerisch(wert));
            return ende;
        }
        // The longest name of the standard's that stands here, with its semicolon or, of
        // the names HTML 4 had, without.
        qsizetype k = j;
        while (k < m_n && alnum(at(k)) && k - j < HtmlNamen::kLaengste)
            ++k;
        const HtmlNamen::Name* name = nullptr;
        qsizetype ende = j;
        for (qsizetype l = k; l > j && !name; --l) {
            const HtmlNamen::Name* n = HtmlNamen::finden(stueck(j, l));
            if (n && (at(l) == ';' || n->ohneSemikolon)) {
                name = n;
                ende = at(l) == ';' ? l + 1 : l;
            }
        }
        // In an attribute value "&copy=" or "&amp2" stays as typed, as in a link's query.
        if (!name || (at(ende - 1) != ';' && attribut && (alnum(at(ende)) || at(ende) == '='))) {
            aendern(i, i + 1, QStringLiteral("&amp;"));
            return i + 1;
        }
        aendern(i, ende, numerisch(name->erstes) + (name->zweites ? numerisch(name->zweites) : QString()));
        return ende;
    }

    // At a "<" in data.
    qsizetype kleiner(qsizetype i)
    {
        const char16_t c = at(i + 1);
        if (c == '!') {
            if (at(i + 2) == '-' && at(i + 3) == '-')
                return kommentar(i);
            // A doctype, or a bogus comment ("<!x>", "<![CDATA[x]]>"): to the next ">".
            const qsizetype e = bisGroesser(i + 2);
            if (m_erstes) {
                const bool beendet = at(e - 1) == '>';
                m_ohneQuirks = HtmlDoctyp::ohneQuirks(stueck(i + 2, beendet ? e - 1 : e), beendet);
            }
            m_erstes = false;
            return nichts(i, e);
        }
        if (c == '/') {
            if (buchstabe(at(i + 2)))
                return tag(i, true);
            if (at(i + 2) == '>') {
                // No token at all, so no gap in the text around it either.
                aendern(i, i + 3, QString());
                return i + 3;
            }
            if (i + 2 >= m_n) {
                text(i);
                aendern(i, m_n, QStringLiteral("&lt;/"));
                return m_n;
            }
            return nichts(i, bisGroesser(i + 2)); // "</ b>": a bogus comment
        }
        if (buchstabe(c))
            return tag(i, false);
        if (c == '?')
            return nichts(i, bisGroesser(i + 1));
        // No tag begins here ("<3", "<" at the end): the "<" is text.
        text(i);
        aendern(i, i + 1, QStringLiteral("&lt;"));
        return i + 1;
    }

    qsizetype bisGroesser(qsizetype i) const
    {
        const qsizetype p = m_t.indexOf(QLatin1Char('>'), i);
        return p < 0 ? m_n : p + 1;
    }

    qsizetype nichts(qsizetype a, qsizetype e)
    {
        aendern(a, e, kNichts);
        return e;
    }

    // A comment at i ("<!--"), ended as a browser ends it: at "-->", "--!>", at once when
    // empty ("<!-->", "<!--->"), at the end of the text; libxml2 is given it empty.
    qsizetype kommentar(qsizetype i)
    {
        const qsizetype j = i + 4;
        if (at(j) == '>')
            return nichts(i, j + 1);
        if (at(j) == '-' && at(j + 1) == '>')
            return nichts(i, j + 2);
        qsizetype p = j;
        while (true) {
            p = m_t.indexOf(QLatin1String("--"), p);
            if (p < 0)
                return nichts(i, m_n);
            qsizetype m = p + 2;
            while (at(m) == '-')
                ++m;
            if (at(m) == '>')
                return nichts(i, m + 1);
            if (at(m) == '!' && at(m + 1) == '>')
                return nichts(i, m + 2);
            p = at(m) == '!' ? m + 1 : m;
        }
    }

    // A tag at i ("<" or "</" and a letter), written as libxml2 reads it as the tokenizer
    // does; left out when the text ends in it or its name is none that libxml2 reads so.
    qsizetype tag(qsizetype i, bool ende)
    {
        qsizetype j = i + (ende ? 2 : 1);
        const qsizetype name = j;
        while (j < m_n && !leer(at(j)) && at(j) != '/' && at(j) != '>')
            ++j;
        const qsizetype nameEnde = j;
        m_imTag = true;
        m_tagAenderungen.clear();
        std::vector<Attribut> attribute;
        bool fertig = false;
        while (j < m_n) {
            while (j < m_n && leer(at(j)))
                ++j;
            if (at(j) == '>') {
                ++j;
                fertig = true;
                break;
            }
            if (at(j) == '/') {
                ++j; // a browser opens the element all the same ("<div/>", "<table/>")
                continue;
            }
            if (j >= m_n)
                break;
            Attribut a;
            a.name = j;
            if (at(j) == '=')
                ++j;
            while (j < m_n && !leer(at(j)) && at(j) != '/' && at(j) != '>' && at(j) != '=')
                ++j;
            a.nameEnde = j;
            qsizetype p = j;
            while (p < m_n && leer(at(p)))
                ++p;
            if (at(p) == '=') {
                j = p + 1;
                while (j < m_n && leer(at(j)))
                    ++j;
                const char16_t q = at(j);
                if (q == '"' || q == '\'') {
                    a.wert = ++j;
                    while (j < m_n && at(j) != q)
                        j = at(j) == '&' ? referenz(j, true) : j + 1;
                    a.wertEnde = j;
                    if (j < m_n)
                        ++j;
                } else if (q != '>') {
                    a.wert = j;
                    while (j < m_n && !leer(at(j)) && at(j) != '>')
                        j = at(j) == '&' ? referenz(j, true) : j + 1;
                    a.wertEnde = j;
                }
            }
            attribute.push_back(std::move(a));
        }
        m_imTag = false;
        m_erstes = false;
        QString klein = stueck(name, nameEnde).toString().toLower();
        if (!fertig || klein == QLatin1String(kMarke)) {
            aendern(i, fertig ? j : m_n, QString());
            return fertig ? j : m_n;
        }
        if (!schlicht(klein, false)) {
            // A prefixed element ("o:p", "st1:…") is not the HTML element of its local
            // name that libxml2 takes it for, nor is "div@" a division: to a browser it
            // is an element it does not know, which libxml2 is given under a name of its
            // own (libxml2 cuts a long name short; names alike stay alike).
            klein = QStringLiteral("%1-%2").arg(QLatin1String(kFremd)).arg(qHash(klein, 0), 0, 16);
        }
        if (klein == QLatin1String("template"))
            return vorlage(i, j, ende);
        if (klein == QLatin1String("select") ||
            (m_auswahl && ((!ende && (klein == QLatin1String("input") || klein == QLatin1String("keygen") ||
                                      klein == QLatin1String("textarea"))) ||
                           (m_tabellen > 0 && (tabellenteil(klein) || klein == QLatin1String("table")))))) {
            // A select ends at these tags (a table's and its parts', start or end, only
            // in a table: the rest are passed over in it), a select's own being its end
            // tag there.
            const bool zweite = m_auswahl && !ende && klein == QLatin1String("select");
            m_auswahl = !ende && !m_auswahl;
            if (zweite) {
                aendern(i, j, QStringLiteral("</select>"));
                return j;
            }
        } else if (m_auswahl && !inAuswahl(klein, ende)) {
            // In a select a browser passes over every other tag (of an element of raw
            // text too: what follows is markup).
            aendern(i, j, QString());
            return j;
        }
        if (!koerper(klein, ende)) {
            if (!ende && klein == QLatin1String("body") && m_koerperOrt >= 0) {
                // A browser gives the body it opened the attributes of the body's tag.
                const QString t = start(klein, attribute);
                m_aus.insert(m_koerperOrt, QStringView(t).mid(5, t.size() - 6));
                m_koerperOrt = -1;
            }
            // In a table the tag ends the text before it, which a browser puts before the
            // table or, if white space only, leaves in it, each run by itself.
            aendern(i, j, m_tabellen > 0 ? kNichts : QString());
            return j;
        }
        if (ende ? beendetAbsatz(klein) : schliesstAbsatz(klein) || klein == QLatin1String("table")) {
            // A block's tag ends the paragraph open in the same table and button, as
            // libxml2 does only where the paragraph is the element last opened; so does
            // a table's where the doctype sets no quirks (below).
            const bool offen = m_absatz.tabellen == m_tabellen && m_absatz.knoepfe == m_knoepfe.size();
            if (!ende && offen && klein != QLatin1String("table"))
                aendern(i, i, QStringLiteral("</p><%1 ende=\"p-block\"></%1>").arg(QLatin1String(kMarke)));
            if (ende || klein != QLatin1String("table") || m_ohneQuirks)
                m_absatz = Absatz{};
            if (!ende && klein == QLatin1String("p"))
                m_absatz = Absatz{m_tabellen, m_knoepfe.size()};
        }
        if (klein == QLatin1String("table")) {
            // Where the doctype sets no quirks, a table's tag ends the paragraph open
            // outside all tables and buttons, as libxml2 does only where the paragraph is
            // the element last opened.
            if (!ende && m_ohneQuirks)
                aendern(i, i, QStringLiteral("</p><%1 ende=\"p-tabelle\"></%1>").arg(QLatin1String(kMarke)));
            m_tabellen = ende ? qMax(0, m_tabellen - 1) : m_tabellen + 1;
            while (!m_knoepfe.empty() && m_knoepfe.back() > m_tabellen)
                m_knoepfe.pop_back();
            if (m_absatz.tabellen > m_tabellen || m_absatz.knoepfe > m_knoepfe.size())
                m_absatz = Absatz{}; // the paragraph in the table ends with it
        } else if (klein == QLatin1String("button")) {
            // A button's tag ends the button open in the same table or outside all, as a
            // browser ends it; libxml2 would put the one in the other.
            const bool offen = !m_knoepfe.empty() && m_knoepfe.back() == m_tabellen;
            if (offen)
                m_knoepfe.pop_back();
            if (m_absatz.knoepfe > m_knoepfe.size())
                m_absatz = Absatz{}; // the paragraph in the button ends with it
            if (offen && !ende)
                aendern(i, i, QStringLiteral("</button><%1 ende=\"button\"></%1>").arg(QLatin1String(kMarke)));
            if (!ende)
                m_knoepfe.push_back(m_tabellen);
        } else if (m_tabellen == 0 && !m_fragment && tabellenteil(klein)) {
            // Where no table is open a browser passes over the tags of its parts, which
            // libxml2 would make elements that end what is open in them at their end.
            aendern(i, j, QString());
            return j;
        }
        if (ende && klein == QLatin1String("title") && m_titelWeg) {
            m_titelWeg = false;
            aendern(i, j, QString());
            return j;
        }
        if (ende) {
            // A browser takes "</br>" for "<br>".
            if (klein == QLatin1String("br"))
                aendern(i, j, QStringLiteral("<br>"));
            else if (markiert(klein))
                aendern(i, j, QStringLiteral("</%2><%1 ende=\"%2\"></%1>").arg(QLatin1String(kMarke), klein));
            else
                aendern(i, j, QLatin1String("</") + klein + QLatin1Char('>'));
            return j;
        }
        if (m_tabellen > 0 && (klein == QLatin1String("col") || klein == QLatin1String("colgroup"))) {
            // In a cell a browser ends the cell and its row at a column's tag, which
            // libxml2 passes over there.
            aendern(i, i, QStringLiteral("<%1 ende=\"col\"></%1>").arg(QLatin1String(kMarke)));
        }
        if (klein == QLatin1String("title") && m_koerper) {
            // A title in the body, which a browser never shows and which libxml2 would
            // take to end the paragraph open: left out whole, to its end tag.
            m_roh = Roh::Verborgen;
            m_rohName = klein;
            m_rohAnfang = i;
            m_titelWeg = true;
            return j;
        }
        m_roh = rohNach(klein);
        if (m_roh != Roh::Nein) {
            m_rohName = klein;
            m_rohAnfang = j;
        }
        schreiben(i, j, klein, attribute);
        return j;
    }

    // Text at i, which begins the body where none has begun: a browser opens it there,
    // where libxml2 would put the text in a paragraph of its own and end that at the next
    // tag of the body or the document.
    void text(qsizetype i)
    {
        m_erstes = false;
        if (m_koerper || m_vorlage > 0)
            return;
        m_koerper = true;
        aendern(i, i, QStringLiteral("<body>"));
        m_koerperOrt = m_aus.size() - 1;
    }

    // Whether the tag of that name is given to libxml2: once the body has begun, a browser
    // passes over the tags of the document, its head and its body (libxml2 would end the
    // body at "</body>" and "</html>" and begin another with what follows). A start tag of
    // none of the head's elements begins the body.
    bool koerper(const QString& name, bool ende)
    {
        static const char* const kopf[] = {"html", "head",  "title",  "base",     "basefont", "bgsound",  "link",
                                           "meta", "style", "script", "noscript", "noframes", "template", "frameset"};
        const bool teil = name == QLatin1String("html") || name == QLatin1String("body");
        // Once the body has begun, no head is open that a "</head>" could end.
        if (ende)
            return !teil && !(m_koerper && name == QLatin1String("head"));
        if (m_vorlage > 0)
            return true;
        if (m_koerper)
            return !teil && name != QLatin1String("head");
        m_koerper =
            std::none_of(std::begin(kopf), std::end(kopf), [&](const char* k) { return name == QLatin1String(k); });
        return true;
    }

    // A template's tag [a, e): its content is a fragment of its own that a browser never
    // shows and that ends at the template's end tag, whatever stands in it; the template is
    // left out whole, with the templates in it.
    qsizetype vorlage(qsizetype a, qsizetype e, bool ende)
    {
        if (!ende && m_vorlage++ == 0)
            m_vorlageAnfang = a;
        else if (ende && m_vorlage > 0 && --m_vorlage == 0)
            nichts(m_vorlageAnfang, e);
        else if (ende && m_vorlage == 0)
            aendern(a, e, QString()); // none is open: a browser passes it over
        return e;
    }

    // The start tag [a, e) as libxml2 is to read it: of its attributes those whose names
    // libxml2 reads, the first of a name, at most kAttributeHoechstens; of a file of the
    // suite's own the style attributes merged.
    void schreiben(qsizetype a, qsizetype e, const QString& name, std::vector<Attribut>& attribute)
    {
        aendern(a, e, start(name, attribute));
    }
    QString start(const QString& name, std::vector<Attribut>& attribute) const
    {
        std::vector<int> behalten;
        std::vector<QString> namen;
        for (int i = 0; i < int(attribute.size()); ++i) {
            const QString n = stueck(attribute[size_t(i)].name, attribute[size_t(i)].nameEnde).toString().toLower();
            if (!schlicht(n, true))
                continue;
            const auto vorher = std::find(namen.begin(), namen.end(), n);
            if (vorher != namen.end()) {
                if (m_eigene && n == QLatin1String("style"))
                    attribute[size_t(behalten[size_t(vorher - namen.begin())])].dazu.push_back(i);
                continue;
            }
            if (int(behalten.size()) == kAttributeHoechstens)
                continue;
            behalten.push_back(i);
            namen.push_back(n);
        }
        const auto wert = [&](const Attribut& x) {
            return x.wert < 0 ? QString()
                              : mitAenderungen(x.wert, x.wertEnde).replace(QLatin1Char('"'), QLatin1String("&quot;"));
        };
        QString aus = QLatin1Char('<') + name;
        for (size_t k = 0; k < behalten.size(); ++k) {
            const Attribut& x = attribute[size_t(behalten[k])];
            aus += QLatin1Char(' ') + namen[k];
            if (x.wert < 0 && x.dazu.empty())
                continue;
            aus += QLatin1String("=\"") + wert(x);
            for (int d : x.dazu)
                aus += QLatin1Char(';') + wert(attribute[size_t(d)]);
            aus += QLatin1Char('"');
        }
        return aus + QLatin1Char('>');
    }

    const QString& m_t;
    const qsizetype m_n;
    const bool m_eigene;
    const bool m_fragment;
    // How many tables are open at most: every "</table>" ends one where a browser has one
    // open, and no table part opens one.
    int m_tabellen = 0;
    bool m_titelWeg = false;    // a title in the body is left out, its end tag too
    qsizetype m_leerBis = 0;    // the end of the white space vorSteuerung() walked last
    bool m_auswahl = false;     // a select is open
    bool m_erstes = true;       // nothing but comments and white space came yet
    bool m_ohneQuirks = false;  // the doctype at the start sets neither quirks nor none
    std::vector<int> m_knoepfe; // the buttons open: how many tables were open at each
    // The paragraph open: how many tables and buttons were open when it began; none
    // with -1.
    struct Absatz {
        int tabellen = -1;
        size_t knoepfe = 0;
    } m_absatz;
    QString m_aus;
    qsizetype m_kopiert = 0;
    Roh m_roh = Roh::Nein;
    QString m_rohName;
    qsizetype m_rohAnfang = 0;   // where the raw text begins
    int m_skriptStufe = 0;       // in a script: 1 in an escaped part, 2 past a "<script" in one
    int m_vorlage = 0;           // the templates open
    bool m_koerper = false;      // the body has begun
    qsizetype m_koerperOrt = -1; // where the attributes of the body opened before its tag go
    qsizetype m_vorlageAnfang = 0;
    bool m_imTag = false;
    std::vector<Aenderung> m_tagAenderungen;
};

} // namespace

QString vorlaufen(const QString& text, bool eigene, bool fragment) { return Vorlauf(text, eigene, fragment).lauf(); }

} // namespace HtmlVorlauf
