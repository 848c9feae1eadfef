/*
 * Carries out the edits and queries on a QTextDocument: text with breaks, fields, tables, styles,
 * inline images and caret coordinates. Fields and images are single object-replacement characters
 * whose data lives in the character format, so ohneObjekt strips those properties before ordinary
 * text is written. Field lookups go through FeldIndex, a cache hung on the document that a content
 * change marks stale and the next lookup rebuilds. Reading text back goes through klartextMit,
 * which swaps each field character for the field's text. Line and page queries force a layout
 * first, then work from the list that zeilenZwischen builds.
 */
#include "textmodell/textinhalt.h"
#include "textmodell/textinhaltintern.h"

#include "textmodell/textdokument.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

using namespace TextEigenschaft;

using namespace TextInhaltIntern;

namespace {

constexpr QChar kObjekt = QChar::ObjectReplacementCharacter;

// Where the fields of one document stand, kept until its next change; the layer's name
// index. A child of the document, so it goes with it.
class FeldIndex : public QObject
{
public:
    explicit FeldIndex(QTextDocument* doc) : QObject(doc), m_doc(doc)
    {
        // Only marks the index stale; the scan waits for the next lookup, so a run of edits costs
        // one rebuild. Format changes raise this signal too, which keeps namen right after
        // setzeFeld changes a field's data.
        connect(doc, &QTextDocument::contentsChange, this, [this] { m_gueltig = false; });
    }

    // Finds or creates the document's index and brings it up to date. The reference points to the
    // one shared object, which is refilled in place after a change, so take what is needed from it
    // before editing the document.
    static FeldIndex& von(const QTextDocument* doc)
    {
        // The const is dropped to attach the index as a child and connect to the signal; the text
        // is not touched.
        auto* d = const_cast<QTextDocument*>(doc);
        FeldIndex* index = nullptr;
        // The class has no Q_OBJECT macro, so findChild or qobject_cast could not tell it from
        // other children; dynamic_cast can. If no child matches, index ends up null and a new one
        // is made.
        for (QObject* kind : d->children())
            if ((index = dynamic_cast<FeldIndex*>(kind)))
                break;
        if (!index)
            index = new FeldIndex(d);
        index->aufbauen();
        return *index;
    }

    QList<int> folge;          // ids in text order
    QHash<int, int> position;  // id -> position
    QHash<QString, int> namen; // data -> the last field with it

private:
    void aufbauen()
    {
        if (m_gueltig)
            return;
        folge.clear();
        position.clear();
        namen.clear();
        // Walks the blocks in document order, cells of tables included, which is what makes folge
        // a list in text order.
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QTextCharFormat cf = f.charFormat();
                if (cf.objectType() != FeldObjekt)
                    continue;
                const int id = cf.intProperty(FeldId);
                for (int i = 0; i < f.length(); ++i) {
                    if (position.contains(id))
                        continue; // a copy with the same id counts once
                    folge.append(id);
                    position.insert(id, f.position() + i);
                    // A later insert replaces an earlier one under the same data, so the last
                    // field wins.
                    namen.insert(cf.stringProperty(FeldDaten), id);
                }
            }
        m_gueltig = true;
    }

    QTextDocument* m_doc;
    bool m_gueltig = false;
};

// Selects the one character at pos. Qt reports the format of the character before the cursor's
// position, so with pos 5 the cursor ends at 6 and charFormat() is that of character 5. The
// selection also lets callers remove or reformat just that character. There must be a character at
// pos.
QTextCursor zeichen(QTextDocument* doc, int pos)
{
    QTextCursor c(doc);
    c.setPosition(pos);
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    return c;
}

// The page-break flag never passes on to a paragraph begun after it.
QTextBlockFormat ohneUmbruch(QTextBlockFormat f)
{
    f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    return f;
}

// Ends the paragraph at the cursor and starts the next with the same paragraph format. With
// neueSeite the page-break flag goes on the new paragraph, not on the one being ended; klartextMit
// looks for it there to give the form feed back.
void absatzBeginnen(QTextCursor& c, bool neueSeite)
{
    const QTextCharFormat marke = TextInhalt::ohneObjekt(c.charFormat());
    QTextBlockFormat bf = ohneUmbruch(c.blockFormat());
    if (neueSeite)
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // The break belongs to the paragraph it ends, in the format in force: an empty line
    // typed in 6 points is 6 points high. The list index in the format makes the new
    // paragraph an item of the same list.
    c.setBlockCharFormat(marke);
    c.insertBlock(bf, marke);
}

} // namespace

namespace TextInhalt {

QTextCharFormat ohneObjekt(QTextCharFormat f)
{
    // If the object type and id stayed, letters typed behind a field would look to FeldIndex like
    // copies of that field. Font, colour and the other properties stay as they are.
    for (int p : {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex), int(QTextFormat::ImageName),
                  int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(FeldId), int(FeldText),
                  int(FeldDaten), int(FeldTyp), int(FeldZiel), int(BildId), int(BildSpeicherart), int(BildFormat)})
        f.clearProperty(p);
    return f;
}

void einfuegen(QTextCursor& c, const QString& text)
{
    // One edit block, so that a single undo takes back the removed selection and everything
    // inserted.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    // Read once after the removal and used for the whole text, so the pieces after a paragraph
    // break look like those before it.
    const QTextCharFormat format = ohneObjekt(c.charFormat());
    QString stueck;
    // Writes the run of ordinary characters gathered so far. It has to run before each break, or
    // the text would land in the wrong paragraph.
    auto ausgeben = [&] {
        if (!stueck.isEmpty())
            c.insertText(stueck, format);
        stueck.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        if (z == QLatin1Char('\r') || z == QLatin1Char('\n') || z == QChar::ParagraphSeparator) {
            // CR LF is one break: in "a\r\nb" the CR at 1 moves i on to the LF at 2, and the loop
            // goes on with "b".
            if (z == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ausgeben();
            absatzBeginnen(c, false);
        } else if (z == QLatin1Char('\f')) {
            ausgeben();
            absatzBeginnen(c, true);
        } else {
            stueck.append(z);
        }
    }
    ausgeben();
    // Typing that follows continues in the cleaned format, even when the text was empty.
    c.setCharFormat(format);
    c.endEditBlock();
}

// The raw text has one character per document position, so the index i below is also a position in
// doc. absatzEnde is what stands for a paragraph end, and its length also decides whether page
// breaks are shown.
static QString klartextMit(const QTextDocument* doc, int von, int bis, const QString& absatzEnde)
{
    const QString roh = doc->toRawText();
    // Without the mark that ends the last paragraph.
    const int gesamt = qMin(doc->characterCount() - 1, int(roh.size()));
    // A negative bis means the end, and one beyond the text is cut back to it; von is raised to 0
    // in the loop.
    const int ende = bis < 0 ? gesamt : qMin(bis, gesamt);
    QHash<int, QString> feldTexte;
    // Without an object character there can be no field, and the index need not be built.
    if (roh.contains(kObjekt)) {
        const FeldIndex& index = FeldIndex::von(doc);
        // Collects the texts by position beforehand, so the loop below needs just a lookup.
        // Page-number fields appear as "#" and not as their stored text.
        for (auto it = index.position.cbegin(); it != index.position.cend(); ++it) {
            const QTextCharFormat f = zeichen(const_cast<QTextDocument*>(doc), it.value()).charFormat();
            feldTexte.insert(it.value(), f.intProperty(FeldTyp) == Textdokument::FeldSeitenzahl
                                             ? QStringLiteral("#")
                                             : f.stringProperty(FeldText));
        }
    }
    QString aus;
    aus.reserve(ende - von + 16);
    for (int i = qMax(0, von); i < ende; ++i) {
        const QChar z = roh.at(i);
        switch (z.unicode()) {
        case 0x2029: // paragraph separator
        case 0xFDD0: // start of a table or cell
        case 0xFDD1: // end of a table
        {
            // The break flag sits on the block after the mark, so that block is looked up; it must
            // start exactly at i + 1. The form feed comes only with a one-character paragraph end:
            // klartext writes it, while klartextDatei writes CR LF there as well.
            const QTextBlock naechster = doc->findBlock(i + 1);
            if (naechster.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore &&
                naechster.position() == i + 1 && absatzEnde.size() == 1)
                aus += QLatin1Char('\f');
            else
                aus += absatzEnde;
            break;
        }
        // A line break within a paragraph comes out like a paragraph end.
        case 0x2028: aus += absatzEnde; break;
        // Images use the same character but have no entry here, so they add nothing to the text.
        case 0xFFFC: aus += feldTexte.value(i); break;
        default: aus += z;
        }
    }
    return aus;
}

namespace {

// How a character of a text is kept: 0 as it is, 1 left out, 2 as U+FFFD.
int haltbarkeit(QStringView text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    // Below 0x20 only the tab is kept; line feeds and carriage returns are left out too.
    if (u < 0x20)
        return u == '\t' ? 0 : 1;
    if (u >= 0xFFFE)
        return 2;
    // Each half of a pair looks for its partner, so a complete pair yields 0 twice and stays
    // whole, while a lone half yields 2.
    if (QChar::isHighSurrogate(u))
        return i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()) ? 0 : 2;
    if (QChar::isLowSurrogate(u))
        return i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode()) ? 0 : 2;
    return 0;
}

} // namespace

QString haltbar(const QString& text)
{
    // Looks for the first character that cannot stay. Text without one is returned as it is,
    // without building a copy character by character.
    qsizetype i = 0;
    while (i < text.size() && haltbarkeit(text, i) == 0)
        ++i;
    if (i == text.size())
        return text;
    // The part before i is already checked. For "a", U+0001, "b" the scan stops at 1, aus starts
    // as "a", the control character is skipped and the result is "ab".
    QString aus = text.left(i);
    for (; i < text.size(); ++i) {
        const int art = haltbarkeit(text, i);
        if (art == 0)
            aus += text.at(i);
        else if (art == 2)
            aus += QChar(QChar::ReplacementCharacter);
    }
    return aus;
}

void haltbarMachen(QTextDocument* doc)
{
    struct Stelle {
        int position, laenge;
        QTextCharFormat format;
        QString text;
    };
    // Changes are gathered first and made afterwards, because editing during the walk would
    // disturb the block and fragment iterators.
    QList<Stelle> stellen; // fragments to be written again
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (haltbar(b.text()) == b.text())
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString neu = haltbar(f.text());
            if (neu != f.text())
                stellen.append({f.position(), f.length(), f.charFormat(), neu});
        }
    }
    // From the end, so that the positions before stay where they are.
    for (auto it = stellen.crbegin(); it != stellen.crend(); ++it) {
        QTextCursor c(doc);
        c.setPosition(it->position);
        c.setPosition(it->position + it->laenge, QTextCursor::KeepAnchor);
        // Replaces the selected fragment in its own format, so the cleaned text looks as before.
        c.insertText(it->text, it->format);
    }
}

QString klartext(const QTextDocument* doc, int von, int bis)
{
    return klartextMit(doc, von, bis, QStringLiteral("\n"));
}

QString klartextDatei(const QTextDocument* doc, int von, int bis)
{
    return klartextMit(doc, von, bis, QStringLiteral("\r\n"));
}

qint64 zeilenAnzahl(const QTextDocument* doc)
{
    doc->documentLayout()->documentSize(); // lays the document out
    qint64 n = 0;
    // A block without a layout or without lines still counts as one line.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        n += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    return n;
}

bool einheitlich(const QTextCursor& c, int eigenschaft, QVariant* wert)
{
    // Without a selection the format for the next typed character decides, and the answer is
    // always uniform.
    if (!c.hasSelection()) {
        *wert = c.charFormat().property(eigenschaft);
        return true;
    }
    const int von = c.selectionStart();
    const int bis = c.selectionEnd();
    bool erstes = true;
    for (QTextBlock b = c.document()->findBlock(von); b.isValid() && b.position() < bis; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Skips fragments that only touch the selection: for 3 to 7, a fragment covering 0 to
            // 3 ends at 3 and does not count.
            if (f.position() + f.length() <= von || f.position() >= bis)
                continue;
            // A property that is not set gives an invalid QVariant, which differs from a set
            // value, so set and unset text side by side count as mixed. After a false result *wert
            // holds the first value found.
            const QVariant v = f.charFormat().property(eigenschaft);
            if (erstes) {
                *wert = v;
                erstes = false;
            } else if (v != *wert) {
                return false;
            }
        }
    // No fragment was met, for instance when only empty paragraphs are selected; the cursor's own
    // format answers instead.
    if (erstes)
        *wert = c.charFormat().property(eigenschaft);
    return true;
}

QList<QTextBlock> bloecke(const QTextCursor& c)
{
    QList<QTextBlock> liste;
    QTextBlock b = c.document()->findBlock(c.selectionStart());
    // The block holding the end position belongs to the list, even when the selection stops right
    // at that block's start.
    const QTextBlock letzter = c.document()->findBlock(c.selectionEnd());
    while (b.isValid()) {
        liste.append(b);
        if (b == letzter)
            break;
        b = b.next();
    }
    return liste;
}

int ausrichtung(const QTextCursor& c) { return ausrichtung(c.blockFormat()); }

QString schriftFamilie(const QTextCharFormat& f)
{
    // The list of families takes precedence over the older single-family property, and its first
    // entry is the one reported.
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList l = f.fontFamilies().toStringList();
        if (!l.isEmpty())
            return l.first();
    }
    return f.stringProperty(QTextFormat::FontFamily);
}

int ausrichtung(const QTextBlockFormat& f)
{
    // Left is the fallback, so a paragraph with no alignment set gives 0.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    return 0;
}

void setzeAusrichtung(QTextCursor& c, int art)
{
    // AlignAbsolute keeps left and right from being swapped in right-to-left paragraphs. The order
    // matches the numbers that ausrichtung returns.
    static const Qt::Alignment arten[4] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                           Qt::AlignHCenter, Qt::AlignJustify};
    QTextBlockFormat bf;
    // Numbers out of range are clamped: -1 gives left, 7 gives justified. The merge below carries
    // the alignment alone, so other paragraph properties stay.
    bf.setAlignment(arten[qBound(0, art, 3)]);
    c.mergeBlockFormat(bf);
}

// ---- fields ----

int feldEinfuegen(Textdokument& dok, QTextCursor& c, const QString& text, int typ, const QString& daten,
                  const QString& ziel)
{
    // Kept apart from f, so that it can be put back on the cursor after the insertion; otherwise
    // the next typed text would carry the field's properties.
    const QTextCharFormat basis = ohneObjekt(c.charFormat());
    QTextCharFormat f = basis;
    const int id = dok.neueId();
    f.setObjectType(FeldObjekt);
    f.setProperty(FeldId, id);
    f.setProperty(FeldText, text);
    f.setProperty(FeldDaten, daten);
    f.setProperty(FeldTyp, typ);
    f.setProperty(FeldZiel, ziel);
    c.insertText(QString(kObjekt), f);
    c.setCharFormat(basis);
    return id;
}

QList<int> felder(const QTextDocument* doc) { return FeldIndex::von(doc).folge; }

int feldPosition(const QTextDocument* doc, int id) { return FeldIndex::von(doc).position.value(id, -1); }

int feldAn(const QTextCursor& c)
{
    QTextDocument* doc = c.document();
    for (int pos : {c.position(), c.position() - 1}) {
        // The paragraph mark at the very end is not a candidate. With fields at 4 and 5 and the
        // caret at 5, the one at 5 is found first.
        if (pos < 0 || pos >= doc->characterCount() - 1 || doc->characterAt(pos) != kObjekt)
            continue;
        const QTextCharFormat f = zeichen(doc, pos).charFormat();
        // Images share the object character, so only the object type shows that this is a field.
        if (f.objectType() == FeldObjekt)
            return f.intProperty(FeldId);
    }
    return 0;
}

// An unknown id gives an empty format, whose int properties read as 0 and whose strings are empty.
QTextCharFormat feldFormat(const QTextDocument* doc, int id)
{
    const int pos = feldPosition(doc, id);
    if (pos < 0)
        return QTextCharFormat();
    return zeichen(const_cast<QTextDocument*>(doc), pos).charFormat();
}

bool setzeFeld(QTextDocument* doc, int id, int eigenschaft, const QVariant& wert)
{
    const int pos = feldPosition(doc, id);
    if (pos < 0)
        return false;
    QTextCursor c = zeichen(doc, pos);
    // Holds just the one property, so the merge leaves the field's id and its other data alone.
    // The id must belong to an existing field, or nothing changes and the result is false.
    QTextCharFormat f;
    f.setProperty(eigenschaft, wert);
    c.mergeCharFormat(f);
    return true;
}

int feldNaechstes(const QTextDocument* doc, int id, int typ)
{
    const FeldIndex& index = FeldIndex::von(doc);
    // With folge 4, 7, 9 and id 7, indexOf gives 1 and the search starts at index 2, the field 9.
    // An id not in the list gives -1 + 1 = 0, which the next check tells apart from a start at the
    // first field.
    int i = id == 0 ? 0 : int(index.folge.indexOf(id)) + 1;
    if (id != 0 && i == 0)
        return 0;
    for (; i < index.folge.size(); ++i) {
        const int kandidat = index.folge.at(i);
        if (typ == 0)
            return kandidat;
        // feldFormat asks for the index again; nothing was edited in between, so it is not rebuilt
        // and the reference above stays good.
        const int art = feldFormat(doc, kandidat).intProperty(FeldTyp);
        if ((typ == 512 || typ == 1) && art == Textdokument::FeldHyperlink)
            return kandidat;
        if (typ == art)
            return kandidat;
    }
    return 0;
}

int feldNachName(const QTextDocument* doc, const QString& name) { return FeldIndex::von(doc).namen.value(name, 0); }

bool feldLoeschen(QTextDocument* doc, int id, bool mitText)
{
    const int pos = feldPosition(doc, id);
    if (pos < 0)
        return false;
    QTextCursor c = zeichen(doc, pos);
    // Must be read before the removal, since the field's text exists only in this format.
    const QTextCharFormat f = c.charFormat();
    // Removal and replacement text form one undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    if (!mitText)
        c.insertText(f.stringProperty(FeldText), ohneObjekt(f));
    c.endEditBlock();
    return true;
}

// ---- tables ----

QList<QTextTable*> tabellen(const QTextDocument* doc)
{
    QList<QTextTable*> liste;
    QList<QTextFrame*> offen{doc->rootFrame()};
    while (!offen.isEmpty()) {
        QTextFrame* f = offen.takeFirst();
        if (auto* t = qobject_cast<QTextTable*>(f))
            liste.append(t);
        const QList<QTextFrame*> kinder = f->childFrames();
        // Putting the children in front gives a depth-first order: a nested table comes after the
        // table that holds it and before that table's next sibling.
        offen = kinder + offen;
    }
    return liste;
}

int tabellenId(const QTextTable* t) { return t ? t->format().intProperty(TabellenId) : 0; }

QTextTable* tabelle(const QTextDocument* doc, int id)
{
    // tabellenId gives 0 for a table without an id, so 0 must never count as a match.
    if (id <= 0)
        return nullptr;
    for (QTextTable* t : tabellen(doc))
        if (tabellenId(t) == id)
            return t;
    return nullptr;
}

QTextTable* tabelleEinfuegen(QTextCursor& c, int zeilen, int spalten, int id)
{
    if (zeilen <= 0 || spalten <= 0)
        return nullptr;
    const QList<QTextTable*> vorhanden = tabellen(c.document());
    // The new id is one above the highest in the document, at least 1: with tables 2 and 5 it is
    // 6, and the gaps are not filled. An id passed in must be unused.
    if (id <= 0) {
        id = 1;
        for (QTextTable* t : vorhanden)
            id = qMax(id, tabellenId(t) + 1);
    } else if (tabelle(c.document(), id)) {
        return nullptr;
    }
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    tf.setCellSpacing(0);
    tf.setCellPadding(einheitenAus(57));
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> breiten;
    // Equal shares of the width, 25 percent each for four columns.
    for (int i = 0; i < spalten; ++i)
        breiten.append(QTextLength(QTextLength::PercentageLength, 100.0 / spalten));
    tf.setColumnWidthConstraints(breiten);
    tf.setProperty(TabellenId, id);
    // Taken before the table goes in, because the cursor then stands elsewhere and would pick up
    // another format.
    const QTextCharFormat basis = ohneObjekt(c.charFormat());
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    QTextTable* t = c.insertTable(zeilen, spalten, tf);
    // Text goes on behind the table, as when a table is typed into the running text.
    c.setPosition(t->lastPosition() + 1);
    c.setCharFormat(basis);
    c.endEditBlock();
    return t;
}

// Turns the 1-based row and column into a Qt cell. A null table or a number outside 1 to the count
// gives false, and *aus must then not be used.
static bool zelle(QTextTable* t, int zeile, int spalte, QTextTableCell* aus)
{
    if (!t || zeile < 1 || spalte < 1 || zeile > t->rows() || spalte > t->columns())
        return false;
    *aus = t->cellAt(zeile - 1, spalte - 1);
    return aus->isValid();
}

QString zellText(QTextTable* t, int zeile, int spalte)
{
    QTextTableCell z;
    if (!zelle(t, zeile, spalte, &z))
        return QString();
    return klartext(t->document(), z.firstPosition(), z.lastPosition());
}

bool setzeZellText(QTextTable* t, int zeile, int spalte, const QString& text)
{
    QTextTableCell z;
    if (!zelle(t, zeile, spalte, &z))
        return false;
    // Selects the whole content of the cell, which einfuegen then replaces; an empty text thus
    // empties the cell. Breaks in the text become paragraphs inside the cell.
    QTextCursor c = z.firstCursorPosition();
    c.setPosition(z.lastPosition(), QTextCursor::KeepAnchor);
    einfuegen(c, text);
    return true;
}

int zellStart(QTextTable* t, int zeile, int spalte)
{
    QTextTableCell z;
    // A cell whose first position is 10 gives 11. Real results are at least 1, which leaves 0 to
    // mean that there is no such cell.
    return zelle(t, zeile, spalte, &z) ? z.firstPosition() + 1 : 0;
}

int zellLaenge(QTextTable* t, int zeile, int spalte)
{
    QTextTableCell z;
    // An empty cell gives 0, and so does a missing one; zellStart tells the two apart.
    return zelle(t, zeile, spalte, &z) ? z.lastPosition() - z.firstPosition() : 0;
}

// ---- styles, page breaks, images ----

bool stilAnwenden(const Textdokument& dok, QTextCursor& c, const QString& name)
{
    const Textdokument::Stil* s = dok.stil(name);
    if (!s)
        return false;
    c.beginEditBlock();
    QTextBlockFormat bf = s->absatz;
    // The name is stored with the paragraph format, so the paragraph remembers which style it was
    // given.
    bf.setProperty(StilName, name);
    c.mergeBlockFormat(bf);
    // A second cursor widens the range to whole paragraphs, while the caller's selection stays as
    // it was.
    QTextCursor absatz(c);
    absatz.setPosition(c.document()->findBlock(c.selectionStart()).position());
    const QTextBlock letzter = c.document()->findBlock(c.selectionEnd());
    // length() counts the paragraph mark, hence - 1: a block at 20 with length 6 is selected up to
    // 25.
    absatz.setPosition(letzter.position() + letzter.length() - 1, QTextCursor::KeepAnchor);
    absatz.mergeCharFormat(s->zeichen);
    // With just a caret, the cursor's own format has to take on the style too, or the next typed
    // text would not follow it.
    if (!c.hasSelection())
        c.mergeCharFormat(s->zeichen);
    c.endEditBlock();
    return true;
}

int bildEinfuegen(Textdokument& dok, QTextCursor& c, const QString& datei, QString* meldung)
{
    const QString name = dok.bildAufnehmen(datei, meldung);
    if (name.isEmpty())
        return 0;
    QTextImageFormat f;
    // The cleaned format has no object type, so the merge brings in font and colour while f
    // remains an image format.
    f.merge(ohneObjekt(c.charFormat()));
    f.setName(name);
    const Textdokument::Seite s = dok.seite();
    // The page width less the left and right margins is passed as the width available to the
    // image.
    const QSize groesse = dok.bildGroesse(name, s.breite - s.links - s.rechts);
    f.setWidth(einheitenAus(groesse.width()));
    f.setHeight(einheitenAus(groesse.height()));
    const int id = dok.neueId();
    f.setProperty(BildId, id);
    f.setProperty(BildSpeicherart, 0);
    c.insertImage(f);
    // Drops the image properties from the cursor, so text typed behind the image is plain text.
    c.setCharFormat(ohneObjekt(c.charFormat()));
    return id;
}

int bildAn(const QTextCursor& c)
{
    if (qAbs(c.selectionEnd() - c.selectionStart()) != 1)
        return 0;
    // A fresh cursor at the end of the selection is needed because c may stand at its start, and
    // the format is read from the character before the position.
    QTextCursor z(c.document());
    z.setPosition(c.selectionEnd());
    const QTextCharFormat f = z.charFormat();
    return f.isImageFormat() ? f.intProperty(BildId) : 0;
}

// ---- caret ----

// Every laid-out line of a document in text order, with its top in layout units.
struct Zeile {
    int start;  // position of its first character
    int laenge; // characters
    qreal oben;
};

static QList<Zeile> zeilenZwischen(const QTextDocument* doc, qreal von, qreal bis)
{
    QList<Zeile> liste;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // Asking for the size makes Qt finish the layout; hit testing and line positions need that.
    layout->documentSize();
    // Starts at the block nearest to von instead of the beginning of the document; a miss (-1)
    // falls back to position 0.
    const int start = layout->hitTest(QPointF(0, von), Qt::FuzzyHit);
    for (QTextBlock b = doc->findBlock(qMax(0, start)); b.isValid(); b = b.next()) {
        const QRectF r = layout->blockBoundingRect(b);
        QTextLayout* tl = b.layout();
        if (!tl)
            continue;
        bool weiter = false;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            const qreal oben = r.top() + l.y();
            // The middle of a line decides: with von 100 and a height of 20, a line at 95 has its
            // middle at 105 and is kept, one at 85 is skipped.
            if (oben + l.height() / 2 < von)
                continue;
            if (oben >= bis) {
                weiter = false;
                break;
            }
            weiter = true;
            liste.append({b.position() + l.textStart(), l.textLength(), oben});
        }
        if (r.top() >= bis && !weiter)
            break;
    }
    // Blocks in neighbouring table cells follow one another in the text but lie side by side, so
    // they are ordered by height. The stable sort keeps lines with equal tops in text order.
    std::stable_sort(liste.begin(), liste.end(), [](const Zeile& a, const Zeile& b) { return a.oben < b.oben; });
    return liste;
}

Stelle stelle(const Textdokument& dok, const QTextDocument* doc, int pos, int seiteDesTeils)
{
    // Page, line and column all start at 1, and that is what comes back when the position has no
    // block, layout or line.
    Stelle s;
    const QTextBlock b = doc->findBlock(pos);
    if (!b.isValid() || !b.layout())
        return s;
    doc->documentLayout()->documentSize();
    const QTextLine l = b.layout()->lineForTextPosition(pos - b.position());
    if (!l.isValid())
        return s;
    const qreal oben = doc->documentLayout()->blockBoundingRect(b).top() + l.y();
    qreal seitenOben = 0;
    qreal seitenUnten = doc->documentLayout()->documentSize().height() + 1;
    if (doc == dok.koerper()) {
        const qreal h = Textdokument::einheiten(dok.seite().hoehe);
        // Only the body is divided into pages. The middle of the line picks the page, and for page
        // 3 with height h the range is 2h to 3h.
        s.seite = dok.seiteVonY(oben + l.height() / 2);
        seitenOben = (s.seite - 1) * h;
        seitenUnten = s.seite * h;
    } else {
        s.seite = seiteDesTeils;
    }
    const QList<Zeile> zeilen = zeilenZwischen(doc, seitenOben, seitenUnten);
    // A line is recognised by the position of its first character. For a line starting at 40,
    // position 43 gives column 4.
    const int zeilenStart = b.position() + l.textStart();
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen.at(i).start == zeilenStart) {
            s.zeile = i + 1;
            break;
        }
    s.spalte = pos - zeilenStart + 1;
    return s;
}

// The way back from stelle. Values outside the page or line are clamped rather than refused.
int positionAus(const Textdokument& dok, const QTextDocument* doc, const Stelle& s)
{
    qreal seitenOben = 0;
    qreal seitenUnten = doc->documentLayout()->documentSize().height() + 1;
    if (doc == dok.koerper()) {
        const qreal h = Textdokument::einheiten(dok.seite().hoehe);
        seitenOben = (qMax(1, s.seite) - 1) * h;
        seitenUnten = seitenOben + h;
    }
    const QList<Zeile> zeilen = zeilenZwischen(doc, seitenOben, seitenUnten);
    // Nothing is laid out in that range, for instance on a page past the last; the end of the
    // document is used.
    if (zeilen.isEmpty())
        return qMax(0, doc->characterCount() - 1);
    const Zeile& z = zeilen.at(qBound(0, s.zeile - 1, int(zeilen.size()) - 1));
    // A column past the end stops behind the last character: in a line of 10 characters, column 50
    // gives start + 10.
    return z.start + qBound(0, s.spalte - 1, z.laenge);
}

} // namespace TextInhalt
