#include "yearview/steuertabelle.h"

#include "buch/jahresbuch.h"
#include "tabellen/flextabelle.h"
#include "grundwerte/geld.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

namespace kassolo {

namespace {
using Art = Jahresbuch::Art;

constexpr qint64 HellGelb = 0xC0FFFF;
constexpr qint64 HellGrau = 0xE0E0E0;
constexpr qint64 DunkelBlau = 0x800000;

// A number as the cells hold it: German decimal comma, no grouping, no exponent.
QString zellText(double wert) { return Zahl::text(wert, Zahl::hoechstens(6)); }
QString zellText(Geld g) { return zellText(g.alsDouble()); }
} // namespace

int SteuerTabelle::fuellen(FlexTabelle& t, const std::shared_ptr<Datenbank>& db)
{
    t.leeren();
    t.setSpalten(Spalten);
    t.setZeilen(1);
    t.setFesteZeilen(1);
    t.setFesteSpalten(0);
    t.setSpaltenAusrichtung(1, FlexTabelle::Rechts);
    t.setSpaltenAusrichtung(0, FlexTabelle::Links);

    t.setText(0, 0, QStringLiteral("Steuerabzugfähige Kosten"));
    for (int m = 1; m <= 12; ++m)
        t.setText(0, m, Monate::name(m));
    t.setText(0, 13, QStringLiteral("Summe"));

    int zeile = 1;
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst}) {
        // A fixed query per kind; the table name comes from the book's own list. The
        // order is the book's own, not the display order of the main window.
        RecordSet rs(db);
        if (!db || !rs.setRecordSource(
                       QStringLiteral("select * from %1 WHERE Steuer <> 0").arg(Jahresbuch::kategorieTabelle(art))))
            continue;
        for (int z = 0; z < rs.recordCount(); ++z) {
            t.setZeilen(zeile + 1);
            t.setText(zeile, 0, rs.value(z, QStringLiteral("Kname")).toString());
            Geld summe;
            for (int m = 1; m <= 12; ++m) {
                const QVariant wert = rs.value(z, Jahresbuch::euroFeld(m));
                // A month without a value stays empty and adds nothing.
                if (wert.isNull() || !wert.isValid())
                    continue;
                t.setText(zeile, m, zellText(wert.toDouble()));
                summe += Geld::ausDouble(t.zahl(zeile, m));
            }
            t.setText(zeile, 13, zellText(summe));
            ++zeile;
        }
    }
    const int n = zeile - 1;
    const int summenZeile = n + 3;
    t.setZeilen(summenZeile + 1);

    // Header, name and sum columns, total row; a later format wins where they overlap.
    t.setFett(0, 0, 0, 13, true);
    t.setHintergrund(0, 0, 0, 13, HellGelb);
    t.setLinien(0, 0, 0, 13, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, DunkelBlau);
    t.setZellAusrichtung(0, 0, 0, 13, FlexTabelle::Rechts);
    for (int spalte : {0, 13}) {
        t.setFett(0, spalte, summenZeile, spalte, true);
        t.setHintergrund(0, spalte, summenZeile, spalte, HellGelb);
    }
    t.setFett(summenZeile, 0, summenZeile, 13, true);
    t.setHintergrund(summenZeile, 0, summenZeile, 13, HellGrau);
    t.setLinien(summenZeile, 0, summenZeile, 13, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, DunkelBlau);
    t.setEingraviert(summenZeile, 0, summenZeile, 13, true);

    // Every flagged category counts in the totals, whatever its kind.
    for (int spalte = 1; spalte <= 13; ++spalte) {
        Geld summe;
        for (int z = 1; z < summenZeile; ++z)
            if (!t.text(z, spalte).isEmpty())
                summe += Geld::ausDouble(t.zahl(z, spalte));
        t.setText(summenZeile, spalte, zellText(summe));
    }
    t.setText(summenZeile, 0, QStringLiteral("Summe"));

    for (int spalte = 1; spalte <= 13; ++spalte)
        t.setSpaltenFormat(spalte, QStringLiteral("#,##0.00"));
    t.setMaxSpaltenBreite(MaxSpaltenBreite);
    t.breitenAnpassen(0, 13);
    return n;
}

QString SteuerTabelle::druckTitel(const QDate& datum)
{
    return QStringLiteral("Steuerabzugfähige Kosten  ") + Monate::langesDatum(datum);
}

QString SteuerTabelle::dateiName(int jahr) { return QStringLiteral("Steuer %1.html").arg(jahr); }

} // namespace kassolo
