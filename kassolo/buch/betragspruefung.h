#pragma once
// Amounts of a book that the program cannot compute with: a stored value that is not
// finite ("NaN", "Inf", an overflowed 1e300) or lies beyond the range of Geld. Such a
// book is refused at opening, before anything reads or writes its sums.
#include "datenbank/datenbank.h"

#include <QString>
#include <array>

class RecordSet;

namespace kassolo {

namespace Betragspruefung {
// Empty when every amount of the categories and of Summen can be read; otherwise the
// German message naming the table, the category and the month of the first bad value.
QString pruefen(Datenbank& db);
// The same check on categories already read: one record set per kind (Ein, Fix, Sonst),
// each holding every row and field of its table ("select * from <table>", in any order).
// Their values are the ones the file gives, so the book is not read a second time; the
// message is the one pruefen(db) gives. A kind without a record set (null: it could not
// be filled) is checked in the file; the month sums always are.
QString pruefen(Datenbank& db, const std::array<const RecordSet*, 3>& kategorien);
} // namespace Betragspruefung

} // namespace kassolo
