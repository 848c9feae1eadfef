/*
 * Builds the figures for the statements and the forecast from the open year's records instead of
 * the main window's fields. The settings row gives percentages, base fees and factor, and the
 * month rows are summed column by column. The percentages must be read before the amounts, because
 * the VAT on each sum is worked out from them. A setting without a number stays empty, while a sum
 * is a number even when there are no rows.
 */
#include "tariffs/eingaben.h"

#include "jahr/verbrauchsjahr.h"

#include <QDate>

namespace {
Feldwert wert(const QVariant& v)
{
    // A null variant of a numeric type would convert to 0 and report success, so it is sorted out
    // first.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Feldwert(d) : std::nullopt;
}

// Cells that hold no number add 0, and a table without rows gives 0.
double summeUeber(const RecordSet& rs, const QString& feld)
{
    double s = 0;
    for (int p = 0; p < rs.recordCount(); ++p)
        s += rs.value(p, feld).toDouble();
    return s;
}

// Empty when either input is missing, so an unknown rate does not pass for 0 VAT. A sum of 250 at
// 19 percent gives 250 / 100 * 19 = 47.5.
Feldwert mwst(Feldwert betrag, Feldwert prozent)
{
    if (betrag && prozent)
        return *betrag / 100 * *prozent;
    return std::nullopt;
}
} // namespace

namespace Tarife {
UebersichtEingaben gespeicherteEingaben(Verbrauchsjahr& jahr)
{
    UebersichtEingaben e;
    const QDate heute = QDate::currentDate();
    e.aktJahr = heute.year();
    e.aktMonat = heute.month();
    const RecordSet& zs = jahr.einstellungen();
    auto einstellung = [&zs](const char* feld) { return wert(zs.value(0, QLatin1String(feld))); };
    e.mwStS = einstellung("MwstStrom");
    e.mwStW = einstellung("MwStWasser");
    e.mwStAbW = einstellung("MwStAbwasser");
    e.mwStG = einstellung("MwStGas");
    e.grundgebS = alsGeldwert(einstellung("GrundGebS"));
    e.grundgebW = alsGeldwert(einstellung("GrundgebW"));
    e.grundgebAbW = alsGeldwert(einstellung("GrundgebAbW"));
    e.grundgebG = alsGeldwert(einstellung("GrundgebG"));
    e.kwImJahrFrei = einstellung("FreiZ1");
    e.faktor = einstellung("Faktor");

    const RecordSet& strom = jahr.satz(Medium::Strom);
    const RecordSet& wasser = jahr.satz(Medium::Wasser);
    const RecordSet& gas = jahr.satz(Medium::Gas);
    e.verbrauchTS = summeUeber(strom, QStringLiteral("VTagStrom"));
    e.verbrauchNS = summeUeber(strom, QStringLiteral("VNachtStrom"));
    e.sumAbschlS = Geld::ausDouble(summeUeber(strom, QStringLiteral("AbschlagZahlings")));
    e.verbrauchW = summeUeber(wasser, QStringLiteral("VWasser"));
    e.verbrauchAbW = summeUeber(wasser, QStringLiteral("VAbwasser"));
    e.sumAbschlW = Geld::ausDouble(summeUeber(wasser, QStringLiteral("AbschlagZahlingW")));
    e.verbrauchG = summeUeber(gas, QStringLiteral("VGas"));
    e.sumAbschlG = Geld::ausDouble(summeUeber(gas, QStringLiteral("AbschlagZahlingG")));
    const double f = e.faktor.value_or(0);
    // Converted only by a factor above 1: 100 m³ at 10.5 give 1050 kWh. With an empty factor, or
    // one up to 1, the m³ figure is taken over unchanged.
    e.gasKWh = f > 1 ? *e.verbrauchG * f : *e.verbrauchG;
    // Each net amount and the VAT on it, the VAT from the unrounded sum as the window
    // computes it.
    const auto betragUndMwst = [](const RecordSet& rs, const char* feld, Feldwert prozent, Geldwert* betrag,
                                  Feldwert* mwstBetrag) {
        const double summe = summeUeber(rs, QLatin1String(feld));
        *betrag = Geld::ausDouble(summe);
        *mwstBetrag = mwst(summe, prozent);
    };
    betragUndMwst(strom, "PTagStrom", e.mwStS, &e.betragTS, &e.mwStTS);
    betragUndMwst(strom, "PNachtStrom", e.mwStS, &e.betragNS, &e.mwStNSt);
    betragUndMwst(wasser, "PWasser", e.mwStW, &e.betragW, &e.mwstWasser);
    betragUndMwst(wasser, "PAbWasser", e.mwStAbW, &e.betragAbW, &e.mwstAbwasser);
    betragUndMwst(gas, "PGas", e.mwStG, &e.betragG, &e.mwStGas);
    // The day price of the current month's row (the first row when none has its name).
    int zeile = 0;
    // The search does not stop at a match: if several rows bear the name, the last one counts.
    for (int p = 0; p < strom.recordCount(); ++p)
        if (strom.value(p, QStringLiteral("Monat")).toString() == jahr.aktMonatName)
            zeile = p;
    e.tPreis = wert(strom.value(zeile, QStringLiteral("JeEinheitTagStrom")));
    return e;
}
} // namespace Tarife
