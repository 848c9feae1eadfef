// The itemized-entries report on the large book: 3 × 200 categories and 60,000 itemized
// entries spread over the 36 itemized tables (as in bench_hauptfenster), plus 2,000
// entries of the first fixed-cost category in January, the month the window opens on.
// Measures the year table of all entries, a year table of one kind, the month table of
// all kinds, and opening the window with its first detail load. Prints the median of
// several runs.
#include "plattform.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank.h"
#include "flexgrid.h"
#include "itemreport/einzelbericht.h"
#include "itemreport/frmdetailsprint.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "recordset.h"
#include "messung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kProTabelle = 60000 / 36;
constexpr int kDetail = 2000;

void pruefen(bool ok, const char* was)
{
    if (!ok) {
        std::fprintf(stderr, "Falsches Ergebnis: %s\n", was);
        std::exit(1);
    }
}

void buchAnlegen(const QString& pfad)
{
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        for (int k = 1; k <= 200; ++k)
            pruefen(db->ausfuehren(QStringLiteral("INSERT INTO %1 (lfdnr, Kname, janEuro) VALUES (?, ?, ?)")
                                       .arg(Jahresbuch::kategorieTabelle(art)),
                                   {k, QStringLiteral("Konto %1").arg(k), 10.0 + k}),
                    "Buch");
        for (int m = 1; m <= 12; ++m) {
            const QString sql =
                QStringLiteral(
                    "INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES (?, ?, ?, 1, ?, ?)")
                    .arg(Jahresbuch::einzelTabelle(art, m));
            const int extra = art == Jahresbuch::Art::Fix && m == 1 ? kDetail : 0;
            for (int e = 0; e < kProTabelle + extra; ++e)
                pruefen(db->ausfuehren(sql, {e < extra ? 1 : 1 + e % 200,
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
} // namespace

int main(int argc, char** argv)
{
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    Global::gDatenPfad = ordner;
    Global::gBuchDatei = QStringLiteral("2025 Kassolo.zkh");
    Global::gJahr = 2025;
    Global::gMonat = 1;
    std::printf("Buch anlegen ...\n");
    buchAnlegen(ordner + Global::gBuchDatei);
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(&meldung)) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    f->Form_Activate();
    Global::gMonat = 1;

    const int alle = 36 * kProTabelle + kDetail;
    const int einerArt = 12 * kProTabelle;
    QList<double> oeffnen, jahrAlle, nurLesen, nurFuellen, jahrArt, monat;
    for (int lauf = 0; lauf < 9; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        frmDetailsPrint d(f->offenesBuch(), f);
        d.aktivieren(); // loading and the first activation: list, first category, its month
        oeffnen << uhr.nsecsElapsed() / 1e6;
        pruefen(d.adoGridEinz->recordCount() >= kDetail, "Detail");

        uhr.restart();
        d.cmdJahrAlle_Click();
        jahrAlle << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == alle + 2, "Jahr aller Einträge");

        uhr.restart();
        const EinzelBericht::Bericht b = EinzelBericht::lesen(*f->buch(), EinzelBericht::Tabelle::JahrAlle, 2025, 1);
        nurLesen << uhr.nsecsElapsed() / 1e6;
        pruefen(b.eintraege.size() == alle, "Lesen");
        uhr.restart();
        FlexTabelle t;
        EinzelBericht::tabelleFuellen(t, b);
        nurFuellen << uhr.nsecsElapsed() / 1e6;

        uhr.restart();
        d.Command1_Click();
        jahrArt << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == einerArt + 2, "Jahr einer Art");

        d.cmdJahrClose_Click();
        d.cmdMonat_Click(2);
        uhr.restart();
        d.Command4_Click();
        monat << uhr.nsecsElapsed() / 1e6;
        pruefen(d.VSFlexGrid1->tabelle()->zeilen() == 3 * kProTabelle + 2, "Monat");
    }
    std::printf("Fenster öffnen mit erstem Detail (%d Einträge, Ziel <= 30 ms):   %.1f ms\n", kDetail, median(oeffnen));
    std::printf("Jahr aller Einträge (%d, Ziel <= 150 ms):                    %.1f ms\n", alle, median(jahrAlle));
    std::printf("  davon Lesen und Sortieren:                                   %.1f ms\n", median(nurLesen));
    std::printf("  davon Tabelle füllen (ohne Fenster):                        %.1f ms\n", median(nurFuellen));
    std::printf("Jahr einer Art (%d, Ziel <= 60 ms):                          %.1f ms\n", einerArt, median(jahrArt));
    std::printf("Monat aller Arten (%d, Ziel <= 15 ms):                        %.1f ms\n", 3 * kProTabelle,
                median(monat));
    return 0;
}
