#pragma once
// Shows a FlexTabelle read-only: fixed rows and columns stay in view while scrolling, the
// cells draw their text, colours, bold/italic, lines and the inset style, merged ranges
// span, hidden rows and columns are left out, the user may resize columns and rows, and
// rows may be selected with the mouse list-box style (click, Ctrl+click, Shift+click).
// The selection is kept in the widget, not in the table. The table view is read out as
// "Tabelle" until the grid gets an accessible name of its own (set on the grid or on
// tabellenAnsicht()); the grid's name goes to the view when it is shown.
#include "tabellen/flextabelle.h"

#include <QWidget>

class QTableView;

class FlexGrid : public QWidget
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexTabelle* tabelle() const { return m_tabelle; }

    // Row selection: einzeln (one cell range, the usual) or zeilenweise list-box style.
    void setZeilenAuswahl(bool listenArt);
    // Marks the rows von..bis (inclusive) as the selection; -1 clears it.
    void zeilenWaehlen(int von, int bis);
    QList<int> gewaehlteZeilen() const; // ascending
    // Whether the selection is drawn highlighted, and in which colours (0x00BBGGRR).
    void setAuswahlFarben(qint64 hintergrund, qint64 vordergrund);
    void setAuswahlZeigen(bool zeigen);
    // Scroll position and current cell, to put them back after a print.
    struct Ansicht {
        int obersteZeile, linkeSpalte, zeile, spalte;
    };
    Ansicht ansicht() const;
    void setAnsicht(const Ansicht& a);

    QTableView* tabellenAnsicht() const { return m_ansicht; }

    // Brings widths, hidden rows and columns, heights, merges and the font to the view at
    // once (it happens by itself after the table's changes, once per turn of the event loop).
    void darstellungAnwenden();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void lageAnpassen();
    bool maus(QTableView* v, QEvent* e);
    int festeHoehe() const;
    int festeBreite() const;
    FlexTabelle* m_tabelle;
    QTableView* m_ansicht;
    // The fixed rows, the fixed columns and their corner stay in view on top of the
    // scrolling cells.
    QTableView* m_oben = nullptr;
    QTableView* m_links = nullptr;
    QTableView* m_ecke = nullptr;
    int m_ziehSpalte = -1; // column or row whose size the user drags
    int m_ziehZeile = -1;
    int m_ziehStart = 0;
    int m_ziehMass = 0;
    int m_anker = -1; // row a Shift+click on the fixed column extends from
};
