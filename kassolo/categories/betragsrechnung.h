#pragma once
// The arithmetic of the month-amount dialog, without a window: reading the amounts the
// user types or pastes, the four operations on the shown amount, and the average a
// booking writes back into the category row.
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"

#include <QString>
#include <array>
#include <optional>

namespace kassolo {

namespace Betragsrechnung {

// The largest amount the dialog takes or shows: the suite's input limit.
constexpr double Grenze = Geld::Eingabegrenze;

// Reads an amount as a German user types it, by the dialogs' rules (Geld::Dialog):
// blanks around it, an optional sign, digits with "." only as complete thousands
// groups (so a mistyped "12.5" is refused rather than read as 125), an optional ","
// with decimals ("1.234,5", "-12,50", ",5", "12,"). No exponents, no currency signs,
// nothing beyond Grenze, so no later step can overflow.
std::optional<Geld> zahlLesen(const QString& text);

// "#,##0.00": two decimals, halves away from zero, "." groups, "-" in front.
inline QString format(Geld wert) { return wert.text(); }

// Formats a text that reads as a number; any other text comes back unchanged.
QString formatWennZahl(const QString& text);

enum class Operation { Addieren, Subtrahieren, Ersetzen, Loeschen };

// The new shown amount from the shown amount and the input; empty when the result
// leaves the range the dialog handles.
std::optional<Geld> rechnen(Operation op, Geld stand, Geld eingabe);

// The average of the twelve month amounts as the booking stores it. Income and fixed
// costs divide the four-decimal sum into a four-decimal quotient (a tie to the even
// digit) and round that to cents; other costs round the exact quotient to cents. Both
// round the cents half away from zero: 1201,50 / 12 gives 100,13.
Geld durchschnitt(const std::array<Geld, 12>& monate, Jahresbuch::Art art);

} // namespace Betragsrechnung

} // namespace kassolo
