#pragma once
// The year's figures of one medium: the latest reading, the consumption of every month,
// the year's consumption, net amount, VAT and gross amount, computed from the twelve
// month rows and the settings the main window shows. Nothing here touches a window or
// the file; the main window shows a result and writes its month totals, and the yearly
// statements read the same result.
#include "grundwerte/geld.h"
#include "jahr/medien.h"

#include <array>
#include <optional>

class RecordSet;

namespace verbrauch {

namespace Verbrauchsrechnung {

// One month row as stored. Index 0 is the medium's first meter (day tariff, water, gas),
// index 1 its second (night tariff, waste water; unused for gas). An empty field is
// nullopt (an empty amount 0) and adds nothing.
struct MonatsZeile {
    std::array<std::optional<double>, 2> stand{};     // reading; 0 = none entered
    std::array<std::optional<double>, 2> verbrauch{}; // consumption of the month
    std::array<Geld, 2> betrag{};                     // net amount of the month
};
using Monate = std::array<MonatsZeile, 12>;

// Rows 0..11 of the medium's record set, read by row number (the cursor stays). A table
// with fewer rows gives empty months.
Monate lesen(const RecordSet& satz, Medium m);

// What the computation takes from the settings fields. Empty fields count as 0.
struct Eingaben {
    std::array<double, 2> anfStand{};     // start readings of the two meters
    std::array<double, 2> mwst{};         // VAT percent (electricity: the same for both)
    std::array<double, 2> grundgebuehr{}; // yearly base fees as typed, water and waste water only (VAT below)
    bool pauschale = false;               // flat rate switched on
    double kwFrei = 0;                    // free kWh per year of the flat rate
    double tagPreis = 0;                  // day price in the window, cent per kWh
    double faktor = 0;                    // gas factor, kWh per m³
};

// VAT and gross amounts stay double here and below: the main window shows the unrounded
// product of amount and percentage rounded to the cent, and the statements take them
// unrounded; rounding them to four decimals first could move a half cent.
struct ZaehlerErgebnis {
    double endStand = 0;  // last reading above 0, else the start reading
    double verbrauch = 0; // the year's consumption
    Geld betrag;          // the year's net amount
    double mwst = 0;      // VAT on it
    double summe = 0;     // gross
};

struct Ergebnis {
    Medium medium = Medium::Strom;
    std::array<ZaehlerErgebnis, 2> zaehler{};
    double gesamt = 0;                                       // both meters gross (gas: its gross)
    double gasKwh = 0;                                       // gas consumption in kWh
    std::array<double, 2> mwstGrundgebuehr{};                // VAT on the water and waste-water base fees
    std::array<std::optional<double>, 12> monatsVerbrauch{}; // monthly column of the first meter
    std::array<Geld, 12> monatsSumme{};                      // both meters' amounts per month (not gas)
};

// One design for the three media; the entry points below keep the old names.
Ergebnis berechnen(Medium m, const Monate& monate, const Eingaben& e);
inline Ergebnis StromBerechnen(const Monate& monate, const Eingaben& e) { return berechnen(Medium::Strom, monate, e); }
inline Ergebnis WasserBerechnen(const Monate& monate, const Eingaben& e)
{
    return berechnen(Medium::Wasser, monate, e);
}
inline Ergebnis GasBerechnen(const Monate& monate, const Eingaben& e) { return berechnen(Medium::Gas, monate, e); }

// The amount of one month: electricity and gas prices are cents per kWh, water prices
// euros per m³; gas is converted by the factor when it is above 1.
double monatsBetrag(Zaehler z, double verbrauch, double preis, double faktor);
// The gas factor that converts: a factor of 1 or less counts as 1.
inline double wirksamerFaktor(double faktor) { return faktor > 1 ? faktor : 1.0; }

// The meters of a medium: first and, except for gas, second.
Zaehler ersterZaehler(Medium m);
std::optional<Zaehler> zweiterZaehler(Medium m);

} // namespace Verbrauchsrechnung

} // namespace verbrauch
