#include "tabellen/datengridhtml.h"

#include "tabellen/datengrid.h"
#include "grundwerte/farben.h"

#include <QAbstractItemModel>
#include <QTableView>

DatenGridHtml::DatenGridHtml(const DatenGrid& grid) : m_grid(grid), m_modell(grid.ansicht()->model()) {}

int DatenGridHtml::datenZeilen() const { return m_modell ? m_modell->rowCount() : 0; }

bool DatenGridHtml::hatFuss() const
{
    for (int c = 0; c < m_grid.spaltenAnzahl(); ++c)
        if (m_grid.sichtbar(c) && !m_grid.fussText(m_grid.spaltenFeld(c)).isEmpty())
            return true;
    return false;
}

int DatenGridHtml::spaltenAnzahl() const { return m_grid.spaltenAnzahl(); }
int DatenGridHtml::zeilenAnzahl() const { return 1 + datenZeilen() + (hatFuss() ? 1 : 0); }
int DatenGridHtml::spaltenBreite(int spalte) const { return m_grid.breite(spalte); }
int DatenGridHtml::zeilenHoehe(int) const { return m_grid.zeilenHoeheTwips(); }
bool DatenGridHtml::spalteVerborgen(int spalte) const { return !m_grid.sichtbar(spalte); }

bool DatenGridHtml::zeileVerborgen(int zeile) const
{
    return zeile >= 1 && zeile <= datenZeilen() && m_grid.ansicht()->isRowHidden(zeile - 1);
}

// The table is as wide as the columns it shows; the widget's own width would only add
// an empty band where the hidden columns of other months lie.
int DatenGridHtml::steuerelementBreite() const { return 0; }

QString DatenGridHtml::anzeigeText(int zeile, int spalte) const
{
    if (!m_modell)
        return QString();
    if (zeile == 0)
        return m_modell->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
    if (istFuss(zeile))
        return m_grid.fussText(m_grid.spaltenFeld(spalte));
    const QModelIndex i = m_modell->index(zeile - 1, spalte);
    // A check-box cell shows no text; its state goes out as a truth value.
    const QVariant haken = m_modell->data(i, Qt::CheckStateRole);
    if (haken.isValid())
        return haken.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return m_modell->data(i, Qt::DisplayRole).toString();
}

qint64 DatenGridHtml::zellHintergrund(int zeile, int spalte) const
{
    if (zeile == 0 || !m_modell)
        return 0;
    if (istFuss(zeile))
        return Farben::alsOle(m_grid.kopfHintergrund());
    const QVariant farbe = m_modell->data(m_modell->index(zeile - 1, spalte), Qt::BackgroundRole);
    if (farbe.canConvert<QColor>() && farbe.value<QColor>().isValid())
        return Farben::alsOle(farbe.value<QColor>());
    return Farben::alsOle(m_grid.zeilenFarbe((zeile - 1) % 2 == 1));
}

// The footer goes out bold unless the grid's footer font was made regular; data cells are
// bold in the columns the grid draws bold.
bool DatenGridHtml::zellFett(int zeile, int spalte) const
{
    if (zeile == 0)
        return false;
    if (istFuss(zeile))
        return m_grid.fussFett().value_or(true);
    return m_grid.fett(m_grid.spaltenFeld(spalte));
}

int DatenGridHtml::spaltenAusrichtung(int spalte) const
{
    if (!m_modell || datenZeilen() == 0)
        return 9;
    const QVariant a = m_modell->data(m_modell->index(0, spalte), Qt::TextAlignmentRole);
    if (!a.isValid())
        return 9;
    const Qt::Alignment h = Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask;
    return h & Qt::AlignRight ? 7 : h & Qt::AlignHCenter ? 4 : 9;
}

int DatenGridHtml::spaltenDatentyp(int spalte) const
{
    if (!m_modell || datenZeilen() == 0)
        return Allgemein;
    return m_modell->data(m_modell->index(0, spalte), Qt::CheckStateRole).isValid() ? Wahrheitswert : Allgemein;
}

QString DatenGridHtml::schriftName() const { return m_grid.schrift().family(); }
qint64 DatenGridHtml::festHintergrund() const { return Farben::alsOle(m_grid.kopfHintergrund()); }
qint64 DatenGridHtml::festVordergrund() const { return Farben::alsOle(m_grid.kopfSchrift()); }
