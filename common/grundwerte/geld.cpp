#include "grundwerte/geld.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// The whole numbers a long double converts to an int64_t without overflow.
constexpr long double kRandRoh = 9.2e18L;

int64_t rundeHalbWeg(long double x)
{
    if (!(x == x))
        return 0;
    if (x >= kRandRoh)
        return INT64_MAX;
    if (x <= -kRandRoh)
        return INT64_MIN;
    // Truncation is floor for the non-negative values it sees here, and far cheaper.
    return x < 0 ? -static_cast<int64_t>(-x + 0.5L) : static_cast<int64_t>(x + 0.5L);
}

QString formatiere(int64_t roh, bool gruppieren)
{
    // Round to cents, half away from zero.
    // Unsigned, so that the ends of the range need no negation that could overflow.
    const uint64_t rohBetrag = roh < 0 ? uint64_t(-(roh + 1)) + 1 : uint64_t(roh);
    const uint64_t betrag = (rohBetrag + 50) / 100;
    const bool negativ = roh < 0 && betrag != 0;
    // Written backwards into a buffer: tables format tens of thousands of amounts.
    char16_t puffer[40];
    char16_t* ende = puffer + 40;
    char16_t* p = ende;
    *--p = char16_t(u'0' + betrag % 10);
    *--p = char16_t(u'0' + betrag / 10 % 10);
    *--p = u',';
    uint64_t ganz = betrag / 100;
    int stellen = 0;
    do {
        if (gruppieren && stellen > 0 && stellen % 3 == 0)
            *--p = u'.';
        *--p = char16_t(u'0' + ganz % 10);
        ganz /= 10;
        ++stellen;
    } while (ganz != 0);
    if (negativ)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), ende - p);
}
} // namespace

bool Geld::passt(double wert)
{
    // Well inside the range (and for every amount a household has) no long double
    // product is needed; a check over all amounts of a large book takes this path.
    if (std::fabs(wert) < 9e14)
        return true;
    return std::isfinite(wert) && std::fabs(static_cast<long double>(wert) * Skala) < kRandRoh;
}

Geld Geld::ausDouble(double wert)
{
    // Summing a large table converts every stored amount. Below 2^32 the product in double
    // is off by less than 2.5e-7, so away from the halfway point it rounds as the exact
    // long double product does, without the x87 unit.
    const double skaliert = wert * double(Skala);
    if (std::fabs(skaliert) < 4294967296.0) {
        const double ganz = std::trunc(skaliert);
        const double rest = std::fabs(skaliert - ganz);
        if (std::fabs(rest - 0.5) > 1e-6)
            return ausRoh(static_cast<int64_t>(ganz) + (rest < 0.5 ? 0 : skaliert < 0 ? -1 : 1));
    }
    if (!passt(wert))
        return Geld();
    return ausRoh(rundeHalbWeg(static_cast<long double>(wert) * Skala));
}

Geld Geld::ausVariant(const QVariant& wert)
{
    // The stored kinds directly: summing a large table converts every value.
    switch (wert.typeId()) {
    case QMetaType::Double: return ausDouble(*static_cast<const double*>(wert.constData()));
    case QMetaType::LongLong: return ausDouble(double(*static_cast<const qlonglong*>(wert.constData())));
    case QMetaType::Int: return ausDouble(double(*static_cast<const int*>(wert.constData())));
    default: break;
    }
    if (!wert.isValid() || wert.isNull())
        return Geld();
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? ausDouble(d) : Geld();
}

QString Geld::text() const { return formatiere(m_roh, true); }
QString Geld::textOhneGruppen() const { return formatiere(m_roh, false); }

const Geld::Regeln Geld::Streng = [] {
    Regeln r;
    r.euro = true;
    return r;
}();
const Geld::Regeln Geld::Dialog = [] {
    Regeln r;
    r.plus = true;
    r.ohneZiffern = true;
    r.nachkomma = 0;
    return r;
}();
const Geld::Regeln Geld::DialogLeerIstNull = [] {
    Regeln r = Dialog;
    r.leerIstNull = true;
    return r;
}();
const Geld::Regeln Geld::Buchung = [] {
    Regeln r = Streng;
    r.leerIstNull = true;
    r.ohneZiffern = true;
    return r;
}();
const Geld::Regeln Geld::BuchungPunkt = [] {
    Regeln r = Buchung;
    r.dezimal = QLatin1Char('.');
    r.gruppen = false;
    return r;
}();

bool Geld::lesen(const QString& eingabe, const Regeln& regeln, Geld* ziel)
{
    QString t = eingabe.trimmed();
    if (regeln.euro && t.endsWith(QChar(0x20AC)))
        t = t.chopped(1).trimmed();
    if (t.isEmpty()) {
        if (!regeln.leerIstNull)
            return false;
        if (ziel)
            *ziel = Geld();
        return true;
    }
    bool negativ = false;
    if (t.startsWith(QLatin1Char('-')) || (regeln.plus && t.startsWith(QLatin1Char('+')))) {
        negativ = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
        if (regeln.plus)
            t = t.trimmed();
    }
    // Whole part and decimals; "." groups only where it is not the decimal sign.
    const bool mitGruppen = regeln.gruppen && regeln.dezimal != QLatin1Char('.');
    const int komma = t.indexOf(regeln.dezimal);
    QString ganz = komma < 0 ? t : t.left(komma);
    const QString nachkomma = komma < 0 ? QString() : t.mid(komma + 1);
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression inGruppen(QStringLiteral("^[0-9]{1,3}(?:\\.[0-9]{3})+$"));
    if (!ziffern.match(nachkomma).hasMatch())
        return false;
    if (mitGruppen && inGruppen.match(ganz).hasMatch())
        ganz.remove(QLatin1Char('.'));
    else if (!ziffern.match(ganz).hasMatch())
        return false;
    if (komma >= 0 && nachkomma.isEmpty() && !regeln.ohneZiffern)
        return false;
    if (ganz.isEmpty() && (!regeln.ohneZiffern || nachkomma.isEmpty()))
        return false;
    if (regeln.nachkomma > 0 && nachkomma.size() > regeln.nachkomma)
        return false;
    while (ganz.size() > 1 && ganz.startsWith(QLatin1Char('0')))
        ganz.remove(0, 1);
    if (ganz.size() > 15) // surely beyond any limit; keeps the arithmetic below in range
        return false;
    // Four decimals kept, the rest rounds the last one half away from zero. Fifteen digits
    // times the scale leave the type: every step is checked before it could wrap.
    int64_t roh = 0;
    if (__builtin_mul_overflow(ganz.toLongLong(), Skala, &roh) ||
        __builtin_add_overflow(roh, nachkomma.left(4).leftJustified(4, QLatin1Char('0')).toLongLong(), &roh))
        return false;
    if (nachkomma.size() > 4 && nachkomma.at(4) >= QLatin1Char('5') && __builtin_add_overflow(roh, 1, &roh))
        return false;
    if (static_cast<long double>(roh) > static_cast<long double>(regeln.grenze) * Skala)
        return false;
    if (ziel)
        *ziel = ausRoh(negativ ? -roh : roh);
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
    if (halb > 50 || (halb == 50 && cent % 2 != 0))
        cent += rest < 0 ? -1 : 1;
    return ausRoh(cent * 100);
}

Geld Geld::ausDoubleGerade(double wert)
{
    if (!passt(wert))
        return Geld();
    return ausRoh(static_cast<int64_t>(std::nearbyint(static_cast<long double>(wert) * Skala)));
}
