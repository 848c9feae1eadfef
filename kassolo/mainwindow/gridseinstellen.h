#pragma once
// The column layout of the three category grids and their set-up from the options.
#include "buch/jahresbuch.h"

class DatenGrid;

namespace kassolo {
struct Darstellung;
}

namespace kassolo {

namespace GridsEinstellen {
// Captions, formats, check boxes, the due-day list and design widths of the 43 columns.
void spaltenEinrichten(DatenGrid* grid);
// Font, row and header colours, design, widths, locks and the month columns, from the
// display options. tab: the selected view, 1 to 5; monat: the month shown.
void gridEinstellen(DatenGrid* grid, int tab, int monat, const Darstellung& darstellung);
// Shows the amount, done-mark and (outside view 1) remark column of month monat only.
void monatSpalten(DatenGrid* grid, int tab, int monat);

} // namespace GridsEinstellen

} // namespace kassolo
