#pragma once
// Lets a DatenGrid be written by FlexGridHTML::HtmlSchreiben: the header line, every row
// the grid shows (a filtered record set shows only its rows) and, when the grid has
// footer texts, the footer line; only the visible columns, in the grid's order, with
// the texts as the grid displays them ("1.234,56").
#include "tabellen/flexgridhtml.h"

class DatenGrid;
class QAbstractItemModel;

class DatenGridHtml : public HtmlTabellenQuelle
{
public:
    explicit DatenGridHtml(const DatenGrid& grid);

    int spaltenAnzahl() const override;
    int zeilenAnzahl() const override;
    int spaltenBreite(int spalte) const override;
    int zeilenHoehe(int zeile) const override;
    bool spalteVerborgen(int spalte) const override;
    bool zeileVerborgen(int zeile) const override;
    int steuerelementBreite() const override;
    int festeZeilen() const override { return 1; }
    int festeSpalten() const override { return 0; }
    QString anzeigeText(int zeile, int spalte) const override;
    qint64 zellHintergrund(int zeile, int spalte) const override;
    bool zellFett(int zeile, int spalte) const override;
    int spaltenAusrichtung(int spalte) const override;
    int spaltenDatentyp(int spalte) const override;
    QString schriftName() const override;
    qint64 festHintergrund() const override;
    qint64 festVordergrund() const override;

private:
    int datenZeilen() const;
    bool hatFuss() const;
    bool istFuss(int zeile) const { return hatFuss() && zeile == datenZeilen() + 1; }
    const DatenGrid& m_grid;
    const QAbstractItemModel* m_modell;
};
