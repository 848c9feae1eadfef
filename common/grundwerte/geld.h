#pragma once
// Fixed-point euro amounts. Sums of money are never computed in floating point: a value
// holds ten-thousandths of a euro in a 64-bit integer, like the currency type the
// household books were always computed with. Display is German ("1.234,56") whatever
// the system locale says.
#include <QString>
#include <QVariant>
#include <cstdint>

class Geld
{
public:
    static constexpr int64_t Skala = 10000;
    // The largest amount any input of the suite takes: 100 billion euros. Sums of such
    // amounts stay far inside the range of the type.
    static constexpr double Eingabegrenze = 1e11;

    constexpr Geld() = default;
    static constexpr Geld ausRoh(int64_t zehntausendstel)
    {
        Geld g;
        g.m_roh = zehntausendstel;
        return g;
    }
    // Rounds half away from zero to four decimals, as the currency conversion does.
    // A value that is not finite or does not fit the type (see passt) gives 0; it never wraps.
    static Geld ausDouble(double wert);
    // Is the value finite and inside the range of the type (about ±922 trillion euros)?
    static bool passt(double wert);
    static constexpr Geld ausCent(int64_t cent) { return ausRoh(cent * 100); }
    // A database value: NULL and anything that is not a number count as 0.
    static Geld ausVariant(const QVariant& wert);

    constexpr int64_t roh() const { return m_roh; }
    double alsDouble() const { return double(m_roh) / double(Skala); }
    bool istNull() const { return m_roh == 0; }

    // "#,##0.00": thousands grouped by ".", two decimals after ",", "-" in front.
    QString text() const;
    // Without grouping: "1234,56" (for editing fields).
    QString textOhneGruppen() const;

    // How an amount field reads what the user types. Every amount field of the suite
    // reads through lesen(text, regeln) with one of the named rule sets below; what they
    // share: blanks around the text, an optional "-", digits, no exponents, nothing
    // beyond the limit.
    struct Regeln {
        QChar dezimal = QLatin1Char(','); // the decimal sign
        bool gruppen = true;              // "." groups thousands, in complete groups of three only
        bool leerIstNull = false;
        bool plus = false;        // a leading "+", and blanks between sign and digits
        bool euro = false;        // a trailing "€"
        bool ohneZiffern = false; // digits may be missing before or after the decimal sign (",5", "5,")
        int nachkomma = 4;        // at most so many decimals; 0: any number, rounded half away to four
        double grenze = Eingabegrenze;
    };
    // Grid cells and amount boxes: "1.234,56", at most four decimals, a trailing "€".
    static const Regeln Streng;
    // The category dialogs: "+" or "-", ",5" and "12,", any decimals (rounded to four).
    static const Regeln Dialog;
    // The year editor's month boxes: as Dialog, an empty box is 0.
    static const Regeln DialogLeerIstNull;
    // Account bookings: as Streng, an empty cell is 0, ",5" and "12," taken.
    static const Regeln Buchung;
    // Account bookings of an account kept with "." as decimal sign: "." never groups.
    static const Regeln BuchungPunkt;

    // Reads a typed amount by the rules; false for anything else, *ziel left untouched.
    static bool lesen(const QString& eingabe, const Regeln& regeln, Geld* ziel);
    static bool lesen(const QString& eingabe, Geld* ziel) { return lesen(eingabe, Streng, ziel); }

    // Sums never wrap: a result beyond the range stops at its end. Code that must know
    // uses addieren, which reports the overflow.
    constexpr Geld operator+(Geld o) const { return ausRoh(begrenzt(m_roh, o.m_roh, false)); }
    constexpr Geld operator-(Geld o) const { return ausRoh(begrenzt(m_roh, o.m_roh, true)); }
    constexpr Geld operator-() const { return ausRoh(begrenzt(0, m_roh, true)); }
    Geld& operator+=(Geld o) { return *this = *this + o; }
    Geld& operator-=(Geld o) { return *this = *this - o; }
    // Adds o; false, leaving the sum as it was, when the result would leave the range.
    bool addieren(Geld o)
    {
        int64_t r = 0;
        if (__builtin_add_overflow(m_roh, o.m_roh, &r))
            return false;
        m_roh = r;
        return true;
    }
    // Product with a quantity (quantity × unit price), rounded to four decimals.
    Geld mal(double faktor) const;
    // Division by a whole number (the average of twelve months), rounded to four decimals.
    Geld geteiltDurch(int64_t teiler) const;
    // Rounded to whole cents with an exact half going to the even cent (0,125 gives 0,12,
    // 0,135 gives 0,14), the way a balance is settled to the cent.
    Geld aufCentGerade() const;
    // Like ausDouble, but an exact half of the last place goes to the even digit.
    static Geld ausDoubleGerade(double wert);

    constexpr bool operator==(Geld o) const { return m_roh == o.m_roh; }
    constexpr bool operator!=(Geld o) const { return m_roh != o.m_roh; }
    constexpr bool operator<(Geld o) const { return m_roh < o.m_roh; }
    constexpr bool operator>(Geld o) const { return m_roh > o.m_roh; }
    constexpr bool operator<=(Geld o) const { return m_roh <= o.m_roh; }
    constexpr bool operator>=(Geld o) const { return m_roh >= o.m_roh; }

private:
    static constexpr int64_t begrenzt(int64_t a, int64_t b, bool minus)
    {
        int64_t r = 0;
        const bool ueber = minus ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r);
        if (!ueber)
            return r;
        const bool nachOben = minus ? b < 0 : b > 0;
        return nachOben ? INT64_MAX : INT64_MIN;
    }
    int64_t m_roh = 0;
};
