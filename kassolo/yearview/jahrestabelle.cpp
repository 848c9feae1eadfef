/*
 * Fills a FlexTabelle with the year's amounts and computes the window geometry that fits it.
 * fuellen() works in a fixed order: size and column formats, texts and amounts, row formats, year
 * totals, then column widths. A Fueller lives for one fill and collects the month amounts, so the
 * year column is summed only once the month cells stand. Category rows are read by position, while
 * the month totals go through summenZeilen(), which places them by their Monat field. fit() shares
 * nothing with the fill; it is arithmetic on its argument alone.
 */
#include "yearview/jahrestabelle.h"

#include "tabellen/flextabelle.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "sums/summen.h"
#include "grundwerte/zahl.h"

#include <QVector>
#include <algorithm>
#include <cmath>

namespace kassolo {

namespace JahresTabelle {

namespace {

const char* const kKopf[3] = {"Einnahmen", "Fixe Kosten", "Sonstige Kosten"};

// Null is tested first because a null QVariant can convert to 0 and would put an amount into a
// cell that should stay empty. The isfinite test matters since Qt converts texts such as "nan"
// successfully, and one such value would spoil the totals it enters.
std::optional<double> zahlWert(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The cells of one fill. The month amounts are kept as numbers beside their texts, so
// that the year totals add exactly what the cells show.
class Fueller
{
public:
    // zeilen must be the table's final row count, as the array is sized once here and indexed by
    // row: row 2, column 3 sits at 2 * 12 + 3 - 1 = 26.
    Fueller(FlexTabelle& t, int zeilen) : m_t(t), m_monate(zeilen * 12) {}

    void text(int zeile, int spalte, const QString& s) { m_t.setText(zeile, spalte, s); }
    // Writes a stored value; an empty or unreadable one leaves the cell empty.
    std::optional<double> zahl(int zeile, int spalte, const QVariant& v)
    {
        const auto d = zahlWert(v);
        if (d)
            wert(zeile, spalte, *d);
        return d;
    }
    void wert(int zeile, int spalte, double d)
    {
        m_t.setText(zeile, spalte, Zahl::text(d, Zahl::Voll));
        // Only columns 1 to 12 are remembered, so a budget in column 13 never enters the year
        // total.
        if (spalte >= 1 && spalte <= 12)
            m_monate[zeile * 12 + spalte - 1] = d;
    }
    // The year total of a row: its non-empty month cells; none leaves the cell empty.
    void jahrSumme(int zeile, int spalte)
    {
        double summe = 0;
        // Tells a row of zeros, which shows a total of 0, from a row without amounts, whose total
        // stays blank.
        bool irgendeine = false;
        for (int m = 0; m < 12; ++m)
            if (const auto& d = m_monate[zeile * 12 + m]) {
                summe += *d;
                irgendeine = true;
            }
        if (irgendeine)
            m_t.setText(zeile, spalte, Zahl::text(summe, Zahl::Voll));
    }

private:
    FlexTabelle& m_t;
    QVector<std::optional<double>> m_monate;
};

// The category rows of one kind from row erste on; returns the total of their budgets.
double kategorienSchreiben(Fueller& f, const RecordSet* rs, int erste, int budgetSpalte)
{
    double budget = 0;
    if (!rs)
        return budget;
    const QString kname = QStringLiteral("Kname");
    for (int p = 0; p < rs->recordCount(); ++p) {
        const int zeile = erste + p;
        const QVariant name = rs->value(p, kname);
        if (name.isValid() && !name.isNull())
            f.text(zeile, 0, name.toString());
        for (int m = 1; m <= 12; ++m)
            f.zahl(zeile, m, rs->value(p, Monate::feldPraefix(m) + QStringLiteral("Euro")));
        // An empty budget counts as 0; without the column (budgetSpalte -1) the field is not read
        // and the sum stays 0.
        if (budgetSpalte > 0)
            budget += f.zahl(zeile, budgetSpalte, rs->value(p, QStringLiteral("Budget"))).value_or(0.0);
    }
    return budget;
}

// Walks the rows of Summen by position; each row lands in the column its Monat names.
template <typename Fn> void summenZeilen(const RecordSet* summen, Fn fn)
{
    if (!summen)
        return;
    // A row whose Monat is unreadable or outside 1 to 12 is skipped, and if two rows name the same
    // month the later one overwrites the earlier.
    for (int i = 0; i < 12 && i < summen->recordCount(); ++i) {
        bool ok = false;
        const int monat = summen->value(i, QStringLiteral("Monat")).toInt(&ok);
        if (ok && monat >= 1 && monat <= 12)
            fn(i, monat);
    }
}

void summenZeileSchreiben(Fueller& f, const RecordSet* summen, int zeile, const QString& feld)
{
    summenZeilen(summen, [&](int i, int monat) { f.zahl(zeile, monat, summen->value(i, feld)); });
}

void summenZeileFormat(FlexTabelle& t, int zeile, int letzteSpalte)
{
    t.setFett(zeile, 0, zeile, letzteSpalte, true);
    t.setHintergrund(zeile, 0, zeile, letzteSpalte, HellGrau);
    t.setLinien(zeile, 0, zeile, letzteSpalte, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, Dunkelblau);
}

} // namespace

QString summenText(Art art, bool alleArten)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("Summe Einnahmen");
    case Art::Fix: return alleArten ? QStringLiteral("Summe Fixe Kosten") : QStringLiteral("Summe fixe Kosten");
    case Art::Sonst: break;
    }
    return alleArten ? QStringLiteral("Summe Sonstige Kosten") : QStringLiteral("Summe sonstige Kosten");
}

void fuellen(FlexTabelle& t, const Quellen& q, std::optional<Art> art, bool mitBudget)
{
    const int budgetSpalte = mitBudget ? 13 : -1;
    const int jahrSpalte = mitBudget ? 14 : 13;
    const int letzteSpalte = jahrSpalte;
    auto anzahl = [&q](Art a) {
        const RecordSet* rs = q.kategorien[size_t(a)];
        return rs ? rs->recordCount() : 0;
    };

    int zeilen = 0;
    // One kind: header, n categories, the sum at n + 1 and an empty row, so 5 categories give 8
    // rows. Three kinds: with 2, 3 and 1 categories the sums stand in rows 4, 9 and 12, the
    // spending in 14, the balance in 16, and row 17 stays empty, which makes 6 + 12 = 18. A
    // changed row layout below has to change these constants too, as rows are written by index.
    if (art)
        zeilen = anzahl(*art) + 3;
    else
        zeilen = anzahl(Art::Ein) + anzahl(Art::Fix) + anzahl(Art::Sonst) + 12;

    t.leeren();
    t.setFesteZeilen(1);
    t.setFesteSpalten(1);
    t.setSpalten(letzteSpalte + 1);
    t.setZeilen(zeilen);
    t.setMaxSpaltenBreite(MaxSpaltenBreite);
    for (int s = 0; s <= letzteSpalte; ++s)
        t.setSpaltenFormat(s, s == 0 ? QString() : QStringLiteral("#,##0.00"));

    Fueller f(t, zeilen);
    f.text(0, 0, QStringLiteral("Konten"));
    for (int m = 1; m <= 12; ++m)
        f.text(0, m, Monate::name(m));
    if (mitBudget)
        f.text(0, budgetSpalte, QStringLiteral("Budget"));
    f.text(0, jahrSpalte, QStringLiteral("Summe Jahr"));

    const int letzteZeile = zeilen - 1;
    QList<int> summenZeilenNr; // in the order they are formatted
    int saldoZeile = -1;

    if (art) {
        const int n = anzahl(*art);
        const double budget = kategorienSchreiben(f, q.kategorien[size_t(*art)], 1, budgetSpalte);
        const int summe = n + 1;
        f.text(summe, 0, summenText(*art, false));
        summenZeileSchreiben(f, q.summen, summe, Summen::summenFeld(*art));
        if (mitBudget)
            f.wert(summe, budgetSpalte, budget);
        summenZeilenNr << summe;
    } else {
        int kopf = 1;
        for (Art a : Summen::alleArten) {
            const int n = anzahl(a);
            f.text(kopf, 0, QLatin1String(kKopf[int(a)]));
            t.setFett(kopf, 0, kopf, letzteSpalte, true);
            t.setHintergrund(kopf, 0, kopf, letzteSpalte, Weiss);
            t.setLinien(kopf, 0, kopf, letzteSpalte, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, Dunkelblau);
            const double budget = kategorienSchreiben(f, q.kategorien[size_t(a)], kopf + 1, budgetSpalte);
            const int summe = kopf + n + 1;
            f.text(summe, 0, summenText(a, true));
            summenZeileSchreiben(f, q.summen, summe, Summen::summenFeld(a));
            if (mitBudget)
                f.wert(summe, budgetSpalte, budget);
            summenZeilenNr << summe;
            kopf = summe + 1;
        }
        // The spending is formed here from the two kinds; AusgabenGes is not read.
        const int ausgaben = summenZeilenNr.last() + 2;
        f.text(ausgaben, 0, QStringLiteral("Summe Ausgaben"));
        summenZeilen(q.summen, [&](int i, int monat) {
            const auto fix = zahlWert(q.summen->value(i, Summen::summenFeld(Art::Fix)));
            const auto sonst = zahlWert(q.summen->value(i, Summen::summenFeld(Art::Sonst)));
            // Both kinds are needed: with one missing the month stays empty rather than showing
            // half the spending. wert() also records the number, so this row gets a year total
            // like the others.
            if (fix && sonst)
                f.wert(ausgaben, monat, *fix + *sonst);
        });
        saldoZeile = ausgaben + 2;
        f.text(saldoZeile, 0, QStringLiteral("Saldo"));
        summenZeileSchreiben(f, q.summen, saldoZeile, QStringLiteral("Saldo"));
        summenZeilenNr << ausgaben << saldoZeile;
    }

    // Formats in this order; a later one wins where two meet.
    t.setFett(0, jahrSpalte, letzteZeile, jahrSpalte, true);
    t.setHintergrund(0, jahrSpalte, letzteZeile, jahrSpalte, HellGelb);
    for (int z : summenZeilenNr)
        summenZeileFormat(t, z, letzteSpalte);
    if (art)
        t.setEingraviert(summenZeilenNr.first(), 0, summenZeilenNr.first(), letzteSpalte, true);
    else
        t.setEingraviert(saldoZeile, 0, saldoZeile, letzteSpalte, true);

    // Needs the month cells of the whole table. Row 0 is left out because it holds the captions;
    // heading and empty rows have no month numbers and stay blank.
    for (int z = 1; z <= letzteZeile; ++z)
        f.jahrSumme(z, jahrSpalte);

    // The fixed cells that have no colour of their own.
    for (int s = 0; s <= letzteSpalte; ++s)
        if (t.hintergrund(0, s) == 0)
            t.setHintergrund(0, s, 0, s, HellGelb);
    // Background 0 reads as not coloured yet. Headings are white and sum rows grey by now, so only
    // category names and empty rows turn yellow in column 0.
    for (int z = 1; z <= letzteZeile; ++z)
        if (t.hintergrund(z, 0) == 0)
            t.setHintergrund(z, 0, z, 0, HellGelb);

    t.breitenAnpassen(0, letzteSpalte);
}

FitErgebnis fit(const FitEingabe& e)
{
    FitErgebnis r;
    const int sw = e.bildschirmBreite;
    const int sh = e.bildschirmHoehe;
    r.gridBreite = e.spaltenSumme + 300;
    r.fensterBreite = e.spaltenSumme < sw ? r.gridBreite + 150 : sw;
    r.gridHoehe = e.zeilenHoehe * e.zeilen + 400;
    if (r.gridHoehe > sh - 2000)
        r.gridHoehe = sh - 2000;
    // The window width above was taken from the uncut grid: columns of 19900 on a screen of 20000
    // give a grid of 20200, cut to 19500, and a window of 20350, which is cut to 20000 further
    // down.
    if (r.gridBreite > sw)
        r.gridBreite = sw - 500;
    r.fensterHoehe = r.gridHoehe + e.rahmenHoehe + 700;
    // The minimum width comes before the cut to the screen, so a screen too narrow for the
    // controls wins.
    r.fensterBreite = std::max(r.fensterBreite, e.mindestInnenBreite + e.dekorBreite);
    // A table just narrower than the screen would make the window wider than it.
    r.fensterBreite = std::min(r.fensterBreite, sw);
    r.fensterHoehe = std::min(r.fensterHoehe, sh);
    r.fensterLinks = std::max(0, (sw - r.fensterBreite) / 2);
    r.fensterOben = std::max(0, (sh - r.fensterHoehe) / 2);
    r.rahmenOben = r.gridHoehe + 100;
    const int innenBreite = r.fensterBreite - e.dekorBreite;
    const int innenHoehe = r.fensterHoehe - e.dekorHoehe;
    // Positions inside the window are measured without frame and title bar, hence from the inner
    // size; 55 is the gap to the edge.
    r.knopfOben = innenHoehe - (e.knopfHoehe + 55);
    r.knopfLinks = innenBreite - (e.knopfBreite + 55);
    r.gridBreiteAktiv = r.fensterBreite - 200;
    return r;
}

} // namespace JahresTabelle

} // namespace kassolo
