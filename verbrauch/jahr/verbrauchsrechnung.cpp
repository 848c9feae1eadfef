/*
 * Turns the twelve stored month rows of one medium into a year's result in two steps: lesen copies
 * the record set into plain values, and berechnen sums them per meter and adds VAT. Meter index 0
 * or 1 means the same meter in rows, settings and result, and zweiterZaehler decides whether index
 * 1 is worked through. monatsBetrag prices a single month; berechnen does not call it but adds up
 * the stored amounts.
 */
#include "jahr/verbrauchsrechnung.h"

#include "datenbank/recordset.h"

namespace verbrauch {

namespace Verbrauchsrechnung {

namespace {
// Text that is not a number ends as nullopt like an empty field, so it adds nothing to the sums.
std::optional<double> zahlOderLeer(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The running sums of consumption and amounts are four-decimal fixed point.
Geld vierStellen(double d) { return Geld::ausDouble(d); }
} // namespace

Zaehler ersterZaehler(Medium m)
{
    switch (m) {
    case Medium::Strom: return Zaehler::TagStrom;
    case Medium::Wasser: return Zaehler::Wasser;
    case Medium::Gas: break;
    }
    return Zaehler::Gas;
}

std::optional<Zaehler> zweiterZaehler(Medium m)
{
    switch (m) {
    case Medium::Strom: return Zaehler::NachtStrom;
    case Medium::Wasser: return Zaehler::Abwasser;
    case Medium::Gas: break;
    }
    return std::nullopt;
}

Monate lesen(const RecordSet& satz, Medium m)
{
    Monate monate{};
    const std::optional<Zaehler> zweiter = zweiterZaehler(m);
    // For gas the second slot merely repeats the first meter; anzahl keeps the loop from using it.
    const Zaehler zaehler[2] = {ersterZaehler(m), zweiter.value_or(ersterZaehler(m))};
    const int anzahl = zweiter ? 2 : 1;
    for (int i = 0; i < anzahl; ++i) {
        const ZaehlerFelder& f = felder(zaehler[i]);
        const int s = satz.feldIndex(QLatin1String(f.stand));
        const int v = satz.feldIndex(QLatin1String(f.verbrauch));
        const int b = satz.feldIndex(QLatin1String(f.kosten));
        for (int k = 0; k < 12 && k < satz.recordCount(); ++k) {
            monate[k].stand[i] = zahlOderLeer(satz.wert(k, s));
            monate[k].verbrauch[i] = zahlOderLeer(satz.wert(k, v));
            monate[k].betrag[i] = vierStellen(zahlOderLeer(satz.wert(k, b)).value_or(0));
        }
    }
    return monate;
}

double monatsBetrag(Zaehler z, double verbrauch, double preis, double faktor)
{
    switch (z) {
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: return verbrauch * preis / 100.0;
    case Zaehler::Wasser:
    case Zaehler::Abwasser: return verbrauch * preis;
    case Zaehler::Gas: break;
    }
    // With factor 10, price 8 and consumption 50 this gives 10 * 8 * 50 / 100 = 40; with factor 0
    // it gives 4.
    return wirksamerFaktor(faktor) * preis * verbrauch / 100.0;
}

Ergebnis berechnen(Medium m, const Monate& monate, const Eingaben& e)
{
    Ergebnis r;
    r.medium = m;
    const int anzahl = zweiterZaehler(m) ? 2 : 1;
    for (int i = 0; i < anzahl; ++i) {
        ZaehlerErgebnis& z = r.zaehler[i];
        // The start reading stands until a month has a reading above 0, and later months replace
        // earlier ones: 120, empty, 0 leaves 120.
        z.endStand = e.anfStand[i];
        Geld verbrauchFest; // electricity and water: fixed point
        double verbrauchGas = 0;
        Geld betrag;
        for (int k = 0; k < 12; ++k) {
            const MonatsZeile& zeile = monate[k];
            if (zeile.stand[i] && *zeile.stand[i] > 0)
                z.endStand = *zeile.stand[i];
            if (zeile.verbrauch[i]) {
                verbrauchFest += vierStellen(*zeile.verbrauch[i]);
                verbrauchGas += *zeile.verbrauch[i];
            }
            betrag += zeile.betrag[i];
            if (i == 0)
                r.monatsVerbrauch[k] = zeile.verbrauch[0];
        }
        // Gas takes the plain double sum, the other media the sum of months each brought to four
        // decimals first.
        z.verbrauch = m == Medium::Gas ? verbrauchGas : verbrauchFest.alsDouble();
        z.betrag = betrag;
    }

    // Flat rate: the free kWh come off the year's day consumption, never per month and
    // never off the night tariff; the rest is priced at the day price of the window.
    if (m == Medium::Strom && e.pauschale && e.kwFrei != 0) {
        // With 3000 kWh used, 2500 free and a price of 30, 500 * 30 / 100 = 150 replaces the
        // summed amount; use within the free kWh leaves 0. The month sums below still come from
        // the stored amounts.
        ZaehlerErgebnis& tag = r.zaehler[0];
        tag.betrag = Geld();
        const Geld ueber = vierStellen(tag.verbrauch - e.kwFrei);
        if (ueber > Geld())
            tag.betrag = vierStellen(ueber.alsDouble() * e.tagPreis / 100.0);
    }

    // Must follow the flat rate, so that VAT is taken on the replaced amount.
    for (int i = 0; i < anzahl; ++i) {
        ZaehlerErgebnis& z = r.zaehler[i];
        const double satz = m == Medium::Strom ? e.mwst[0] : e.mwst[i];
        z.mwst = z.betrag.alsDouble() / 100.0 * satz;
        z.summe = z.betrag.alsDouble() + z.mwst;
        r.gesamt += z.summe;
    }

    // This VAT stands apart: neither it nor the base fee enters gesamt. A fee of 60 at 7 percent
    // gives 4.2.
    if (m == Medium::Wasser)
        for (int i = 0; i < 2; ++i)
            if (e.grundgebuehr[i] > 0 && e.mwst[i] > 0)
                r.mwstGrundgebuehr[i] = e.grundgebuehr[i] / 100.0 * e.mwst[i];

    if (m == Medium::Gas)
        r.gasKwh = e.faktor > 1 ? r.zaehler[0].verbrauch * e.faktor : r.zaehler[0].verbrauch;
    else
        for (int k = 0; k < 12; ++k)
            r.monatsSumme[k] = monate[k].betrag[0] + monate[k].betrag[1];
    return r;
}

} // namespace Verbrauchsrechnung

} // namespace verbrauch
