#pragma once
// The two yearly statements of the main window, built without a window into a
// FlexTabelle: the cost statement of the billing year (tab "Übersicht": electricity,
// water and gas side by side with month costs, flat rate, base fees, net, VAT, gross,
// advance payments and balances) and the month-by-month listing of the chosen meters
// (tab "Drucken"). Both read the month rows and the settings row of the open year and
// the main window's values; they write nothing. Each build starts from an empty table
// and leaves the month record sets on their first row.
#include "jahr/medien.h"
#include "tariffs/eingaben.h"

#include <QDate>
#include <QString>
#include <array>

class FlexTabelle;

namespace verbrauch {

class Verbrauchsjahr;

// Builds the cost statement (32 rows, 34 with the flat rate).
void UebersichtErstellen(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e);

// The meters the listing shows, in the order of alleZaehler (day, night, water, waste
// water, gas): ticked in the window.
using ZaehlerAuswahl = std::array<bool, 5>;
// Builds the listing: one block per ticked meter with a yearly consumption that is
// neither 0 nor empty.
void AuswahlTabelleErstellen(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e,
                             const ZaehlerAuswahl& gewaehlt);

namespace Uebersicht {
// Width the statement's eight columns fill together, twips.
inline constexpr int GesamtBreite = 9400;
// Column widths of the listing, twips.
inline constexpr std::array<int, 6> ListenBreiten{1415, 1800, 1405, 1405, 1405, 1405};
// "Verbrauchs-Abrechnung  2011  /  Riduruzid": the first title row of both statements.
QString titel(int jahr, const QString& datenbankName);
// The document title of a print: "Verbrauchs-Abrechnung  05 März, 2011".
QString druckTitel(const QDate& heute);
// The export files in the consumption folder: "Verbrauchsabrechnung <Monat>.html" and
// "Verbrauchsliste <Monat>.html".
QString exportPfad(const Verbrauchsjahr& jahr, int aktMonat);
QString listenExportPfad(const Verbrauchsjahr& jahr, int aktMonat);
} // namespace Uebersicht

} // namespace verbrauch
