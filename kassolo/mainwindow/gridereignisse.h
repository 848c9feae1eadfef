#pragma once
// What the category grids of the main window accept and show, without a window: the key
// filter per column, the budget colour and the cell tips. The columns are the 43 of the
// grid layout, by position.
#include "grundwerte/geld.h"

#include <QColor>
#include <QString>
#include <QVariant>

namespace kassolo {

namespace Gridereignisse {
// The positions of the budget column, of the twelve amount columns (2 … 13) and of the
// twelve done marks (17 … 28).
constexpr int kBudget = 30;
inline bool istMonatsbetrag(int spalte) { return spalte >= 2 && spalte <= 13; }
inline bool istErledigt(int spalte) { return spalte >= 17 && spalte <= 28; }
// Whether column spalte takes the character c. landCode 41 makes the point the decimal
// sign of amounts; while sorting by hand column 0 takes digits only.
bool tasteErlaubt(int spalte, QChar c, int landCode, bool sortierModus);
// A character that a category name must not contain (\ / < > * . ? : ; , | and controls).
bool kontoNameZeichenVerboten(QChar c);
// The back colour of the budget cell: red when the yearly sum is above a budget that is
// set and not 0; an invalid colour otherwise.
QColor budgetFarbe(const QVariant& budget, const QVariant& summeJahr);
// The tip of a cell; budget and yearly sum of the row under the mouse for column 30.
QString zellTipp(int spalte, const QVariant& budget, const QVariant& summeJahr);
} // namespace Gridereignisse

} // namespace kassolo
