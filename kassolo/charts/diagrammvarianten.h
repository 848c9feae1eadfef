#pragma once
// Kassolo's eight chart windows as variants of the suite's chart frame: the sums and the
// balance, the four month charts (fixed costs, chosen categories, income, other costs),
// the year and the yearly sums of the fixed costs.
#include "diagramme/diagrammrahmen.h"

namespace kassolo {

namespace DiagrammVarianten {
// The entry of a chart window by its form name; nullptr for an unknown name.
const DiagrammVariante* variante(const QString& fenster);
} // namespace DiagrammVarianten

} // namespace kassolo
