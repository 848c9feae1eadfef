#pragma once
// The display order of the categories (field lfdnr): moving one category onto the place
// of another, as a drag and drop in a grid does.
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"

#include <QVariant>

namespace kassolo {

namespace Sortieren {
// Moves the category with key nrGezogen onto the place of the category with key nrZiel:
// the rows in between move by one place, and the kind's rows are numbered 1 … n in the
// new order, in one transaction. Rows are found by key, not by position, so numbers typed
// by hand that do not run 1 … n move the right row. An unknown key (or the same row
// twice) only renumbers. False with a German message when the book cannot be written.
[[nodiscard]] bool verschieben(Datenbank& db, Jahresbuch::Art art, const QVariant& nrGezogen, const QVariant& nrZiel,
                               QString* fehler = nullptr);
} // namespace Sortieren

} // namespace kassolo
