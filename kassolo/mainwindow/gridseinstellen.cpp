/*
 * Prepares a DatenGrid for the book's categories. spaltenEinrichten lays down the columns with
 * their headings and formats, gridEinstellen adds font, colours, widths, locks and visibility, and
 * monatSpalten shows the columns of one month. The columns have to be set first, because the later
 * calls address them by field name. What is set is kept in the grid, so a change of month needs
 * monatSpalten alone.
 */
#include "mainwindow/gridseinstellen.h"

#include "buch/buch.h"

#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "grundwerte/farben.h"

namespace kassolo {

// Positions result from the order of appending: 0 and 1 number and name, 2 to 13 amounts, 14 to 16
// average, sum and due day, 17 to 28 done marks, 29 tax, 30 budget, 31 to 42 remarks. A column
// inserted in between shifts those behind it, and the numbers in Gridereignisse must then follow.
void GridsEinstellen::spaltenEinrichten(DatenGrid* g)
{
    // The 43 columns in the order the grids' events address them by position.
    QStringList spalten = {QStringLiteral("lfdnr"), QStringLiteral("Kname")};
    for (int m = 1; m <= 12; ++m)
        spalten << Jahresbuch::euroFeld(m);
    spalten << QStringLiteral("Durchschnitt") << QStringLiteral("SummeJahr") << QStringLiteral("Termin");
    for (int m = 1; m <= 12; ++m)
        spalten << Jahresbuch::erledigtFeld(m);
    spalten << QStringLiteral("Steuer") << QStringLiteral("Budget");
    for (int m = 1; m <= 12; ++m)
        spalten << Jahresbuch::bemerkungFeld(m);
    g->setSpalten(spalten);
    g->setUeberschrift(QStringLiteral("lfdnr"), QString());
    g->setUeberschrift(QStringLiteral("Kname"), QStringLiteral("Kontoname"));
    g->setFormat(QStringLiteral("lfdnr"), DatenGrid::Format::Ganzzahl);
    for (int m = 1; m <= 12; ++m) {
        g->setUeberschrift(Jahresbuch::euroFeld(m), QStringLiteral("Betrag"));
        g->setFormat(Jahresbuch::euroFeld(m), DatenGrid::Format::Standard);
        g->setUeberschrift(Jahresbuch::erledigtFeld(m), QStringLiteral("Erl."));
        g->setKontrollkaestchen(Jahresbuch::erledigtFeld(m), true);
        g->setUeberschrift(Jahresbuch::bemerkungFeld(m), QStringLiteral("B"));
    }
    g->setUeberschrift(QStringLiteral("Durchschnitt"), QStringLiteral("Durchschnitt"));
    g->setUeberschrift(QStringLiteral("SummeJahr"), QStringLiteral("Summe Jahr"));
    g->setUeberschrift(QStringLiteral("Termin"), QStringLiteral("Fällig am"));
    g->setUeberschrift(QStringLiteral("Steuer"), QStringLiteral("Steuer"));
    g->setUeberschrift(QStringLiteral("Budget"), QStringLiteral("Budget"));
    for (const char* f : {"Durchschnitt", "SummeJahr", "Budget"})
        g->setFormat(QLatin1String(f), DatenGrid::Format::Standard);
    g->setKontrollkaestchen(QStringLiteral("Steuer"), true);
    g->setWerteListe(QStringLiteral("Termin"),
                     {QStringLiteral("01."), QStringLiteral("05."), QStringLiteral("10."), QStringLiteral("15."),
                      QStringLiteral("20."), QStringLiteral("25."), QStringLiteral("30.")});
    for (const char* f : {"Termin", "SummeJahr", "Durchschnitt", "Budget"})
        g->setBreite(QLatin1String(f), 1545);
    g->setBreite(QStringLiteral("Steuer"), 795);
    g->setBreite(QStringLiteral("Kname"), 2000);
}

void GridsEinstellen::gridEinstellen(DatenGrid* g, int tab, int monat, const Darstellung& d)
{
    // Row height serves as the unit for the narrow columns. At 300 the number column becomes 300
    // wide, a remark column 400 and a done column 600.
    const int h = g->zeilenHoeheTwips();
    // Starts from the grid's present font, so an empty name or a size of 0 keeps what is there;
    // bold is set either way.
    QFont f = g->schrift();
    if (!d.schriftName.isEmpty())
        f.setFamily(d.schriftName);
    f.setBold(d.schriftFett);
    if (d.schriftGroesse > 0)
        f.setPointSize(d.schriftGroesse);
    g->setSchrift(f);
    g->setZeilenFarben(Farben::ausOle(d.farbe1), Farben::ausOle(d.farbe2));
    g->setDesign(d.design);
    g->setKopfFarben(Farben::ausOle(d.kopfFarbe), Farben::ausOle(d.kopfSchrift));
    g->setKnopf(QStringLiteral("lfdnr"), true);
    g->setGesperrt(QStringLiteral("lfdnr"), true); // editable only while sorting by hand
    for (int m = 1; m <= 12; ++m) {
        g->setKnopf(Jahresbuch::bemerkungFeld(m), true);
        g->setBreite(Jahresbuch::bemerkungFeld(m), h + 100);
        g->setBreite(Jahresbuch::euroFeld(m), 1250);
    }
    monatSpalten(g, tab, monat);
    // These columns are just hidden here and not shown again for another tab, so a grid set up
    // once as tab 1 keeps them hidden.
    if (tab == 1)
        for (const char* feld : {"Termin", "Steuer", "SummeJahr", "Durchschnitt", "Budget"})
            g->setSichtbar(QLatin1String(feld), false);
    g->setBreite(QStringLiteral("lfdnr"), h);
    for (int m = 1; m <= 12; ++m)
        g->setBreite(Jahresbuch::erledigtFeld(m), 2 * h);
    g->setGesperrt(QStringLiteral("Kname"), true);
    g->setGesperrt(QStringLiteral("SummeJahr"), true);
    g->setGesperrt(QStringLiteral("Durchschnitt"), true);
    // Locks the amounts of the whole year, not just the visible month, so monatSpalten can switch
    // months without touching the locks.
    for (int m = 1; m <= 12; ++m)
        g->setGesperrt(Jahresbuch::euroFeld(m), true);
}

// Shows the fields of monat and hides those of the other eleven months; a monat outside 1 to 12
// hides all twelve.
void GridsEinstellen::monatSpalten(DatenGrid* g, int tab, int monat)
{
    for (int m = 1; m <= 12; ++m) {
        const bool dieser = m == monat;
        // On tab 1 the remark columns are left as they are; from tab 2 on they follow the month
        // like the amounts.
        if (tab > 1)
            g->setSichtbar(Jahresbuch::bemerkungFeld(m), dieser);
        g->setSichtbar(Jahresbuch::erledigtFeld(m), dieser);
        g->setSichtbar(Jahresbuch::euroFeld(m), dieser);
    }
}

} // namespace kassolo
