/*
 * Finds a table by its id or at the caret and changes it through Qt's QTextTable inside alsArt, as
 * the other text commands do. Rows and columns at the caret are reported from 1, with 0 for none,
 * while QTextTable counts from 0. Lists and frames are left to TextInhalt; only the number format
 * is also kept in the control, in m_nummernFormat, for lists still to come.
 */
#include "textsteuerung.h"

#include <QTextTable>

// The text control's members on tables, lists, paragraph frames and page breaks, at the
// caret or across the rows and paragraphs the selection touches.

// ---- tables ----

bool TextSteuerung::TableInsert(int zeilen, int spalten, int pos, int id)
{
    QTextCursor c = textCursor();
    // A negative pos means the caret; one past the end is drawn back to the last position.
    if (pos >= 0)
        c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    QTextTable* t = nullptr;
    alsArt(1, [&] { t = TextInhalt::tabelleEinfuegen(c, zeilen, spalten, id); });
    if (!t)
        return false;
    setTextCursor(c);
    return true;
}

QString TextSteuerung::TableCellText(int id, int zeile, int spalte) const
{
    return TextInhalt::zellText(TextInhalt::tabelle(document(), id), zeile, spalte);
}

bool TextSteuerung::setTableCellText(int id, int zeile, int spalte, const QString& text)
{
    bool ok = false;
    alsArt(1, [&] { ok = TextInhalt::setzeZellText(TextInhalt::tabelle(document(), id), zeile, spalte, text); });
    return ok;
}

int TextSteuerung::TableAtInputPos() const { return TextInhalt::tabellenId(textCursor().currentTable()); }

int TextSteuerung::TableRowAtInputPos() const
{
    const QTextTable* t = textCursor().currentTable();
    // The first row gives 1, so 0 is free to mean that the caret is in no table.
    return t ? t->cellAt(textCursor()).row() + 1 : 0;
}

int TextSteuerung::TableColAtInputPos() const
{
    const QTextTable* t = textCursor().currentTable();
    return t ? t->cellAt(textCursor()).column() + 1 : 0;
}

int TextSteuerung::TableRows(int id) const
{
    const QTextTable* t = TextInhalt::tabelle(document(), id);
    // 0 rows tell the caller that there is no table with this id.
    return t ? t->rows() : 0;
}

int TextSteuerung::TableColumns(int id) const
{
    const QTextTable* t = TextInhalt::tabelle(document(), id);
    return t ? t->columns() : 0;
}

int TextSteuerung::TableCellStart(int id, int zeile, int spalte) const
{
    return TextInhalt::zellStart(TextInhalt::tabelle(document(), id), zeile, spalte);
}

int TextSteuerung::TableCellLength(int id, int zeile, int spalte) const
{
    return TextInhalt::zellLaenge(TextInhalt::tabelle(document(), id), zeile, spalte);
}

// The table the selection touches and its first and last row touched (from 0).
static QTextTable* beruehrteZeilen(const QTextCursor& c, int* von, int* bis)
{
    for (QTextTable* t : TextInhalt::tabellen(c.document())) {
        if (t->firstPosition() > c.selectionEnd() || t->lastPosition() < c.selectionStart())
            continue;
        QTextCursor a(c.document());
        // Ends of the selection outside the table are moved to its edge, where cellAt finds a
        // cell: for a table from 10 to 50 and a selection from 5 to 30, the cells at 10 and 30
        // count. Without a selection both are the caret's cell.
        a.setPosition(qMax(c.selectionStart(), t->firstPosition()));
        QTextCursor b(c.document());
        b.setPosition(qMin(c.selectionEnd(), t->lastPosition()));
        // A merged cell counts with the rows it spans: one starting in row 1 and spanning 3 makes
        // the last row 1 + 3 - 1 = 3.
        const QTextTableCell za = t->cellAt(a);
        const QTextTableCell zb = t->cellAt(b);
        if (!za.isValid() || !zb.isValid())
            continue;
        *von = qMin(za.row(), zb.row());
        *bis = qMax(za.row() + za.rowSpan() - 1, zb.row() + zb.rowSpan() - 1);
        return t;
    }
    return nullptr;
}

bool TextSteuerung::TableCanInsert() const { return !textCursor().currentTable(); }
bool TextSteuerung::TableCanInsertColumn() const { return textCursor().currentTable() != nullptr; }
bool TextSteuerung::TableCanInsertRows() const { return textCursor().currentTable() != nullptr; }
bool TextSteuerung::TableCanDeleteColumn() const { return textCursor().currentTable() != nullptr; }

// Asks the same search as TableDeleteRows, so a selection that merely reaches into a table is
// enough, while the column commands need the caret inside it.
bool TextSteuerung::TableCanDeleteRows() const
{
    int von = 0, bis = 0;
    return beruehrteZeilen(textCursor(), &von, &bis) != nullptr;
}

// Column widths given in percent keep adding up to the whole width.
static void breitenAusgleichen(QTextTable* t)
{
    QTextTableFormat f = t->format();
    QList<QTextLength> breiten = f.columnWidthConstraints();
    // Works only when each column has a width and, as checked below, each of them is a percentage;
    // otherwise the table's format stays as it is.
    if (breiten.size() != t->columns())
        return;
    qreal summe = 0;
    for (const QTextLength& l : breiten) {
        if (l.type() != QTextLength::PercentageLength)
            return;
        summe += l.rawValue();
    }
    if (summe <= 0)
        return;
    // Scales by the sum and so keeps the proportions: 50, 50 and 50 become 33.3 each, and 40 and
    // 30 left after a removal become 57.1 and 42.9.
    for (QTextLength& l : breiten)
        l = QTextLength(QTextLength::PercentageLength, l.rawValue() * 100 / summe);
    f.setColumnWidthConstraints(breiten);
    t->setFormat(f);
}

bool TextSteuerung::TableInsertColumn(int pos)
{
    QTextTable* t = textCursor().currentTable();
    if (!t)
        return false;
    const int spalte = t->cellAt(textCursor()).column();
    alsArt(1, [&] {
        // The edit block belongs to the document and not to the cursor, so two copies may open and
        // close it. It makes the column and the new widths one step to undo.
        textCursor().beginEditBlock();
        // 2 inserts to the right of the caret's column, any other value to the left.
        t->insertColumns(pos == 2 ? spalte + 1 : spalte, 1);
        breitenAusgleichen(t);
        textCursor().endEditBlock();
    });
    return true;
}

bool TextSteuerung::TableInsertRows(int pos, int anzahl)
{
    QTextTable* t = textCursor().currentTable();
    if (!t || anzahl < 1)
        return false;
    const QTextTableCell z = t->cellAt(textCursor());
    // 2 inserts below the whole cell, also when it is merged: row 1 with a span of 2 gives row 3.
    // Any other value inserts above it.
    alsArt(1, [&] { t->insertRows(pos == 2 ? z.row() + z.rowSpan() : z.row(), anzahl); });
    return true;
}

bool TextSteuerung::TableDeleteColumn()
{
    QTextCursor c = textCursor();
    QTextTable* t = c.currentTable();
    if (!t)
        return false;
    int spalte = t->cellAt(c).column();
    int anzahl = 1;
    // With several cells selected, their columns replace the caret's one; the rows are fetched
    // only because the call asks for them.
    if (c.hasComplexSelection()) {
        int z0, nz;
        c.selectedTableCells(&z0, &nz, &spalte, &anzahl);
    }
    alsArt(2, [&] {
        c.beginEditBlock();
        t->removeColumns(spalte, anzahl);
        if (t->columns() > 0)
            breitenAusgleichen(t);
        c.endEditBlock();
    });
    return true;
}

bool TextSteuerung::TableDeleteRows()
{
    int von = 0, bis = 0;
    QTextTable* t = beruehrteZeilen(textCursor(), &von, &bis);
    if (!t)
        return false;
    // von and bis are both included: rows 1 to 3 are 3 - 1 + 1 = 3 rows.
    alsArt(2, [&] { t->removeRows(von, bis - von + 1); });
    return true;
}

// ---- lists, frames, page breaks ----

int TextSteuerung::ListType() const { return TextInhalt::listenTyp(textCursor()); }

void TextSteuerung::setListType(int typ)
{
    QTextCursor c = textCursor();
    // The kept number format goes along for a paragraph that becomes a numbered list.
    alsArt(3, [&] { TextInhalt::setzeListenTyp(c, typ, m_nummernFormat); });
    emit formatGeaendert();
}

int TextSteuerung::BulletAttribute(int index) const { return TextInhalt::listenAttribut(textCursor(), 2, index); }
int TextSteuerung::NumberAttribute(int index) const
{
    // Outside a numbered list the answer is the format kept for the next one, so a value just set
    // can be read back.
    if (index == 1 && ListType() != 4)
        return m_nummernFormat;
    return TextInhalt::listenAttribut(textCursor(), 4, index);
}

void TextSteuerung::setBulletAttribute(int index, int wert)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeListenAttribut(c, 2, index, wert); });
}

// Only formats from 3 to 7 are kept for later lists; other values still go to the paragraphs
// selected.
void TextSteuerung::setNumberAttribute(int index, int wert)
{
    // The format is the control's as well: a paragraph that is no list yet gets it when it
    // becomes a numbered one.
    if (index == 1 && wert >= 3 && wert <= 7)
        m_nummernFormat = wert;
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeListenAttribut(c, 4, index, wert); });
}

int TextSteuerung::FrameStyle() const { return TextInhalt::rahmen(textCursor()); }

void TextSteuerung::setFrameStyle(int wert)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeRahmen(c, wert); });
    // Repaints the whole view and not just the lines whose layout changed; width and distance
    // below do the same.
    viewport()->update();
}

int TextSteuerung::FrameLineWidth() const { return TextInhalt::rahmenBreite(textCursor()); }

void TextSteuerung::setFrameLineWidth(int twips)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeRahmenBreite(c, twips); });
    viewport()->update();
}

int TextSteuerung::FrameDistance() const { return TextInhalt::rahmenAbstand(textCursor()); }

void TextSteuerung::setFrameDistance(int twips)
{
    QTextCursor c = textCursor();
    alsArt(3, [&] { TextInhalt::setzeRahmenAbstand(c, twips); });
    viewport()->update();
}

// The break goes in as a form feed by way of setSelText, so it is handled like any other text put
// in place of the selection.
void TextSteuerung::PageBreakInsert() { setSelText(QStringLiteral("\f")); }
