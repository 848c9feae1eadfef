#include "textformate/htmlvorlauf.h"

#include <QStringView>
#include <algorithm>
#include <vector>

namespace HtmlVorlauf {

namespace {

// The names a browser reads without their semicolon too, with their characters.
struct AlterName {
    const char* name;
    char16_t zeichen;
};
constexpr AlterName kAlteNamen[] = {
    {"AElig", 198},  {"AMP", 38},     {"Aacute", 193}, {"Acirc", 194},  {"Agrave", 192}, {"Aring", 197},
    {"Atilde", 195}, {"Auml", 196},   {"COPY", 169},   {"Ccedil", 199}, {"ETH", 208},    {"Eacute", 201},
    {"Ecirc", 202},  {"Egrave", 200}, {"Euml", 203},   {"GT", 62},      {"Iacute", 205}, {"Icirc", 206},
    {"Igrave", 204}, {"Iuml", 207},   {"LT", 60},      {"Ntilde", 209}, {"Oacute", 211}, {"Ocirc", 212},
    {"Ograve", 210}, {"Oslash", 216}, {"Otilde", 213}, {"Ouml", 214},   {"QUOT", 34},    {"REG", 174},
    {"THORN", 222},  {"Uacute", 218}, {"Ucirc", 219},  {"Ugrave", 217}, {"Uuml", 220},   {"Yacute", 221},
    {"aacute", 225}, {"acirc", 226},  {"acute", 180},  {"aelig", 230},  {"agrave", 224}, {"amp", 38},
    {"aring", 229},  {"atilde", 227}, {"auml", 228},   {"brvbar", 166}, {"ccedil", 231}, {"cedil", 184},
    {"cent", 162},   {"copy", 169},   {"curren", 164}, {"deg", 176},    {"divide", 247}, {"eacute", 233},
    {"ecirc", 234},  {"egrave", 232}, {"eth", 240},    {"euml", 235},   {"frac12", 189}, {"frac14", 188},
    {"frac34", 190}, {"gt", 62},      {"iacute", 237}, {"icirc", 238},  {"iexcl", 161},  {"igrave", 236},
    {"iquest", 191}, {"iuml", 239},   {"laquo", 171},  {"lt", 60},      {"macr", 175},   {"micro", 181},
    {"middot", 183}, {"nbsp", 160},   {"not", 172},    {"ntilde", 241}, {"oacute", 243}, {"ocirc", 244},
    {"ograve", 242}, {"ordf", 170},   {"ordm", 186},   {"oslash", 248}, {"otilde", 245}, {"ouml", 246},
    {"para", 182},   {"plusmn", 177}, {"pound", 163},  {"quot", 34},    {"raquo", 187},  {"reg", 174},
    {"sect", 167},   {"shy", 173},    {"sup1", 185},   {"sup2", 178},   {"sup3", 179},   {"szlig", 223},
    {"thorn", 254},  {"times", 215},  {"uacute", 250}, {"ucirc", 251},  {"ugrave", 249}, {"uml", 168},
    {"uuml", 252},   {"yacute", 253}, {"yen", 165},    {"yuml", 255},
};

// The names with a semicolon that begin with one of those: a browser reads the longest
// name that stands, so "&notin;" is not "¬in;".
constexpr const char* kLaengereNamen[] = {
    "centerdot", "copysr",  "divideontimes", "gtcc",      "gtcir",      "gtdot",   "gtlPar",   "gtquest",
    "gtrapprox", "gtrarr",  "gtrdot",        "gtreqless", "gtreqqless", "gtrless", "gtrsim",   "ltcc",
    "ltcir",     "ltdot",   "lthree",        "ltimes",    "ltlarr",     "ltquest", "ltrPar",   "ltri",
    "ltrie",     "ltrif",   "notin",         "notinE",    "notindot",   "notinva", "notinvb",  "notinvc",
    "notni",     "notniva", "notnivb",       "notnivc",   "parallel",   "timesb",  "timesbar", "timesd",
};

// The characters Windows-1252 has for the bytes 128–159, as the HTML standard reads the
// numeric references to them; the five it leaves undefined stay as they are.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

bool gleich(QStringView v, const char* latin1) { return v == QLatin1String(latin1); }

// How an element's content is read: as markup, or as text up to its end tag (with its
// references read, or not), or to the end. libxml2 reads the text of a style as text
// and that of a textarea, title and xmp as markup.
enum class Roh : unsigned char { Nein, Rcdata, Rawtext, Stil, Skript, Klartext };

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
    if (name == QLatin1String("plaintext"))
        return Roh::Klartext;
    return Roh::Nein;
}

class Vorlauf
{
public:
    Vorlauf(const QString& t, bool eigene) : m_t(t), m_n(t.size()), m_eigene(eigene) {}

    QString lauf()
    {
        qsizetype i = 0;
        while (i < m_n) {
            switch (m_roh) {
            case Roh::Nein: i = daten(i); break;
            case Roh::Rcdata:
            case Roh::Rawtext:
            case Roh::Klartext: i = rcdata(i); break;
            case Roh::Stil: i = rohesEnde(i) ? (m_roh = Roh::Nein, i) : i + 1; break;
            case Roh::Skript: i = skript(i); break;
            }
        }
        if (m_kopiert == 0)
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

    qsizetype daten(qsizetype i)
    {
        const char16_t c = at(i);
        if (c == '&')
            return referenz(i, false);
        if (c == '<')
            return kleiner(i);
        return i + 1;
    }

    // The text of a textarea, a title, an xmp or the rest after a plaintext, which libxml2
    // would read as markup: its "<" stays text, and where references are not read, its "&".
    qsizetype rcdata(qsizetype i)
    {
        if (m_roh != Roh::Klartext && rohesEnde(i)) {
            m_roh = Roh::Nein;
            return i;
        }
        const char16_t c = at(i);
        if (c == '<')
            aendern(i, i + 1, QStringLiteral("&lt;"));
        else if (c == '&' && m_roh == Roh::Rcdata)
            return referenz(i, false);
        else if (c == '&')
            aendern(i, i + 1, QStringLiteral("&amp;"));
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
        if (m_skriptStufe != 2 && rohesEnde(i)) {
            m_roh = Roh::Nein;
            m_skriptStufe = 0;
            return i;
        }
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

    // A character reference at i (its "&"); where it ends.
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
            if (j == anfang)
                return j; // no reference: as typed
            const qsizetype ende = at(j) == ';' ? j + 1 : j;
            char16_t neu = 0;
            if (wert >= 0x80 && wert <= 0x9F && kWindows1252[wert - 0x80] != wert)
                neu = kWindows1252[wert - 0x80];
            else if (wert >= 0xD800 && wert <= 0xDFFF)
                neu = 0xFFFD;
            if (neu)
                aendern(i, ende, QStringLiteral("&#x%1;").arg(uint(neu), 0, 16));
            return ende;
        }
        qsizetype k = j;
        while (k < m_n && alnum(at(k)) && k - j < 32)
            ++k;
        const QStringView name = stueck(j, k);
        const AlterName* alt = nullptr;
        for (const AlterName& a : kAlteNamen)
            if (name.startsWith(QLatin1String(a.name)) && (!alt || qstrlen(a.name) > qstrlen(alt->name)))
                alt = &a;
        if (!alt)
            return k;
        const qsizetype laenge = qsizetype(qstrlen(alt->name));
        // A name with its semicolon is libxml2's to read.
        if (at(k) == ';' && (name.size() == laenge || std::any_of(std::begin(kLaengereNamen), std::end(kLaengereNamen),
                                                                  [&](const char* l) { return gleich(name, l); })))
            return k + 1;
        const qsizetype nach = j + laenge;
        // In an attribute value "&copy=" or "&amp2" stays as typed, as in a link's query.
        if (attribut && (alnum(at(nach)) || at(nach) == '='))
            return k;
        aendern(i, nach, QStringLiteral("&#%1;").arg(uint(alt->zeichen)));
        return nach;
    }

    // At a "<" in data.
    qsizetype kleiner(qsizetype i)
    {
        const char16_t c = at(i + 1);
        if (c == '!') {
            if (at(i + 2) == '-' && at(i + 3) == '-')
                return kommentar(i);
            return bisGroesser(i + 2); // a doctype or a bogus comment: to the next ">"
        }
        if (c == '/') {
            if (buchstabe(at(i + 2)))
                return tag(i, true);
            if (i + 2 >= m_n || at(i + 2) == '>')
                return i + 2;
            return bisGroesser(i + 2);
        }
        if (buchstabe(c))
            return tag(i, false);
        if (c == '?')
            return bisGroesser(i + 2);
        return i + 1;
    }

    qsizetype bisGroesser(qsizetype i) const
    {
        const qsizetype p = m_t.indexOf(QLatin1Char('>'), i);
        return p < 0 ? m_n : p + 1;
    }

    // A comment at i ("<!--"), ended as a browser ends it: at "-->", "--!>", and at once
    // when empty ("<!-->", "<!--->"), which libxml2 would read to the next "-->".
    qsizetype kommentar(qsizetype i)
    {
        const qsizetype j = i + 4;
        if (at(j) == '>' || (at(j) == '-' && at(j + 1) == '>')) {
            const qsizetype ende = at(j) == '>' ? j + 1 : j + 2;
            aendern(i, ende, QStringLiteral("<!---->"));
            return ende;
        }
        qsizetype p = j;
        while (true) {
            p = m_t.indexOf(QLatin1String("--"), p);
            if (p < 0)
                return m_n;
            qsizetype m = p + 2;
            while (at(m) == '-')
                ++m;
            if (at(m) == '>')
                return m + 1;
            if (at(m) == '!' && at(m + 1) == '>')
                return m + 2;
            p = at(m) == '!' ? m + 1 : m;
        }
    }

    // A tag at i ("<" or "</" and a letter): its attributes bounded, itself left out when
    // its name has a prefix or the text ends in it.
    qsizetype tag(qsizetype i, bool ende)
    {
        qsizetype j = i + (ende ? 2 : 1);
        const qsizetype name = j;
        while (j < m_n && !leer(at(j)) && at(j) != '/' && at(j) != '>')
            ++j;
        const qsizetype nameEnde = j;
        m_imTag = true; // an end tag's references are never rewritten: it is written as it came
        m_tagAenderungen.clear();
        std::vector<Attribut> attribute;
        bool selbst = false;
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
                ++j;
                if (at(j) == '>') {
                    selbst = true;
                    ++j;
                    fertig = true;
                    break;
                }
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
        if (!fertig || stueck(name, nameEnde).contains(QLatin1Char(':'))) {
            aendern(i, fertig ? j : m_n, QString());
            return fertig ? j : m_n;
        }
        if (ende)
            return j;
        const QString kleinName = stueck(name, nameEnde).toString().toLower();
        m_roh = rohNach(kleinName);
        if (m_roh != Roh::Nein)
            m_rohName = kleinName;
        schreiben(i, j, name, nameEnde, attribute, selbst);
        return j;
    }

    // The start tag [a, e) as libxml2 is to read it.
    void schreiben(qsizetype a, qsizetype e, qsizetype name, qsizetype nameEnde, std::vector<Attribut>& attribute,
                   bool selbst)
    {
        std::vector<int> behalten;
        std::vector<QString> namen;
        for (int i = 0; i < int(attribute.size()); ++i) {
            const QString n = stueck(attribute[size_t(i)].name, attribute[size_t(i)].nameEnde).toString().toLower();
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
        const bool gleichGeblieben =
            behalten.size() == attribute.size() &&
            std::all_of(attribute.begin(), attribute.end(), [](const Attribut& x) { return x.dazu.empty(); });
        if (gleichGeblieben) {
            if (!m_tagAenderungen.empty())
                aendern(a, e, mitAenderungen(a, e));
            return;
        }
        const auto wert = [&](const Attribut& x) {
            return x.wert < 0 ? QString()
                              : mitAenderungen(x.wert, x.wertEnde).replace(QLatin1Char('"'), QLatin1String("&quot;"));
        };
        QString aus = QLatin1Char('<') + stueck(name, nameEnde).toString();
        for (int i : behalten) {
            const Attribut& x = attribute[size_t(i)];
            aus += QLatin1Char(' ');
            aus += stueck(x.name, x.nameEnde);
            if (x.wert < 0 && x.dazu.empty())
                continue;
            aus += QLatin1String("=\"") + wert(x);
            for (int d : x.dazu)
                aus += QLatin1Char(';') + wert(attribute[size_t(d)]);
            aus += QLatin1Char('"');
        }
        aus += selbst ? QLatin1String("/>") : QLatin1String(">");
        aendern(a, e, aus);
    }

    const QString& m_t;
    const qsizetype m_n;
    const bool m_eigene;
    QString m_aus;
    qsizetype m_kopiert = 0;
    Roh m_roh = Roh::Nein;
    QString m_rohName;
    int m_skriptStufe = 0; // in a script: 1 in an escaped part, 2 past a "<script" in one
    bool m_imTag = false;
    std::vector<Aenderung> m_tagAenderungen;
};

} // namespace

QString vorlaufen(const QString& text, bool eigene) { return Vorlauf(text, eigene).lauf(); }

} // namespace HtmlVorlauf
