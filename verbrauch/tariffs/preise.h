#pragma once
// Prices per unit by month without a window: a new price taken over into the ticked
// month rows of one meter, with the month cost computed from the row's consumption.
// Electricity and gas prices are cents per kWh (cost = consumption × price / 100, gas
// consumption in m³ times the conversion factor), water and waste-water prices euros per
// m³ (cost = consumption × price). A stored cost is not rounded.
#include "jahr/medien.h"

#include <QStringList>
#include <QVariant>
#include <array>

namespace verbrauch {

class Verbrauchsjahr;

namespace Preise {
using Monatsauswahl = std::array<bool, 12>;

// The twelve captions of the month rows for a billing year starting in startMonat: the
// German month names from that month on; outside 1..12 the names from January with
// their access keys.
QStringList monatsBeschriftungen(int startMonat);

// The gas conversion factor of the settings row; anything that is not a positive number
// counts 1.
double gasFaktor(Verbrauchsjahr& jahr);
// The cost of a month; empty when the consumption is empty.
QVariant monatsKosten(Zaehler z, double preis, const QVariant& verbrauch, double faktor);

// Writes the price and the month cost into every ticked row of the meter's table, all in
// one transaction: a failure writes nothing, reloads the rows and returns false with the
// reason in *fehler. A row written raises the medium's changed flag.
bool uebernehmen(Verbrauchsjahr& jahr, Zaehler z, double preis, const Monatsauswahl& gewaehlt, QString* fehler);
} // namespace Preise

} // namespace verbrauch
