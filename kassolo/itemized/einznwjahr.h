#pragma once
// The year view of a category's itemized statements as a table, built without a window.
#include "buch/jahresbuch.h"
#include "tabellen/flextabelle.h"

namespace kassolo {

namespace EinznwJahr {

// Fills t as the year view of category nr of the kind: header row, one row per entry with
// non-zero Euro, month by month, ordered by Datum, lfdnr; the "Summe" row with its total,
// formats/colours/lines; returns the total.
double tabelleFuellen(FlexTabelle& t, Datenbank& db, Jahresbuch::Art art, qint64 nr);

} // namespace EinznwJahr

} // namespace kassolo
