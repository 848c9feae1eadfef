#include "textformate/htmlbaum.h"

#include "textformate/htmlarten.h"
#include "textformate/htmlvorlauf.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <utility>

namespace HtmlBaum {

namespace {

QString utf8(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Takes the parser's tree into the one lesen() gives.
class Leser
{
public:
    Leser(bool fragment, bool eigene) : m_fragment(fragment), m_eigene(eigene) { m_k.emplace_back(); }

    void lesen(xmlNode* wurzel)
    {
        m_e.push_back({wurzel, nullptr, Ort::Fluss, 0});
        while (!m_e.empty()) {
            Ebene& e = m_e.back();
            if (!e.n || e.n == e.ende) {
                if (e.ort == Ort::Fluss && formatierend(e.element) && !eigenesEnde(e.element))
                    m_formatiert = true;
                if (e.ort == Ort::Fluss && e.beschriftung && e.frei >= 0 && m_bloecke.contains(e.ziel))
                    m_offen = e.element && eigenesEnde(e.element) ? Offen{} : Offen{e.frei, e.ziel};
                m_fremd -= e.fremd ? 1 : 0;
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
    // The section of a table the rows stand in: none the markup names (a browser makes a
    // body), a head, a body, a foot.
    enum class Teil : unsigned char { Ohne, Kopf, Rumpf, Fuss };
    struct Ebene {
        xmlNode* n;    // the next child to take
        xmlNode* ende; // where to stop, nullptr after the last
        Ort ort;
        int ziel;            // Fluss: the node taking the content; else the table
        int zeile = -1;      // Zeile: the row; Tabelle: an open row the markup left out
        int tabelle = -1;    // Fluss: a table the markup left out, open at the end
        int tZeile = -1;     // Fluss: its open row
        int zelle = -1;      // Fluss: the table in a cell of which the content stands
        bool inhalt = false; // Fluss: it is that cell's content, not put before a table
        Teil teil = Teil::Ohne;
        // Fluss: the table it stands in but in none of its cells (put before it, or its
        // caption), whose table parts' tags it takes, or -1.
        int frei = -1;
        bool beschriftung = false;
        xmlNode* element = nullptr; // whose children it takes
        bool fremd = false;         // Fluss: of a table part outside a table, which a browser never made
    };

    // Before table t stand what stands in it but in no cell, then its captions.
    static int davor(int t) { return t - 2; }
    static int beschriftung(int t) { return t - 1; }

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
                wert = ohneQt(wert, m_eigene, &qt);
                if (qt && z.art == Art::Tabelle)
                    z.rahmen = true;
                if (m_eigene && n && !leererAbsatz(n))
                    wert.replace(QLatin1String("-qt-paragraph-type"), QLatin1String("-xt-paragraph-type"),
                                 Qt::CaseInsensitive);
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

    // n's children at a level of their own; a cell's content (`inhalt`) and the section
    // its rows stand in as the level n stands at has them.
    void kinder(xmlNode* n, Ort ort, int ziel, int zeile = -1, int zelle = -1, bool inhalt = false)
    {
        const Ebene& o = m_e.back();
        const bool fluss = ort == Ort::Fluss;
        m_e.push_back({n->children, nullptr, ort, ziel, zeile, -1, -1, zelle, inhalt, o.teil, fluss ? o.frei : -1,
                       fluss && o.beschriftung, n});
    }
    // n's children at a level like the one it stands at.
    void wieHier(xmlNode* n)
    {
        Ebene e = m_e.back();
        e.n = n->children;
        e.ende = nullptr;
        e.element = n;
        e.fremd = false;
        m_e.push_back(e);
    }
    void zellenInhalt(xmlNode* n, int zelle, int t)
    {
        kinder(n, Ort::Fluss, zelle, -1, t, true);
        m_e.back().frei = -1;
        m_e.back().beschriftung = false;
    }

    void nehmen(xmlNode* n)
    {
        if (m_offen.tabelle >= 0 && weiterInDerBeschriftung(n))
            return;
        const size_t i = m_e.size() - 1;
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            const QString t = utf8(n->content);
            Ebene& e = m_e[i];
            if (e.ort == Ort::Fluss) {
                if (!nurLeerraum(t))
                    e.tabelle = -1;
                m_k[size_t(neu(Art::Text, e.ziel))].text = t;
            } else if (!nurLeerraum(t)) {
                m_k[size_t(neu(Art::Text, davor(e.ziel)))].text = t;
            } else if ((m_formatiert || m_offenDavor.contains(e.ziel)) && !m_k[size_t(davor(e.ziel))].kinder.empty()) {
                // A browser takes a formatting element it keeps (see m_formatiert) up
                // again for the text it puts before the table, and leaves it open: the
                // white space after that text stands in it, between the words there. So
                // it does after an end tag with which libxml2 ended an element put before
                // the table together with a table part that a browser had ended, up to
                // the next table part (see m_offenDavor).
                m_k[size_t(neu(Art::Text, davor(e.ziel)))].text = QStringLiteral(" ");
            }
            return;
        }
        if (n->type != XML_ELEMENT_NODE)
            return;
        QString name = utf8(n->name).toLower();
        if (name.startsWith(QLatin1String(HtmlVorlauf::kFremd)))
            name = QStringLiteral("span"); // an element a browser does not know
        if (name == QLatin1String("script") || name == QLatin1String("template") || name == QLatin1String("title") ||
            name == QLatin1String("base") || name == QLatin1String("col"))
            return;
        if (name == QLatin1String(HtmlVorlauf::kMarke)) {
            marke(n);
            return;
        }
        if (name == QLatin1String("colgroup")) {
            // Whatever but columns stands in one, a browser takes as standing after it.
            wieHier(n);
            return;
        }
        if (name == QLatin1String("style")) {
            // No "</style>" can stand in it: a "<" of CSS is its escape.
            xmlChar* roh = xmlNodeGetContent(n);
            bool qt = false;
            m_b.kopf += QLatin1String("<style type=\"text/css\">") +
                        ohneQt(utf8(roh), m_eigene, &qt).replace(QLatin1Char('<'), QLatin1String("\\3c ")) +
                        QLatin1String("</style>");
            xmlFree(roh);
            return;
        }
        if (name == QLatin1String("meta") || name == QLatin1String("link")) {
            // Qt reads a file marked as its own otherwise, white space among other things:
            // another file with that mark is read as the browser reads it.
            xmlChar* wer = xmlGetProp(n, reinterpret_cast<const xmlChar*>("name"));
            const bool qt = utf8(wer).compare(QLatin1String("qrichtext"), Qt::CaseInsensitive) == 0;
            xmlFree(wer);
            if (qt && !m_eigene)
                return;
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
            wieHier(n);
            m_e.back().tabelle = -1;
            return;
        }
        const bool zelle = name == QLatin1String("td") || name == QLatin1String("th");
        const bool gruppe =
            name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot");
        const bool tabelle = name == QLatin1String("table");
        if (m_e[i].ort == Ort::Fluss && m_e[i].frei >= 0 &&
            (zelle || gruppe || name == QLatin1String("tr") || name == QLatin1String("caption") ||
             (tabelle && !m_e[i].beschriftung))) {
            // A table's part stands in the table whatever stood before it that it put
            // before itself or in its caption; a table there ends it.
            inDieTabelle(m_e[i].frei, false);
            nehmen(n);
            return;
        }
        if (m_e[i].ort != Ort::Fluss && tabelle) {
            // A table in a table but in none of its cells ends it and follows it.
            for (size_t q = i + 1; q-- > 0;)
                if (m_e[q].ort == Ort::Tabelle && m_e[q].ziel == m_e[i].ziel && m_e[q].element &&
                    xmlStrcasecmp(m_e[q].element->name, reinterpret_cast<const xmlChar*>("table")) == 0) {
                    m_frueh.insert(m_e[q].element);
                    break;
                }
            inDieTabelle(m_e[i].ziel, true);
            nehmen(n);
            return;
        }
        Ebene& e = m_e[i];
        switch (e.ort) {
        case Ort::Fluss:
            if (name == QLatin1String("table")) {
                e.tabelle = -1;
                kinder(n, Ort::Tabelle, neueTabelle(e.ziel, n, e.zelle));
                return;
            }
            if ((zelle || gruppe || name == QLatin1String("tr") || name == QLatin1String("caption")) && e.inhalt &&
                zellenEnde(e.zelle)) {
                // In a cell, whatever element stands between, a browser ends the cell
                // there and takes the part into the cell's table; what follows it is read
                // as in the table.
                nehmen(n);
                return;
            }
            if ((zelle || gruppe || name == QLatin1String("tr")) && e.zelle >= 0) {
                const int t = e.zelle;
                if (zelle)
                    zellenInhalt(n, neueZelle(m_k[size_t(t)].kinder.back(), n, name), t);
                else if (gruppe)
                    abschnitt(n, name, t);
                else
                    kinder(n, Ort::Zeile, t, neueZeile(t, n));
                return;
            }
            if ((zelle || gruppe || name == QLatin1String("tr")) && !m_fragment) {
                // Outside a table a browser reads no table part's tag.
                kinder(n, Ort::Fluss, e.ziel);
                m_e.back().fremd = true;
                ++m_fremd;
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
                    zellenInhalt(n, neueZelle(e.tZeile, n, name), t);
                } else if (gruppe) {
                    e.tZeile = -1;
                    abschnitt(n, name, t);
                } else {
                    e.tZeile = -1;
                    kinder(n, Ort::Zeile, t, neueZeile(t, n));
                }
                return;
            }
            if (name == QLatin1String("caption")) {
                kinder(n, Ort::Fluss, e.ziel, -1, e.zelle, e.inhalt);
                return;
            }
            {
                e.tabelle = -1;
                const bool leer = htmlTagLookup(n->name) && htmlTagLookup(n->name)->empty;
                const int k = neu(leer ? Art::Leer : Art::Element, e.ziel, name);
                attribute(n, k);
                kinder(n, Ort::Fluss, k, -1, e.zelle, e.inhalt);
            }
            return;
        case Ort::Tabelle:
            if (zelle || gruppe || name == QLatin1String("tr") || name == QLatin1String("caption"))
                m_offenDavor.remove(e.ziel);
            if (name == QLatin1String("tr")) {
                e.zeile = -1;
                const int t = e.ziel;
                kinder(n, Ort::Zeile, t, neueZeile(t, n));
            } else if (zelle) {
                if (e.zeile < 0)
                    e.zeile = neueZeile(e.ziel, nullptr);
                zellenInhalt(n, neueZelle(e.zeile, n, name), e.ziel);
            } else if (gruppe) {
                e.zeile = -1;
                abschnitt(n, name, e.ziel);
            } else if (name == QLatin1String("caption")) {
                tabellenBeschriftung(n, e.ziel);
            } else {
                vorDieTabelle(n, e.ziel);
            }
            return;
        case Ort::Zeile:
            if (zelle) {
                zellenInhalt(n, neueZelle(e.zeile, n, name), e.ziel);
            } else if (name == QLatin1String("tr")) {
                const int t = e.ziel;
                kinder(n, Ort::Zeile, t, neueZeile(t, n));
            } else if (gruppe) {
                kinder(n, Ort::Zeile, e.ziel, e.zeile);
            } else if (name == QLatin1String("caption")) {
                tabellenBeschriftung(n, e.ziel);
            } else {
                vorDieTabelle(n, e.ziel);
            }
            return;
        }
    }

    // Caption n of table t: a block of the table's own, before it as Qt has no caption.
    void tabellenBeschriftung(xmlNode* n, int t)
    {
        const int k = neu(Art::Element, beschriftung(t), QStringLiteral("div"));
        attribute(n, k);
        kinder(n, Ort::Fluss, k, -1, m_aussen.value(t, -1));
        m_e.back().frei = t;
        m_e.back().beschriftung = true;
        m_beschriftungen.insert(n, k);
        m_bloecke.insert(k);
    }

    // An end tag where libxml2 ended a caption in the element it ends (a cell, a row, a
    // section, a formatting element or another the caption stood in), which a browser had
    // taken out into the table and leaves open, passing over such end tags: what follows
    // at this level stands in that caption, to a table part's tag or the caption's end.
    bool beschriftungWeiter(xmlNode* marke)
    {
        Ebene& e = m_e.back();
        if (e.ort == Ort::Fluss)
            return false;
        // A table part's mark last in an element is that of an end tag that left the
        // caption before it open, nothing after it: the caption is still open.
        xmlNode* c = marke->prev;
        while (c && c->type == XML_ELEMENT_NODE &&
               xmlStrcasecmp(c->name, reinterpret_cast<const xmlChar*>("caption")) != 0) {
            c = c->last;
            if (c && c->type == XML_ELEMENT_NODE &&
                xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(HtmlVorlauf::kMarke)) == 0) {
                xmlChar* roh = xmlGetProp(c, reinterpret_cast<const xmlChar*>("ende"));
                const QString ende = utf8(roh);
                xmlFree(roh);
                c = eines(ende, {"td", "th", "tr", "tbody", "thead", "tfoot"}) ? c->prev : nullptr;
            }
        }
        // Of captions libxml2 put one in another, a browser has the last open.
        int tiefe = 0;
        for (xmlNode* d = c ? c->last : nullptr; d && d->type == XML_ELEMENT_NODE && tiefe < kElementTiefe;
             d = d->last, ++tiefe)
            if (xmlStrcasecmp(d->name, reinterpret_cast<const xmlChar*>("caption")) == 0 &&
                m_beschriftungen.contains(d))
                c = d;
        const auto k = c && c->type == XML_ELEMENT_NODE ? m_beschriftungen.constFind(c) : m_beschriftungen.constEnd();
        if (k == m_beschriftungen.constEnd() || beschriftungBeendet(c))
            return false;
        const int t = e.ziel;
        xmlNode* weiter = marke->next;
        e.n = nullptr;
        m_e.push_back({weiter, nullptr, Ort::Fluss, *k, -1, -1, -1, m_aussen.value(t, -1), false, Teil::Ohne, t, true});
        return true;
    }

    // Node n follows where libxml2 ended a caption that a browser still has open (at an
    // end tag or a table's end it passes over there): n and what follows at its level stand
    // in that caption, to a table part's tag or the caption's end.
    bool weiterInDerBeschriftung(xmlNode* n)
    {
        Ebene& e = m_e.back();
        const int t = m_offen.tabelle;
        if (e.ort == Ort::Fluss ? e.frei != t || e.beschriftung : e.ziel != t)
            return false;
        if (n->type == XML_ELEMENT_NODE) {
            const QString name = utf8(n->name).toLower();
            if (eines(name, {"td", "th", "tr", "tbody", "thead", "tfoot", "caption", "col", "colgroup", "table"})) {
                m_offen = Offen{};
                return false;
            }
        }
        e.n = nullptr;
        m_e.push_back(
            {n, nullptr, Ort::Fluss, m_offen.block, -1, -1, -1, m_aussen.value(t, -1), false, Teil::Ohne, t, true});
        m_offen = Offen{};
        return true;
    }

    // The content of a cell of table t ends (only a cell of that name where `nur` names
    // one): the levels of it read on as the table's level they stand on. False where they
    // stand on none.
    bool zellenEnde(int t, const QString& nur = QString())
    {
        size_t p = m_e.size();
        while (p > 0 && m_e[p - 1].ort == Ort::Fluss && m_e[p - 1].inhalt && m_e[p - 1].zelle == t)
            --p;
        if (p == 0 || p == m_e.size() || m_e[p - 1].ort == Ort::Fluss || m_e[p - 1].ziel != t)
            return false;
        if (!nur.isEmpty() && m_k[size_t(m_e[p].ziel)].name != nur)
            return false;
        wieDort(p);
        return true;
    }

    // Table t ends where its cell's content or its own level stands: what follows is read
    // as after it.
    void tabellenEnde(int t)
    {
        if (m_offen.tabelle == t)
            m_offen = Offen{};
        size_t p = m_e.size();
        while (p > 0 && m_e[p - 1].ort == Ort::Fluss && m_e[p - 1].inhalt && m_e[p - 1].zelle == t)
            --p;
        while (p > 0 && m_e[p - 1].ort != Ort::Fluss && m_e[p - 1].ziel == t)
            --p;
        if (p > 0 && p < m_e.size())
            wieDort(p);
    }

    // n alone, as content of the group before table t.
    void vorDieTabelle(xmlNode* n, int t)
    {
        m_e.push_back({n, n->next, Ort::Fluss, davor(t), -1, -1, -1, m_aussen.value(t, -1), false, Teil::Ohne, t});
    }

    // What follows at the levels that stand in table t but in none of its cells is read as
    // at the table's own level (as the browser leaves those elements there), or with
    // `ende` as after the table.
    void inDieTabelle(int t, bool ende)
    {
        if (m_offen.tabelle == t)
            m_offen = Offen{};
        size_t p = m_e.size();
        while (p > 0 && m_e[p - 1].ort == Ort::Fluss && m_e[p - 1].frei == t)
            --p;
        while (ende && p > 0 && m_e[p - 1].ort != Ort::Fluss && m_e[p - 1].ziel == t)
            --p;
        if (p == 0)
            return;
        for (size_t q = p; q < m_e.size(); ++q)
            if (formatierend(m_e[q].element))
                m_formatiert = true;
        wieDort(p);
    }

    // The levels from p on read on as the one below them: their elements are closed.
    void wieDort(size_t p)
    {
        const Ebene wie = m_e[p - 1];
        for (size_t q = p; q < m_e.size(); ++q) {
            Ebene x = wie;
            x.n = m_e[q].n;
            x.ende = m_e[q].ende;
            m_fremd -= m_e[q].fremd ? 1 : 0;
            m_fremd += x.fremd ? 1 : 0;
            m_e[q] = x;
        }
    }

    // The end tag at mark n with which libxml2 ended the element before it and one of a
    // special kind open in that, where a browser passes it over (an item's end tag over
    // a list, another's over any element of that kind) or, for a formatting element,
    // takes that element out of it: what follows stands in a block of its own to that
    // element's end, as it stands in that element to a browser.
    bool offenLassen(xmlNode* n, const QString& ende)
    {
        Ebene& e = m_e.back();
        const xmlNode* x = n->prev;
        if (e.ort != Ort::Fluss || !x || x->type != XML_ELEMENT_NODE || utf8(x->name).toLower() != ende ||
            (ende != QLatin1String("li") && speziell(ende)))
            return false;
        xmlNode* offen = nullptr;
        int tiefe = 0;
        for (xmlNode* s = x->last; s && s->type == XML_ELEMENT_NODE && tiefe < kElementTiefe; s = s->last, ++tiefe) {
            const QString name = utf8(s->name).toLower();
            if (ende == QLatin1String("li") ? name == QLatin1String("ul") || name == QLatin1String("ol")
                                            : speziell(name)) {
                offen = s;
                break;
            }
        }
        if (!offen || eines(utf8(offen->name).toLower(), {"table", "td", "th", "tr", "tbody", "thead", "tfoot",
                                                          "caption", "colgroup", "col", "html", "body", "head"}))
            return false;
        if (m_e.size() >= size_t(kElementTiefe))
            return false;
        Ebene weiter = e;
        weiter.n = n->next;
        weiter.ende = e.ende;
        weiter.ziel = neu(Art::Element, e.ziel, QStringLiteral("div"));
        weiter.element = offen;
        weiter.fremd = false;
        e.n = nullptr;
        m_e.push_back(weiter);
        return true;
    }

    // The end tag of an element that ends what stands open in it where libxml2 passed it
    // over, as it gives a division and some others a rank no end tag of lower rank closes:
    // the element is closed, as a browser closes it where it is in scope.
    bool blockSchliessen(const QString& name)
    {
        if (!schliesstImUmfang(name))
            return false;
        for (size_t p = m_e.size(); p > 1 && m_e.size() - p < size_t(kElementTiefe); --p) {
            const Ebene& x = m_e[p - 1];
            if (x.fremd)
                continue;
            if (x.ort != Ort::Fluss || !x.element || x.element->type != XML_ELEMENT_NODE)
                return false;
            const QString n = utf8(x.element->name).toLower();
            if (n == name) {
                // The levels an end tag before made read as this element's are closed too.
                size_t q = p - 1;
                while (q > 1 && p - q < size_t(kElementTiefe) && m_e[q - 1].element == x.element)
                    --q;
                wieDort(q);
                return true;
            }
            if (grenze(n, name))
                return false;
        }
        return false;
    }

    // An end tag that libxml2 passed over because a table part it made outside a table
    // stood open: the element of its name, where the browser (which made no such part)
    // has it open and reaches it by the standard's rule for an end tag (in scope, no
    // element of a special kind before it unless it is one), is closed.
    bool schliessen(const QString& name)
    {
        if (m_fremd == 0)
            return false;
        const bool besonders = speziell(name);
        bool fremd = false;
        for (size_t p = m_e.size(); p > 0 && m_e.size() - p < size_t(kElementTiefe); --p) {
            const Ebene& x = m_e[p - 1];
            if (x.fremd) {
                fremd = true;
                continue;
            }
            if (x.ort != Ort::Fluss || !x.element || x.element->type != XML_ELEMENT_NODE)
                return false;
            const QString n = utf8(x.element->name).toLower();
            if (n == name) {
                if (fremd)
                    wieDort(p - 1);
                return fremd;
            }
            if (grenze(n, name) || (!besonders && speziell(n)))
                return false;
        }
        return false;
    }

    // A section of table t: its rows' level.
    void abschnitt(xmlNode* n, const QString& name, int t)
    {
        kinder(n, Ort::Tabelle, t);
        m_e.back().teil = name == QLatin1String("thead")   ? Teil::Kopf
                          : name == QLatin1String("tfoot") ? Teil::Fuss
                                                           : Teil::Rumpf;
    }

    // What the pre-pass marked: an end tag libxml2 passed over.
    void marke(xmlNode* n)
    {
        xmlChar* roh = xmlGetProp(n, reinterpret_cast<const xmlChar*>("ende"));
        const QString ende = utf8(roh);
        xmlFree(roh);
        if (m_e.back().ort != Ort::Fluss && n->prev && n->prev->type == XML_ELEMENT_NODE &&
            ende == utf8(n->prev->name).toLower() &&
            eines(ende, {"td", "th", "tr", "tbody", "thead", "tfoot", "caption"}))
            m_offenDavor.insert(m_e.back().ziel);
        if (ende == QLatin1String("p-tabelle")) {
            // The paragraph a table's tag ended: a formatting element open in it a browser
            // keeps in its list, to take up again for what it puts before the table.
            int tiefe = 0;
            const xmlNode* p = n->prev;
            if (p && p->type == XML_ELEMENT_NODE && xmlStrcasecmp(p->name, reinterpret_cast<const xmlChar*>("p")) == 0)
                for (const xmlNode* x = p->last; x && tiefe < kElementTiefe; x = x->last, ++tiefe)
                    if (formatierend(x))
                        m_formatiert = true;
            return;
        }
        if (ende == QLatin1String(" ")) {
            // White space beside control characters that a browser puts before the table.
            const Ebene& e = m_e.back();
            if (e.ort != Ort::Fluss)
                m_k[size_t(neu(Art::Text, davor(e.ziel)))].text = ende;
            return;
        }
        if (offenLassen(n, ende))
            return;
        const bool absatz = ende == QLatin1String("p");
        const bool geschlossen = absatz && n->prev && n->prev->type == XML_ELEMENT_NODE &&
                                 xmlStrcasecmp(n->prev->name, reinterpret_cast<const xmlChar*>("p")) == 0;
        // libxml2 ended the element before the mark with the end tag itself.
        const bool beendet = n->prev && n->prev->type == XML_ELEMENT_NODE && utf8(n->prev->name).toLower() == ende;
        if (geschlossen || schliessen(ende) || (!beendet && blockSchliessen(ende)))
            return;
        Ebene& e = m_e.back();
        if (absatz) {
            // Where no paragraph is open (libxml2 closed none here), a browser makes an
            // empty one: a break, which at the start of the body shows nothing. In a
            // table but in no cell, it stands before the table.
            if (e.ort != Ort::Fluss) {
                neu(Art::Element, davor(e.ziel), QStringLiteral("p"));
                return;
            }
            if (!(e.ziel == 0 && m_k[0].kinder.empty())) {
                e.tabelle = -1;
                neu(Art::Element, e.ziel, QStringLiteral("p"));
            }
            return;
        }
        // A table's end that libxml2 took for that of a table a browser had ended: the
        // browser ends the one it stands in, whose own end libxml2 takes for that of the
        // one around it in turn.
        if (ende == QLatin1String("table")) {
            if (!n->prev || !m_frueh.contains(n->prev))
                return;
            if (e.ort == Ort::Fluss && e.frei >= 0)
                inDieTabelle(e.frei, true);
            else if (e.ort != Ort::Fluss || e.inhalt)
                tabellenEnde(e.ort == Ort::Fluss ? e.zelle : e.ziel);
            else
                return;
            for (xmlNode* a = n->parent; a; a = a->parent)
                if (a->type == XML_ELEMENT_NODE &&
                    xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar*>("table")) == 0) {
                    m_frueh.insert(a);
                    break;
                }
            return;
        }
        if (ende == QLatin1String("caption")) {
            if (e.ort == Ort::Fluss && e.frei >= 0 && e.beschriftung)
                inDieTabelle(e.frei, false);
            return;
        }
        // A column's tag ends what stands open in a table but in no cell, a caption too.
        if (ende == QLatin1String("col") && e.ort == Ort::Fluss && e.frei >= 0) {
            inDieTabelle(e.frei, false);
            return;
        }
        const bool zelle = ende == QLatin1String("td") || ende == QLatin1String("th");
        if (ende != QLatin1String("col") && beschriftungWeiter(n))
            return;
        // A cell's end where libxml2 left a table open in it that a browser had ended.
        if (zelle) {
            if (e.ort == Ort::Fluss && e.inhalt)
                zellenEnde(e.zelle, ende);
            return;
        }
        // A row's or a section's end in a cell ends the cell and the row there, the
        // section too for a section's and a column's tag ("col"); what follows is read as
        // in the table. A section's end tag counts only in that section (the body's where
        // the markup names none).
        if (e.ort != Ort::Fluss || !e.inhalt)
            return;
        const bool gilt = ende == QLatin1String("tr") || ende == QLatin1String("col") ||
                          (ende == QLatin1String("tbody") && (e.teil == Teil::Ohne || e.teil == Teil::Rumpf)) ||
                          (ende == QLatin1String("thead") && e.teil == Teil::Kopf) ||
                          (ende == QLatin1String("tfoot") && e.teil == Teil::Fuss);
        if (!gilt)
            return;
        const int t = e.zelle;
        size_t p = m_e.size();
        for (; p > 0 && m_e[p - 1].ort == Ort::Fluss && m_e[p - 1].inhalt && m_e[p - 1].zelle == t; --p) {
            Ebene& x = m_e[p - 1];
            x.ort = Ort::Tabelle;
            x.ziel = t;
            x.zeile = -1;
            x.inhalt = false;
        }
        for (; p > 0 && m_e[p - 1].ort != Ort::Fluss && m_e[p - 1].ziel == t; --p) {
            Ebene& x = m_e[p - 1];
            x.ort = Ort::Tabelle;
            x.zeile = -1;
            if (ende != QLatin1String("tr"))
                x.teil = Teil::Ohne;
        }
    }

    const bool m_fragment;
    const bool m_eigene;
    int m_fremd = 0; // the levels of table parts outside a table open
    std::vector<Knoten>& m_k = m_b.k;
    QHash<int, int> m_aussen;                    // a table: the table in a cell of which it stands, or -1
    QSet<const xmlNode*> m_frueh;                // the tables a browser ended before libxml2 did
    QHash<const xmlNode*, int> m_beschriftungen; // a caption taken into a table: its block
    QSet<int> m_bloecke;                         // those blocks
    // The caption a browser has open where libxml2 ended it: its table and block.
    struct Offen {
        int tabelle = -1, block = -1;
    } m_offen;
    // A formatting element stood open in a table when a part of it began, or was ended by
    // the end of an element around it: a browser keeps it in its list to take up again,
    // past the table's end too.
    bool m_formatiert = false;
    // The tables (at their own level) where libxml2 ended an element put before the table
    // with the end tag of a table part it had left open and a browser had ended: the
    // browser leaves the element open, up to the table's next part.
    QSet<int> m_offenDavor;
    std::vector<Ebene> m_e;
};

} // namespace

Baum lesen(const QByteArray& text, bool fragment, bool eigene)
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
    Leser leser(fragment, eigene);
    if (doc)
        leser.lesen(doc->children);
    xmlFreeDoc(doc);
    return std::move(leser.m_b);
}

} // namespace HtmlBaum
