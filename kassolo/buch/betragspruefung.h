#pragma once
// Amounts of a book that the program cannot compute with: a stored value that is not
// finite ("NaN", "Inf", an overflowed 1e300) or lies beyond the range of Geld. Such a
// book is refused at opening, before anything reads or writes its sums.
#include "datenbank.h"

#include <QString>

namespace Betragspruefung {
// Empty when every amount of the categories and of Summen can be read; otherwise the
// German message naming the table, the category and the month of the first bad value.
QString pruefen(Datenbank& db);
} // namespace Betragspruefung
