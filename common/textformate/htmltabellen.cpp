#include "textformate/htmltabellen.h"

#include "textmodell/tabellengrenzen.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cctype>
#include <climits>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <utility>
#include <vector>

namespace {

using Tabellengrenzen::Spalten;
using Tabellengrenzen::Tiefe;
using Tabellengrenzen::Zellen;

// How many elements stand in one another at most in what Qt is given: its reader spends
// time on every element by the depth it stands at. A deeper element gives its content
// without its tag.
constexpr int kElementTiefe = 256;

// ---- the tree as the parser read it, with every table part made explicit ----

enum class Art : unsigned char { Gruppe, Element, Leer, Text, Tabelle, Zeile, Zelle };

struct Knoten {
    Art art = Art::Gruppe;
    QString name;            // an element's, lower case
    QString text;            // a text's; the attributes of the others, written out
    std::vector<int> kinder; // a table: its rows; a row: its cells
    // A cell: its spans as read, then as written, its column; the empty cells written
    // before it (a row: after its last cell).
    qint64 spalten = 1;
    qint64 zeilen = 1;
    qint64 spalte = 0;
    qint64 luecken = 0;
    bool rahmen = false; // a table Qt's own writer made of a page or a frame
};

// What a cell, row or table says of its colours: a cell made a paragraph keeps them.
struct Farbe {
    QString grund; // bgcolor
    QString stil;  // style
    QString klasse;
};

QString utf8(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Names as Qt reads them back: a letter (or "_", ":" for attributes) and then letters,
// digits and "-", "_", ":", ".".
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

// Text and attribute values as Qt's reader gives them back.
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

bool nurLeerraum(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace(); });
}

// Takes the parser's tree into one where a table holds only rows and a row only cells:
// rows and cells the markup leaves out are made, what stands between them goes before the
// table (as browsers show it), what a browser does not show (scripts, the title) is left
// out, and the head's meta data, links and styles are gathered.
class Leser
{
public:
    Leser() { m_k.emplace_back(); }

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

    std::vector<Knoten> m_k; // the root group first
    QHash<int, Farbe> m_farben;
    QString m_kopf;
    QString m_koerper; // the body's attributes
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
    // part's colours aside.
    void attribute(xmlNode* n, int k)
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
            m_farben.insert(k, f);
    }

    // A table with the group before it, for what stands in it but in no cell.
    int neueTabelle(int ziel, xmlNode* n)
    {
        neu(Art::Gruppe, ziel);
        const int t = neu(Art::Tabelle, ziel, QStringLiteral("table"));
        attribute(n, t);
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

    void kinder(xmlNode* n, Ort ort, int ziel, int zeile = -1)
    {
        m_e.push_back({n->children, nullptr, ort, ziel, zeile});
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
        if (name == QLatin1String("script") || name == QLatin1String("title") || name == QLatin1String("base") ||
            name == QLatin1String("col") || name == QLatin1String("colgroup"))
            return;
        if (name == QLatin1String("style")) {
            // No "</style>" can stand in it: a "<" of CSS is its escape.
            xmlChar* roh = xmlNodeGetContent(n);
            bool qt = false;
            m_kopf += QLatin1String("<style type=\"text/css\">") +
                      ohneQtTabelle(utf8(roh), &qt).replace(QLatin1Char('<'), QLatin1String("\\3c ")) +
                      QLatin1String("</style>");
            xmlFree(roh);
            return;
        }
        if (name == QLatin1String("meta") || name == QLatin1String("link")) {
            const int k = neu(Art::Leer, 0);
            attribute(n, k);
            m_kopf += QLatin1Char('<') + name + m_k[size_t(k)].text + QLatin1Char('>');
            if (name == QLatin1String("link"))
                m_kopf += QLatin1String("</link>");
            m_k[0].kinder.pop_back();
            return;
        }
        if (name == QLatin1String("html") || name == QLatin1String("head") || name == QLatin1String("body") ||
            name == QLatin1String("qt")) {
            if (name == QLatin1String("body") && m_koerper.isNull()) {
                const int k = neu(Art::Leer, 0);
                attribute(n, k);
                m_koerper = m_k[size_t(k)].text;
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
                kinder(n, Ort::Tabelle, neueTabelle(e.ziel, n));
                return;
            }
            if (zelle || gruppe || name == QLatin1String("tr")) {
                // A table part outside a table makes one, as Qt does for the rows a
                // spreadsheet copies.
                if (e.tabelle < 0) {
                    e.tabelle = neueTabelle(e.ziel, nullptr);
                    e.tZeile = -1;
                }
                const int t = e.tabelle;
                if (zelle) {
                    if (e.tZeile < 0)
                        e.tZeile = neueZeile(t, nullptr);
                    kinder(n, Ort::Fluss, neueZelle(e.tZeile, n, name));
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
                kinder(n, Ort::Fluss, e.ziel);
                return;
            }
            {
                e.tabelle = -1;
                const bool leer = htmlTagLookup(n->name) && htmlTagLookup(n->name)->empty;
                const int k = neu(leer ? Art::Leer : Art::Element, e.ziel, name);
                attribute(n, k);
                kinder(n, Ort::Fluss, k);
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
                kinder(n, Ort::Fluss, neueZelle(e.zeile, n, name));
            } else if (gruppe) {
                e.zeile = -1;
                kinder(n, Ort::Tabelle, e.ziel);
            } else if (name == QLatin1String("caption")) {
                kinder(n, Ort::Fluss, e.ziel - 1);
            } else {
                vorDieTabelle(n, e.ziel);
            }
            return;
        case Ort::Zeile:
            if (zelle) {
                kinder(n, Ort::Fluss, neueZelle(e.zeile, n, name));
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
    void vorDieTabelle(xmlNode* n, int t) { m_e.push_back({n, n->next, Ort::Fluss, t - 1}); }

    std::vector<Ebene> m_e;
};

// Writes the tree as Qt is to be given it, every table, row and cell written out, and
// counts the tables Qt builds of it.
class Schreiber
{
public:
    Schreiber(Leser& l, const QString& wer) : m_l(l), m_k(l.m_k), m_wer(wer) {}

    bool schreiben()
    {
        m_aus = QLatin1String("<html><head>") + m_l.m_kopf + QLatin1String("</head><body") + m_l.m_koerper +
                QLatin1Char('>');
        m_offen.push_back({0, 0, QString(), false, false, false, false});
        while (!m_offen.empty() && m_ablehnung.isEmpty()) {
            Offen& o = m_offen.back();
            const Knoten& k = m_k[size_t(o.knoten)];
            if (o.kind >= k.kinder.size()) {
                verlassen();
                continue;
            }
            betreten(k.kinder[o.kind++]);
        }
        m_aus += QLatin1String("</body></html>");
        return m_ablehnung.isEmpty();
    }

    QString m_aus;
    QString m_ablehnung;
    HtmlTabellen::Umfang m_umfang;

private:
    // A table Qt builds, one made divisions of its cells, one of Qt's page or frame kind,
    // whose cells give their content.
    enum class Modus : unsigned char { Gebaut, Flach, Rahmen };
    struct Offen {
        int knoten;
        size_t kind;
        QString ende;
        bool element; // a tag of its own was written
        bool p;
        bool tabelle;                // a table Qt builds
        bool flach;                  // a table made paragraphs
        bool teil = false;           // a table or row made paragraphs, whose colours its cells take
        Modus modus = Modus::Gebaut; // a table's or row's: how its rows and cells are written
    };

    const QString& eltern() const
    {
        static const QString keins;
        return m_namen.empty() ? keins : m_namen.back();
    }

    void oeffnen(int knoten, const QString& name, const QString& attribute, QString ende = QString())
    {
        m_aus += QLatin1Char('<') + name + attribute + QLatin1Char('>');
        if (ende.isNull())
            ende = QLatin1String("</") + name + QLatin1Char('>');
        m_offen.push_back({knoten, 0, ende, true, name == QLatin1String("p"), false, false});
        m_namen.push_back(name);
        ++m_elemente;
        if (name == QLatin1String("p"))
            ++m_p;
    }

    void ohneTag(int knoten) { m_offen.push_back({knoten, 0, QString(), false, false, false, false}); }

    void verlassen()
    {
        const Offen o = m_offen.back();
        m_offen.pop_back();
        m_aus += o.ende;
        if (o.element) {
            m_namen.pop_back();
            --m_elemente;
        }
        if (o.p)
            --m_p;
        if (o.tabelle)
            --m_tabellen;
        if (o.flach)
            --m_flach;
        if (o.teil)
            m_tabellenteile.pop_back();
    }

    void betreten(int i)
    {
        Knoten& k = m_k[size_t(i)];
        switch (k.art) {
        case Art::Text: maskiert(m_aus, k.text); return;
        case Art::Gruppe: ohneTag(i); return;
        case Art::Leer:
            // Qt gives these four no content; other empty elements are closed at once.
            m_aus += QLatin1Char('<') + k.name + k.text + QLatin1Char('>');
            if (k.name != QLatin1String("img") && k.name != QLatin1String("br") && k.name != QLatin1String("hr") &&
                k.name != QLatin1String("meta"))
                m_aus += QLatin1String("</") + k.name + QLatin1Char('>');
            ohneTag(i);
            return;
        case Art::Element: {
            if (m_elemente >= kElementTiefe || !gueltigerName(k.name, false)) {
                ohneTag(i);
                return;
            }
            // Where Qt's reader would put an element elsewhere than where it stands, it
            // is a division instead: a paragraph in a paragraph, an item right in an
            // item, a definition outside its list.
            QString name = k.name;
            const QString& oben = eltern();
            if ((name == QLatin1String("p") && m_p > 0) || (name == QLatin1String("li") && oben == name) ||
                (name == QLatin1String("dd") && oben != QLatin1String("dl") && oben != QLatin1String("dt")) ||
                (name == QLatin1String("dt") && oben != QLatin1String("dl")))
                name = QStringLiteral("div");
            oeffnen(i, name, k.text);
            return;
        }
        case Art::Tabelle: tabelle(i); return;
        case Art::Zeile: {
            const Modus modus = m_offen.back().modus;
            if (modus != Modus::Gebaut) {
                ohneTag(i);
                m_offen.back().modus = modus;
                if (modus == Modus::Flach) {
                    m_offen.back().teil = true;
                    m_tabellenteile.push_back(i);
                }
            } else {
                QString ende;
                for (qint64 n = 0; n < k.luecken; ++n)
                    ende += QLatin1String("<td></td>");
                oeffnen(i, k.name, k.text, ende + QLatin1String("</tr>"));
            }
            return;
        }
        case Art::Zelle:
            if (m_offen.back().modus == Modus::Flach) {
                absatz(i);
                return;
            }
            if (m_offen.back().modus == Modus::Rahmen) {
                ohneTag(i);
                return;
            }
            for (qint64 n = 0; n < k.luecken; ++n)
                m_aus += QLatin1String("<td></td>");
            {
                QString a = k.text;
                if (k.spalten > 1)
                    a += QStringLiteral(" colspan=\"%1\"").arg(k.spalten);
                if (k.zeilen > 1)
                    a += QStringLiteral(" rowspan=\"%1\"").arg(k.zeilen);
                oeffnen(i, k.name, a);
            }
            return;
        }
    }

    // A cell of a table too deep, as a division of its content with the background of the
    // cell, else of its row or table, so its text stays as readable as it was.
    void absatz(int i)
    {
        if (m_elemente >= kElementTiefe) {
            ohneTag(i);
            return;
        }
        const Farbe f = m_l.m_farben.value(i);
        QString grund = f.grund;
        for (auto it = m_tabellenteile.rbegin(); grund.isEmpty() && it != m_tabellenteile.rend(); ++it)
            grund = m_l.m_farben.value(*it).grund;
        QString a;
        QString stil = f.stil;
        if (!grund.isEmpty())
            stil = QLatin1String("background-color:") + grund + QLatin1Char(';') + stil;
        if (!stil.isEmpty()) {
            a += QLatin1String(" style=\"");
            maskiert(a, stil);
            a += QLatin1Char('"');
        }
        if (!f.klasse.isEmpty()) {
            a += QLatin1String(" class=\"");
            maskiert(a, f.klasse);
            a += QLatin1Char('"');
        }
        oeffnen(i, QStringLiteral("div"), a);
    }

    // Places the cells of table t as browsers do (a cell takes the first column no span of
    // the rows above covers; spans end at the table's last row and before a covered
    // column) and sets the empty cells that fill every row to the widest. The columns.
    qint64 planen(int t)
    {
        Knoten& tab = m_k[size_t(t)];
        const qint64 zeilen = qint64(tab.kinder.size());
        std::vector<qint64> belegtBis(size_t(Spalten) + 1, 0); // the row below a column's last span
        qint64 breite = 0;
        for (qint64 r = 0; r < zeilen; ++r) {
            qint64 spalte = 0;
            for (int c : m_k[size_t(tab.kinder[size_t(r)])].kinder) {
                Knoten& z = m_k[size_t(c)];
                while (spalte <= Spalten && belegtBis[size_t(spalte)] > r)
                    ++spalte;
                if (spalte + z.spalten > Spalten)
                    return spalte + z.spalten; // too wide: refused
                qint64 n = 1;
                while (n < z.spalten && belegtBis[size_t(spalte + n)] <= r)
                    ++n;
                z.spalten = n;
                z.zeilen = qMin(z.zeilen, zeilen - r);
                z.spalte = spalte;
                for (qint64 s = spalte; s < spalte + n; ++s)
                    belegtBis[size_t(s)] = r + z.zeilen;
                spalte += n;
                breite = qMax(breite, spalte);
            }
        }
        std::fill(belegtBis.begin(), belegtBis.end(), 0);
        for (qint64 r = 0; r < zeilen; ++r) {
            Knoten& zeile = m_k[size_t(tab.kinder[size_t(r)])];
            qint64 spalte = 0;
            const auto frei = [&](qint64 bis) {
                qint64 n = 0;
                for (; spalte < bis; ++spalte)
                    n += belegtBis[size_t(spalte)] <= r ? 1 : 0;
                return n;
            };
            for (int c : zeile.kinder) {
                Knoten& z = m_k[size_t(c)];
                z.luecken = frei(z.spalte);
                for (qint64 s = z.spalte; s < z.spalte + z.spalten; ++s)
                    belegtBis[size_t(s)] = r + z.zeilen;
                spalte = z.spalte + z.spalten;
            }
            zeile.luecken = frei(breite);
        }
        return breite;
    }

    void tabelle(int t)
    {
        const Knoten& tab = m_k[size_t(t)];
        if (tab.rahmen) {
            ohneTag(t);
            m_offen.back().modus = Modus::Rahmen;
            return;
        }
        const bool tief = m_flach > 0 || m_tabellen + 1 > Tiefe || m_elemente + 3 > kElementTiefe;
        if (!tief) {
            const qint64 breite = planen(t);
            const qint64 zeilen = qint64(tab.kinder.size());
            if (breite == 0 || zeilen == 0) // Qt builds none, nor is there any content
                return;
            m_umfang.spalten = qMax(m_umfang.spalten, breite);
            if (breite > Spalten) {
                m_ablehnung = Tabellengrenzen::zuVieleSpalten(m_wer, breite);
                return;
            }
            m_umfang.zellen += zeilen * breite;
            if (m_umfang.zellen > Zellen) {
                m_ablehnung = Tabellengrenzen::zuVieleZellen(m_wer);
                return;
            }
            ++m_tabellen;
            m_umfang.tiefe = qMax(m_umfang.tiefe, m_tabellen);
            oeffnen(t, tab.name, tab.text);
            m_offen.back().tabelle = true;
            return;
        }
        ++m_flach;
        m_offen.push_back({t, 0, QString(), false, false, false, true, true, Modus::Flach});
        m_tabellenteile.push_back(t);
    }

    Leser& m_l;
    std::vector<Knoten>& m_k;
    const QString m_wer;
    std::vector<Offen> m_offen;
    std::vector<QString> m_namen; // the tags open, the innermost last
    std::vector<int> m_tabellenteile;
    int m_elemente = 0;
    int m_p = 0;
    int m_tabellen = 0;
    int m_flach = 0;
};

// Qt reads only what stands between these marks of a fragment copied from elsewhere.
QString fragment(const QString& html)
{
    const qsizetype anfang = html.indexOf(QLatin1String("<!--StartFragment-->"));
    if (anfang < 0)
        return html;
    const QLatin1String kopf("<meta name=\"qrichtext\" content=\"1\" />");
    const qsizetype ende = html.indexOf(QLatin1String("<!--EndFragment-->"));
    QString teil = anfang < ende ? html.mid(anfang, ende - anfang) : html.mid(anfang);
    if (html.contains(kopf))
        teil.prepend(kopf);
    return teil;
}

// ---- the part Qt built ----

// A paragraph of a frame made flat: its formats and its pieces of text.
struct Absatz {
    QTextBlockFormat format;
    QTextCharFormat marke;
    QList<std::pair<QString, QTextCharFormat>> stuecke;
};

// The mark of a cell's first paragraph is where Qt keeps the cell's format.
QTextCharFormat ohneZelle(QTextCharFormat f)
{
    f.setObjectIndex(-1);
    f.clearProperty(QTextFormat::ObjectType);
    for (int p = QTextFormat::TableCellRowSpan; p <= QTextFormat::TableCellRightBorderBrush; ++p)
        f.clearProperty(p);
    return f;
}

// The frame's paragraphs, those of the frames inside it too, in its place one after another.
void ebnen(QTextFrame* rahmen)
{
    QTextDocument* doc = rahmen->document();
    const int anfang = rahmen->firstPosition();
    const int ende = rahmen->lastPosition();
    QList<Absatz> absaetze;
    for (QTextBlock b = doc->findBlock(anfang); b.isValid() && b.position() <= ende; b = b.next()) {
        Absatz a{b.blockFormat(), ohneZelle(b.charFormat()), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            a.stuecke.append({it.fragment().text(), it.fragment().charFormat()});
        absaetze.append(a);
    }
    // Removed, the frame leaves the paragraphs before and after it as one.
    const QTextBlock danach = doc->findBlock(ende + 1);
    const QTextBlockFormat danachFormat = danach.blockFormat();
    const QTextCharFormat danachMarke = danach.charFormat();
    QTextCursor c(doc);
    c.setPosition(anfang - 1);
    c.setPosition(ende + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    for (const Absatz& a : std::as_const(absaetze)) {
        c.insertBlock(a.format, a.marke);
        for (const auto& [text, format] : a.stuecke)
            c.insertText(text, format);
    }
    c.insertBlock(danachFormat, danachMarke);
}

} // namespace

namespace HtmlTabellen {

bool vorbereiten(QString& html, const QString& wer, QString* meldung, Umfang* umfang)
{
    QString text = fragment(html);
    // A NUL, and a numeric reference to half of a surrogate pair (which the parser would
    // drop), are U+FFFD as browsers read them.
    text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    static const QRegularExpression halbesPaar(
        QStringLiteral("&#(?:[xX]0*[dD][89a-fA-F][0-9a-fA-F]{2}(?![0-9a-fA-F])|0*(?:5529[6-9]|55[3-9][0-9]{2}|56[0-9]{"
                       "3}|57[0-2][0-9]{2}|573[0-3][0-9]|5734[0-3])(?![0-9]))"));
    text.replace(halbesPaar, QStringLiteral("&#xFFFD"));
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > INT_MAX) {
        if (meldung)
            *meldung = Tabellengrenzen::zuVieleZellen(wer);
        return false;
    }
    static const bool bereit = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(bereit);
    // Depth and sizes unbounded by the parser: the depth is bounded here, and nothing of a
    // text deeper than libxml2's default is lost.
    const htmlDocPtr doc = htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                          HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                              HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
    Leser leser;
    if (doc)
        leser.lesen(doc->children);
    xmlFreeDoc(doc);
    Schreiber schreiber(leser, wer);
    const bool gelesen = schreiber.schreiben();
    if (umfang)
        *umfang = schreiber.m_umfang;
    if (!gelesen) {
        if (meldung)
            *meldung = schreiber.m_ablehnung;
        return false;
    }
    html = schreiber.m_aus;
    return true;
}

bool begrenzen(QTextDocument* doc, const QString& wer, QString* meldung)
{
    qint64 zellen = 0;
    QList<QTextFrame*> zuTief;
    std::vector<std::pair<QTextFrame*, int>> offen{{doc->rootFrame(), 0}};
    while (!offen.empty()) {
        const auto [rahmen, tiefe] = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            const auto* t = qobject_cast<QTextTable*>(kind);
            if (!t) {
                offen.push_back({kind, tiefe});
                continue;
            }
            if (t->columns() > Spalten) {
                if (meldung)
                    *meldung = Tabellengrenzen::zuVieleSpalten(wer, t->columns());
                return false;
            }
            zellen += qint64(t->rows()) * t->columns();
            if (tiefe + 1 > Tiefe)
                zuTief.append(kind);
            else
                offen.push_back({kind, tiefe + 1});
        }
    }
    if (zellen > Zellen) {
        if (meldung)
            *meldung = Tabellengrenzen::zuVieleZellen(wer);
        return false;
    }
    // From the last one on, so that the places of those before stay as they are.
    std::sort(zuTief.begin(), zuTief.end(),
              [](const QTextFrame* a, const QTextFrame* b) { return a->firstPosition() > b->firstPosition(); });
    for (QTextFrame* rahmen : std::as_const(zuTief))
        ebnen(rahmen);
    return true;
}

} // namespace HtmlTabellen
