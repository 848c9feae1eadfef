#include "textformate/htmlleser.h"

#include "textformate/htmlarten.h"
#include "textformate/htmlvorlauf.h"

#include <libxml/tree.h>

namespace HtmlBaum {

// An end tag where libxml2 ended a caption in the element it ends (a cell, a row, a
// section, a formatting element or another the caption stood in), which a browser had
// taken out into the table and leaves open, passing over such end tags: what follows
// at this level stands in that caption, to a table part's tag or the caption's end.
bool Leser::beschriftungWeiter(xmlNode* marke)
{
    Ebene& e = m_e.back();
    if (e.ort == Ort::Fluss)
        return false;
    // A table part's mark last in an element is that of an end tag that left the
    // caption before it open, nothing after it: the caption is still open.
    xmlNode* c = marke->prev;
    int tiefe = 0;
    while (c && c->type == XML_ELEMENT_NODE && tiefe++ < kElementTiefe &&
           xmlStrcasecmp(c->name, reinterpret_cast<const xmlChar*>("caption")) != 0) {
        c = c->last;
        const QString ende = markeEnde(c);
        if (!ende.isNull())
            c = eines(ende, {"td", "th", "tr", "tbody", "thead", "tfoot"}) ? c->prev : nullptr;
    }
    // Of captions libxml2 put one in another, a browser has the last open.
    tiefe = 0;
    for (xmlNode* d = c ? c->last : nullptr; d && d->type == XML_ELEMENT_NODE && tiefe < kElementTiefe;
         d = d->last, ++tiefe)
        if (xmlStrcasecmp(d->name, reinterpret_cast<const xmlChar*>("caption")) == 0 && m_beschriftungen.contains(d))
            c = d;
    const auto k = c && c->type == XML_ELEMENT_NODE ? m_beschriftungen.constFind(c) : m_beschriftungen.constEnd();
    if (k == m_beschriftungen.constEnd() || beendet(c))
        return false;
    weiterLesen(beschriftungsEbene(marke->next, *k, e.ziel));
    return true;
}

// Node n follows where libxml2 ended a caption that a browser still has open (at an
// end tag or a table's end it passes over there): n and what follows at its level stand
// in that caption, to a table part's tag or the caption's end.
bool Leser::weiterInDerBeschriftung(xmlNode* n)
{
    if (!anDerTabelle(m_offen.tabelle, false))
        return false;
    const Offen b = m_offen;
    m_offen = Offen{};
    if (tabellenteil(n))
        return false;
    weiterLesen(beschriftungsEbene(n, b.block, b.tabelle));
    return true;
}

// Node n, the first taken after libxml2 ended a cell, follows at a level of the table
// where libxml2 ended it at an end tag that a browser passes over in a cell or acts on
// there (the marks say which), or at the end of an element around the cell: n and what
// follows at its level stand in that cell, to a table part's tag.
bool Leser::weiterInDerZelle(xmlNode* n)
{
    const Offen z = m_zelle;
    m_zelle = Offen{};
    if (!anDerTabelle(z.tabelle, true) || tabellenteil(n))
        return false;
    // The end tag that ended the element around the cell ends the cell for a browser
    // too where it names the cell, its row or its section: nothing more to do.
    const QString ende = markeEnde(n);
    if (!ende.isNull() && n->prev && n->prev->type == XML_ELEMENT_NODE && utf8(n->prev->name).toLower() == ende &&
        (ende == QLatin1String("tr") || ende == m_k[size_t(z.block)].name || abschnittsEnde(ende, z.teil)))
        return true;
    // Where libxml2 ends what stands around it, the cell is still open after it.
    weiterLesen({n, nullptr, Ort::Fluss, z.block, -1, -1, -1, z.tabelle, true, z.teil, -1, false, z.element});
    return true;
}

// Node n follows at a level of the table where libxml2 ended an element it had put before
// the table at an end tag that a browser passes over there, as it has no other element
// open above the table: n and what follows at its level stand in that element.
bool Leser::weiterDavor(xmlNode* n)
{
    const Offen d = m_davor;
    m_davor = Offen{};
    const QString ende = markeEnde(n);
    if (ende.isEmpty() || ende.contains(QLatin1Char('-')) || ende.contains(QLatin1Char(' ')) ||
        !anDerTabelle(d.tabelle, false) || ende == m_k[size_t(d.block)].name ||
        (d.element && ende == utf8(d.element->name).toLower()) || eines(ende, {"table", "body", "html"}) ||
        (n->prev && n->prev == m_teilBeendet))
        return false;
    // A row's and a section's end tag end them where they are open.
    if ((ende == QLatin1String("tr") && zeileOffen(d.tabelle)) || abschnittsEnde(ende, d.teil))
        return false;
    // Where libxml2 ends what stands around it, the element is still open after it.
    Ebene weiter = davorEbene(n, nullptr, d.block, d.tabelle);
    weiter.element = d.element;
    weiterLesen(weiter);
    return true;
}

// Whether the level read stands in table t but in none of its cells: its own, a row's, or
// one put before the table; a caption's only with `beschriftung`.
bool Leser::anDerTabelle(int t, bool beschriftung) const
{
    const Ebene& e = m_e.back();
    return e.ort == Ort::Fluss ? e.frei == t && (beschriftung || !e.beschriftung) : e.ziel == t;
}

// What follows at the level read is read at `weiter` instead, from its node on.
void Leser::weiterLesen(const Ebene& weiter)
{
    m_e.back().n = nullptr;
    m_e.push_back(weiter);
}

// A level put before table t from n to `ende`, its content taken by `ziel`.
Leser::Ebene Leser::davorEbene(xmlNode* n, xmlNode* ende, int ziel, int t) const
{
    return {n, ende, Ort::Fluss, ziel, -1, -1, -1, m_aussen.value(t, -1), false, Teil::Ohne, t};
}

// A level of table t's caption from n on, its content taken by the caption's block.
Leser::Ebene Leser::beschriftungsEbene(xmlNode* n, int block, int t) const
{
    return {n, nullptr, Ort::Fluss, block, -1, -1, -1, m_aussen.value(t, -1), false, Teil::Ohne, t, true};
}

bool Leser::tabellenteil(const xmlNode* n)
{
    return n->type == XML_ELEMENT_NODE && eines(utf8(n->name).toLower(), {"td", "th", "tr", "tbody", "thead", "tfoot",
                                                                          "caption", "col", "colgroup", "table"});
}

// Whether a browser ended caption c, once for each caption: a long one is walked once
// however many end tags follow it.
bool Leser::beendet(const xmlNode* c)
{
    auto it = m_beendet.constFind(c);
    if (it == m_beendet.constEnd())
        it = m_beendet.insert(c, beschriftungBeendet(c, 1 << 20));
    return *it;
}

// The content of a cell of table t ends (only a cell of that name where `nur` names
// one): the levels of it read on as the table's level they stand on. False where they
// stand on none.
bool Leser::zellenEnde(int t, const QString& nur)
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
void Leser::tabellenEnde(int t)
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
void Leser::vorDieTabelle(xmlNode* n, int t)
{
    Ebene e = davorEbene(n, n->next, davor(t), t);
    e.teil = m_e.back().teil; // the section it stands in
    m_e.push_back(e);
}

// What follows at the levels that stand in table t but in none of its cells is read as
// at the table's own level (as the browser leaves those elements there), or with
// `ende` as after the table.
void Leser::inDieTabelle(int t, bool ende)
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
    for (size_t q = p; q < m_e.size(); ++q) {
        if (formatierend(m_e[q].element))
            m_formatiert.insert(m_e[q].zelle);
    }
    wieDort(p);
}

// The levels from p on read on as the one below them: their elements are closed, a
// paragraph among them too, so that its end tag after it makes another, as a browser's
// does where none is open.
void Leser::wieDort(size_t p)
{
    const Ebene wie = m_e[p - 1];
    for (size_t q = p; q < m_e.size(); ++q) {
        if (m_e[q].element && xmlStrcasecmp(m_e[q].element->name, reinterpret_cast<const xmlChar*>("p")) == 0)
            m_teilEndet.insert(m_e[q].element);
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
// a list, a paragraph's over a button, another's over any element of that kind) or, for a formatting element,
// takes that element out of it: what follows stands in a block of its own to that
// element's end, as it stands in that element to a browser.
bool Leser::offenLassen(xmlNode* n, const QString& ende)
{
    Ebene& e = m_e.back();
    xmlNode* x = n->prev;
    const bool punkt = ende == QLatin1String("li");
    const bool absatz = ende == QLatin1String("p");
    if (!x || x->type != XML_ELEMENT_NODE || utf8(x->name).toLower() != ende || (!punkt && !absatz && speziell(ende)))
        return false;
    xmlNode* offen = nullptr;
    int tiefe = 0;
    for (xmlNode* s = x->last; s && s->type == XML_ELEMENT_NODE && tiefe < kElementTiefe; s = s->last, ++tiefe) {
        const QString name = utf8(s->name).toLower();
        if (punkt    ? name == QLatin1String("ul") || name == QLatin1String("ol")
            : absatz ? name == QLatin1String("button")
                     : speziell(name)) {
            offen = s;
            break;
        }
    }
    if (!offen || eines(utf8(offen->name).toLower(), {"table", "td", "th", "tr", "tbody", "thead", "tfoot", "caption",
                                                      "colgroup", "col", "html", "body", "head"}))
        return false;
    if (m_e.size() + 1 >= size_t(kElementTiefe))
        return false;
    Ebene weiter = e;
    if (e.ort != Ort::Fluss) {
        // The element stood in a table but in no cell: what stays open of it stands before
        // the table, as the element did.
        weiter = davorEbene(nullptr, e.ende, davor(e.ziel), e.ziel);
    }
    weiter.ende = e.ende;
    weiter.fremd = false;
    e.n = nullptr;
    if (punkt || absatz) {
        // The item stays open around the list, the paragraph around the button: what
        // follows the inner one's end stands in it, to its own end.
        weiter.n = nullptr;
        weiter.ziel = neu(Art::Element, weiter.ziel, QStringLiteral("div"));
        weiter.element = x;
        m_e.push_back(weiter);
    }
    weiter.ziel = neu(Art::Element, weiter.ziel, QStringLiteral("div"));
    weiter.element = offen;
    m_e.push_back(weiter);
    // The blocks libxml2 ended in that one at the end tag stay open too, the innermost
    // taking what follows.
    tiefe = 0;
    for (xmlNode* s = offen->last; s && s->type == XML_ELEMENT_NODE && !eigenesEnde(s) &&
                                   m_e.size() + 1 < size_t(kElementTiefe) && tiefe < kElementTiefe;
         s = s->last, ++tiefe) {
        const QString name = utf8(s->name).toLower();
        if (!speziell(name) || eines(name, {"table", "td", "th", "tr", "tbody", "thead", "tfoot", "caption", "colgroup",
                                            "col", "html", "body", "head"}))
            continue;
        m_e.back().n = nullptr;
        weiter.ziel = neu(Art::Element, weiter.ziel, QStringLiteral("div"));
        weiter.element = s;
        m_e.push_back(weiter);
    }
    m_e.back().n = n->next;
    if (punkt && n->parent) {
        m_nachlauf.insert(n->parent, {offen, x});
        m_nachlaufOffen.insert(offen, n->parent);
    }
    return true;
}

// The end tag at mark n with which libxml2 ended the element before it, in which an item
// stood open around a list (offenLassen) that is still open: a browser ends that list
// with it, and the element and the item stay open, to their own ends.
bool Leser::nachlaufen(xmlNode* n, const QString& ende)
{
    const auto it = n->prev ? m_nachlauf.constFind(n->prev) : m_nachlauf.constEnd();
    if (it == m_nachlauf.constEnd() || utf8(it->liste->name).toLower() != ende ||
        utf8(n->prev->name).toLower() != ende || m_e.back().ort != Ort::Fluss ||
        m_e.size() + 1 >= size_t(kElementTiefe))
        return false;
    const Nachlauf l = *it;
    m_nachlauf.remove(n->prev);
    Ebene& e = m_e.back();
    Ebene weiter = e;
    weiter.fremd = false;
    e.n = nullptr;
    weiter.n = nullptr;
    weiter.ziel = neu(Art::Element, weiter.ziel, QStringLiteral("div"));
    weiter.element = n->prev;
    m_e.push_back(weiter);
    weiter.n = n->next;
    weiter.ziel = neu(Art::Element, weiter.ziel, QStringLiteral("div"));
    weiter.element = l.punkt;
    m_e.push_back(weiter);
    return true;
}

// The row table t has open ends, at every level read as the table's own or as a row's
// (where another began, or libxml2 left elements open in it): a cell there begins another.
void Leser::ohneZeile(int t)
{
    for (size_t p = m_e.size(); p > 0 && m_e.size() - p < size_t(kElementTiefe); --p)
        if (m_e[p - 1].ort != Ort::Fluss && m_e[p - 1].ziel == t) {
            m_e[p - 1].ort = Ort::Tabelle;
            m_e[p - 1].zeile = -1;
        }
}

// A column's tag ends the row and the section table t has open.
void Leser::ohneAbschnitt(int t)
{
    ohneZeile(t);
    for (size_t p = m_e.size(); p > 0 && m_e.size() - p < size_t(kElementTiefe); --p)
        if (m_e[p - 1].ort == Ort::Tabelle && m_e[p - 1].ziel == t)
            m_e[p - 1].teil = Teil::Ohne;
}

// Whether table t has a row open below the levels put before it (no more of them looked
// through than elements stand in one another).
bool Leser::zeileOffen(int t) const
{
    size_t p = m_e.size();
    while (p > 0 && m_e.size() - p < size_t(kElementTiefe) && m_e[p - 1].ort == Ort::Fluss && m_e[p - 1].frei == t)
        --p;
    if (p == 0 || m_e[p - 1].ort == Ort::Fluss || m_e[p - 1].ziel != t)
        return false;
    return m_e[p - 1].ort == Ort::Zeile || (m_e[p - 1].ort == Ort::Tabelle && m_e[p - 1].zeile >= 0);
}

// The end tag of an element that ends what stands open in it where libxml2 passed it
// over, as it gives a division and some others a rank no end tag of lower rank closes
// (or a paragraph it had ended before, where a table's tag ends it): the element is
// closed, as a browser closes it where it is in scope.
bool Leser::blockSchliessen(const QString& name)
{
    if (!schliesstImUmfang(name) && name != QLatin1String("p"))
        return false;
    for (size_t p = m_e.size(); p > 1 && m_e.size() - p < size_t(kElementTiefe); --p) {
        const Ebene& x = m_e[p - 1];
        if (x.fremd)
            continue;
        if (x.ort != Ort::Fluss || !x.element || x.element->type != XML_ELEMENT_NODE)
            return false;
        const QString n = utf8(x.element->name).toLower();
        if (n == name) {
            const auto offen = m_nachlaufOffen.constFind(x.element);
            if (offen != m_nachlaufOffen.constEnd()) {
                m_nachlauf.remove(*offen);
                m_nachlaufOffen.erase(offen);
            }
            elementEnde(p);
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
bool Leser::schliessen(const QString& name)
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
                elementEnde(p);
            return fremd;
        }
        if (grenze(n, name) || (!besonders && speziell(n)))
            return false;
    }
    return false;
}

// The element of level p - 1 ends: it and what stands open in it are closed, and the
// levels an end tag before made read as that element's too.
void Leser::elementEnde(size_t p)
{
    const xmlNode* element = m_e[p - 1].element;
    size_t q = p - 1;
    while (q > 1 && p - q < size_t(kElementTiefe) && m_e[q - 1].element == element)
        --q;
    wieDort(q);
}

// A section of table t: its rows' level.
void Leser::abschnitt(xmlNode* n, const QString& name, int t)
{
    kinder(n, Ort::Tabelle, t);
    m_e.back().teil = teilVon(name);
}

// Whether end tag `ende` names the section `teil` (the body where the markup names none).
bool Leser::abschnittsEnde(const QString& ende, Teil teil)
{
    return (ende == QLatin1String("tbody") && (teil == Teil::Ohne || teil == Teil::Rumpf)) ||
           (ende == QLatin1String("thead") && teil == Teil::Kopf) ||
           (ende == QLatin1String("tfoot") && teil == Teil::Fuss);
}

Leser::Teil Leser::teilVon(const QString& name)
{
    return name == QLatin1String("thead") ? Teil::Kopf : name == QLatin1String("tfoot") ? Teil::Fuss : Teil::Rumpf;
}

// What the pre-pass marked: an end tag libxml2 passed over.
void Leser::marke(xmlNode* n)
{
    const QString ende = markeEnde(n);
    if (m_e.back().ort != Ort::Fluss && n->prev && n->prev->type == XML_ELEMENT_NODE && n->prev != m_teilBeendet &&
        ende == utf8(n->prev->name).toLower() && eines(ende, {"td", "th", "tr", "tbody", "thead", "tfoot", "caption"}))
        m_offenDavor.insert(m_e.back().ziel);
    if (ende == QLatin1String("p-tabelle")) {
        // The paragraph a table's tag ended: a formatting element open in it a browser
        // keeps in its list, to take up again for what it puts before the table.
        int tiefe = 0;
        const xmlNode* p = n->prev;
        if (p && p->type == XML_ELEMENT_NODE && xmlStrcasecmp(p->name, reinterpret_cast<const xmlChar*>("p")) == 0) {
            for (const xmlNode* x = p->last; x && tiefe < kElementTiefe; x = x->last, ++tiefe)
                if (formatierend(x))
                    m_formatiert.insert(m_e.back().zelle);
        } else {
            blockSchliessen(QStringLiteral("p")); // one libxml2 had ended before, a browser not
        }
        return;
    }
    if (ende == QLatin1String("p-block"))
        return; // a paragraph a block's tag ended, as libxml2 does too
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
    // Not a paragraph a table part's tag ended for a browser: its "</p>" makes another.
    const bool geschlossen = absatz && n->prev && n->prev->type == XML_ELEMENT_NODE &&
                             xmlStrcasecmp(n->prev->name, reinterpret_cast<const xmlChar*>("p")) == 0 &&
                             !m_teilEndet.contains(n->prev);
    // libxml2 ended the element before the mark with the end tag itself.
    const bool beendet = n->prev && n->prev->type == XML_ELEMENT_NODE && utf8(n->prev->name).toLower() == ende;
    if (geschlossen || schliessen(ende) || (!beendet && blockSchliessen(ende)) || (beendet && nachlaufen(n, ende)))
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
        else {
            // No table is open here for a browser, which passes the end tag over: the
            // element libxml2 ended with the table stays open, what follows in it.
            if (m_nachTabelle.element && tabelleUm(m_nachTabelle.element) == n->prev &&
                m_e.size() + 1 < size_t(kElementTiefe)) {
                Ebene weiter = e;
                weiter.n = n->next;
                weiter.ziel = m_nachTabelle.block;
                weiter.element = m_nachTabelle.element;
                weiter.fremd = false;
                m_nachTabelle = Offen{};
                weiterLesen(weiter);
            }
            return;
        }
        for (xmlNode* a = n->parent; a; a = a->parent)
            if (a->type == XML_ELEMENT_NODE && xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar*>("table")) == 0) {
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
        const int t = e.frei;
        inDieTabelle(t, false);
        ohneAbschnitt(t);
        return;
    }
    if (ende == QLatin1String("tr") && e.ort == Ort::Fluss && e.frei >= 0 && !e.beschriftung && zeileOffen(e.frei)) {
        // A row's end tag where a browser has a row open ends what stands open in the
        // table but in no cell, and the row.
        const int t = e.frei;
        inDieTabelle(t, false);
        ohneZeile(t);
        return;
    }
    if (e.ort == Ort::Fluss && e.frei >= 0 && !e.beschriftung && !e.inhalt && abschnittsEnde(ende, e.teil) &&
        (e.teil != Teil::Ohne || zeileOffen(e.frei))) {
        // So does a section's where it is open, and the section.
        const int t = e.frei;
        inDieTabelle(t, false);
        ohneZeile(t);
        return;
    }
    const bool zelle = ende == QLatin1String("td") || ende == QLatin1String("th");
    if (ende != QLatin1String("col") && beschriftungWeiter(n))
        return;
    if (ende == QLatin1String("col") && e.ort == Ort::Zeile) {
        ohneAbschnitt(e.ziel);
        return;
    }
    if (ende == QLatin1String("tr") && e.ort != Ort::Fluss) {
        ohneZeile(e.ziel); // the row ends, one the markup left out too: a next cell begins another
        return;
    }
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
    const bool gilt = ende == QLatin1String("tr") || ende == QLatin1String("col") || abschnittsEnde(ende, e.teil);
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
        if (ende != QLatin1String("tr"))
            x.teil = Teil::Ohne;
    }
    for (; p > 0 && m_e[p - 1].ort != Ort::Fluss && m_e[p - 1].ziel == t; --p) {
        Ebene& x = m_e[p - 1];
        x.ort = Ort::Tabelle;
        x.zeile = -1;
        if (ende != QLatin1String("tr"))
            x.teil = Teil::Ohne;
    }
}

} // namespace HtmlBaum
