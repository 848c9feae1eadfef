#include "eingaben.h"

#include "verbrauchsjahr.h"

#include <QDate>

namespace {
std::function<UebersichtEingaben()>& quelle()
{
    static std::function<UebersichtEingaben()> q;
    return q;
}

Feldwert wert(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Feldwert(d) : std::nullopt;
}

double summeUeber(const RecordSet& rs, const QString& feld)
{
    double s = 0;
    for (int p = 0; p < rs.recordCount(); ++p)
        s += rs.value(p, feld).toDouble();
    return s;
}

Feldwert mwst(Feldwert betrag, Feldwert prozent)
{
    if (betrag && prozent)
        return *betrag / 100 * *prozent;
    return std::nullopt;
}
} // namespace

namespace Tarife {
void setzeEingabenQuelle(std::function<UebersichtEingaben()> q) { quelle() = std::move(q); }

UebersichtEingaben eingaben(Verbrauchsjahr& jahr) { return quelle() ? quelle()() : gespeicherteEingaben(jahr); }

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
    e.grundgebS = einstellung("GrundGebS");
    e.grundgebW = einstellung("GrundgebW");
    e.grundgebAbW = einstellung("GrundgebAbW");
    e.grundgebG = einstellung("GrundgebG");
    e.kwImJahrFrei = einstellung("FreiZ1");
    e.faktor = einstellung("Faktor");

    const RecordSet& strom = jahr.satz(Medium::Strom);
    const RecordSet& wasser = jahr.satz(Medium::Wasser);
    const RecordSet& gas = jahr.satz(Medium::Gas);
    e.verbrauchTS = summeUeber(strom, QStringLiteral("VTagStrom"));
    e.verbrauchNS = summeUeber(strom, QStringLiteral("VNachtStrom"));
    e.betragTS = summeUeber(strom, QStringLiteral("PTagStrom"));
    e.betragNS = summeUeber(strom, QStringLiteral("PNachtStrom"));
    e.sumAbschlS = summeUeber(strom, QStringLiteral("AbschlagZahlings"));
    e.verbrauchW = summeUeber(wasser, QStringLiteral("VWasser"));
    e.verbrauchAbW = summeUeber(wasser, QStringLiteral("VAbwasser"));
    e.betragW = summeUeber(wasser, QStringLiteral("PWasser"));
    e.betragAbW = summeUeber(wasser, QStringLiteral("PAbWasser"));
    e.sumAbschlW = summeUeber(wasser, QStringLiteral("AbschlagZahlingW"));
    e.verbrauchG = summeUeber(gas, QStringLiteral("VGas"));
    e.betragG = summeUeber(gas, QStringLiteral("PGas"));
    e.sumAbschlG = summeUeber(gas, QStringLiteral("AbschlagZahlingG"));
    const double f = e.faktor.value_or(0);
    e.gasKWh = f > 1 ? *e.verbrauchG * f : *e.verbrauchG;
    e.mwStTS = mwst(e.betragTS, e.mwStS);
    e.mwStNSt = mwst(e.betragNS, e.mwStS);
    e.mwstWasser = mwst(e.betragW, e.mwStW);
    e.mwstAbwasser = mwst(e.betragAbW, e.mwStAbW);
    e.mwStGas = mwst(e.betragG, e.mwStG);
    // The day price of the current month's row (the first row when none has its name).
    int zeile = 0;
    for (int p = 0; p < strom.recordCount(); ++p)
        if (strom.value(p, QStringLiteral("Monat")).toString() == jahr.aktMonatName)
            zeile = p;
    e.tPreis = wert(strom.value(zeile, QStringLiteral("JeEinheitTagStrom")));
    return e;
}
} // namespace Tarife
