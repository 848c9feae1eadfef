// The two yearly statements of Riduruzid on a filled billing year: the cost statement
// with the flat rate (34 rows), the listing of all five meters with the flat rate (90
// rows), the HTML export of the statement and the listing printed into a PDF. Prints the
// median of several runs (one in the quick run of bench/messung.h).
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"
#include "tariffs/uebersicht.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace verbrauch;

namespace {
using Messung::pruefen;

using Messung::median;

// Each run is timed by itself and the median taken, so a slow first run or a single disturbance
// hardly moves the result. With 21 runs the median is the eleventh value in order.
template <typename F> double messen(F f)
{
    QList<double> zeiten;
    for (int i = 0; i < Messung::runden(21); ++i) {
        QElapsedTimer uhr;
        uhr.start();
        f();
        zeiten << uhr.nsecsElapsed() / 1e6;
    }
    return median(zeiten);
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/Riduruzid.zkv");
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/Vorlverbr8.zkx"), pfad);
    // The copy takes over the template's permissions; the updates below need a writable file.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString meldung;
    auto db = Verbrauchsdatenbank::oeffnen(pfad, &meldung);
    pruefen(bool(db), "Datenbank");
    // The day consumption differs from row to row: p = 1 gives 251 units, 251 * 0.285 = 71.535 for
    // the day and 86.735 with the night share of 80 * 0.19 = 15.2.
    for (int p = 1; p <= 12; ++p) {
        pruefen(
            db->ausfuehren(QStringLiteral("UPDATE Strom SET VTagStrom = ?, JeEinheitTagStrom = 28.5, PTagStrom = ?, "
                                          "VNachtStrom = 80, JeEinheitNachtStrom = 19, PNachtStrom = 15.2, "
                                          "PGesammt = ? WHERE lfdnr = ?"),
                           {250 + p, (250 + p) * 0.285, (250 + p) * 0.285 + 15.2, p}),
            "Strom");
        // The amounts follow from the prices: 8 * 2.345 = 18.76 and 8 * 2.1 = 16.8, together
        // 35.56.
        pruefen(
            db->ausfuehren(QStringLiteral("UPDATE Wasser SET VWasser = 8, JeEinheitWasser = 2.345, PWasser = 18.76, "
                                          "VAbwasser = 8, JeEinheitAbwasser = 2.1, PAbWasser = 16.8, "
                                          "PGesammtW = 35.56 WHERE lfdnr = ?"),
                           {p}),
            "Wasser");
        // Gas is priced by energy, not by volume: 90 * 10.5 = 945, and at 6.5 hundredths each that
        // makes 61.425. The factor 10.5 is the one written to ZStaende below.
        pruefen(db->ausfuehren(QStringLiteral("UPDATE Gas SET VGas = 90, JeEinheitGas = 6.5, PGas = 61.425 "
                                              "WHERE lfdnr = ?"),
                               {p}),
                "Gas");
    }
    pruefen(db->ausfuehren(QStringLiteral("UPDATE ZStaende SET GrundGebS = 96, GrundgebW = 40, GrundgebAbW = 30, "
                                          "GrundgebG = 120, Faktor = 10.5")),
            "ZStaende");
    // Made after the updates, so the records it opens already hold the filled year.
    Verbrauchsjahr jahr(db, ordner.path() + QLatin1Char('/'), QStringLiteral("Riduruzid.zkv"));
    pruefen(jahr.oeffnen(), "Jahr");

    // These inputs are set by hand and have to be kept in step with the rows above: a changed row
    // or fee needs its counterpart changed here too.
    UebersichtEingaben e;
    e.aktJahr = 2026;
    e.aktMonat = 12;
    // The sum of the twelve rows, 12 * 250 + (1 + ... + 12) = 3000 + 78.
    e.verbrauchTS = 3078;
    e.verbrauchNS = 960;
    e.verbrauchW = e.verbrauchAbW = 96;
    e.verbrauchG = 1080;
    // 1080 * 10.5, the year's gas consumption times the factor.
    e.gasKWh = 11340;
    e.betragTS = Geld::ausDouble(450.3);
    e.betragNS = Geld::ausDouble(182.4);
    e.betragW = Geld::ausDouble(225.12);
    e.betragAbW = Geld::ausDouble(201.6);
    e.betragG = Geld::ausDouble(737.1);
    e.mwStS = e.mwStW = e.mwStG = 19;
    e.mwStAbW = 7;
    // The tax amounts are the net amounts times their rate, for example 450.3 * 0.19 = 85.557;
    // waste water alone uses 7 percent.
    e.mwStTS = 85.557;
    e.mwStNSt = 34.656;
    e.mwstWasser = 42.77;
    e.mwstAbwasser = 14.11;
    e.mwStGas = 140.05;
    e.grundgebS = Geld::ausDouble(96);
    e.grundgebW = Geld::ausDouble(40);
    e.grundgebAbW = Geld::ausDouble(30);
    e.grundgebG = Geld::ausDouble(120);
    e.sumAbschlS = Geld::ausDouble(1200);
    e.sumAbschlW = Geld::ausDouble(600);
    e.sumAbschlG = Geld::ausDouble(1000);
    // The row counts checked below, 34 and 90, belong to statements with the flat rate.
    e.pauschale = true;
    e.kwImJahrFrei = 1500;
    e.tPreis = 28.5;
    e.faktor = 10.5;

    FlexTabelle uebersicht;
    // All runs fill the same table, so the row count checked afterwards also shows that a new
    // build replaces the old rows and does not append to them.
    const double tUebersicht = messen([&] { UebersichtErstellen(uebersicht, jahr, e); });
    pruefen(uebersicht.zeilen() == 34, "34 Zeilen");
    FlexTabelle liste;
    const ZaehlerAuswahl alle{true, true, true, true, true};
    const double tListe = messen([&] { AuswahlTabelleErstellen(liste, jahr, e, alle); });
    // Row 89 is the last of 90, counted from zero; the grand total there shows that the listing
    // was built to its end.
    pruefen(liste.zeilen() == 90 && liste.text(89, 0) == QStringLiteral("Summe Gesamt"), "90 Zeilen");
    const QString html = ordner.path() + QStringLiteral("/Verbrauchsabrechnung 12.html");
    // Exports the table filled by the first measurement, so it has to come after it. The adapter
    // around the table is made inside the timed span and counts towards the figure.
    const double tHtml =
        messen([&] { pruefen(FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(uebersicht), html), "HTML"); });
    // Must be set before the first call of drucken, so the output goes into this file and not to a
    // printer.
    TabellenDruck::setDruckZiel(ordner.path() + QStringLiteral("/liste.pdf"));
    TabellenDruck::Einstellungen druck;
    // A fixed date keeps the title, and with it the printed page, the same on whatever day the
    // benchmark runs.
    druck.titel = Uebersicht::druckTitel(QDate(2026, 12, 17));
    druck.randLinksRechts = druck.randObenUnten = 540;
    const double tPdf = messen([&] { TabellenDruck::drucken(nullptr, liste, druck); });

    std::printf("Jahresübersicht (34 Zeilen, Ziel <= 3 ms):        %.2f ms\n", tUebersicht);
    std::printf("Monatsliste (90 Zeilen, Ziel <= 3 ms):            %.2f ms\n", tListe);
    std::printf("HTML-Export der Übersicht (Ziel <= 10 ms):        %.2f ms\n", tHtml);
    std::printf("Monatsliste als PDF gedruckt (Ziel <= 300 ms):    %.2f ms\n", tPdf);
    return 0;
}
