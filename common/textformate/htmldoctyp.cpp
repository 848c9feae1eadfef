/*
 * Decides from a doctype's text whether a browser would lay the page out without full quirks,
 * following the HTML standard's tokenizer. The text is first read into a token with name, public
 * and system identifier and a quirks flag; the token is then held against lists of known old
 * identifiers. All comparisons ignore ASCII case: the lists are lower case, and what is read is
 * lowered before it meets them. Nothing is kept between calls.
 */
#include "textformate/htmldoctyp.h"

#include <QString>
#include <algorithm>
#include <iterator>

namespace HtmlDoctyp {

namespace {

// The public identifiers, lower case, with which a doctype sets quirks: those they begin
// with, and those they are.
const char* const kQuirksAnfang[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};
// Matched as a whole, so a longer identifier that merely begins like one of these is not caught.
const char* const kQuirksGleich[] = {"-//w3o//dtd w3 html strict 3.0//en//", "-/w3c/dtd html 4.0 transitional/en",
                                     "html"};
// Quirks without a system identifier, limited quirks with one.
const char* const kOhneSystem[] = {"-//w3c//dtd html 4.01 frameset//", "-//w3c//dtd html 4.01 transitional//"};

// Narrower than QChar::isSpace, which also takes a no-break space: here that one becomes part of
// the name, which then is not "html".
bool leer(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

// ASCII letters only, 'A' (65) to 'a' (97); a Unicode lowering would also turn the Kelvin sign
// into a plain "k".
QChar klein(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; }

QString kleinGeschrieben(const QString& s)
{
    QString aus = s;
    for (QChar& c : aus)
        c = klein(c);
    return aus;
}

// s has to be lowered already. The entries stop before the language, so "…//en" and "…//de" match
// alike.
bool beginntMit(const QString& s, const char* const* anfang, const char* const* ende)
{
    return std::any_of(anfang, ende, [&](const char* a) { return s.startsWith(QLatin1String(a)); });
}

// The doctype's token as the tokenizer reads it.
struct Token {
    QString name;
    // Null and empty differ: system "" counts as given, which matters where a missing one sets
    // quirks.
    QString oeffentlich, system; // null: none
    bool quirks = false;         // its force-quirks flag
};

// t starts at the word "doctype" and ends before the closing ">"; beendet tells whether that ">"
// came. Each early return leaves the fields read so far.
Token lesen(QStringView t, bool beendet)
{
    Token k;
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto weiss = [&] {
        while (i < n && leer(t.at(i)))
            ++i;
    };
    const auto zeichen = [&](qsizetype p) { return t.at(p).unicode() == 0 ? QChar(0xFFFD) : t.at(p); };
    // An identifier in the quotes at i: without its end quote (cut by the ">" or the end)
    // the token sets quirks.
    const auto kennung = [&](QString& ziel) {
        const QChar q = t.at(i);
        // Non-null from here on, even if nothing stands between the quotes.
        ziel = QStringLiteral("");
        // Only the same quote ends it: "a'b" in double quotes gives a'b.
        for (++i; i < n && t.at(i) != q; ++i)
            ziel += zeichen(i);
        if (i >= n)
            return false;
        ++i;
        return true;
    };
    if (t.size() < 7 || t.left(7).compare(QLatin1String("doctype"), Qt::CaseInsensitive) != 0) {
        k.quirks = true; // a bogus comment, no doctype
        return k;
    }
    i = 7;
    weiss();
    if (i >= n) {
        k.quirks = true;
        return k;
    }
    // No white space is needed before the name: "doctypehtml" gives "html" too.
    for (; i < n && !leer(t.at(i)); ++i)
        k.name += klein(zeichen(i));
    weiss();
    if (i >= n) {
        // "doctype html" is complete with its ">", but sets quirks where the text breaks off.
        k.quirks = !beendet;
        return k;
    }
    const QStringView wort = t.mid(i, 6);
    const bool oeffentlich = wort.compare(QLatin1String("public"), Qt::CaseInsensitive) == 0;
    if (!oeffentlich && wort.compare(QLatin1String("system"), Qt::CaseInsensitive) != 0) {
        k.quirks = true;
        return k;
    }
    i += 6;
    weiss();
    // The order matters: the bound is checked before at(i), and kennung runs only on a quote, as
    // it takes the character at i for one.
    if (i >= n || (t.at(i) != u'"' && t.at(i) != u'\'') || !kennung(oeffentlich ? k.oeffentlich : k.system)) {
        k.quirks = true;
        return k;
    }
    if (oeffentlich) {
        weiss();
        if (i < n && (t.at(i) == u'"' || t.at(i) == u'\'') && !kennung(k.system)) {
            k.quirks = true;
            return k;
        }
        // A public identifier alone goes on with system null; `public "x" y` ends here.
        if (i < n && k.system.isNull()) {
            k.quirks = true; // neither a system identifier nor the end
            return k;
        }
    }
    // What follows the system identifier makes a bogus doctype, which sets no quirks,
    // not even at the end of the text.
    weiss();
    k.quirks = i >= n && !beendet;
    return k;
}

} // namespace

// True also for limited quirks.
bool ohneQuirks(QStringView doctyp, bool beendet)
{
    const Token k = lesen(doctyp, beendet);
    if (k.quirks || k.name != QLatin1String("html"))
        return false;
    const QString id = kleinGeschrieben(k.oeffentlich);
    // "-//W3C//DTD HTML 4.01 Transitional//EN" gives false without a system identifier, true with
    // one. Without a public identifier id is empty and matches no entry, so a plain "doctype html"
    // passes.
    if (beginntMit(id, std::begin(kQuirksAnfang), std::end(kQuirksAnfang)) ||
        std::any_of(std::begin(kQuirksGleich), std::end(kQuirksGleich),
                    [&](const char* g) { return id == QLatin1String(g); }) ||
        (k.system.isNull() && beginntMit(id, std::begin(kOhneSystem), std::end(kOhneSystem))))
        return false;
    // This one system identifier sets quirks whatever the public one is.
    return kleinGeschrieben(k.system) != QLatin1String("http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd");
}

} // namespace HtmlDoctyp
