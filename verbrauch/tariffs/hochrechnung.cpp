/*
 * Projects consumption to a 365-day year and prices it, without any window or database.
 */
#include "tariffs/hochrechnung.h"

#include <algorithm>

namespace verbrauch {

namespace Hochrechnung {
QString datumText(const QDate& d)
{
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// A reading before the start counts as 0 days, one after 400 days as 365.
int tageBisher(const QDate& start, const QDate& ablesung)
{
    const qint64 tage = start.daysTo(ablesung);
    return int(std::clamp<qint64>(tage, 0, 365));
}

// The price is in hundredths: 1000 units in 100 days at 30 with 19 percent VAT give 3 per day,
// 1095 net, 1303.05 gross.
Ergebnis rechnen(int tage, double verbrauch, double preis, double mwst, Geld grundgeb)
{
    Ergebnis r;
    r.tage = tage;
    if (tage > 0)
        r.durchschnitt = verbrauch / tage;
    r.preisJeTag = preis * r.durchschnitt / 100;
    r.netto = r.preisJeTag * 365;
    r.inklMwSt = r.netto / 100 * (mwst + 100);
    r.grundgebInklMwSt = Geld::ausDoubleGerade(grundgeb.alsDouble() / 100 * (100 + mwst));
    r.inklGrundgeb = r.inklMwSt + r.grundgebInklMwSt.alsDouble();
    return r;
}
} // namespace Hochrechnung

} // namespace verbrauch
