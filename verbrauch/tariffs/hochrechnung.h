#pragma once
// The year's electricity cost projected from the day-tariff consumption so far, without
// a window: the days from the start date (the date of the start reading) to the last
// reading, the average per day, the price per day, the price for 365 days without and
// with VAT, and on request that price plus the yearly base fee with VAT.
#include "grundwerte/geld.h"

#include <QDate>
#include <QString>
#include <optional>

namespace verbrauch {

namespace Hochrechnung {
// The dates are read by Datum::Ablesung's rules, as the main window reads the same
// stored start date. The date as the fields show it: dd.MM.yyyy.
QString datumText(const QDate& d);

// The days from start to the last reading, at most 365 (0 for the same day); the
// reading may not lie before the start.
int tageBisher(const QDate& start, const QDate& ablesung);

struct Ergebnis {
    int tage = 0;
    double durchschnitt = 0; // kWh per day
    double preisJeTag = 0;   // euros per day, net
    double netto = 0;        // 365 days, net
    double inklMwSt = 0;     // 365 days with VAT
    Geld grundgebInklMwSt;   // yearly base fee with VAT
    double inklGrundgeb = 0; // 365 days with VAT plus the base fee with VAT
};
// verbrauch: kWh so far; preis: cents per kWh, net; mwst: percent; grundgeb: yearly base
// fee without VAT. With 0 days the average and the prices are 0.
Ergebnis rechnen(int tage, double verbrauch, double preis, double mwst, Geld grundgeb);
} // namespace Hochrechnung

} // namespace verbrauch
