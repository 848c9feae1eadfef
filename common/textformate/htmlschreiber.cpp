#include "textformate/htmlschreiber.h"

#include "textmodell/tabellengrenzen.h"

#include <algorithm>

namespace HtmlBaum {

namespace {

using Tabellengrenzen::Spalten;
using Tabellengrenzen::Tiefe;
using Tabellengrenzen::Zellen;

// The last background declaration of a style; empty when it has none.
QString stilHintergrund(const QString& stil)
{
    QString aus;
    for (const QString& d : stil.split(QLatin1Char(';'))) {
        const QString name = d.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (name == QLatin1String("background") || name == QLatin1String("background-color"))
            aus = d.trimmed();
    }
    return aus;
}

QString bgcolor(const Farbe& f)
{
    return f.grund.trimmed().isEmpty() ? QString() : QLatin1String("background-color:") + f.grund.trimmed();
}

// The background of a table part or the body as a declaration: its style's, else its
// bgcolor's; empty when it gives none.
QString hintergrund(const Farbe& f)
{
    const QString stil = stilHintergrund(f.stil);
    return stil.isEmpty() ? bgcolor(f) : stil;
}

// Writes the tree as Qt is to be given it, every table, row and cell written out, and
// counts the tables Qt builds of it.
class Schreiber
{
public:
    Schreiber(Baum& b, const QString& wer)
        : m_b(b), m_k(b.k), m_wer(wer), m_qtModus(b.kopf.contains(QLatin1String("qrichtext"), Qt::CaseInsensitive))
    {
    }

    bool schreiben()
    {
        m_aus =
            QLatin1String("<html><head>") + m_b.kopf + QLatin1String("</head><body") + m_b.koerper + QLatin1Char('>');
        sichtbarkeit();
        m_offen.push_back({0, 0, QString(), false, false, false, false});
        while (!m_offen.empty() && m_ablehnung.isEmpty()) {
            Offen& o = m_offen.back();
            const Knoten& k = m_k[size_t(o.knoten)];
            if (o.kind >= k.kinder.size()) {
                verlassen();
                continue;
            }
            const int kind = k.kinder[o.kind++];
            if (k.art != Art::Tabelle && k.art != Art::Zeile)
                nachBlock(o, kind);
            betreten(kind);
        }
        m_aus += QLatin1String("</body></html>");
        if (!m_grundKlassen.isEmpty()) {
            QString regeln = QStringLiteral("<style type=\"text/css\">");
            for (auto it = m_grundKlassen.cbegin(); it != m_grundKlassen.cend(); ++it) {
                QString deklaration = it.key();
                deklaration.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
                regeln += QLatin1Char('.') + it.value() + QLatin1String(" { ") +
                          deklaration.replace(QLatin1Char('<'), QLatin1String("\\3c ")) + QLatin1String(" }\n");
            }
            // Of two style sheets Qt's reader lets the first win: these rules come after the
            // page's own.
            m_aus.insert(qsizetype(qstrlen("<html><head>")) + m_b.kopf.size(), regeln + QLatin1String("</style>"));
        }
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
        bool eigenerBlock = false;   // a division written for the inline content after a block
        bool blockEnde = false;      // a part of a page or frame table: a browser's block ends with it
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
        if (o.eigenerBlock) {
            // A browser's block goes on after an inline element that held a block, and
            // so does Qt's after the division: what follows the element stays in it,
            // unless a block ended last in it, Qt reads its own files (where it drops
            // the white space at the division's end) or white space alone follows (which
            // it drops there).
            const bool nachBlock = m_nachBlock;
            eigenerBlockEnde();
            m_nachBlock = nachBlock || m_qtModus || leerDanach();
        }
        m_aus += o.ende;
        if (o.element) {
            // Qt's current block is now the one of the block closed, or a new one after
            // a table.
            if (blockName(m_namen.back()))
                m_nachBlock = true;
            m_namen.pop_back();
            --m_elemente;
        }
        if (o.p)
            --m_p;
        if (o.tabelle) {
            --m_tabellen;
            m_nachBlock = false;
        }
        if (o.flach) {
            --m_flach;
            m_nachBlock = true; // a table made divisions ends a browser's block too, empty or not
        }
        if (o.teil)
            m_tabellenteile.pop_back();
        if (o.blockEnde)
            m_nachBlock = true;
    }

    // Whether the node after the one left is white space alone.
    bool leerDanach() const
    {
        if (m_offen.empty())
            return false;
        const Offen& o = m_offen.back();
        const Knoten& k = m_k[size_t(o.knoten)];
        if (o.kind >= k.kinder.size())
            return false;
        const Knoten& n = m_k[size_t(k.kinder[o.kind])];
        return n.art == Art::Text && nurLeerraum(n.text);
    }

    // Qt's reader puts the inline content after a closed block (a division's, a rule's)
    // into that block, which a browser shows as a block of its own, and its writer then
    // writes as the rule alone: the content is given a block of its own, up to the next
    // block.
    void nachBlock(Offen& o, int kind)
    {
        const Knoten& k = m_k[size_t(kind)];
        const bool block = k.art == Art::Tabelle || (k.art == Art::Leer && k.name == QLatin1String("hr")) ||
                           (k.art == Art::Element && blockName(k.name));
        if (block) {
            if (o.eigenerBlock)
                eigenerBlockEnde();
            o.eigenerBlock = false;
            m_nachBlock = false;
        } else if (m_nachBlock && m_sichtbar[size_t(kind)]) {
            if (o.eigenerBlock)
                eigenerBlockEnde();
            o.eigenerBlock = m_elemente < kElementTiefe;
            if (o.eigenerBlock) {
                m_aus += QLatin1String("<div>");
                m_namen.push_back(QStringLiteral("div"));
                ++m_elemente;
            }
            m_nachBlock = false;
        }
    }
    void eigenerBlockEnde()
    {
        m_aus += QLatin1String("</div>");
        m_namen.pop_back();
        --m_elemente;
        m_nachBlock = true;
    }

    // Which nodes show anything inline: text but white space, an empty element but a rule,
    // or such a thing inside.
    void sichtbarkeit()
    {
        m_sichtbar.assign(m_k.size(), 0);
        for (size_t i = m_k.size(); i-- > 0;) {
            const Knoten& k = m_k[i];
            if (k.art == Art::Text)
                m_sichtbar[i] = !nurLeerraum(k.text);
            else if (k.art == Art::Leer)
                m_sichtbar[i] = k.name != QLatin1String("hr");
            else
                m_sichtbar[i] =
                    std::any_of(k.kinder.begin(), k.kinder.end(), [&](int c) { return m_sichtbar[size_t(c)] != 0; });
        }
    }

    // Elements a browser shows as blocks of their own that Qt's reader takes as inline:
    // divisions, those of preformatted text as such, the old lists as lists.
    static QString alsBlock(const QString& n)
    {
        static const QStringList abschnitte = {
            QStringLiteral("address"),    QStringLiteral("article"),  QStringLiteral("aside"),
            QStringLiteral("details"),    QStringLiteral("dialog"),   QStringLiteral("fieldset"),
            QStringLiteral("figcaption"), QStringLiteral("figure"),   QStringLiteral("footer"),
            QStringLiteral("form"),       QStringLiteral("frameset"), QStringLiteral("header"),
            QStringLiteral("hgroup"),     QStringLiteral("legend"),   QStringLiteral("main"),
            QStringLiteral("nav"),        QStringLiteral("search"),   QStringLiteral("section"),
            QStringLiteral("summary")};
        if (abschnitte.contains(n))
            return QStringLiteral("div");
        if (n == QLatin1String("listing") || n == QLatin1String("xmp") || n == QLatin1String("plaintext"))
            return QStringLiteral("pre");
        if (n == QLatin1String("dir") || n == QLatin1String("menu"))
            return QStringLiteral("ul");
        return n;
    }

    static bool blockName(const QString& n)
    {
        static const QStringList namen = {QStringLiteral("p"),   QStringLiteral("div"),   QStringLiteral("h1"),
                                          QStringLiteral("h2"),  QStringLiteral("h3"),    QStringLiteral("h4"),
                                          QStringLiteral("h5"),  QStringLiteral("h6"),    QStringLiteral("ul"),
                                          QStringLiteral("ol"),  QStringLiteral("li"),    QStringLiteral("dl"),
                                          QStringLiteral("dt"),  QStringLiteral("dd"),    QStringLiteral("blockquote"),
                                          QStringLiteral("pre"), QStringLiteral("center")};
        return namen.contains(alsBlock(n));
    }

    void betreten(int i)
    {
        Knoten& k = m_k[size_t(i)];
        switch (k.art) {
        case Art::Text: maskiert(m_aus, k.text); return;
        case Art::Gruppe: ohneTag(i); return;
        case Art::Leer:
            if (k.name == QLatin1String("hr"))
                m_nachBlock = true;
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
            // item, a definition outside its list, a list without items (whose content
            // Qt joins to the block before it).
            QString name = alsBlock(k.name);
            const QString& oben = eltern();
            const bool liste = name == QLatin1String("ul") || name == QLatin1String("ol");
            if ((name == QLatin1String("p") && m_p > 0) || (name == QLatin1String("li") && oben == name) ||
                (name == QLatin1String("dd") && oben != QLatin1String("dl") && oben != QLatin1String("dt")) ||
                (name == QLatin1String("dt") && oben != QLatin1String("dl")) ||
                (liste && std::none_of(k.kinder.begin(), k.kinder.end(), [&](int c) {
                     return m_k[size_t(c)].art == Art::Element && m_k[size_t(c)].name == QLatin1String("li");
                 })))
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
            m_nachBlock = false;
            if (m_offen.back().modus == Modus::Flach) {
                absatz(i);
                return;
            }
            if (m_offen.back().modus == Modus::Rahmen) {
                ohneTag(i);
                m_offen.back().blockEnde = true;
                m_nachBlock = true;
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

    // A cell of a table too deep, as a division of its content with a background of its
    // own, so that no division shows the background of the one before it: its style's,
    // else its bgcolor's, else its row's or table's, else that of the cell or table kept
    // around it, else the paper's. All but its style's come by a rule under the page's
    // own, so that a class of the page giving the cell a background still wins.
    void absatz(int i)
    {
        if (m_elemente >= kElementTiefe) {
            ohneTag(i);
            return;
        }
        const Farbe f = m_b.farben.value(i);
        const bool ausStil = !stilHintergrund(f.stil).isEmpty();
        QString grund = ausStil ? QString() : bgcolor(f);
        for (auto it = m_tabellenteile.rbegin(); !ausStil && grund.isEmpty() && it != m_tabellenteile.rend(); ++it)
            grund = hintergrund(m_b.farben.value(*it));
        for (auto it = m_offen.rbegin(); !ausStil && grund.isEmpty() && it != m_offen.rend(); ++it) {
            const Art art = m_k[size_t(it->knoten)].art;
            if (it->element && (art == Art::Zelle || art == Art::Zeile || art == Art::Tabelle))
                grund = hintergrund(m_b.farben.value(it->knoten));
        }
        if (!ausStil && grund.isEmpty())
            grund = hintergrund(m_b.papier);
        if (!ausStil && grund.isEmpty())
            grund = QStringLiteral("background-color:#ffffff");
        QString klasse = f.klasse;
        if (!grund.isEmpty()) {
            QString& name = m_grundKlassen[grund];
            if (name.isEmpty())
                name = QStringLiteral("zellgrund-%1").arg(m_grundKlassen.size());
            klasse = klasse.isEmpty() ? name : name + QLatin1Char(' ') + klasse;
        }
        QString a;
        if (!klasse.isEmpty()) {
            a += QLatin1String(" class=\"");
            maskiert(a, klasse);
            a += QLatin1Char('"');
        }
        if (!f.stil.isEmpty()) {
            a += QLatin1String(" style=\"");
            maskiert(a, f.stil);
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
            // A browser shows such a table as one, each cell a block of its own: what stands
            // before it and the text of each cell do not run into one another.
            ohneTag(t);
            m_offen.back().modus = Modus::Rahmen;
            m_offen.back().blockEnde = true;
            m_nachBlock = true;
            return;
        }
        const bool tief = m_flach > 0 || m_tabellen + 1 > Tiefe || m_elemente + 3 > kElementTiefe;
        if (!tief) {
            const qint64 breite = planen(t);
            const qint64 zeilen = qint64(tab.kinder.size());
            if (breite == 0 || zeilen == 0) { // Qt builds none, nor is there any content
                m_nachBlock = true;           // but a browser's block ends there
                return;
            }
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

    Baum& m_b;
    std::vector<Knoten>& m_k;
    const QString m_wer;
    const bool m_qtModus; // the file is read as Qt's own (its mark in the head)
    std::vector<Offen> m_offen;
    std::vector<QString> m_namen; // the tags open, the innermost last
    std::vector<int> m_tabellenteile;
    QHash<QString, QString> m_grundKlassen; // a flattened cell's background: the class giving it
    std::vector<char> m_sichtbar;           // a node: whether it shows anything inline
    bool m_nachBlock = false;               // Qt's current block is one a block left
    int m_elemente = 0;
    int m_p = 0;
    int m_tabellen = 0;
    int m_flach = 0;
};

} // namespace

Geschrieben schreiben(Baum& baum, const QString& wer)
{
    Schreiber s(baum, wer);
    Geschrieben g;
    s.schreiben();
    g.html = std::move(s.m_aus);
    g.ablehnung = s.m_ablehnung;
    g.umfang = s.m_umfang;
    return g;
}

} // namespace HtmlBaum
