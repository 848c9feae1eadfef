#include "textformate/htmlbaum.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <utility>

namespace HtmlBaum {

namespace {

QString utf8(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// A span as browsers read it: the digits it starts with, at least 1.
qint64 spanne(const QString& wert)
{
    const QString w = wert.trimmed();
    qint64 n = 0;
    qsizetype i = 0;
    for (; i < w.size() && w.at(i).isDigit() && w.at(i).unicode() < 128; ++i)
        n = qMin<qint64>(n * 10 + (w.at(i).unicode() - '0'), INT_MAX);
    return qMax<qint64>(1, n);
}

// The CSS with Qt's own property for a page or a frame written as a table made another
// one (a table of that kind is not built as one), its name read as CSS reads it: in any
// case, an escape standing for its character.
QString ohneQtTabelle(QString css, bool* gefunden)
{
    static const QString gesucht = QStringLiteral("-qt-table-type");
    QString rein;
    std::vector<qsizetype> ort; // where each character of rein begins in css
    for (qsizetype i = 0; i < css.size(); ++i) {
        ort.push_back(i);
        if (css.at(i) != QLatin1Char('\\') || i + 1 == css.size()) {
            rein += css.at(i).toLower();
            continue;
        }
        qsizetype j = i + 1;
        uint zeichen = 0;
        while (j < css.size() && j < i + 7 && isxdigit(css.at(j).toLatin1()) && css.at(j).unicode() < 128)
            zeichen = zeichen * 16 + uint(QString(css.at(j++)).toUInt(nullptr, 16));
        if (j == i + 1) {
            rein += css.at(j).toLower();
            i = j;
            continue;
        }
        rein += zeichen < 0x10000 ? QChar(char16_t(zeichen)).toLower() : QChar(QChar::ReplacementCharacter);
        i = j < css.size() && css.at(j).isSpace() ? j : j - 1;
    }
    for (qsizetype p = rein.indexOf(gesucht); p >= 0; p = rein.indexOf(gesucht, p + 1)) {
        css[ort[size_t(p + 1)]] = QLatin1Char('x');
        *gefunden = true;
    }
    return css;
}

// Takes the parser's tree into the one lesen() gives.
class Leser
{
public:
    explicit Leser(bool fragment) : m_fragment(fragment) { m_k.emplace_back(); }

    void lesen(xmlNode* wurzel)
    {
        m_e.push_back({wurzel, nullptr, Ort::Fluss, 0});
        while (!m_e.empty()) {
            Ebene& e = m_e.back();
            if (!e.n || e.n == e.ende) {
                m_e.pop_back();
                continue;
            }
            xmlNode* n = e.n;
            e.n = n->next;
            nehmen(n);
        }
    }

    Baum m_b;

private:
    enum class Ort : unsigned char { Fluss, Tabelle, Zeile };
    struct Ebene {
        xmlNode* n;    // the next child to take
        xmlNode* ende; // where to stop, nullptr after the last
        Ort ort;
        int ziel;         // Fluss: the node taking the content; else the table
        int zeile = -1;   // Zeile: the row; Tabelle: an open row the markup left out
        int tabelle = -1; // Fluss: a table the markup left out, open at the end
        int tZeile = -1;  // Fluss: its open row
        int zelle = -1;   // Fluss: the table in a cell of which the content stands
    };

    int neu(Art art, int eltern, const QString& name = QString())
    {
        Knoten k;
        k.art = art;
        k.name = name;
        m_k.push_back(std::move(k));
        const int i = int(m_k.size()) - 1;
        m_k[size_t(eltern)].kinder.push_back(i);
        return i;
    }

    // The attributes of n written out; those of a cell's spans into the cell, a table
    // part's colours aside. Its colours.
    Farbe attribute(xmlNode* n, int k)
    {
        Knoten& z = m_k[size_t(k)];
        const bool teil = z.art == Art::Tabelle || z.art == Art::Zeile || z.art == Art::Zelle;
        QString aus;
        Farbe f;
        for (xmlAttr* a = n ? n->properties : nullptr; a; a = a->next) {
            const QString name = utf8(a->name).toLower();
            if (!gueltigerName(name, true))
                continue;
            xmlChar* roh = xmlNodeListGetString(n->doc, a->children, 1);
            QString wert = utf8(roh);
            xmlFree(roh);
            if (name == QLatin1String("style")) {
                bool qt = false;
                wert = ohneQtTabelle(wert, &qt);
                if (qt && z.art == Art::Tabelle)
                    z.rahmen = true;
            }
            if (z.art == Art::Zelle && name == QLatin1String("colspan")) {
                z.spalten = spanne(wert);
                continue;
            }
            if (z.art == Art::Zelle && name == QLatin1String("rowspan")) {
                z.zeilen = spanne(wert);
                continue;
            }
            if (name == QLatin1String("bgcolor"))
                f.grund = wert;
            else if (name == QLatin1String("style"))
                f.stil = wert;
            else if (name == QLatin1String("class"))
                f.klasse = wert;
            aus += QLatin1Char(' ') + name + QLatin1String("=\"");
            maskiert(aus, wert);
            aus += QLatin1Char('"');
        }
        m_k[size_t(k)].text = aus;
        if (teil && (!f.grund.isEmpty() || !f.stil.isEmpty() || !f.klasse.isEmpty()))
            m_b.farben.insert(k, f);
        return f;
    }

    // A table with the group before it, for what stands in it but in no cell; `zelle` as
    // the flow it stands in has it.
    int neueTabelle(int ziel, xmlNode* n, int zelle)
    {
        neu(Art::Gruppe, ziel);
        const int t = neu(Art::Tabelle, ziel, QStringLiteral("table"));
        attribute(n, t);
        m_aussen.insert(t, zelle);
        return t;
    }
    int neueZeile(int t, xmlNode* n)
    {
        const int z = neu(Art::Zeile, t, QStringLiteral("tr"));
        attribute(n, z);
        return z;
    }
    int neueZelle(int z, xmlNode* n, const QString& name)
    {
        const int c = neu(Art::Zelle, z, name);
        attribute(n, c);
        return c;
    }

    void kinder(xmlNode* n, Ort ort, int ziel, int zeile = -1, int zelle = -1)
    {
        m_e.push_back({n->children, nullptr, ort, ziel, zeile, -1, -1, zelle});
    }

    void nehmen(xmlNode* n)
    {
        const size_t i = m_e.size() - 1;
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            const QString t = utf8(n->content);
            Ebene& e = m_e[i];
            if (e.ort == Ort::Fluss) {
                if (!nurLeerraum(t))
                    e.tabelle = -1;
                m_k[size_t(neu(Art::Text, e.ziel))].text = t;
            } else if (!nurLeerraum(t)) {
                m_k[size_t(neu(Art::Text, e.ziel - 1))].text = t;
            }
            return;
        }
        if (n->type != XML_ELEMENT_NODE)
            return;
        const QString name = utf8(n->name).toLower();
        if (name == QLatin1String("script") || name == QLatin1String("template") || name == QLatin1String("title") ||
            name == QLatin1String("base") || name == QLatin1String("col"))
            return;
        if (name == QLatin1String("colgroup")) {
            // Whatever but columns stands in one, a browser takes as standing after it.
            Ebene e = m_e[i];
            e.n = n->children;
            e.ende = nullptr;
            m_e.push_back(e);
            return;
        }
        if (name == QLatin1String("style")) {
            // No "</style>" can stand in it: a "<" of CSS is its escape.
            xmlChar* roh = xmlNodeGetContent(n);
            bool qt = false;
            m_b.kopf += QLatin1String("<style type=\"text/css\">") +
                        ohneQtTabelle(utf8(roh), &qt).replace(QLatin1Char('<'), QLatin1String("\\3c ")) +
                        QLatin1String("</style>");
            xmlFree(roh);
            return;
        }
        if (name == QLatin1String("meta") || name == QLatin1String("link")) {
            const int k = neu(Art::Leer, 0);
            attribute(n, k);
            m_b.kopf += QLatin1Char('<') + name + m_k[size_t(k)].text + QLatin1Char('>');
            if (name == QLatin1String("link"))
                m_b.kopf += QLatin1String("</link>");
            m_k[0].kinder.pop_back();
            return;
        }
        if (name == QLatin1String("html") || name == QLatin1String("head") || name == QLatin1String("body") ||
            name == QLatin1String("qt")) {
            if (name == QLatin1String("body") && m_b.koerper.isNull()) {
                const int k = neu(Art::Leer, 0);
                m_b.papier = attribute(n, k);
                m_b.koerper = m_k[size_t(k)].text;
                m_k[0].kinder.pop_back();
            }
            Ebene e = m_e[i];
            e.n = n->children;
            e.ende = nullptr;
            e.tabelle = -1;
            m_e.push_back(e);
            return;
        }
        const bool zelle = name == QLatin1String("td") || name == QLatin1String("th");
        const bool gruppe =
            name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot");
        Ebene& e = m_e[i];
        switch (e.ort) {
        case Ort::Fluss:
            if (name == QLatin1String("table")) {
                e.tabelle = -1;
                kinder(n, Ort::Tabelle, neueTabelle(e.ziel, n, e.zelle));
                return;
            }
            if ((zelle || gruppe || name == QLatin1String("tr")) && e.zelle >= 0) {
                // In a cell, whatever element stands between, a browser ends the cell
                // there and takes the part into the cell's table.
                const int t = e.zelle;
                if (zelle)
                    kinder(n, Ort::Fluss, neueZelle(m_k[size_t(t)].kinder.back(), n, name), -1, t);
                else if (gruppe)
                    kinder(n, Ort::Tabelle, t);
                else
                    kinder(n, Ort::Zeile, t, neueZeile(t, n));
                return;
            }
            if ((zelle || gruppe || name == QLatin1String("tr")) && !m_fragment) {
                // Outside a table a browser reads no table part's tag.
                kinder(n, Ort::Fluss, e.ziel);
                return;
            }
            if (zelle || gruppe || name == QLatin1String("tr")) {
                // A table part outside a table in a fragment makes one, as Qt does for
                // the rows a spreadsheet copies (its table begins before the fragment).
                if (e.tabelle < 0) {
                    e.tabelle = neueTabelle(e.ziel, nullptr, e.zelle);
                    e.tZeile = -1;
                }
                const int t = e.tabelle;
                if (zelle) {
                    if (e.tZeile < 0)
                        e.tZeile = neueZeile(t, nullptr);
                    kinder(n, Ort::Fluss, neueZelle(e.tZeile, n, name), -1, t);
                } else if (gruppe) {
                    e.tZeile = -1;
                    kinder(n, Ort::Tabelle, t);
                } else {
                    e.tZeile = -1;
                    kinder(n, Ort::Zeile, t, neueZeile(t, n));
                }
                return;
            }
            if (name == QLatin1String("caption")) {
                kinder(n, Ort::Fluss, e.ziel, -1, e.zelle);
                return;
            }
            {
                e.tabelle = -1;
                const bool leer = htmlTagLookup(n->name) && htmlTagLookup(n->name)->empty;
                const int k = neu(leer ? Art::Leer : Art::Element, e.ziel, name);
                attribute(n, k);
                kinder(n, Ort::Fluss, k, -1, e.zelle);
            }
            return;
        case Ort::Tabelle:
            if (name == QLatin1String("tr")) {
                e.zeile = -1;
                const int t = e.ziel;
                kinder(n, Ort::Zeile, t, neueZeile(t, n));
            } else if (zelle) {
                if (e.zeile < 0)
                    e.zeile = neueZeile(e.ziel, nullptr);
                kinder(n, Ort::Fluss, neueZelle(e.zeile, n, name), -1, e.ziel);
            } else if (gruppe) {
                e.zeile = -1;
                kinder(n, Ort::Tabelle, e.ziel);
            } else if (name == QLatin1String("caption")) {
                kinder(n, Ort::Fluss, e.ziel - 1, -1, m_aussen.value(e.ziel, -1));
            } else {
                vorDieTabelle(n, e.ziel);
            }
            return;
        case Ort::Zeile:
            if (zelle) {
                kinder(n, Ort::Fluss, neueZelle(e.zeile, n, name), -1, e.ziel);
            } else if (name == QLatin1String("tr")) {
                const int t = e.ziel;
                kinder(n, Ort::Zeile, t, neueZeile(t, n));
            } else if (gruppe) {
                kinder(n, Ort::Zeile, e.ziel, e.zeile);
            } else {
                vorDieTabelle(n, e.ziel);
            }
            return;
        }
    }

    // n alone, as content of the group before table t.
    void vorDieTabelle(xmlNode* n, int t)
    {
        m_e.push_back({n, n->next, Ort::Fluss, t - 1, -1, -1, -1, m_aussen.value(t, -1)});
    }

    const bool m_fragment;
    std::vector<Knoten>& m_k = m_b.k;
    QHash<int, int> m_aussen; // a table: the table in a cell of which it stands, or -1
    std::vector<Ebene> m_e;
};

} // namespace

bool nurLeerraum(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
}

bool gueltigerName(const QString& n, bool attribut)
{
    if (n.isEmpty())
        return false;
    for (qsizetype i = 0; i < n.size(); ++i) {
        const char16_t c = n.at(i).unicode();
        const bool buchstabe = (c >= 'a' && c <= 'z') || (attribut && (c == '_' || c == ':'));
        if (!buchstabe && (i == 0 || !((c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.')))
            return false;
    }
    return true;
}

void maskiert(QString& aus, const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': aus += QLatin1String("&amp;"); break;
        case '<': aus += QLatin1String("&lt;"); break;
        case '>': aus += QLatin1String("&gt;"); break;
        case '"': aus += QLatin1String("&quot;"); break;
        default: aus += c;
        }
    }
}

Baum lesen(const QByteArray& text, bool fragment)
{
    static const bool bereit = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(bereit);
    // Depth and sizes unbounded by the parser: the depth is bounded here, and nothing of a
    // text deeper than libxml2's default is lost.
    const htmlDocPtr doc = htmlReadMemory(text.constData(), int(text.size()), nullptr, "UTF-8",
                                          HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                              HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
    Leser leser(fragment);
    if (doc)
        leser.lesen(doc->children);
    xmlFreeDoc(doc);
    return std::move(leser.m_b);
}

} // namespace HtmlBaum
