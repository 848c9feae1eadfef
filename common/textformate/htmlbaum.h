#pragma once
// The tree of an HTML text from outside as libxml2's HTML parser reads it, taken into one
// where every table part is explicit (htmltabellen.h says what Qt is then given).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace HtmlBaum {

// How many elements stand in one another at most in what Qt is given: its reader spends
// time on every element by the depth it stands at. A deeper element gives its content
// without its tag.
constexpr int kElementTiefe = 256;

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

struct Baum {
    std::vector<Knoten> k; // the root group first
    QHash<int, Farbe> farben;
    QString kopf;    // the head's meta data, links and styles, written out
    QString koerper; // the body's attributes
    Farbe papier;    // the body's colours
};

// The text (UTF-8) read by libxml2 into a tree where a table holds only rows and a row
// only cells: rows and cells the markup leaves out are made, what stands between them
// goes before the table (as browsers show it), then its captions as divisions, what a
// browser does not show (scripts, templates, the title) is left out, and the head's meta
// data, links and styles are gathered. Table parts outside a table make one only in a
// `fragment` copied from elsewhere. Where the pre-pass marked an end tag libxml2 passed
// over, it acts as a browser's: an empty paragraph for a "</p>" that closed none, the end
// of the cell and row for a "</tr>" (or a section's end) in a cell. Qt's own CSS
// properties are taken out of the styles but, in a file of the suite's own (`eigene`),
// those it needs to read its files back.
Baum lesen(const QByteArray& text, bool fragment, bool eigene);

// The CSS with Qt's own properties made others (htmlbaumtext.cpp says which); *tabelle
// tells whether one for a page or a frame written as a table stood there.
QString ohneQt(QString css, bool eigene, bool* tabelle);

// Names as Qt reads them back: a letter (or "_", ":" for attributes) and then letters,
// digits and "-", "_", ":", ".".
bool gueltigerName(const QString& n, bool attribut);

bool nurLeerraum(const QString& t);

// Text and attribute values as Qt's reader gives them back.
void maskiert(QString& aus, const QString& text);

} // namespace HtmlBaum
