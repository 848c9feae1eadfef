#pragma once
// The pass over libxml2's tree that lesen() (htmlbaum.h) makes: htmlbaum.cpp takes the
// elements and the text, htmlmarken.cpp acts on the end tags the pre-pass marked where
// libxml2 passed over them (htmlvorlauf.h).
#include "textformate/htmlbaum.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <libxml/tree.h>
#include <vector>

namespace HtmlBaum {

// Takes the parser's tree into the one lesen() gives.
class Leser
{
public:
    Leser(bool fragment, bool eigene) : m_fragment(fragment), m_eigene(eigene) { m_k.emplace_back(); }

    void lesen(xmlNode* wurzel);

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

    // The tree it builds (htmlbaum.cpp).
    static QString knotenName(const xmlNode* n);
    static const xmlNode* tabelleUm(const xmlNode* x);
    int neu(Art art, int eltern, const QString& name = QString());
    Farbe attribute(xmlNode* n, int k);
    int neueTabelle(int ziel, xmlNode* n, int zelle);
    int neueZeile(int t, xmlNode* n);
    int neueZelle(int z, xmlNode* n, const QString& name);
    void kinder(xmlNode* n, Ort ort, int ziel, int zeile = -1, int zelle = -1, bool inhalt = false);
    void wieHier(xmlNode* n);
    void zellenInhalt(xmlNode* n, int zelle, int t);
    bool inDerTabelle(const xmlNode* n) const;
    void imAbsatz(xmlNode* n);
    void nehmen(xmlNode* n);
    void tabellenBeschriftung(xmlNode* n, int t);

    // The levels it reads at, as marks and table parts end them (htmlmarken.cpp).
    bool beschriftungWeiter(xmlNode* marke);
    bool weiterInDerBeschriftung(xmlNode* n);
    bool weiterInDerZelle(xmlNode* n);
    bool weiterDavor(xmlNode* n);
    static bool tabellenteil(const xmlNode* n);
    bool beendet(const xmlNode* c);
    bool zellenEnde(int t, const QString& nur = QString());
    void tabellenEnde(int t);
    void vorDieTabelle(xmlNode* n, int t);
    Ebene davorEbene(xmlNode* n, xmlNode* ende, int ziel, int t) const;
    Ebene beschriftungsEbene(xmlNode* n, int block, int t) const;
    bool anDerTabelle(int t, bool beschriftung) const;
    void weiterLesen(const Ebene& weiter);
    void inDieTabelle(int t, bool ende);
    void wieDort(size_t p);
    bool offenLassen(xmlNode* n, const QString& ende);
    bool nachlaufen(xmlNode* n, const QString& ende);
    bool zeileOffen(int t) const;
    void ohneZeile(int t);
    void ohneAbschnitt(int t);
    bool blockSchliessen(const QString& name);
    void elementEnde(size_t p);
    bool schliessen(const QString& name);
    void abschnitt(xmlNode* n, const QString& name, int t);
    static Teil teilVon(const QString& name); // of a section's tag
    static bool abschnittsEnde(const QString& ende, Teil teil);
    void marke(xmlNode* n);

    const bool m_fragment;
    const bool m_eigene;
    int m_fremd = 0; // the levels of table parts outside a table open
    std::vector<Knoten>& m_k = m_b.k;
    QHash<int, int> m_aussen;                    // a table: the table in a cell of which it stands, or -1
    QSet<const xmlNode*> m_frueh;                // the tables a browser ended before libxml2 did
    QSet<const xmlNode*> m_teilEndet;            // the paragraphs a browser ended before libxml2
    QHash<const xmlNode*, int> m_beschriftungen; // a caption taken into a table: its block
    QSet<int> m_bloecke;                         // those blocks
    QHash<const xmlNode*, bool> m_beendet;       // a caption: whether a browser ended it
    // The caption a browser has open where libxml2 ended it: its table and block.
    struct Offen {
        int tabelle = -1, block = -1;
        Teil teil = Teil::Ohne;
        xmlNode* element = nullptr; // a cell's, an element's: the element libxml2 ended
    } m_offen;
    // The cell a browser has open where libxml2 ended it: its table, the cell, its section.
    Offen m_zelle;
    // The element put before the table a browser has open where libxml2 ended it.
    Offen m_davor;
    // The element read after a table a browser had ended (m_frueh), last in that table
    // to libxml2 (tabelleUm), which ended it with the table's end tag a browser passes over.
    Offen m_nachTabelle;
    // A formatting element stood open in a table when a part of it began, or was ended by
    // the end of an element around it: a browser keeps it in its list to take up again,
    // past the table's end too, but not in a cell begun after it. The tables in a cell of
    // which such elements stood (-1: in none).
    QSet<int> m_formatiert;
    bool formatiertBei(int t) const { return m_formatiert.contains(m_aussen.value(t, -1)); }
    // The tables (at their own level) where libxml2 ended an element put before the table
    // with the end tag of a table part it had left open and a browser had ended: the
    // browser leaves the element open, up to the table's next part.
    QSet<int> m_offenDavor;
    // The cell or row read as one to its own end tag last, which a browser ends there too.
    const xmlNode* m_teilBeendet = nullptr;
    // An element in which libxml2 ended a list an item stood open around (offenLassen):
    // that list and item, while a browser has them open; and by the list, that element.
    struct Nachlauf {
        xmlNode* liste;
        xmlNode* punkt;
    };
    QHash<const xmlNode*, Nachlauf> m_nachlauf;
    QHash<const xmlNode*, const xmlNode*> m_nachlaufOffen;
    std::vector<Ebene> m_e;
};

} // namespace HtmlBaum
