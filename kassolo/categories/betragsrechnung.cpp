#include "betragsrechnung.h"

#include <QRegularExpression>
#include <cmath>

namespace Betragsrechnung {

std::optional<double> zahlLesen(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^([+-]?)\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,(\\d*))?$"));
    const QString t = text.trimmed();
    const auto m = muster.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString ganz = m.captured(2);
    const QString bruch = m.captured(3);
    if (ganz.isEmpty() && bruch.isEmpty())
        return std::nullopt; // a sign or a comma alone is no number
    ganz.remove(QLatin1Char('.'));
    if (ganz.size() > 15)
        return std::nullopt;
    bool ok = false;
    double wert = QString(QStringLiteral("%1.%2"))
                      .arg(ganz.isEmpty() ? QStringLiteral("0") : ganz, bruch.isEmpty() ? QStringLiteral("0") : bruch)
                      .toDouble(&ok);
    if (!ok || !std::isfinite(wert) || std::fabs(wert) > Grenze)
        return std::nullopt;
    if (m.captured(1) == QLatin1String("-"))
        wert = -wert;
    return wert == 0 ? 0.0 : wert; // no "-0,00"
}

QString format(double wert)
{
    QString t = zahlDeutsch(wert, 2, true);
    if (t == QLatin1String("-0,00"))
        t = QStringLiteral("0,00");
    return t;
}

QString formatWennZahl(const QString& text)
{
    const auto wert = zahlLesen(text);
    return wert ? format(*wert) : text;
}

std::optional<double> rechnen(Operation op, double stand, double eingabe)
{
    double neu = 0;
    switch (op) {
    case Operation::Addieren: neu = stand + eingabe; break;
    case Operation::Subtrahieren: neu = stand - eingabe; break;
    case Operation::Ersetzen: neu = eingabe; break;
    case Operation::Loeschen: neu = 0; break;
    }
    if (!std::isfinite(neu) || std::fabs(neu) > Grenze)
        return std::nullopt;
    return neu;
}

namespace {
// Exact integer division with rounding; ties as asked.
int64_t teilen(int64_t zaehler, int64_t nenner, bool tieZurGeraden)
{
    int64_t q = zaehler / nenner;
    int64_t r = zaehler % nenner;
    const bool negativ = (zaehler < 0);
    const int64_t doppelt = 2 * (r < 0 ? -r : r);
    if (doppelt > nenner || (doppelt == nenner && (!tieZurGeraden || (q % 2 != 0))))
        q += negativ ? -1 : 1;
    return q;
}
} // namespace

Geld durchschnitt(const std::array<Geld, 12>& monate, Jahresbuch::Art art)
{
    Geld summe;
    for (const Geld& g : monate)
        summe += g;
    if (art == Jahresbuch::Art::Sonst)
        return Geld::ausCent(teilen(summe.roh(), 12 * 100, false));
    const int64_t vierStellen = teilen(summe.roh(), 12, true);
    return Geld::ausCent(teilen(vierStellen, 100, false));
}

} // namespace Betragsrechnung
