#pragma once
// The table commands of a text control: tables inserted, read and written by id, row and
// column (from 1), and the caret's table grown or shrunk by columns and rows. Each works on
// the part the control edits and is one undo step of its kind. A table is inserted or
// grown only within the bounds of every reader (tabellengrenzen.h); past them the command
// tells the user why through the dialog layer and returns false.
#include <QString>

class TextSteuerung;
namespace Tabellengrenzen {
struct Umfang;
}

class TextTabellen
{
public:
    explicit TextTabellen(TextSteuerung& steuerung) : m_s(steuerung) {}

    bool TableInsert(int zeilen, int spalten, int pos = -1, int id = 0);
    QString TableCellText(int id, int zeile, int spalte) const;
    bool setTableCellText(int id, int zeile, int spalte, const QString& text);
    int TableAtInputPos() const;
    int TableRowAtInputPos() const;
    int TableColAtInputPos() const;
    int TableRows(int id) const;
    int TableColumns(int id) const;
    int TableCellStart(int id, int zeile, int spalte) const;
    int TableCellLength(int id, int zeile, int spalte) const;
    bool TableCanInsert() const;
    bool TableCanInsertColumn() const;
    bool TableCanInsertRows() const;
    bool TableCanDeleteColumn() const;
    bool TableCanDeleteRows() const;
    bool TableInsertColumn(int pos);           // 1 left of the caret's column, 2 right of it
    bool TableInsertRows(int pos, int anzahl); // 1 above the caret's row, 2 below it
    bool TableDeleteColumn();
    bool TableDeleteRows();

private:
    bool darfWachsen(const Tabellengrenzen::Umfang& neu, const QString& folge) const;

    TextSteuerung& m_s;
};
