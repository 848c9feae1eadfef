/*
 * Keeps amounts as whole ten-thousandths in an int64_t and converts them from doubles, variants
 * and typed German text, and back into text with two decimals. Incoming doubles pass the range
 * check in passt before they are scaled, so a value that is too large or not finite becomes a
 * default Geld. Products and quotients go through a long double and round half away from zero; the
 * two functions ending in Gerade settle exact halves on the even neighbour instead. Formatting
 * rounds a copy to cents, so the amount itself keeps its four decimals.
 */
#include "geld.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// The whole numbers a long double converts to an int64_t without overflow.
constexpr long double kRandRoh = 9.2e18L;

// Works on the magnitude, so 2.5 gives 3 and -2.5 gives -3. Values at or past the limit saturate,
// because casting an out-of-range number is undefined.
int64_t rundeHalbWeg(long double x)
{
    // Only NaN differs from itself; it would slip through both comparisons below and reach the
    // cast.
    if (!(x == x))
        return 0;
    if (x >= kRandRoh)
        return INT64_MAX;
    if (x <= -kRandRoh)
        return INT64_MIN;
    return static_cast<int64_t>(x < 0 ? -std::floor(-x + 0.5L) : std::floor(x + 0.5L));
}

QString gruppiert(const QString& ziffern)
{
    QString aus;
    const int n = ziffern.size();
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come: in 1234567 the points fall before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += ziffern.at(i);
    }
    return aus;
}

QString formatiere(int64_t roh, bool gruppieren)
{
    // Round to cents, half away from zero.
    // Unsigned, so that the ends of the range need no negation that could overflow.
    const uint64_t rohBetrag = roh < 0 ? uint64_t(-(roh + 1)) + 1 : uint64_t(roh);
    // Raw 12350 gives (12350 + 50) / 100 = 124 cents, shown as 1,24.
    const uint64_t betrag = (rohBetrag + 50) / 100;
    // Raw -49 rounds to no cents and prints 0,00 rather than -0,00.
    const bool negativ = roh < 0 && betrag != 0;
    const QString ganz = QString::number(betrag / 100);
    const QString rest = QStringLiteral("%1").arg(uint(betrag % 100), 2, 10, QLatin1Char('0'));
    return (negativ ? QStringLiteral("-") : QString()) + (gruppieren ? gruppiert(ganz) : ganz) + QLatin1Char(',') +
           rest;
}
} // namespace

bool Geld::passt(double wert)
{
    return std::isfinite(wert) && std::fabs(static_cast<long double>(wert) * Skala) < kRandRoh;
}

Geld Geld::ausDouble(double wert)
{
    if (!passt(wert))
        return Geld();
    return ausRoh(rundeHalbWeg(static_cast<long double>(wert) * Skala));
}

Geld Geld::ausVariant(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return Geld();
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? ausDouble(d) : Geld();
}

QString Geld::text() const { return formatiere(m_roh, true); }
QString Geld::textOhneGruppen() const { return formatiere(m_roh, false); }

bool Geld::lesen(const QString& eingabe, Geld* ziel)
{
    QString t = eingabe.trimmed();
    if (t.endsWith(QChar(0x20AC)))
        t = t.chopped(1).trimmed();
    // Points must separate full groups of three: "1.234,5" matches, "1.23" does not.
    static const QRegularExpression muster(QStringLiteral("^(-)?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,4}))?$"));
    const auto m = muster.match(t);
    if (!m.hasMatch())
        return false;
    QString ganz = m.captured(2);
    ganz.remove(QLatin1Char('.'));
    if (ganz.size() > 14) // surely beyond the limit; keeps the arithmetic below in range
        return false;
    QString nachkomma = m.captured(3);
    // Zeros go on the right, so ",5" becomes 5000 ten-thousandths and a missing fraction becomes
    // 0000.
    nachkomma = nachkomma.leftJustified(4, QLatin1Char('0'));
    int64_t roh = ganz.toLongLong() * Skala + nachkomma.toLongLong();
    // Tested before the sign is applied, so the limit holds for negative amounts as well.
    if (roh > static_cast<int64_t>(Eingabegrenze) * Skala)
        return false;
    if (!m.captured(1).isEmpty())
        roh = -roh;
    // The target is written only on success; a failed read leaves it as it was.
    if (ziel)
        *ziel = ausRoh(roh);
    return true;
}

Geld Geld::mal(double faktor) const { return ausRoh(rundeHalbWeg(static_cast<long double>(m_roh) * faktor)); }

Geld Geld::geteiltDurch(int64_t teiler) const
{
    if (teiler == 0)
        return Geld();
    return ausRoh(rundeHalbWeg(static_cast<long double>(m_roh) / teiler));
}

Geld Geld::aufCentGerade() const
{
    const int64_t rest = m_roh % 100; // same sign as m_roh
    int64_t cent = m_roh / 100;
    const int64_t halb = rest < 0 ? -rest : rest;
    // Raw 12350 has an odd 123 before the half and goes up to 124 cents; raw 12450 stays at 124.
    if (halb > 50 || (halb == 50 && cent % 2 != 0))
        cent += rest < 0 ? -1 : 1;
    return ausRoh(cent * 100);
}

Geld Geld::ausDoubleGerade(double wert)
{
    if (!passt(wert))
        return Geld();
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // number.
    return ausRoh(static_cast<int64_t>(std::nearbyint(static_cast<long double>(wert) * Skala)));
}

// Scales to a whole number first and then splits it: 1234.5 with two places becomes 123450, which
// 100 divides into 1.234 and the decimals 50.
QString zahlDeutsch(double wert, int nachkommastellen, bool gruppieren)
{
    const long double faktor = std::pow(10.0L, nachkommastellen);
    int64_t gerundet = rundeHalbWeg(static_cast<long double>(wert) * faktor);
    // Taken after rounding, so -0.001 with two places loses its sign.
    const bool negativ = gerundet < 0;
    uint64_t betrag = negativ ? uint64_t(-(gerundet + 1)) + 1 : uint64_t(gerundet);
    const uint64_t teiler = static_cast<uint64_t>(faktor);
    QString ganz = QString::number(teiler ? betrag / teiler : betrag);
    if (gruppieren)
        ganz = gruppiert(ganz);
    QString aus = (negativ ? QStringLiteral("-") : QString()) + ganz;
    if (nachkommastellen > 0)
        aus += QLatin1Char(',') + QStringLiteral("%1").arg(betrag % teiler, nachkommastellen, 10, QLatin1Char('0'));
    return aus;
}
