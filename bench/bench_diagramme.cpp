// The chart layer: a totals chart window from its command to the first paint, a switch
// of its data choice, the layer drawing 600 series with 600 shown value labels offscreen,
// and saving a chart as BMP. On a large book (3 x 200 categories): a month chart from its
// command to the first paint, a month switch, the yearly sums' kind switch, the year chart
// with a comparison book and the chart of all 200 categories of a kind chosen.
// Prints the median of several runs (one in the quick run of bench/messung.h).
#include "grundwerte/plattform.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "charts/frmdiagrsummen.h"
#include "oberflaeche/dialoge.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "diagramme/diagrammansicht.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "messung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace kassolo;

namespace {
using Messung::median;

// Taken from nanoseconds, since elapsed() counts whole milliseconds and would lose the fractions
// that matter for the short switches.
double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// A book with 200 categories of each kind, all twelve amounts and the yearly sum filled.
bool grossesBuch(const QString& pfad)
{
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    // The copy inherits the permissions of the template; the owner needs write access before the
    // book is opened and filled.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    if (!db)
        return false;
    // Holds all inserts and updates together until the commit at the end; the early returns leave
    // without reaching it.
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        // The order of this list fixes the order of the values below: number, name, yearly sum,
        // then the twelve months.
        QStringList felder = {QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("SummeJahr")};
        for (int m = 1; m <= 12; ++m)
            felder << Jahresbuch::euroFeld(m);
        // There must be as many placeholders as fields: 15 fields give one "?" and 14 times ",?".
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')),
                                     QStringLiteral(",?").repeated(int(felder.size()) - 1));
        for (int k = 1; k <= 200; ++k) {
            // The yearly sum is a figure of its own, 132 for k = 1, and not the exact total of the
            // monthly amounts.
            QVariantList werte = {k, QStringLiteral("Konto %1").arg(k), 12 * (10.0 + k)};
            // Every seventh category is 0 in the odd months, so the charts also get gaps: k = 7
            // gives 0 in January and 17.74 in February.
            for (int m = 1; m <= 12; ++m)
                werte << (k % 7 == 0 && m % 2 ? 0.0 : 10.0 + k + m * 0.37);
            if (!db->ausfuehren(sql, werte))
                return false;
        }
    }
    // Updates only, so the rows for the twelve months have to be in the shipped book already; an
    // UPDATE that matches no row still counts as a success.
    for (int m = 1; m <= 12; ++m)
        if (!db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?,"
                                           " Saldo = ? WHERE Monat = ?"),
                            {2500.0 + m, 900.0 + 3 * m, 400.0 + 17 * m, 1200.0 - 20 * m, m}))
            return false;
    return t.commit();
}

// Pictures of the category and year charts on a small book, to look at them as a user
// would ("bench_diagramme --bilder FOLDER").
int bilder(const QString& ordner, const QString& ziel)
{
    // Writes one small book; faktor scales all amounts, so that a second book with the same
    // categories differs visibly in a comparison.
    auto buchMit = [&](const QString& name, double faktor) -> bool {
        const QString pfad = ordner + name;
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = Datenbank::oeffnen(pfad, {});
        if (!db)
            return false;
        // The position within a list becomes the category's lfdnr. One amount is negative, so the
        // pictures also show a value below zero.
        const std::array<std::pair<Jahresbuch::Art, QList<std::pair<const char*, double>>>, 3> arten{{
            {Jahresbuch::Art::Ein, {{"Gehalt", 2850}, {"Kindergeld", 250}, {"Zinsen", 12.5}}},
            {Jahresbuch::Art::Fix,
             {{"Miete", 850}, {"Strom", 95.5}, {"Versicherung", 42.1}, {"Internet", 39.99}, {"Kredit", 320}}},
            {Jahresbuch::Art::Sonst,
             {{"Lebensmittel", 420.3}, {"Tanken", 110}, {"Kleidung", 85}, {"Freizeit", -20}, {"Geschenke", 25}}},
        }};
        for (const auto& [art, konten] : arten) {
            int lfdnr = 0;
            for (const auto& [name, betrag] : konten) {
                QStringList felder = {QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("SummeJahr")};
                // Increments lfdnr before the month loop uses it, so the first category of a kind
                // has 1.
                QVariantList werte = {++lfdnr, QString::fromUtf8(name), 12 * betrag * faktor};
                for (int m = 1; m <= 12; ++m) {
                    felder << Jahresbuch::euroFeld(m);
                    // Varies the amount by 0 to 16 percent over the months: m = 1 and lfdnr = 1
                    // give 8 % 5 = 3, hence the factor 1.12.
                    werte << betrag * faktor * (1.0 + 0.04 * ((m * 7 + lfdnr) % 5));
                }
                if (!db->ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                        .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')),
                                             QStringLiteral(",?").repeated(int(felder.size()) - 1)),
                                    werte))
                    return false;
            }
        }
        // The first three figures are the base amounts above added up, for instance 2850 + 250 +
        // 12.5 = 3112.5. The balance is their difference less 40 per month, 1104.61 in January at
        // factor 1, so that its curve falls.
        for (int m = 1; m <= 12; ++m)
            if (!db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?,"
                                               " SonstKostGes = ?, Saldo = ? WHERE Monat = ?"),
                                {3112.5 * faktor, 1347.59 * faktor, 620.3 * faktor, 1144.61 * faktor - 40 * m, m}))
                return false;
        return true;
    };
    // The second book holds 90 percent of the amounts and is the comparison book for the year
    // chart.
    if (!buchMit(QStringLiteral("2024 Kassolo.zkh"), 1.0) || !buchMit(QStringLiteral("2023 Kassolo.zkh"), 0.9))
        return 1;
    Global::gDatenPfad = ordner;
    const int monat = 3; // the month the charts are given, as the main window gives its own
    // The open book the charts are given, as the main window gives its own.
    Buch buch;
    if (!buch.oeffnen(ordner + QStringLiteral("2024 Kassolo.zkh"), nullptr, nullptr))
        return 1;
    Dialoge::skriptStarten();
    // Shows the window, waits, takes its picture and closes it, so the callers make their settings
    // first. The folder ziel must exist, because saving does not create it.
    auto speichern = [&](QWidget& w, const char* name) {
        w.show();
        // Let the chart lay out its axes and legend as the event loop does on screen.
        QElapsedTimer warten;
        warten.start();
        // Keeps processing events for 300 ms; a single call would handle just what is pending at
        // that moment and miss work that is queued or timed later.
        while (warten.elapsed() < 300)
            QApplication::processEvents();
        w.grab().save(ziel + QLatin1Char('/') + QLatin1String(name));
        w.close();
    };
    {
        frmDiagrMonat w(buch, frmDiagrMonat::Fenster::Fix, monat);
        speichern(w, "monat.png");
    }
    {
        frmDiagrMonat w(buch, frmDiagrMonat::Fenster::Ein, monat);
        // The month is an index from 0 here, so 11 is the last one, unlike the month given to the
        // constructor.
        w.MonatWechseln(11);
        w.lblChartType_Click(1);
        speichern(w, "monat-torte.png");
    }
    {
        frmDiagrJahr w(buch);
        // The path has to be in the script before the click that adds the comparison book.
        Dialoge::skript().dateien << ordner + QStringLiteral("2023 Kassolo.zkh");
        w.Command1_Click();
        speichern(w, "jahr-vergleich.png");
    }
    {
        frmDiagrSumFix w(buch);
        speichern(w, "summen.png");
    }
    {
        frmDiagrSumFix w(buch);
        w.Option1_Click(2);
        w.Option2_Click(0);
        w.opt3D_Click(0);
        speichern(w, "summen-sonstige-2d.png");
    }
    {
        // Counted in the order of insertion, 1, 2 and 4 are Lebensmittel, Tanken and Freizeit, so
        // the negative amount is in this picture.
        frmDiagrMonat w(buch, frmDiagrMonat::Kontenwahl{QStringLiteral("SonstigeKosten"), {1, 2, 4}}, monat);
        speichern(w, "auswahl.png");
    }
    {
        frmAuswahlKonten w(buch, monat);
        w.show(); // its first showing builds the list anew
        // Sets the group and then calls the handler, so that the list belongs to the group before
        // its items are ticked. The group needs at least four categories, as item(3) is null
        // beyond the end of the list.
        w.cboGruppe->setCurrentIndex(2);
        w.cboGruppe_Click();
        w.List1->item(0)->setCheckState(Qt::Checked);
        w.List1->item(3)->setCheckState(Qt::Checked);
        w.Command2_Click();
        speichern(w, "auswahlliste.png");
    }
    Dialoge::skriptBeenden();
    return 0;
}

// Forces the build and then paints at once; update() would merely schedule the painting, and the
// measured time would end before it.
void bisGezeichnet(DiagrammRahmen& w)
{
    w.Chart2D1->aufbauenWennNoetig(); // what the event loop does before painting
    w.repaint();
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // Has to be set before QApplication is constructed, which chooses the platform plugin; the
    // benchmark then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    // Points HOME at the temporary folder, so files looked up through it do not touch the user's
    // own.
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    // A separate way through the program: it needs the target folder as second argument, writes
    // the pictures and ends without measuring.
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--bilder")) {
        laufendesHauptfenster();
        return bilder(ordner, QString::fromLocal8Bit(argv[2]));
    }
    const QString buch = ordner + QStringLiteral("2025 Kassolo.zkh");
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), buch);
    QFile::setPermissions(buch, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The block closes this connection before the book is opened again as a Buch.
        auto db = Datenbank::oeffnen(buch, {});
        // The figures add up in each month: January has 903 + 417 = 1320 expenses, and 2501 - 1320
        // leaves the balance 1181.
        for (int m = 1; m <= 12; ++m)
            if (!db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?,"
                                               " AusgabenGes = ?, Saldo = ? WHERE Monat = ?"),
                                {2500.0 + m, 900.0 + 3 * m, 400.0 + 17 * m, 1300.0 + 20 * m, 1200.0 - 19 * m, m}))
                return 1;
    }
    Global::gDatenPfad = ordner;
    laufendesHauptfenster(); // the main window exists before any chart opens
    Buch summenBuch;
    if (!summenBuch.oeffnen(ordner + QStringLiteral("2025 Kassolo.zkh"), nullptr, nullptr))
        return 1;

    QList<double> oeffnen, wahl;
    // Both windows feed the same two lists, so nine runs give 18 openings and 90 switches for the
    // medians.
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        for (auto f : {SummenDiagramm::Fenster::Summen, SummenDiagramm::Fenster::Saldo}) {
            QElapsedTimer t;
            // Started before the constructor, so that loading the data counts as part of opening.
            t.start();
            frmDiagrSummen w(summenBuch, f);
            w.show();
            w.Chart2D1->aufbauenWennNoetig(); // what the event loop does before painting
            w.repaint();
            oeffnen << ms(t);
            // Each choice differs from the one before it, so each step is a real switch. The time
            // ends after the rebuild and leaves out the painting.
            for (int k : {1, 2, 3, 4, 0}) {
                t.start();
                w.Option1_Click(k);
                w.Chart2D1->aufbauenWennNoetig();
                wahl << ms(t);
            }
            w.close();
        }
    }

    // 600 series of 12 points and 600 shown value labels, drawn offscreen.
    Diagramm d;
    // All series are set within one change. Start values repeat every 50 series and slopes every
    // 7: series r = 8 starts at 80 and rises by 1 per point, r = 7 stays flat at 70.
    d.aendern([](Diagramm::Darstellung& s) {
        s.typ = Diagramm::Linien;
        for (int r = 0; r < 600; ++r) {
            QVector<double> w;
            for (int p = 0; p < 12; ++p)
                w << (r % 50) * 10.0 + p * (r % 7);
            s.werte << w;
        }
        s.legende.sichtbar = false;
    });
    // Labels count series and points from 1, whereas r above starts at 0. The point runs from 1 to
    // 12, for example k = 12 gives point 1.
    for (int k = 1; k <= 600; ++k)
        d.beschriftungAendern(d.beschriftungHinzufuegen(), [k](Diagramm::Wertebeschriftung& b) {
            b.reihe = k;
            b.punkt = 1 + k % 12;
            b.text = QString::number(k);
            b.sichtbar = true;
        });
    // The view keeps working on d through the pointer, so d is declared first and outlives it. It
    // is never shown, just rendered into images.
    DiagrammAnsicht v(&d);
    v.resize(1000, 480);
    QList<double> zeichnen, aufbauUndZeichnen, bmp;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        QElapsedTimer t;
        t.start();
        const QImage b = v.bild();
        zeichnen << ms(t);
        // The second figure adds neuAufbauen to the same drawing, so the distance between the two
        // medians is roughly the cost of a rebuild.
        t.start();
        v.neuAufbauen();
        const QImage c = v.bild();
        aufbauUndZeichnen << ms(t);
        Q_UNUSED(b);
        Q_UNUSED(c);
    }
    // A BMP of a totals chart.
    {
        // Opened once outside the timing; the runs measure the saving alone and write to the same
        // file name.
        frmDiagrSummen w(summenBuch, SummenDiagramm::Fenster::Summen);
        w.show();
        for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
            QElapsedTimer t;
            t.start();
            w.Chart2D1->speichern(ordner + QStringLiteral("bild.bmp"), DiagrammAnsicht::Format::Bmp);
            bmp << ms(t);
        }
        w.close();
    }
    // The category and year charts on the large book.
    const QString gross = QStringLiteral("2026 Kassolo.zkh");
    // Two books with equal contents: 2026 is the open one, 2024 is added to the year chart for
    // comparison.
    if (!grossesBuch(ordner + gross) || !grossesBuch(ordner + QStringLiteral("2024 Kassolo.zkh")))
        return 1;
    const int diagrammMonat = 3;
    Buch grosses;
    if (!grosses.oeffnen(ordner + gross, nullptr, nullptr))
        return 1;
    Dialoge::skriptStarten();
    QList<double> monat, wechsel, art, jahr, vergleich, auswahl;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        {
            QElapsedTimer t;
            t.start();
            frmDiagrMonat w(grosses, frmDiagrMonat::Fenster::Fix, diagrammMonat);
            w.show();
            bisGezeichnet(w);
            monat << ms(t);
            // Twelve switches per run go into the list, against one opening; each includes the
            // painting.
            for (int k = 0; k < 12; ++k) {
                t.start();
                w.MonatWechseln(k);
                bisGezeichnet(w);
                wechsel << ms(t);
            }
            w.close();
        }
        {
            frmDiagrSumFix w(grosses);
            w.show();
            bisGezeichnet(w);
            // Window opening is left out here; t starts anew for each kind, and neighbouring
            // choices differ.
            for (int k : {0, 2, 1}) {
                QElapsedTimer t;
                t.start();
                w.Option1_Click(k);
                bisGezeichnet(w);
                art << ms(t);
            }
            w.close();
        }
        {
            QElapsedTimer t;
            t.start();
            frmDiagrJahr w(grosses);
            w.show();
            bisGezeichnet(w);
            jahr << ms(t);
            // Queued before the timer restarts, so that the second figure holds only the click,
            // the reading of the comparison book and the redrawing.
            Dialoge::skript().dateien << ordner + QStringLiteral("2024 Kassolo.zkh");
            t.start();
            w.Command1_Click();
            bisGezeichnet(w);
            vergleich << ms(t);
            w.close();
        }
        {
            frmDiagrMonat::Kontenwahl wahl{QStringLiteral("SonstigeKosten"), {}};
            // The rows were inserted without a number of their own, into the empty table of a new
            // book, and are expected to be numbered from 1 to 200.
            for (qint64 nr = 1; nr <= 200; ++nr)
                wahl.nr << nr;
            QElapsedTimer t;
            t.start();
            frmDiagrMonat w(grosses, wahl, diagrammMonat);
            w.show();
            bisGezeichnet(w);
            auswahl << ms(t);
            // Checked after the time is taken. If numbers and rows did not match, the chart would
            // have fewer series and the figure would be for a smaller job, so the program ends
            // with 1.
            if (w.diagramm()->reihenAnzahl() != 200)
                return 1;
            w.close();
        }
    }
    Dialoge::skriptBeenden();

    // Switches are printed with two decimals, as they are much shorter than the openings.
    std::printf("Summenfenster bis zum ersten Zeichnen: %.1f ms\n", median(oeffnen));
    std::printf("Wechsel der Datenauswahl:              %.2f ms\n", median(wahl));
    std::printf("600 Reihen + 600 Texte zeichnen:       %.1f ms\n", median(zeichnen));
    std::printf("  dieselben neu aufbauen und zeichnen: %.1f ms\n", median(aufbauUndZeichnen));
    std::printf("BMP speichern:                         %.1f ms\n", median(bmp));
    std::printf("Monatsdiagramm 200 Konten bis Zeichnen: %.1f ms\n", median(monat));
    std::printf("Monatswechsel:                          %.2f ms\n", median(wechsel));
    std::printf("Summen je Konto, Wechsel der Art:       %.2f ms\n", median(art));
    std::printf("Jahresdiagramm bis Zeichnen:            %.1f ms\n", median(jahr));
    std::printf("  Vergleichsbuch hinzufügen:            %.1f ms\n", median(vergleich));
    std::printf("Auswahl aller 200 Konten bis Zeichnen:  %.1f ms\n", median(auswahl));
    return 0;
}
