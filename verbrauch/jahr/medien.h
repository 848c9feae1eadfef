#pragma once
// The media of a consumption database and their five meters. Every window that works on
// one medium or one meter takes it as a parameter and finds its table, fields, settings
// and side file here, so that no name is built from anything but these constants.
#include <QString>
#include <array>

namespace verbrauch {

// The three tables of twelve month rows, one per tab.
enum class Medium { Strom, Wasser, Gas };
// The five meters: electricity on the day and the night tariff, water, waste water, gas.
enum class Zaehler { TagStrom, NachtStrom, Wasser, Abwasser, Gas };

inline constexpr std::array<Medium, 3> alleMedien{Medium::Strom, Medium::Wasser, Medium::Gas};
inline constexpr std::array<Zaehler, 5> alleZaehler{Zaehler::TagStrom, Zaehler::NachtStrom, Zaehler::Wasser,
                                                    Zaehler::Abwasser, Zaehler::Gas};

struct ZaehlerFelder {
    Medium medium;
    const char* stand;        // meter reading of the month
    const char* verbrauch;    // consumption of the month
    const char* kosten;       // cost of the month, euro
    const char* preis;        // price per unit, net of VAT
    const char* anfStand;     // start reading of the billing year, in ZStaende
    const char* wechsel;      // side file of the meter change: <base name>_<this>.dat
    const char* grundGebuehr; // side file of the monthly base fees (none for the night tariff)
};

inline const ZaehlerFelder& felder(Zaehler z)
{
    static const ZaehlerFelder tabelle[] = {
        {Medium::Strom, "ZTagStrom", "VTagStrom", "PTagStrom", "JeEinheitTagStrom", "AnfStandTagS", "WechselStrom",
         "GrdGebStrMon"},
        {Medium::Strom, "ZNachtStrom", "VNachtStrom", "PNachtStrom", "JeEinheitNachtStrom", "AnfStandNachtS",
         "WechselNachtstrom", ""},
        {Medium::Wasser, "ZWasser", "VWasser", "PWasser", "JeEinheitWasser", "AnfStandWasser", "WechselWasser",
         "GrdGebWMon"},
        {Medium::Wasser, "ZAbwasser", "VAbwasser", "PAbWasser", "JeEinheitAbwasser", "AnfStandAbwasser",
         "WechselAbWasser", "GrdGebAWMon"},
        {Medium::Gas, "ZGas", "VGas", "PGas", "JeEinheitGas", "AnfStandGas", "WechselGas", "GrdGebGMon"},
    };
    return tabelle[int(z)];
}

inline QString tabellenName(Medium m)
{
    switch (m) {
    case Medium::Strom: return QStringLiteral("Strom");
    case Medium::Wasser: return QStringLiteral("Wasser");
    case Medium::Gas: break;
    }
    return QStringLiteral("Gas");
}

} // namespace verbrauch
