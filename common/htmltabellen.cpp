#include "htmltabellen.h"

#include "tabellengrenzen.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Tabellengrenzen::Spalten;
using Tabellengrenzen::Tiefe;
using Tabellengrenzen::Zellen;

// ---- the elements Qt's HTML reader treats by a rule of their own ----

enum class Art : unsigned char {
    Sonst,
    Table,
    Tr,
    Td,
    Th,
    Thead,
    Tbody,
    Tfoot,
    Caption,
    P,
    Li,
    Dl,
    Dt,
    Dd,
    Body,
    Head,
    Leer
};

struct Element {
    Art art = Art::Sonst;
    bool block = false; // a block in Qt's sense (a new paragraph closes the inline ones up to it)
};

Element element(const QString& name)
{
    static const QHash<QString, Element> bekannt = [] {
        QHash<QString, Element> h{
            {QStringLiteral("table"), {Art::Table, false}}, {QStringLiteral("tr"), {Art::Tr, false}},
            {QStringLiteral("td"), {Art::Td, true}},        {QStringLiteral("th"), {Art::Th, true}},
            {QStringLiteral("thead"), {Art::Thead, false}}, {QStringLiteral("tbody"), {Art::Tbody, false}},
            {QStringLiteral("tfoot"), {Art::Tfoot, false}}, {QStringLiteral("caption"), {Art::Caption, true}},
            {QStringLiteral("p"), {Art::P, true}},          {QStringLiteral("li"), {Art::Li, true}},
            {QStringLiteral("dl"), {Art::Dl, true}},        {QStringLiteral("dt"), {Art::Dt, true}},
            {QStringLiteral("dd"), {Art::Dd, true}},        {QStringLiteral("body"), {Art::Body, true}},
            {QStringLiteral("qt"), {Art::Body, true}},      {QStringLiteral("head"), {Art::Head, false}},
            {QStringLiteral("img"), {Art::Leer, false}},    {QStringLiteral("br"), {Art::Leer, false}},
            {QStringLiteral("hr"), {Art::Leer, true}},      {QStringLiteral("meta"), {Art::Leer, false}},
        };
        for (const char* name : {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul"})
            h.insert(QString::fromLatin1(name), {Art::Sonst, true});
        return h;
    }();
    return bekannt.value(name);
}

// The elements that make tables, rows and cells.
bool tabellenteil(Art a)
{
    switch (a) {
    case Art::Table:
    case Art::Tr:
    case Art::Td:
    case Art::Th:
    case Art::Thead:
    case Art::Tbody:
    case Art::Tfoot:
    case Art::Caption: return true;
    default: return false;
    }
}

// Where Qt lets an element stand; elsewhere it closes the open ones up to such a place.
bool erlaubtIn(Art art, Art eltern)
{
    switch (art) {
    case Art::Dd:
    case Art::Dt: return eltern == Art::Dl;
    case Art::Tr: return eltern == Art::Table || eltern == Art::Thead || eltern == Art::Tbody || eltern == Art::Tfoot;
    case Art::Td:
    case Art::Th: return eltern == Art::Tr;
    case Art::Thead:
    case Art::Tbody:
    case Art::Tfoot:
    case Art::Caption: return eltern == Art::Table;
    case Art::Body: return eltern != Art::Head;
    default: return true;
    }
}

// What a named entity inside a tag stands for: no name or number read here can hold it,
// so which character it is does not matter, only that names holding one are put aside.
constexpr char16_t kBenannt = 0xFFFD;

// Qt reads the numbers 128 to 159 of a numeric entity as Windows-1252 has them.
constexpr char16_t kWindows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The longest row span Qt is handed: no table of a document may have more rows.
const QString kLangeSpanne = QStringLiteral("\"%1\"").arg(Zellen);

struct Spanne {
    qint64 zeile = 0;
    qint64 zeilen = 0;
    qint64 spalten = 0;
};

// An open element of the tree.
struct Knoten {
    Art art = Art::Sonst;
    QString name;
    int block = -1; // the nearest block element at or above it, -1 none
    // A table: its rows, the columns of its widest row, those of its last row so far and,
    // per column, the cell that covers it last (whose row span pushes the cells below).
    qint64 zeilen = 0;
    qint64 spalten = 0;
    qint64 zeileSpalten = 0;
    bool zeileOffen = false;
    std::vector<Spanne> spannen;
    // A row: where its table stands in the chain, -1 for none.
    int tabelle = -1;
};

// Reads an HTML text as Qt's reader does (QTextHtmlParser, its table scan) and writes
// what Qt is to be given.
class Baum
{
public:
    Baum(QStringView text, const QString& wer) : m_t(text), m_wer(wer) { m_kette.emplace_back(); }

    bool lesen()
    {
        while (m_ablehnung.isEmpty()) {
            const qsizetype tag = m_t.indexOf(QLatin1Char('<'), m_pos);
            if (tag < 0)
                break;
            m_pos = tag + 1;
            lesenTag(tag);
        }
        if (m_ablehnung.isEmpty())
            schliessenBis(0);
        return m_ablehnung.isEmpty();
    }

    QString ergebnis() const
    {
        if (!m_geaendert)
            return m_t.toString();
        return m_aus + m_t.mid(m_kopiert).toString();
    }
    const QString& ablehnung() const { return m_ablehnung; }
    const HtmlTabellen::Umfang& umfang() const { return m_umfang; }

private:
    // ---- reading, as Qt's parser reads ----

    bool vorn(QChar c, qsizetype weiter = 0) const { return m_pos + weiter < m_t.size() && m_t[m_pos + weiter] == c; }

    void leerzeichen()
    {
        while (m_pos < m_t.size() && m_t[m_pos].isSpace() && m_t[m_pos] != QChar::ParagraphSeparator)
            ++m_pos;
    }

    // After "&": the character of a numeric entity, kBenannt for a named one, or "&"
    // with the position back behind it when there is none.
    QString entitaet()
    {
        const qsizetype zurueck = m_pos;
        qsizetype laenge = 0;
        bool fehler = false;
        while (m_pos < m_t.size()) {
            const QChar c = m_t[m_pos++];
            if (c.isSpace() || m_pos - zurueck > 9) {
                fehler = true;
                break;
            }
            if (c == QLatin1Char(';'))
                break;
            ++laenge;
        }
        if (laenge > 0 && !fehler) {
            QStringView e = m_t.mid(zurueck, laenge);
            if (e.size() > 1 && e[0] == QLatin1Char('#')) {
                e = e.mid(1);
                int basis = 10;
                if (e[0].toLower() == QLatin1Char('x')) {
                    e = e.mid(1);
                    basis = 16;
                }
                bool ok = false;
                char32_t zeichen = e.toUInt(&ok, basis);
                if (ok) {
                    if (zeichen >= 0x80 && zeichen < 0xA0)
                        zeichen = kWindows1252[zeichen - 0x80];
                    if (QChar::requiresSurrogates(zeichen)) {
                        const QChar paar[2] = {QChar(QChar::highSurrogate(zeichen)),
                                               QChar(QChar::lowSurrogate(zeichen))};
                        return QString(paar, 2);
                    }
                    return QString(QChar(char16_t(zeichen)));
                }
            } else if (std::all_of(e.begin(), e.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
                return QString(QChar(kBenannt));
            }
        }
        m_pos = zurueck;
        return QStringLiteral("&");
    }

    QString wort()
    {
        QString w;
        if (vorn(QLatin1Char('"'))) {
            ++m_pos;
            while (m_pos < m_t.size()) {
                const QChar c = m_t[m_pos++];
                if (c == QLatin1Char('"'))
                    break;
                if (c == QLatin1Char('&'))
                    w += entitaet();
                else
                    w += c;
            }
        } else if (vorn(QLatin1Char('\''))) {
            ++m_pos;
            while (m_pos < m_t.size()) {
                const QChar c = m_t[m_pos++];
                // A quote after a backslash belongs to the word.
                if (c == QLatin1Char('\'') && m_t[m_pos - 2] != QLatin1Char('\\'))
                    break;
                w += c;
            }
        } else {
            while (m_pos < m_t.size()) {
                const QChar c = m_t[m_pos++];
                if (c == QLatin1Char('>') || (c == QLatin1Char('/') && vorn(QLatin1Char('>'))) ||
                    c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                    --m_pos;
                    break;
                }
                if (c == QLatin1Char('&'))
                    w += entitaet();
                else
                    w += c;
            }
        }
        return w;
    }

    struct Angaben {
        qint64 spalten = 1;
        qint64 zeilen = 1;
        QList<std::pair<qsizetype, qsizetype>> langeSpannen; // values to shorten, where they stand
    };

    Angaben attribute(Art art)
    {
        Angaben a;
        while (m_pos < m_t.size()) {
            leerzeichen();
            if (vorn(QLatin1Char('>')) || vorn(QLatin1Char('/')))
                break;
            const QString name = wort().toLower();
            if (name.isEmpty())
                break;
            QString wert = QStringLiteral("1");
            qsizetype von = -1;
            leerzeichen();
            if (vorn(QLatin1Char('='))) {
                ++m_pos;
                leerzeichen();
                von = m_pos;
                wert = wort();
            }
            if (wert.isEmpty() || (art != Art::Td && art != Art::Th))
                continue;
            bool ok = false;
            const int zahl = wert.toInt(&ok);
            if (!ok)
                continue;
            if (name == QLatin1String("rowspan")) {
                a.zeilen = qMax(1, zahl);
                if (a.zeilen > Zellen && von >= 0) {
                    a.langeSpannen.append({von, m_pos});
                    a.zeilen = Zellen;
                }
            } else if (name == QLatin1String("colspan")) {
                a.spalten = qMax(1, zahl);
            }
        }
        return a;
    }

    // A tag after its "<" at `anfang`.
    void lesenTag(qsizetype anfang)
    {
        leerzeichen();
        if (vorn(QLatin1Char('!'))) {
            ++m_pos;
            if (vorn(QLatin1Char('-')) && vorn(QLatin1Char('-'), 1)) {
                const qsizetype ende = m_t.indexOf(u"-->", m_pos + 2);
                m_pos = ende >= 0 ? ende + 3 : m_t.size();
            } else {
                bisNach(QLatin1Char('>'));
            }
            return;
        }
        if (vorn(QLatin1Char('/'))) {
            ++m_pos;
            schliessTag(anfang);
            return;
        }
        const QString name = wort().toLower();
        const Element e = element(name);
        Angaben a;
        if (m_pos < m_t.size() && m_t[m_pos].isSpace())
            a = attribute(e.art);
        bool zu = false;
        while (m_pos < m_t.size() && m_t[m_pos] != QLatin1Char('>')) {
            if (m_t[m_pos] == QLatin1Char('/'))
                zu = true;
            ++m_pos;
        }
        m_pos = qMin(m_pos + 1, m_t.size());
        const qsizetype ende = m_pos;

        // A name holding a named entity is none Qt would take the same way (which names
        // the entity has is Qt's to know): such a tag is left out.
        if (name.contains(QChar(kBenannt))) {
            ersetzen(anfang, ende, QString());
            return;
        }
        if (m_flach > 0 && tabellenteil(e.art)) {
            if (e.art == Art::Table && !zu)
                ++m_flach;
            absatzStatt(e.art, anfang, ende);
            return;
        }
        const bool zuTief = m_tabellen + 1 > Tiefe;
        if (e.art == Art::Table && zuTief) {
            if (!zu)
                m_flach = 1;
            ersetzen(anfang, ende, QString());
            return;
        }
        // A cell outside every row would be a table of its own, one level deeper.
        if (e.art == Art::Td && m_zeilen == 0 && zuTief) {
            absatzStatt(e.art, anfang, ende);
            return;
        }
        for (const auto& [von, bis] : a.langeSpannen)
            ersetzen(von, bis, kLangeSpanne);
        if (!name.isEmpty() && e.art != Art::Leer)
            oeffnen(e, name, zu, a);
    }

    // A table's part inside a table too deep: a cell or caption becomes a paragraph,
    // the rest is left out.
    void absatzStatt(Art art, qsizetype anfang, qsizetype ende)
    {
        if (art == Art::Td || art == Art::Th || art == Art::Caption) {
            ersetzen(anfang, ende, QStringLiteral("<p>"));
            oeffnen(element(QStringLiteral("p")), QStringLiteral("p"), false, Angaben());
        } else {
            ersetzen(anfang, ende, QString());
        }
    }

    void schliessTag(qsizetype anfang)
    {
        const QString name = wort().toLower().trimmed();
        bisNach(QLatin1Char('>'));
        if (name.contains(QChar(kBenannt))) {
            ersetzen(anfang, m_pos, QString());
            return;
        }
        if (m_flach > 0) {
            const Art art = element(name).art;
            if (tabellenteil(art)) {
                if (art == Art::Table)
                    --m_flach;
                ersetzen(anfang, m_pos, QString());
                return;
            }
        }
        if (m_namen.value(name) == 0)
            return;
        int p = int(m_kette.size()) - 1;
        while (m_kette[p].name != name)
            --p;
        schliessenBis(p - 1);
    }

    void bisNach(QChar c)
    {
        while (m_pos < m_t.size())
            if (m_t[m_pos++] == c)
                break;
    }

    // ---- the tree ----

    void oeffnen(const Element& e, const QString& name, bool zu, const Angaben& a)
    {
        int p = int(m_kette.size()) - 1;
        if (e.art == Art::Td && m_zeilen == 0) {
            anhaengen({Art::Table, false}, QStringLiteral("table"), a);
            anhaengen({Art::Tr, false}, QStringLiteral("tr"), a);
            p = int(m_kette.size()) - 1;
        } else if (e.art == Art::Tr && m_tabellen == 0) {
            anhaengen({Art::Table, false}, QStringLiteral("table"), a);
            p = int(m_kette.size()) - 1;
        }
        // A paragraph in a paragraph (inline elements between) follows it instead.
        if (e.art == Art::P) {
            const int block = m_kette[p].block;
            if (block > 0 && m_kette[block].art == Art::P)
                p = block;
        }
        if (p > 0 && e.art == m_kette[p].art && (e.art == Art::P || e.art == Art::Li))
            --p;
        while (p > 0 && !erlaubtIn(e.art, m_kette[p].art))
            --p;
        schliessenBis(p);
        anhaengen(e, name, a);
        if (zu)
            schliessenBis(int(m_kette.size()) - 2);
    }

    // A new element below the last one of the chain.
    void anhaengen(const Element& e, const QString& name, const Angaben& a)
    {
        const int eltern = int(m_kette.size()) - 1;
        Knoten k;
        k.art = e.art;
        k.name = name;
        k.block = e.block ? eltern + 1 : m_kette[eltern].block;
        if (e.art == Art::Tr) {
            const Art oben = m_kette[eltern].art;
            if (oben == Art::Table)
                k.tabelle = eltern;
            else if ((oben == Art::Thead || oben == Art::Tbody || oben == Art::Tfoot) && eltern > 0 &&
                     m_kette[eltern - 1].art == Art::Table)
                k.tabelle = eltern - 1;
            if (k.tabelle >= 0)
                neueZeile(m_kette[k.tabelle]);
        } else if ((e.art == Art::Td || e.art == Art::Th) && m_kette[eltern].art == Art::Tr &&
                   m_kette[eltern].tabelle >= 0) {
            zelle(m_kette[m_kette[eltern].tabelle], a);
        }
        m_kette.push_back(std::move(k));
        ++m_namen[name];
        if (e.art == Art::Table) {
            ++m_tabellen;
            m_umfang.tiefe = qMax(m_umfang.tiefe, m_tabellen);
        } else if (e.art == Art::Tr) {
            ++m_zeilen;
        }
    }

    // Closes the elements below position p of the chain.
    void schliessenBis(int p)
    {
        while (int(m_kette.size()) - 1 > p) {
            Knoten& k = m_kette.back();
            if (k.art == Art::Table) {
                tabelleBeenden(k);
                --m_tabellen;
            } else if (k.art == Art::Tr) {
                --m_zeilen;
            }
            const auto it = m_namen.find(k.name);
            if (--it.value() == 0)
                m_namen.erase(it);
            m_kette.pop_back();
        }
    }

    // ---- a table's rows and columns, as Qt's table scan counts them ----

    static void zeileBeenden(Knoten& t)
    {
        if (t.zeileOffen)
            t.spalten = qMax(t.spalten, t.zeileSpalten);
        t.zeileOffen = false;
    }

    static void neueZeile(Knoten& t)
    {
        zeileBeenden(t);
        ++t.zeilen;
        t.zeileOffen = true;
        t.zeileSpalten = 0;
    }

    static void zelle(Knoten& t, const Angaben& a)
    {
        const qint64 zeile = t.zeilen - 1;
        // The columns the spans of the rows above still cover come first.
        while (t.zeileSpalten < qint64(t.spannen.size())) {
            const Spanne& s = t.spannen[size_t(t.zeileSpalten)];
            if (s.zeile + s.zeilen <= zeile)
                break;
            t.zeileSpalten += s.spalten;
        }
        const qint64 spalte = t.zeileSpalten;
        t.zeileSpalten += a.spalten;
        // Past the bound the table is refused; its columns are still counted, its
        // spans no more.
        if (t.zeileSpalten > Spalten)
            return;
        if (qint64(t.spannen.size()) < t.zeileSpalten)
            t.spannen.resize(size_t(t.zeileSpalten));
        for (qint64 i = spalte; i < t.zeileSpalten; ++i)
            t.spannen[size_t(i)] = {zeile, a.zeilen, a.spalten};
    }

    void tabelleBeenden(Knoten& t)
    {
        zeileBeenden(t);
        m_umfang.spalten = qMax(m_umfang.spalten, t.spalten);
        if (t.spalten > Spalten)
            ablehnen(Tabellengrenzen::zuVieleSpalten(m_wer, t.spalten));
        // Qt makes every row as wide as the widest: a row of few cells costs as many.
        if (t.zeilen > 0 && t.spalten > 0) {
            m_umfang.zellen += t.zeilen * qMin(t.spalten, qint64(Zellen) + 1);
            if (m_umfang.zellen > Zellen)
                ablehnen(Tabellengrenzen::zuVieleZellen(m_wer));
        }
    }

    void ablehnen(const QString& meldung)
    {
        if (m_ablehnung.isEmpty())
            m_ablehnung = meldung;
    }

    // ---- what Qt is given ----

    void ersetzen(qsizetype von, qsizetype bis, const QString& durch)
    {
        m_aus += m_t.mid(m_kopiert, von - m_kopiert);
        m_aus += durch;
        m_kopiert = bis;
        m_geaendert = true;
    }

    QStringView m_t;
    const QString m_wer;
    qsizetype m_pos = 0;
    std::vector<Knoten> m_kette; // the open elements, Qt's root first
    QHash<QString, int> m_namen; // how many open elements have each name
    int m_tabellen = 0;          // tables in the chain
    int m_zeilen = 0;            // rows in the chain
    int m_flach = 0;             // tables open inside one too deep
    QString m_aus;
    qsizetype m_kopiert = 0;
    bool m_geaendert = false;
    HtmlTabellen::Umfang m_umfang;
    QString m_ablehnung;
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
    const QString text = fragment(html);
    Baum baum(text, wer);
    const bool gelesen = baum.lesen();
    if (umfang)
        *umfang = baum.umfang();
    if (!gelesen) {
        if (meldung)
            *meldung = baum.ablehnung();
        return false;
    }
    html = baum.ergebnis();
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
