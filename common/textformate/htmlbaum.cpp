#include "textformate/htmlbaum.h"

#include "textformate/htmlarten.h"
#include "textformate/htmlleser.h"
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

// White space as HTML has it, which a table keeps: a no-break space is put before it.
bool leerImHtml(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f') ||
               c == QLatin1Char('\r');
    });
}

} // namespace

// The table element x stands in last (the last child of the last child … of it), or null.
const xmlNode* Leser::tabelleUm(const xmlNode* x)
{
    for (int tiefe = 0; x->parent && x->parent->last == x && tiefe < kElementTiefe; ++tiefe) {
        x = x->parent;
        if (x->type != XML_ELEMENT_NODE)
            return nullptr;
        if (xmlStrcasecmp(x->name, reinterpret_cast<const xmlChar*>("table")) == 0)
            return x;
    }
    return nullptr;
}

// The name of the node element n becomes.
QString Leser::knotenName(const xmlNode* n)
{
    QString name = utf8(n->name).toLower();
    if (name.startsWith(QLatin1String(HtmlVorlauf::kFremd)))
        name = QStringLiteral("span"); // an element a browser does not know
    return name;
}

void Leser::lesen(xmlNode* wurzel)
{
    m_e.push_back({wurzel, nullptr, Ort::Fluss, 0});
    while (!m_e.empty()) {
        Ebene& e = m_e.back();
        if (!e.n || e.n == e.ende) {
            if (e.ort == Ort::Fluss && formatierend(e.element) && !eigenesEnde(e.element))
                m_formatiert.insert(e.zelle);
            if (e.ort == Ort::Fluss && e.beschriftung && e.frei >= 0 && m_bloecke.contains(e.ziel))
                m_offen = e.element && eigenesEnde(e.element) ? Offen{} : Offen{e.frei, e.ziel};
            if (e.ort == Ort::Fluss && e.inhalt && m_k[size_t(e.ziel)].art == Art::Zelle && e.element &&
                m_k[size_t(e.ziel)].name == utf8(e.element->name).toLower()) {
                m_zelle = eigenesEnde(e.element) ? Offen{} : Offen{e.zelle, e.ziel, e.teil, e.element};
                m_teilBeendet = eigenesEnde(e.element) ? e.element : nullptr;
            }
            if (e.ort == Ort::Fluss && e.frei >= 0 && !e.beschriftung && e.element && e.ziel > 0 &&
                m_k[size_t(e.ziel)].art == Art::Element && m_k[size_t(e.ziel)].name == knotenName(e.element))
                m_davor = eigenesEnde(e.element) ? Offen{} : Offen{e.frei, e.ziel, e.teil, e.element};
            if (e.ort == Ort::Zeile && e.element &&
                xmlStrcasecmp(e.element->name, reinterpret_cast<const xmlChar*>("tr")) == 0) {
                // A row no other began in since, which a browser has open up to this end tag.
                const auto& zeilen = m_k[size_t(e.ziel)].kinder;
                m_teilBeendet =
                    eigenesEnde(e.element) && !zeilen.empty() && zeilen.back() == e.zeile ? e.element : nullptr;
            }
            if (e.ort == Ort::Fluss && e.frei < 0 && !e.inhalt && e.element && m_frueh.contains(tabelleUm(e.element)) &&
                !eigenesEnde(e.element) && e.ziel > 0 && m_k[size_t(e.ziel)].art == Art::Element &&
                m_k[size_t(e.ziel)].name == knotenName(e.element))
                m_nachTabelle = Offen{-1, e.ziel, Teil::Ohne, e.element};
            m_fremd -= e.fremd ? 1 : 0;
            m_e.pop_back();
            continue;
        }
        xmlNode* n = e.n;
        e.n = n->next;
        nehmen(n);
    }
}

int Leser::neu(Art art, int eltern, const QString& name)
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
Farbe Leser::attribute(xmlNode* n, int k)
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
int Leser::neueTabelle(int ziel, xmlNode* n, int zelle)
{
    neu(Art::Gruppe, ziel);
    neu(Art::Gruppe, ziel);
    const int t = neu(Art::Tabelle, ziel, QStringLiteral("table"));
    attribute(n, t);
    m_aussen.insert(t, zelle);
    return t;
}

int Leser::neueZeile(int t, xmlNode* n)
{
    const int z = neu(Art::Zeile, t, QStringLiteral("tr"));
    attribute(n, z);
    return z;
}

int Leser::neueZelle(int z, xmlNode* n, const QString& name)
{
    const int c = neu(Art::Zelle, z, name);
    attribute(n, c);
    return c;
}

// n's children at a level of their own; a cell's content (`inhalt`) and the section
// its rows stand in as the level n stands at has them.
void Leser::kinder(xmlNode* n, Ort ort, int ziel, int zeile, int zelle, bool inhalt)
{
    const Ebene& o = m_e.back();
    const bool fluss = ort == Ort::Fluss;
    m_e.push_back({n->children, nullptr, ort, ziel, zeile, -1, -1, zelle, inhalt, o.teil, fluss ? o.frei : -1,
                   fluss && o.beschriftung, n});
}

// n's children at a level like the one it stands at.
void Leser::wieHier(xmlNode* n)
{
    Ebene e = m_e.back();
    e.n = n->children;
    e.ende = nullptr;
    e.element = n;
    e.fremd = false;
    m_e.push_back(e);
}

void Leser::zellenInhalt(xmlNode* n, int zelle, int t)
{
    kinder(n, Ort::Fluss, zelle, -1, t, true);
    m_e.back().frei = -1;
    m_e.back().beschriftung = false;
}

// Whether white space n stands where a browser's insertion point is in the table, not in
// an element it put before it: first in a table part, or after a cell, a row or a section
// it ended.
bool Leser::inDerTabelle(const xmlNode* n) const
{
    if (!n->prev)
        return n->parent && n->parent->type == XML_ELEMENT_NODE &&
               eines(utf8(n->parent->name).toLower(), {"table", "tbody", "thead", "tfoot", "tr"});
    const xmlNode* v = n->prev;
    if (!markeEnde(v).isNull())
        v = v->prev;
    return v && (v == m_teilBeendet || (v->type == XML_ELEMENT_NODE &&
                                        eines(utf8(v->name).toLower(), {"tbody", "thead", "tfoot"}) && eigenesEnde(v)));
}

// Table part n outside a table, whose tag a browser passes over: where libxml2 ended the
// paragraph before it at the tag, n's content and what follows it stand in that
// paragraph, which the browser has open.
void Leser::imAbsatz(xmlNode* n)
{
    const Ebene& e = m_e.back();
    xmlNode* p = n->prev;
    if (m_fragment || e.ort != Ort::Fluss || e.frei >= 0 || !p || p->type != XML_ELEMENT_NODE ||
        xmlStrcasecmp(p->name, reinterpret_cast<const xmlChar*>("p")) != 0 || eigenesEnde(p) ||
        m_k[size_t(e.ziel)].kinder.empty() || m_e.size() + 2 >= size_t(kElementTiefe))
        return;
    const int k = m_k[size_t(e.ziel)].kinder.back();
    if (m_k[size_t(k)].art != Art::Element || m_k[size_t(k)].name != QLatin1String("p"))
        return;
    Ebene weiter = e;
    weiter.n = n->next;
    weiter.ziel = k;
    weiter.element = p;
    weiter.fremd = false;
    weiterLesen(weiter);
}

void Leser::nehmen(xmlNode* n)
{
    if ((m_offen.tabelle >= 0 && weiterInDerBeschriftung(n)) || (m_zelle.tabelle >= 0 && weiterInDerZelle(n)) ||
        (m_davor.tabelle >= 0 && weiterDavor(n)))
        return;
    const size_t i = m_e.size() - 1;
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        const QString t = utf8(n->content);
        Ebene& e = m_e[i];
        if (e.ort == Ort::Fluss) {
            if (!leerImHtml(t))
                e.tabelle = -1;
            m_k[size_t(neu(Art::Text, e.ziel))].text = t;
        } else if (!leerImHtml(t)) {
            m_k[size_t(neu(Art::Text, davor(e.ziel)))].text = t;
        } else if ((formatiertBei(e.ziel) || m_offenDavor.contains(e.ziel)) &&
                   !m_k[size_t(davor(e.ziel))].kinder.empty() && !inDerTabelle(n)) {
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
    QString name = knotenName(n);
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
    // Qt's reader takes its old "<qt>" for the body; to a browser it is an element it does
    // not know.
    if (name == QLatin1String("html") || name == QLatin1String("head") || name == QLatin1String("body") ||
        (name == QLatin1String("qt") && m_eigene)) {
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
            m_e.back().teil = Teil::Ohne; // not the section of a cell it stands in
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
            imAbsatz(n);
            kinder(n, Ort::Fluss, m_e.back().ziel);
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
            const bool fremd = e.zelle < 0 && !m_fragment;
            if (fremd)
                imAbsatz(n);
            const Ebene& a = m_e.back();
            kinder(n, Ort::Fluss, a.ziel, -1, a.zelle, a.inhalt);
            if (fremd) {
                m_e.back().fremd = true;
                ++m_fremd;
            }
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
            const int t = e.ziel;
            ohneZeile(t);
            kinder(n, Ort::Zeile, t, neueZeile(t, n));
        } else if (zelle) {
            if (e.zeile < 0)
                e.zeile = neueZeile(e.ziel, nullptr);
            zellenInhalt(n, neueZelle(e.zeile, n, name), e.ziel);
        } else if (gruppe) {
            const int t = e.ziel;
            ohneZeile(t);
            abschnitt(n, name, t);
        } else if (name == QLatin1String("caption")) {
            const int t = e.ziel;
            ohneAbschnitt(t);
            tabellenBeschriftung(n, t);
        } else {
            vorDieTabelle(n, e.ziel);
        }
        return;
    case Ort::Zeile:
        if (zelle) {
            zellenInhalt(n, neueZelle(e.zeile, n, name), e.ziel);
        } else if (name == QLatin1String("tr")) {
            const int t = e.ziel;
            ohneZeile(t);
            kinder(n, Ort::Zeile, t, neueZeile(t, n));
        } else if (gruppe) {
            // A browser ends the row there and begins the section.
            const int t = e.ziel;
            ohneZeile(t);
            abschnitt(n, name, t);
        } else if (name == QLatin1String("caption")) {
            const int t = e.ziel;
            ohneAbschnitt(t);
            tabellenBeschriftung(n, t);
        } else {
            vorDieTabelle(n, e.ziel);
        }
        return;
    }
}

// Caption n of table t: a block of the table's own, before it as Qt has no caption.
void Leser::tabellenBeschriftung(xmlNode* n, int t)
{
    const int k = neu(Art::Element, beschriftung(t), QStringLiteral("div"));
    attribute(n, k);
    kinder(n, Ort::Fluss, k, -1, m_aussen.value(t, -1));
    m_e.back().frei = t;
    m_e.back().beschriftung = true;
    m_beschriftungen.insert(n, k);
    m_bloecke.insert(k);
}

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
