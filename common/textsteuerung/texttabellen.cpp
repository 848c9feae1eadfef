/*
 * Inserts, changes and reads tables in the part being edited. Reading and setting cells goes by
 * table id, while rows and columns are inserted and deleted where the caret or selection stands.
 * Whatever adds cells first takes the document's present extent, adds what is planned and asks
 * darfWachsen(); only then does the change run inside alsArt(), as typing when it inserts and as
 * deletion when it removes. Rows and columns at the caret are reported from 1, but counted from 0
 * within the insertions and deletions.
 */
#include "textsteuerung/texttabellen.h"

#include "oberflaeche/dialoge.h"
#include "textmodell/tabellengrenzen.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QTextTable>

// At the caret or across the rows the selection touches.

// Whether the document's tables may grow to `neu`; else the user is told why (`folge`
// says what was not done).
bool TextTabellen::darfWachsen(const Tabellengrenzen::Umfang& neu, const QString& folge) const
{
    // An empty reason means yes. Otherwise the user has been told here, so the callers return
    // false without a message of their own.
    const QString grund = Tabellengrenzen::wachsen(neu, folge);
    if (grund.isEmpty())
        return true;
    Dialoge::meldung(&m_s, grund, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    return false;
}

bool TextTabellen::TableInsert(int zeilen, int spalten, int pos, int id)
{
    QTextCursor c = m_s.textCursor();
    // A negative pos means the caret; one beyond the end is brought back to the last cursor
    // position.
    if (pos >= 0)
        c.setPosition(qBound(0, pos, m_s.document()->characterCount() - 1));
    if (zeilen <= 0 || spalten <= 0)
        return false;
    Tabellengrenzen::Umfang neu = Tabellengrenzen::umfang(m_s.dokument());
    // The product is taken in 64 bits, as 100000 rows by 100000 columns would overflow an int.
    // Cells within the selection are counted off against the new ones.
    neu.zellen += qint64(zeilen) * spalten - Tabellengrenzen::zellenInAuswahl(c);
    neu.spalten = spalten;
    // A table put into a cell lies one level deeper than the place of the cursor.
    neu.tiefe = Tabellengrenzen::tiefeAn(c) + 1;
    if (!darfWachsen(neu, QObject::tr("Die Tabelle wurde nicht eingefügt.")))
        return false;
    QTextTable* t = nullptr;
    m_s.alsArt(1, [&] { t = TextInhalt::tabelleEinfuegen(c, zeilen, spalten, id); });
    if (!t)
        return false;
    // textCursor() hands out a copy, so the visible caret follows the insertion only when c is set
    // back.
    m_s.setTextCursor(c);
    return true;
}

QString TextTabellen::TableCellText(int id, int zeile, int spalte) const
{
    return TextInhalt::zellText(TextInhalt::tabelle(m_s.document(), id), zeile, spalte);
}

bool TextTabellen::setTableCellText(int id, int zeile, int spalte, const QString& text)
{
    bool ok = false;
    m_s.alsArt(1,
               [&] { ok = TextInhalt::setzeZellText(TextInhalt::tabelle(m_s.document(), id), zeile, spalte, text); });
    return ok;
}

int TextTabellen::TableAtInputPos() const { return TextInhalt::tabellenId(m_s.textCursor().currentTable()); }

int TextTabellen::TableRowAtInputPos() const
{
    const QTextTable* t = m_s.textCursor().currentTable();
    // The first row gives 1, so 0 is free to mean that the caret is in no table; the column below
    // works the same way.
    return t ? t->cellAt(m_s.textCursor()).row() + 1 : 0;
}

int TextTabellen::TableColAtInputPos() const
{
    const QTextTable* t = m_s.textCursor().currentTable();
    return t ? t->cellAt(m_s.textCursor()).column() + 1 : 0;
}

int TextTabellen::TableRows(int id) const
{
    const QTextTable* t = TextInhalt::tabelle(m_s.document(), id);
    return t ? t->rows() : 0;
}

int TextTabellen::TableColumns(int id) const
{
    const QTextTable* t = TextInhalt::tabelle(m_s.document(), id);
    return t ? t->columns() : 0;
}

int TextTabellen::TableCellStart(int id, int zeile, int spalte) const
{
    return TextInhalt::zellStart(TextInhalt::tabelle(m_s.document(), id), zeile, spalte);
}

int TextTabellen::TableCellLength(int id, int zeile, int spalte) const
{
    return TextInhalt::zellLaenge(TextInhalt::tabelle(m_s.document(), id), zeile, spalte);
}

// The table the selection touches and its first and last row touched (from 0).
static QTextTable* beruehrteZeilen(const QTextCursor& c, int* von, int* bis)
{
    for (QTextTable* t : TextInhalt::tabellen(c.document())) {
        // Passes over tables wholly behind or before the selection. Without a selection both ends
        // are the caret.
        if (t->firstPosition() > c.selectionEnd() || t->lastPosition() < c.selectionStart())
            continue;
        QTextCursor a(c.document());
        // The selection is cut to the table before cells are looked up: for 5 to 40 over a table
        // from 10 to 30, the positions are 10 and 30.
        a.setPosition(qMax(c.selectionStart(), t->firstPosition()));
        QTextCursor b(c.document());
        b.setPosition(qMin(c.selectionEnd(), t->lastPosition()));
        // Both end cells count with their whole height: a merged cell that begins in row 2 and
        // spans 3 rows touches rows 2 to 4.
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

// Offers a new table only outside tables; TableInsert() itself does not ask this and counts the
// depth instead.
bool TextTabellen::TableCanInsert() const { return !m_s.textCursor().currentTable(); }
bool TextTabellen::TableCanInsertColumn() const { return m_s.textCursor().currentTable() != nullptr; }
bool TextTabellen::TableCanInsertRows() const { return m_s.textCursor().currentTable() != nullptr; }
bool TextTabellen::TableCanDeleteColumn() const { return m_s.textCursor().currentTable() != nullptr; }

bool TextTabellen::TableCanDeleteRows() const
{
    int von = 0, bis = 0;
    // Uses the same lookup as TableDeleteRows(), so both agree also when the selection begins
    // outside the table.
    return beruehrteZeilen(m_s.textCursor(), &von, &bis) != nullptr;
}

// Column widths given in percent keep adding up to the whole width.
static void breitenAusgleichen(QTextTable* t)
{
    QTextTableFormat f = t->format();
    QList<QTextLength> breiten = f.columnWidthConstraints();
    // A table is left as it is unless there is one width per column and each is a percentage;
    // other kinds cannot be scaled to a common sum.
    if (breiten.size() != t->columns())
        return;
    qreal summe = 0;
    for (const QTextLength& l : breiten) {
        if (l.type() != QTextLength::PercentageLength)
            return;
        summe += l.rawValue();
    }
    // Guards the division below.
    if (summe <= 0)
        return;
    // Each width keeps its share: 50, 50 and 50 add up to 150 and become 33.3 each.
    for (QTextLength& l : breiten)
        l = QTextLength(QTextLength::PercentageLength, l.rawValue() * 100 / summe);
    f.setColumnWidthConstraints(breiten);
    t->setFormat(f);
}

bool TextTabellen::TableInsertColumn(int pos)
{
    QTextTable* t = m_s.textCursor().currentTable();
    if (!t)
        return false;
    const int spalte = t->cellAt(m_s.textCursor()).column();
    Tabellengrenzen::Umfang neu = Tabellengrenzen::umfang(m_s.dokument());
    // A new column adds one cell per row.
    neu.zellen += t->rows();
    neu.spalten = t->columns() + 1;
    if (!darfWachsen(neu, QObject::tr("Die Spalte wurde nicht eingefügt.")))
        return false;
    m_s.alsArt(1, [&] {
        // Each call of textCursor() returns another copy, yet the block opened here is the one
        // closed below, since it belongs to the document. Insertion and new widths are thus undone
        // together.
        m_s.textCursor().beginEditBlock();
        // With the caret in column 1, pos 2 inserts at index 2, behind it; other values insert at
        // 1, before it.
        t->insertColumns(pos == 2 ? spalte + 1 : spalte, 1);
        breitenAusgleichen(t);
        m_s.textCursor().endEditBlock();
    });
    return true;
}

bool TextTabellen::TableInsertRows(int pos, int anzahl)
{
    QTextTable* t = m_s.textCursor().currentTable();
    if (!t || anzahl < 1)
        return false;
    const QTextTableCell z = t->cellAt(m_s.textCursor());
    Tabellengrenzen::Umfang neu = Tabellengrenzen::umfang(m_s.dokument());
    neu.zellen += qint64(anzahl) * t->columns();
    if (!darfWachsen(neu, anzahl == 1 ? QObject::tr("Die Zeile wurde nicht eingefügt.")
                                      : QObject::tr("Die Zeilen wurden nicht eingefügt.")))
        return false;
    // Going behind a merged cell means behind its last row: from row 1 with a span of 2, the new
    // rows begin at 3.
    m_s.alsArt(1, [&] { t->insertRows(pos == 2 ? z.row() + z.rowSpan() : z.row(), anzahl); });
    return true;
}

bool TextTabellen::TableDeleteColumn()
{
    QTextCursor c = m_s.textCursor();
    QTextTable* t = c.currentTable();
    if (!t)
        return false;
    int spalte = t->cellAt(c).column();
    int anzahl = 1;
    // When several cells are selected, their columns replace the single one at the caret.
    if (c.hasComplexSelection()) {
        int z0, nz;
        c.selectedTableCells(&z0, &nz, &spalte, &anzahl);
    }
    m_s.alsArt(2, [&] {
        c.beginEditBlock();
        t->removeColumns(spalte, anzahl);
        if (t->columns() > 0)
            breitenAusgleichen(t);
        c.endEditBlock();
    });
    return true;
}

bool TextTabellen::TableDeleteRows()
{
    int von = 0, bis = 0;
    QTextTable* t = beruehrteZeilen(m_s.textCursor(), &von, &bis);
    if (!t)
        return false;
    // Both rows are included, so 2 to 4 removes three rows.
    m_s.alsArt(2, [&] { t->removeRows(von, bis - von + 1); });
    return true;
}
