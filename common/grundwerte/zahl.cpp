/*
 * Turns typed text into a double and a double into German text by hand, independent of the
 * system's locale. For reading, lesen takes off the sign, then an exponent, lets zerlegen split
 * the mantissa by the rule set, and joins the pieces in C notation for one conversion, after which
 * the bounds are checked. For writing, text first makes digits with a "." and swaps in the German
 * signs at the end, unless the quick path has already produced the finished text. The rule sets
 * are constants that change just what differs from the defaults in Regeln.
 */
#include "grundwerte/zahl.h"

#include "grundwerte/geld.h"

#include <QList>
#include <QLocale>
#include <cmath>
#include <cstdint>

namespace {
// Takes ASCII digits only, since the text ends up in a C-notation conversion. An empty text
// passes, so callers that need a digit must test for emptiness themselves.
bool nurZiffern(QStringView t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567": one to three digits, then complete groups of three, each after a ".".
bool inGruppen(QStringView t)
{
    const qsizetype erster = t.indexOf(QLatin1Char('.'));
    // An erster below 1 covers both a missing "." and a leading one, so plain "1234" does not
    // count as grouped.
    if (erster < 1 || erster > 3 || !nurZiffern(t.left(erster)))
        return false;
    qsizetype i = erster;
    while (i < t.size()) {
        // The length test comes first and keeps at() and mid() inside the text. For "1.234.567", i
        // goes 1, 5, 9 and ends exactly at the size; "1.23" fails here.
        if (t.size() - i < 4 || t.at(i) != QLatin1Char('.') || !nurZiffern(t.mid(i + 1, 3)))
            return false;
        i += 4;
    }
    return true;
}

bool einPunkt(QStringView t)
{
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    return p >= 0 && t.indexOf(QLatin1Char('.'), p + 1) < 0;
}

// The digits before and after the decimal sign of a mantissa read by the rules.
bool zerlegen(QStringView m, const Zahl::Regeln& r, QString* ganz, QStringView* nachkomma)
{
    using Punkt = Zahl::Regeln::Punkt;
    // The views point into the caller's text, which must outlive *nachkomma; *ganz is a copy
    // because the grouping points are removed from it.
    QStringView vorn = m;
    *nachkomma = QStringView();
    bool gruppiert = false;
    bool zeichen = false; // a decimal sign was there
    const qsizetype komma = r.komma ? m.indexOf(QLatin1Char(',')) : -1;
    // A comma the rules accept settles the reading, and r.punkt is not consulted. A second comma,
    // or a "." after the first, lands in *nachkomma and fails the digit test at the end.
    if (komma >= 0) {
        vorn = m.left(komma);
        *nachkomma = m.mid(komma + 1);
        gruppiert = r.gruppen && vorn.contains(QLatin1Char('.'));
        zeichen = true;
    } else if (m.contains(QLatin1Char('.'))) {
        const bool gruppen = inGruppen(m);
        bool dezimal = false;
        // "1.234" is 1234 under GruppenSonstDezimal and Gruppen, but 1,234 under Dezimal and
        // DezimalSonstGruppen. A text that fits neither form, such as "1.234.5", is still refused
        // further down, by the group test or by the digit test on the decimals.
        switch (r.punkt) {
        case Punkt::Nie: return false;
        case Punkt::Dezimal: dezimal = true; break;
        case Punkt::GruppenSonstDezimal: dezimal = !gruppen; break;
        case Punkt::DezimalSonstGruppen: dezimal = einPunkt(m); break;
        case Punkt::Gruppen: dezimal = false; break;
        }
        if (dezimal) {
            const qsizetype p = m.indexOf(QLatin1Char('.'));
            vorn = m.left(p);
            *nachkomma = m.mid(p + 1);
            zeichen = true;
        } else {
            gruppiert = true;
        }
    }
    if (gruppiert) {
        if (!inGruppen(vorn))
            return false;
        *ganz = vorn.toString().remove(QLatin1Char('.'));
    } else {
        if (!nurZiffern(vorn))
            return false;
        *ganz = vorn.toString();
    }
    // zeichen tells "5," from "5": both have empty decimals, but only the first has a decimal sign
    // with nothing after it.
    if (r.ziffernBeidseits && (ganz->isEmpty() || (zeichen && nachkomma->isEmpty())))
        return false;
    // Refuses an empty mantissa and a lone decimal sign, which nurZiffern alone would let through.
    return nurZiffern(*nachkomma) && !(ganz->isEmpty() && nachkomma->isEmpty());
}

bool istExponent(QChar c) { return c == QLatin1Char('e') || c == QLatin1Char('E'); }

constexpr char16_t Minuszeichen = u'\u2212';

// The sign in front of digits: "-", and with technical forms "+" and the typographic minus.
// Consumes it; returns whether it makes the number negative.
bool vorzeichen(QStringView* t, bool technisch)
{
    // At most one sign is consumed, so a second one stays in the text and fails the digit test:
    // "--5" is no number.
    if (t->isEmpty())
        return false;
    const QChar c = t->front();
    const bool minus = c == QLatin1Char('-') || (technisch && c == QChar(Minuszeichen));
    if (minus || (technisch && c == QLatin1Char('+')))
        *t = t->mid(1);
    return minus;
}

// At most n decimals the quick way for the usual quantities and prices: whole numbers,
// and values within 4e-11 of four decimals. Below 1e5 the scaled value is exact to 1e-7,
// so for n from 4 to 10 such a value's text has just those four decimals. Reports and
// itemized tables write tens of thousands of them.
bool schnellHoechstens(double z, int n, QString* aus)
{
    if (!std::isfinite(z))
        return false;
    if (z == std::floor(z) && std::fabs(z) < 1e15) {
        // The texts of 0 to 99 are built once and then shared. Negative zero also lands here and
        // gives "0".
        static const QList<QString> kleine = [] {
            QList<QString> l;
            for (int i = 0; i < 100; ++i)
                l << QString::number(i);
            return l;
        }();
        *aus = z >= 0 && z < 100 ? kleine.at(int(z)) : QString::number(qint64(z));
        return true;
    }
    // With fewer than four decimals the value might still need rounding; with more than ten, the
    // tolerated deviation of 4e-11 could show. It stays below 5e-11, half a unit of the tenth
    // decimal.
    if (n < 4 || n > 10 || std::fabs(z) >= 1e5)
        return false;
    const double skaliert = z * 10000.0;
    const double gerundet = std::round(skaliert);
    if (std::fabs(skaliert - gerundet) >= 4e-7)
        return false;
    // Works on the absolute value, and a value that rounds to zero loses its minus. For 0.125,
    // rest is 1250; dropping the trailing zero leaves 125 with three decimals, written from the
    // end of the buffer backwards as "0,125".
    uint64_t rest = uint64_t(std::fabs(gerundet));
    const bool negativ = z < 0 && rest != 0;
    char16_t puffer[32];
    char16_t* ende = puffer + 32;
    char16_t* p = ende;
    int nachkomma = 4;
    while (nachkomma > 0 && rest % 10 == 0) {
        rest /= 10;
        --nachkomma;
    }
    for (int i = 0; i < nachkomma; ++i, rest /= 10)
        *--p = char16_t(u'0' + rest % 10);
    if (nachkomma > 0)
        *--p = u',';
    // Runs at least once, so a value below 1 gets its "0" before the comma.
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negativ)
        *--p = u'-';
    *aus = QString(reinterpret_cast<const QChar*>(p), ende - p);
    return true;
}

// Integer digits grouped by "." in threes from the right.
QString gruppiert(QStringView ziffern)
{
    QString aus;
    const qsizetype n = ziffern.size();
    aus.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // Counts the digits still to come: with seven digits a "." goes before i = 1 (six left)
        // and i = 4 (three left), giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += ziffern.at(i);
    }
    return aus;
}
} // namespace

// lesen's bounds are inclusive, so nextafter takes the last double below 9.2e14.
const Zahl::Regeln Zahl::Feld = [] {
    Regeln r;
    // The largest value Geld::passt takes: amounts and numbers share their fields.
    r.groesster = std::nextafter(9.2e14, 0.0);
    r.kleinster = -r.groesster;
    return r;
}();
const Zahl::Regeln Zahl::Tarif = [] {
    Regeln r;
    r.punkt = Regeln::Punkt::Dezimal;
    r.kleinster = -99999;
    r.groesster = 9999999;
    return r;
}();
// Copies Tarif, so it must stay defined after it: constants in one source file are initialised
// from top to bottom. The same holds for EintragPunkt and Eintrag.
const Zahl::Regeln Zahl::TarifOhneMinus = [] {
    Regeln r = Tarif;
    r.kleinster = 0;
    return r;
}();
// gruppen and punkt are both needed to keep "." out: the first refuses "1.234,5", the second
// "1.234".
const Zahl::Regeln Zahl::Eintrag = [] {
    Regeln r;
    r.gruppen = false;
    r.punkt = Regeln::Punkt::Nie;
    r.kleinster = -1e11;
    r.groesster = 1e11;
    return r;
}();
const Zahl::Regeln Zahl::EintragPunkt = [] {
    Regeln r = Eintrag;
    r.komma = false;
    r.punkt = Regeln::Punkt::Dezimal;
    return r;
}();
const Zahl::Regeln Zahl::Umrechnung = [] {
    Regeln r;
    r.technisch = true;
    return r;
}();
// gruppen matters only when a comma is present, so "1.234,5" is refused while "1.234" reads as
// 1,234.
const Zahl::Regeln Zahl::Ablesung = [] {
    Regeln r;
    r.gruppen = false;
    r.punkt = Regeln::Punkt::Dezimal;
    r.technisch = true;
    return r;
}();
const Zahl::Regeln Zahl::Zelle = [] {
    Regeln r;
    r.punkt = Regeln::Punkt::DezimalSonstGruppen;
    r.technisch = true;
    return r;
}();

const Zahl::Regeln Zahl::Taschenrechner = [] {
    Regeln r;
    r.punkt = Regeln::Punkt::Gruppen;
    r.technisch = true;
    return r;
}();
const Zahl::Regeln Zahl::Menge = [] {
    Regeln r;
    r.punkt = Regeln::Punkt::Gruppen;
    r.ziffernBeidseits = true;
    r.kleinster = -Geld::Eingabegrenze;
    r.groesster = Geld::Eingabegrenze;
    return r;
}();

const Zahl::Regeln Zahl::Gespeichert = [] {
    Regeln r;
    r.komma = false;
    r.gruppen = false;
    r.punkt = Regeln::Punkt::Dezimal;
    r.technisch = true;
    return r;
}();

std::optional<double> Zahl::lesen(const QString& text, const Regeln& regeln)
{
    const QString t = text.trimmed();
    // rest, exponent and nachkomma are views into t, so t must stay alive and unchanged until c is
    // complete.
    QStringView rest(t);
    QString c; // the number in C notation, for the one conversion every reader shares
    if (vorzeichen(&rest, regeln.technisch))
        c += QLatin1Char('-');
    QStringView exponent;
    bool mitExponent = false;
    if (regeln.technisch) {
        // Splits at the first "e" or "E". Without technical forms the letter stays in the mantissa
        // and makes zerlegen refuse it. "1,5e3" becomes "1.5e3" in c and reads as 1500.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (istExponent(rest.at(i))) {
                exponent = rest.mid(i + 1);
                rest = rest.left(i);
                mitExponent = true;
                break;
            }
        }
    }
    QString ganz;
    QStringView nachkomma;
    if (!zerlegen(rest, regeln, &ganz, &nachkomma))
        return std::nullopt;
    c += ganz.isEmpty() ? QStringLiteral("0") : ganz;
    if (!nachkomma.isEmpty()) {
        c += QLatin1Char('.');
        c += nachkomma;
    }
    if (mitExponent) {
        const bool negativ = vorzeichen(&exponent, true);
        // The emptiness test is needed because nurZiffern accepts an empty text; it refuses "1e"
        // and "1e-".
        if (exponent.isEmpty() || !nurZiffern(exponent))
            return std::nullopt;
        c += negativ ? QLatin1String("e-") : QLatin1String("e");
        c += exponent;
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(d) || d < regeln.kleinster || d > regeln.groesster)
        return std::nullopt;
    return d;
}

double Zahl::fuehrend(const QString& text, bool mitExponent)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype anfang = i;
    const auto ziffernAb = [&text, n](qsizetype* pos) {
        const qsizetype start = *pos;
        while (*pos < n && text.at(*pos) >= QLatin1Char('0') && text.at(*pos) <= QLatin1Char('9'))
            ++*pos;
        return *pos > start;
    };
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool ziffern = ziffernAb(&i);
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        // ziffernAb must stand left of the "||": the other way round, digits before the point
        // would skip the call and "10.5" would lose its decimals.
        ziffern = ziffernAb(&i) || ziffern;
    }
    if (!ziffern)
        return 0;
    // The exponent is tried with its own position e, and i moves on only if digits follow, so
    // "12em" still gives 12.
    if (mitExponent && i < n && istExponent(text.at(i))) {
        qsizetype e = i + 1;
        if (e < n && (text.at(e) == QLatin1Char('-') || text.at(e) == QLatin1Char('+')))
            ++e;
        if (ziffernAb(&e))
            i = e;
    }
    // Qt's C conversion gives an infinity for a number beyond a double's range.
    return QLocale::c().toDouble(QStringView(text).mid(anfang, i - anfang));
}

QString Zahl::text(double wert, const Format& f)
{
    QString s;
    switch (f.art) {
    case Format::Art::Fest: {
        // Halves away from zero on the exact product, as amounts are rounded.
        const long double faktor = std::pow(10.0L, f.stellen);
        const long double skaliert = std::round(static_cast<long double>(wert) * faktor);
        // Keeps the cast within int64_t, whose limit is about 9.22e18; larger values and NaN take
        // Qt's formatting instead.
        if (std::fabs(skaliert) < 9.2e18L) {
            const int64_t gerundet = static_cast<int64_t>(skaliert);
            // Adding 1 before negating keeps the negation in range even for the smallest int64_t.
            // With two decimals, -1234.5 gives 123450, split into 1234 and 50; the remainder is
            // padded with zeros, so 5 becomes "05".
            const uint64_t betrag = gerundet < 0 ? uint64_t(-(gerundet + 1)) + 1 : uint64_t(gerundet);
            const uint64_t teiler = static_cast<uint64_t>(faktor);
            s = QString::number(betrag / teiler);
            if (f.stellen > 0)
                s += QLatin1Char('.') + QStringLiteral("%1").arg(betrag % teiler, f.stellen, 10, QLatin1Char('0'));
            if (gerundet < 0)
                s.prepend(QLatin1Char('-'));
        } else {
            s = QString::number(wert, 'f', f.stellen);
        }
        break;
    }
    case Format::Art::Hoechstens:
        if (!f.gruppen && schnellHoechstens(wert, f.stellen, &s))
            return s;
        s = QString::number(wert, 'f', f.stellen);
        // Zeros are dropped only behind a decimal point, otherwise "100" would shrink to "1".
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        break;
    case Format::Art::Signifikant:
        s = QString::number(wert, 'g', f.stellen == Kuerzest ? int(QLocale::FloatingPointShortest) : f.stellen);
        break;
    case Format::Art::Voll: s = QString::number(wert, 'f', QLocale::FloatingPointShortest); break;
    }
    const bool negativ = s.startsWith(QLatin1Char('-'));
    QStringView zahl = QStringView(s).mid(negativ ? 1 : 0);
    qsizetype ganzEnde = 0;
    while (ganzEnde < zahl.size() && zahl.at(ganzEnde).isDigit())
        ++ganzEnde;
    // Looks for a nonzero digit before any exponent, so that no "-0" is written: -0.001 with at
    // most two decimals arrives here as "-0" and leaves as "0".
    bool nurNullen = true;
    for (QChar c : zahl) {
        if (istExponent(c))
            break;
        if (c.isDigit() && c != QLatin1Char('0'))
            nurNullen = false;
    }
    QString aus;
    aus.reserve(s.size() + s.size() / 3);
    if (negativ && !nurNullen)
        aus += QLatin1Char('-');
    aus += f.gruppen ? gruppiert(zahl.left(ganzEnde)) : zahl.left(ganzEnde).toString();
    for (QChar c : zahl.mid(ganzEnde))
        aus += c == QLatin1Char('.') ? QLatin1Char(',') : istExponent(c) ? QLatin1Char(f.exponent) : c;
    return aus;
}
