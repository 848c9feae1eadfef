#pragma once
// The values of the main window that the two yearly statements and the forecast show:
// the year's consumptions, amounts, VAT, the base fees as its fields show them, the
// advance-payment sums and the flat-rate setting. The main window hands them in as they
// stand when a statement is built or the forecast opens; a field that holds no number
// is an empty value, which the statements leave as an empty cell.
#include "grundwerte/geld.h"

#include <QString>
#include <optional>

namespace verbrauch {

// A numeric field of the main window: empty when it holds no number.
using Feldwert = std::optional<double>;
// An amount field of the main window, in fixed point.
using Geldwert = std::optional<Geld>;
inline Geldwert alsGeldwert(Feldwert w) { return w ? Geldwert(Geld::ausDouble(*w)) : std::nullopt; }

struct UebersichtEingaben {
    int aktJahr = 0;  // the current calendar year (title)
    int aktMonat = 1; // the current month 1..12 (name of the export file)

    // Yearly consumption: day and night kWh, water, waste water and gas in m³, gas in kWh.
    Feldwert verbrauchTS, verbrauchNS, verbrauchW, verbrauchAbW, verbrauchG, gasKWh;
    // Yearly net amounts.
    Geldwert betragTS, betragNS, betragW, betragAbW, betragG;
    // Yearly VAT amounts in euros. They stay double: the main window shows the unrounded
    // product of amount and percentage rounded to the cent, and the statements add them
    // to the net amounts unrounded; four decimals first could move a half cent.
    Feldwert mwStTS, mwStNSt, mwstWasser, mwstAbwasser, mwStGas;
    // VAT percentages of electricity (both tariffs), water, waste water, gas.
    Feldwert mwStS, mwStW, mwStAbW, mwStG;
    // Yearly base fees without VAT as the main window's fields show them.
    Geldwert grundgebS, grundgebW, grundgebAbW, grundgebG;
    // Sums of the monthly advance payments (with VAT).
    Geldwert sumAbschlS, sumAbschlW, sumAbschlG;
    // Flat rate: the menu's check mark, the free kWh per year, the current day price in
    // cents per kWh.
    bool pauschale = false;
    Feldwert kwImJahrFrei;
    Feldwert tPreis;
    // The gas conversion factor of the main window's field.
    Feldwert faktor;

    // The flat rate applies: switched on and more than 0 free kWh.
    bool pauschaleAktiv() const { return pauschale && kwImJahrFrei.value_or(0) > 0; }
};

} // namespace verbrauch
