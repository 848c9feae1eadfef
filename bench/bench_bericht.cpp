// The itemized-entries report on the large book: 3 × 200 categories and 60,000 itemized
// entries spread over the 36 itemized tables (as in bench_hauptfenster), plus 2,000
// entries of the first fixed-cost category in January, the month the window opens on;
// then on a book of ten times the categories and entries, so that a step whose cost per
// row grows with the table shows as a ratio above 10. Measures the year table of all
// entries, a year table of one kind, the month table of all kinds, and opening the window
// with its first detail load. Prints the median of several runs. The quick and growth
// runs (bench/messung.h) use a tenth of the large book.
#include "grundwerte/plattform.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "tabellen/flexgrid.h"
#include "itemreport/einzelbericht.h"
#include "itemreport/frmdetailsprint.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "datenbank/recordset.h"
#include "messung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace kassolo;

namespace {
// The book's size: categories per kind, entries per itemized table, entries of the
// detail shown at opening.
struct Umfang {
    int kategorien, proTabelle, detail;
};

Umfang umfang(int faktor)
{
    return {Messung::groesse(200, 20) * faktor, Messung::groesse(60000 / 36, 6000 / 36) * faktor,
            Messung::groesse(2000, 200)};
}

using Messung::pruefen;

void buchAnlegen(const QString& pfad, const Umfang& u)
{
    const int kategorien = u.kategorien;
    const int proTabelle = u.proTabelle;
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        for (int k = 1; k <= kategorien; ++k)
            pruefen(db->ausfuehren(QStringLiteral("INSERT INTO %1 (lfdnr, Kname, janEuro) VALUES (?, ?, ?)")
                                       .arg(Jahresbuch::kategorieTabelle(art)),
                                   {k, QStringLiteral("Konto %1").arg(k), 10.0 + k}),
                    "Buch");
        for (int m = 1; m <= 12; ++m) {
            const QString sql =
                QStringLiteral(
                    "INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES (?, ?, ?, 1, ?, ?)")
                    .arg(Jahresbuch::einzelTabelle(art, m));
            const int extra = art == Jahresbuch::Art::Fix && m == 1 ? u.detail : 0;
            for (int e = 0; e < proTabelle + extra; ++e)
                pruefen(db->ausfuehren(sql, {e < extra ? 1 : 1 + e % kategorien,
                                             QStringLiteral("2025-%1-%2")
                                                 .arg(m, 2, 10, QLatin1Char('0'))
                                                 .arg(1 + e % 28, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("Posten %1").arg(e), 1.5 + e % 10, 1.5 + e % 10}),
                        "Buch");
        }
    }
    pruefen(t.commit(), "Buch");
}

using Messung::median;

struct Zeiten {
    double oeffnen, jahrAlle, nurLesen, nurFuellen, jahrArt, monat;
};

Zeiten messen(const QString& ordner, int faktor)
{
    Global::gDatenPfad = ordner;
    const QString name = QStringLiteral("2025 Kassolo %1x.zkh").arg(faktor);
    const Umfang u = umfang(faktor);
    std::printf("Buch anlegen (%dx) ...\n", faktor);
    buchAnlegen(ordner + name, u);
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(name, &meldung)) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        std::exit(1);
    }
    f->Form_Activate();
    // The report starts on January, whatever month the main window shows.
    const int berichtsMonat = 1;

    const int proTabelle = u.proTabelle;
    const int alle = 36 * proTabelle + u.detail;
    const int einerArt = 12 * proTabelle;
    using Messung::Zaehlung;
    using Messung::Ziel;
    QList<double> oeffnen, jahrAlle, nurLesen, nurFuellen, jahrArt, monat;
    for (int lauf = 0; lauf < Messung::runden(faktor > 1 ? 5 : 9); ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        frmDetailsPrint d(f->offenesBuch(), berichtsMonat, f);
        d.aktivieren(); // loading and the first activation: list, first category, its month
        oeffnen << uhr.nsecsElapsed() / 1e6;
        pruefen(d.adoGridEinz->recordCount() >= u.detail, "Detail");

        uhr.restart();
        {
            const Zaehlung z("Einzelnachweis-Bericht: Jahr aller Einträge", Ziel::Linear);
            d.cmdJahrAlle_Click();
        }
        jahrAlle << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == alle + 2, "Jahr aller Einträge");

        uhr.restart();
        {
            const Zaehlung z("Einzelnachweis-Bericht: Jahr einer Art", Ziel::Linear);
            d.Command1_Click();
        }
        jahrArt << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == einerArt + 2, "Jahr einer Art");

        d.cmdJahrClose_Click();
        d.cmdMonat_Click(2);
        uhr.restart();
        {
            const Zaehlung z("Einzelnachweis-Bericht: Monat aller Arten", Ziel::Linear);
            d.Command4_Click();
        }
        monat << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == 3 * proTabelle + 2, "Monat");
    }
    // The year table's two steps alone, with the window closed: what one filling holds
    // stays within the memory the process keeps for the next one.
    for (int lauf = 0; lauf < Messung::runden(faktor > 1 ? 5 : 9); ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*f->buch(), EinzelBericht::Tabelle::JahrAlle, 2025, 1);
        nurLesen << uhr.nsecsElapsed() / 1e6;
        pruefen(b.eintraege.size() == alle, "Lesen");
        uhr.restart();
        FlexTabelle t;
        EinzelBericht::tabelleFuellen(t, b);
        nurFuellen << uhr.nsecsElapsed() / 1e6;
    }
    hauptfensterSchliessen();
    const Zeiten z{median(oeffnen),    median(jahrAlle), median(nurLesen),
                   median(nurFuellen), median(jahrArt),  median(monat)};
    std::printf("Fenster öffnen mit erstem Detail (%d Einträge, Ziel <= 30 ms):   %.1f ms\n", u.detail, z.oeffnen);
    std::printf("Jahr aller Einträge (%d, Ziel <= 150 ms beim großen Buch):      %.1f ms\n", alle, z.jahrAlle);
    std::printf("  davon Lesen und Sortieren:                                   %.1f ms\n", z.nurLesen);
    std::printf("  davon Tabelle füllen (ohne Fenster):                        %.1f ms\n", z.nurFuellen);
    std::printf("Jahr einer Art (%d, Ziel <= 60 ms beim großen Buch):           %.1f ms\n", einerArt, z.jahrArt);
    std::printf("Monat aller Arten (%d, Ziel <= 15 ms beim großen Buch):         %.1f ms\n", 3 * proTabelle, z.monat);
    return z;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    const Zeiten gross = messen(ordner, 1);
    if (!Messung::voll())
        return 0; // a growth run's factor is in the book's size already
    const Zeiten zehn = messen(ordner, 10);
    // Ten times the entries should take about ten times as long, not more.
    std::printf("10x gegen 1x: Jahr aller Einträge %.1fx, davon Lesen %.1fx, Füllen %.1fx; Jahr einer Art %.1fx; "
                "Monat %.1fx\n",
                zehn.jahrAlle / gross.jahrAlle, zehn.nurLesen / gross.nurLesen, zehn.nurFuellen / gross.nurFuellen,
                zehn.jahrArt / gross.jahrArt, zehn.monat / gross.monat);
    return 0;
}
