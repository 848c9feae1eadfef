/*
 * Computes with Geld values only and reports unreadable input or a result out of range as an empty
 * optional, so callers must test before use.
 */
#include "categories/betragsrechnung.h"

#include <QRegularExpression>
#include <cmath>

namespace kassolo {

namespace Betragsrechnung {

std::optional<Geld> zahlLesen(const QString& text)
{
    Geld g;
    if (!Geld::lesen(text, Geld::Dialog, &g))
        return std::nullopt;
    return g;
}

QString formatWennZahl(const QString& text)
{
    const auto wert = zahlLesen(text);
    return wert ? format(*wert) : text;
}

std::optional<Geld> rechnen(Operation op, Geld stand, Geld eingabe)
{
    Geld neu;
    switch (op) {
    case Operation::Addieren: neu = stand + eingabe; break;
    case Operation::Subtrahieren: neu = stand - eingabe; break;
    case Operation::Ersetzen: neu = eingabe; break;
    // neu keeps its default value, an amount of zero.
    case Operation::Loeschen: break;
    }
    const Geld grenze = Geld::ausDouble(Grenze);
    if (neu > grenze || neu < -grenze)
        return std::nullopt;
    return neu;
}

namespace {
// Exact integer division with rounding; ties as asked.
int64_t teilen(int64_t zaehler, int64_t nenner, bool tieZurGeraden)
{
    // Division cuts towards zero, so the remainder decides whether q moves one step away from
    // zero. nenner must be positive.
    int64_t q = zaehler / nenner;
    int64_t r = zaehler % nenner;
    const bool negativ = (zaehler < 0);
    const int64_t doppelt = 2 * (r < 0 ? -r : r);
    if (doppelt > nenner || (doppelt == nenner && (!tieZurGeraden || (q % 2 != 0))))
        q += negativ ? -1 : 1;
    return q;
}
} // namespace

Geld durchschnitt(const std::array<Geld, 12>& monate, Jahresbuch::Art art)
{
    Geld summe;
    for (const Geld& g : monate)
        summe += g;
    if (art == Jahresbuch::Art::Sonst)
        return Geld::ausCent(teilen(summe.roh(), 12 * 100, false));
    // The two steps can differ from one: a sum of 1201,4995 has the quotient 100,1249583, which
    // becomes 100,1250 and then 100,13, while the single division for other costs gives 100,12.
    const int64_t vierStellen = teilen(summe.roh(), 12, true);
    return Geld::ausCent(teilen(vierStellen, 100, false));
}

} // namespace Betragsrechnung

} // namespace kassolo
