#pragma once
// The configuration's windows by their names: "frmEdit" (shown beside the bar), and
// "frmPruefen", "frmIcon", "frmHilfe" (modal, opened from it).
class Fensterliste;

namespace leistor {

class Leistenansicht;

void KonfigurationAnmelden(Fensterliste& liste, Leistenansicht& ansicht);

} // namespace leistor
