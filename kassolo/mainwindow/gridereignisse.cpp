/*
 * Answers questions about a grid cell from its column position and the values passed in, and keeps
 * no state of its own. The key filter decides on single characters, while colour and tip compare
 * the yearly sum with the budget as Geld. The positions must match the column order set in
 * GridsEinstellen::spaltenEinrichten.
 */
#include "mainwindow/gridereignisse.h"

#include "grundwerte/zahl.h"

#include <cmath>

namespace kassolo {

using namespace Gridereignisse;

namespace {
constexpr int kSummeJahr = 15;
} // namespace

bool Gridereignisse::kontoNameZeichenVerboten(QChar c)
{
    return c.category() == QChar::Other_Control || QStringLiteral("\\/<>*.?:;,|").contains(c);
}

bool Gridereignisse::tasteErlaubt(int spalte, QChar c, int landCode, bool sortierModus)
{
    // Judges the character alone, not the text already in the cell, so a second comma passes as
    // well.
    if (istMonatsbetrag(spalte) || spalte == 16 || spalte == kBudget)
        return QString::fromLatin1(landCode == 41 ? "0123456789.-" : "0123456789,-").contains(c);
    if (spalte == 1)
        return !kontoNameZeichenVerboten(c);
    if (spalte >= 17 && spalte <= 29)
        return true;
    if (spalte == 0)
        return !sortierModus || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    // What remains is refused: average and yearly sum (14, 15) and the columns after the budget.
    return false;
}

QColor Gridereignisse::budgetFarbe(const QVariant& budget, const QVariant& summeJahr)
{
    if (budget.isNull() || !budget.isValid() || budget.toString().trimmed().isEmpty())
        return QColor();
    const Geld b = Geld::ausVariant(budget);
    if (b == Geld())
        return QColor();
    // A sum equal to the budget is still within it: with a budget of 1000, red starts at 1000,01.
    return Geld::ausVariant(summeJahr) > b ? QColor(255, 128, 128) : QColor();
}

QString Gridereignisse::zellTipp(int spalte, const QVariant& budget, const QVariant& summeJahr)
{
    if (spalte == 0)
        return QStringLiteral("Einzelnachweise eingeben");
    if (spalte == 14)
        return QStringLiteral("Monatlicher Durchschnitt = Summe Jahr / 12");
    if (spalte == kSummeJahr)
        return QStringLiteral("Summe für Konto im Jahr");
    if (spalte == 16)
        return QStringLiteral("Tag der Fälligkeit");
    if (istErledigt(spalte))
        return QStringLiteral("Erledigt / Bezahlt");
    if (spalte == 29)
        return QStringLiteral("Steuerabzugfähig");
    if (spalte != kBudget)
        return QString();
    const QString rest = QStringLiteral("Budget ist Summe die im Jahr nicht überschritten werden soll)");
    const Geld b = Geld::ausVariant(budget);
    // A budget of zero or less gets the plain tip, which also keeps the division below from
    // dividing by zero.
    if (budget.isNull() || !budget.isValid() || b <= Geld())
        return QStringLiteral("Budget (") + rest;
    // Scaling by 10 around the rounding keeps one decimal: 333,33 of 1000 gives 33.333, then 333
    // and finally 33.3.
    const double p = std::round(Geld::ausVariant(summeJahr).alsDouble() * (100.0 / b.alsDouble()) * 10.0) / 10.0;
    Zahl::Format prozent = Zahl::hoechstens(1);
    prozent.gruppen = true;
    return Zahl::text(p, prozent) + QStringLiteral("% Auslastung des Budgets (") + rest;
}

} // namespace kassolo
