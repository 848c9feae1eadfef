/*
 * Reads and writes paragraph properties through a QTextCursor. Most getters look at the caret's
 * paragraph or list, while frame width and distance are compared over the selected paragraphs.
 * Creating or changing a list ends in listeAnwenden(), which takes the paragraphs out of their old
 * lists and groups them anew. A list carries ListenEinzug and ListenEbene in its format, but the
 * position of its text is the left margin of each paragraph. Lengths are twips outside and are
 * converted where they meet Qt's formats.
 */
#include "textmodell/textinhalt.h"
#include "textmodell/textinhaltintern.h"

#include "textmodell/textdokument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// Paragraph attributes at the caret or over the paragraphs of a selection: list
// membership and numbering, tab stops and paragraph frames.

using namespace TextEigenschaft;
using namespace TextInhaltIntern;

namespace {

constexpr int kStandardTab = 1440; // twips between the default tab stops

} // namespace

namespace TextInhalt {

// ---- lists ----

static bool istAufzaehlung(QTextListFormat::Style s)
{
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
}

// Numbers outside 4 to 7 become decimal, which nummernFormat() reports as 3. So 3 to 7 survive the
// way there and back, while 0 returns as 3.
static QTextListFormat::Style nummernStil(int format)
{
    switch (format) {
    case 4: return QTextListFormat::ListUpperAlpha;
    case 5: return QTextListFormat::ListLowerAlpha;
    case 6: return QTextListFormat::ListUpperRoman;
    case 7: return QTextListFormat::ListLowerRoman;
    default: return QTextListFormat::ListDecimal;
    }
}

static int nummernFormat(QTextListFormat::Style s)
{
    switch (s) {
    case QTextListFormat::ListUpperAlpha: return 4;
    case QTextListFormat::ListLowerAlpha: return 5;
    case QTextListFormat::ListUpperRoman: return 6;
    case QTextListFormat::ListLowerRoman: return 7;
    default: return 3;
    }
}

int listenTyp(const QTextCursor& c)
{
    const QTextList* l = c.currentList();
    if (!l)
        return 0;
    return istAufzaehlung(l->format().style()) ? 2 : 4;
}

// Puts the selected paragraphs into a list of the given format (joining the list just
// before them when it has that format) with the text at textPos twips.
static void listeAnwenden(QTextCursor& c, const QTextListFormat& format, int textPos)
{
    const QList<QTextBlock> liste = bloecke(c);
    if (liste.isEmpty())
        return;
    c.beginEditBlock();
    // Must come before the formatting loop: QTextList::remove() can hand the list's indent on to
    // the block, and setIndent(0) below clears it.
    for (const QTextBlock& b : liste)
        if (QTextList* alt = b.textList())
            alt->remove(b);
    QTextList* ziel = nullptr;
    const QTextBlock davor = liste.first().previous();
    // Equality covers the whole format, ListenEinzug and ListenEbene included, so a neighbour
    // differing in either is not joined. A matching list after the selection is not looked at.
    if (davor.isValid() && davor.textList() && davor.textList()->format() == format)
        ziel = davor.textList();
    for (const QTextBlock& b : liste) {
        QTextCursor bc(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setIndent(0);
        bf.setLeftMargin(einheitenAus(textPos));
        bc.setBlockFormat(bf);
        if (ziel)
            ziel->add(b);
        else
            ziel = bc.createList(format);
    }
    c.endEditBlock();
}

// typ 2 makes bullets, 4 numbers, and other values take the paragraphs out of their lists.
// nummernFormat counts when the caret is in no list or in a bulleted one; an existing numbered
// list keeps its style. In here the parameter hides the function nummernFormat().
void setzeListenTyp(QTextCursor& c, int typ, int nummernFormat)
{
    QTextList* jetzt = c.currentList();
    if (typ != 2 && typ != 4) {
        if (!jetzt)
            return;
        // Read before the loop, because Qt deletes a list when its last paragraph leaves and jetzt
        // would then dangle.
        const int einzug = jetzt->format().intProperty(ListenEinzug);
        c.beginEditBlock();
        for (const QTextBlock& b : bloecke(c))
            if (QTextList* l = b.textList()) {
                l->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                bf.setLeftMargin(einheitenAus(einzug));
                bc.setBlockFormat(bf);
            }
        c.endEditBlock();
        return;
    }
    QTextListFormat f;
    int textPos;
    if (jetzt) {
        f = jetzt->format();
        textPos = twipsAus(c.blockFormat().leftMargin());
    } else {
        // The old margin becomes ListenEinzug and the text goes 360 twips further: a margin of 720
        // gives ListenEinzug 720 and text at 1080. Taking the list off sets the margin to 720
        // again.
        const int einzug = twipsAus(c.blockFormat().leftMargin());
        f.setProperty(ListenEinzug, einzug);
        f.setProperty(ListenEbene, 0);
        textPos = einzug + 360;
    }
    f.setIndent(0);
    if (typ == 2)
        f.setStyle(QTextListFormat::ListDisc);
    else if (istAufzaehlung(f.style()) || !jetzt)
        f.setStyle(nummernStil(nummernFormat));
    listeAnwenden(c, f, textPos);
}

// typ selects the meaning of index and is not compared with the list's real type: ListenEbene, for
// example, is 2 for bullets and 3 for numbers. The result 0 can mean no list, an unknown index or
// a stored zero.
int listenAttribut(const QTextCursor& c, int typ, int index)
{
    const QTextList* l = c.currentList();
    if (!l)
        return 0;
    const QTextListFormat f = l->format();
    const bool nummern = typ == 4;
    if ((nummern && index == 1))
        return nummernFormat(f.style());
    if ((!nummern && index == 2) || (nummern && index == 3))
        return f.intProperty(ListenEbene);
    if ((!nummern && index == 3) || (nummern && index == 4))
        return f.intProperty(ListenEinzug);
    if ((!nummern && index == 5) || (nummern && index == 9))
        return twipsAus(c.blockFormat().leftMargin());
    return 0;
}

// Changes a copy of the format and regroups only the selected paragraphs. Restyling the second of
// three entries therefore leaves the first and third together in the old list, counted 1 and 2. An
// unknown index returns before the document is touched.
void setzeListenAttribut(QTextCursor& c, int typ, int index, int wert)
{
    const QTextList* l = c.currentList();
    if (!l)
        return;
    QTextListFormat f = l->format();
    int textPos = twipsAus(c.blockFormat().leftMargin());
    const bool nummern = typ == 4;
    if (nummern && index == 1)
        f.setStyle(nummernStil(wert));
    else if ((!nummern && index == 2) || (nummern && index == 3))
        f.setProperty(ListenEbene, wert);
    else if ((!nummern && index == 3) || (nummern && index == 4))
        f.setProperty(ListenEinzug, wert);
    else if ((!nummern && index == 5) || (nummern && index == 9))
        textPos = wert;
    else
        return;
    listeAnwenden(c, f, textPos);
}

// ---- tab stops ----

QList<Tabstopp> tabstopps(const QTextBlock& b)
{
    QList<Tabstopp> liste;
    for (const QTextOption::Tab& t : b.blockFormat().tabPositions()) {
        Tabstopp s;
        s.pos = twipsAus(t.position);
        s.typ = t.type == QTextOption::RightTab       ? 2
                : t.type == QTextOption::CenterTab    ? 3
                : t.type == QTextOption::DelimiterTab ? 4
                                                      : 1;
        liste.append(s);
    }
    return liste;
}

// n counts from 1. Past the stored stops the position is computed: with a single stop at 500, n =
// 3 gives 500 + 2 * 1440 = 3380.
Tabstopp tabstopp(const QTextCursor& c, int n)
{
    const QList<Tabstopp> liste = tabstopps(c.block());
    if (n >= 1 && n <= liste.size())
        return liste.at(n - 1);
    Tabstopp s;
    s.pos = (liste.isEmpty() ? 0 : liste.last().pos) + (n - int(liste.size())) * kStandardTab;
    return s;
}

void setzeTabstopp(QTextCursor& c, int n, int typ, int pos)
{
    if (n < 1)
        return;
    c.beginEditBlock();
    for (const QTextBlock& b : bloecke(c)) {
        QList<Tabstopp> liste = tabstopps(b);
        // Missing stops before n become real ones. From a single stop at 500, n = 3 adds 1940 and
        // 3380, and the last of these then takes the new type and position.
        while (liste.size() < n) {
            Tabstopp s;
            s.pos = (liste.isEmpty() ? 0 : liste.last().pos) + kStandardTab;
            liste.append(s);
        }
        liste[n - 1].typ = qBound(1, typ, 4);
        liste[n - 1].pos = qMax(0, pos);
        // New stops are counted on from the last entry, so that one must be the rightmost. Sorting
        // can renumber the stop just set: a third stop placed left of the others becomes number 1.
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Tabstopp& a, const Tabstopp& b) { return a.pos < b.pos; });
        QList<QTextOption::Tab> tabs;
        for (const Tabstopp& s : liste) {
            QTextOption::Tab t;
            t.position = einheitenAus(s.pos);
            t.type = s.typ == 2   ? QTextOption::RightTab
                     : s.typ == 3 ? QTextOption::CenterTab
                     : s.typ == 4 ? QTextOption::DelimiterTab
                                  : QTextOption::LeftTab;
            // tabstopps() does not read delimiters, so each type 4 stop is written with the comma.
            if (s.typ == 4)
                t.delimiter = QLatin1Char(',');
            tabs.append(t);
        }
        QTextCursor bc(b);
        QTextBlockFormat bf;
        bf.setTabPositions(tabs);
        bc.mergeBlockFormat(bf);
    }
    c.endEditBlock();
}

// ---- paragraph frames ----

int rahmen(const QTextCursor& c) { return c.blockFormat().intProperty(Rahmen); }

// wert is a set of orders, not the new state: bits 1 to 16 switch on, the same bits shifted by 8
// switch off, and whatever is not mentioned stays. A stored 3 with wert 260 (4 + 256) becomes 6.
// If both orders are given for one bit, off wins; for RahmenDoppelt, on (64) wins over off (32).
void setzeRahmen(QTextCursor& c, int wert)
{
    c.beginEditBlock();
    for (const QTextBlock& b : bloecke(c)) {
        int r = b.blockFormat().intProperty(Rahmen);
        for (int bit : {1, 2, 4, 8, 16}) {
            if (wert & bit)
                r |= bit;
            if (wert & (bit << 8))
                r &= ~bit;
        }
        if (wert & 32)
            r &= ~Textdokument::RahmenDoppelt;
        if (wert & 64)
            r |= Textdokument::RahmenDoppelt;
        if (wert & 128)
            r |= Textdokument::RahmenVerbunden;
        QTextCursor bc(b);
        QTextBlockFormat bf;
        bf.setProperty(Rahmen, r);
        bc.mergeBlockFormat(bf);
    }
    c.endEditBlock();
}

// Returns -1 when the paragraphs differ; -2 only marks that none has been seen yet. A paragraph
// without the property counts as vorgabe, so an unset line width agrees with one set to 20. The
// setters clamp at 0, which keeps both markers out of the values they store.
static int gemeinsam(const QTextCursor& c, int eigenschaft, int vorgabe)
{
    int wert = -2;
    for (const QTextBlock& b : bloecke(c)) {
        const QTextBlockFormat f = b.blockFormat();
        const int w = f.hasProperty(eigenschaft) ? f.intProperty(eigenschaft) : vorgabe;
        if (wert == -2)
            wert = w;
        else if (w != wert)
            return -1;
    }
    return wert == -2 ? vorgabe : wert;
}

static void setzeAbsatzWert(QTextCursor& c, int eigenschaft, int wert)
{
    QTextBlockFormat bf;
    bf.setProperty(eigenschaft, wert);
    c.mergeBlockFormat(bf);
}

int rahmenBreite(const QTextCursor& c) { return gemeinsam(c, RahmenBreite, 20); }
void setzeRahmenBreite(QTextCursor& c, int twips) { setzeAbsatzWert(c, RahmenBreite, qMax(0, twips)); }
int rahmenAbstand(const QTextCursor& c) { return gemeinsam(c, RahmenAbstand, 0); }
void setzeRahmenAbstand(QTextCursor& c, int twips) { setzeAbsatzWert(c, RahmenAbstand, qMax(0, twips)); }
} // namespace TextInhalt
