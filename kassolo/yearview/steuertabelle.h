#pragma once
// The table of tax-deductible categories, without a window: every category of the three
// kinds whose flag Steuer is set, with its twelve month amounts and its year sum, then
// two empty rows and one total row; header, colours, lines and number formats as the
// tax window shows, prints and exports them.
#include "datenbank/datenbank.h"

#include <QDate>
#include <QString>
#include <memory>

class FlexTabelle;

namespace kassolo {

namespace SteuerTabelle {

inline constexpr int Spalten = 14;            // name, twelve months, "Summe"
inline constexpr int MaxSpaltenBreite = 4995; // twips

// Fills the table afresh from the book. A kind whose rows cannot be read adds no rows.
// Returns the number of category rows (n); the total row is n + 3.
int fuellen(FlexTabelle& t, const std::shared_ptr<Datenbank>& db);

// "Steuerabzugfähige Kosten  05 März, 2010"
QString druckTitel(const QDate& datum);
// "Steuer 2010.html"
QString dateiName(int jahr);

} // namespace SteuerTabelle

} // namespace kassolo
