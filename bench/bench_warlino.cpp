// The shopping list's core on a large list: 50,000 articles in 8 registers (6,000 in
// register 1, the rest spread over the others), 40 markets, every second article ticked.
// Opening with the renumbering of all registers, a register switch with its sum and
// market list, a market filter, a drop that renumbers 6,000 rows, and the peak memory.
// Then with 4,000 ticked articles: the page of all registers, its HTML export, and the
// print of register 1 (6,000 rows) up to its preview.
// Prints the median of several runs. The quick and growth runs (bench/messung.h) use a
// tenth of the list (times the factor), on the disk only.
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "druck/druckseite.h"
#include "druck/registerdruck.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "tabellen/tabellendruck.h"
#include "grundwerte/plattform.h"
#include "messung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

using namespace warlino;

namespace {
int artikelAnzahl() { return Messung::groesse(50000, 5000); }
int register1() { return Messung::groesse(6000, 600); }
constexpr int kMaerkte = 40;

using Messung::median;

// `figur` names a growth figure the runs are counted as, if any.
template <class Vorher, class F> double messen(int laeufe, Vorher vorher, F f, const char* figur = nullptr)
{
    QList<double> werte;
    for (int i = 0; i < Messung::runden(laeufe); ++i) {
        vorher(i);
        QElapsedTimer t;
        t.start();
        if (figur) {
            const Messung::Zaehlung z(figur, Messung::Ziel::Linear);
            f(i);
        } else {
            f(i);
        }
        werte << t.nsecsElapsed() / 1e6;
    }
    return median(werte);
}

void pruefen(bool ok, const QString& meldung)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        std::exit(1);
    }
}

Einkaufsliste::Ansicht ansicht(int registerNr, Einkaufsliste::Filter filter = Einkaufsliste::Filter::Alle,
                               const QString& markt = {})
{
    Einkaufsliste::Ansicht a;
    a.registerNr = registerNr;
    a.filter = filter;
    a.markt = markt;
    return a;
}

// The list with its articles, written once through the core's database.
QString listeAnlegen(const QString& ordner)
{
    const QString pfad = ordner + QStringLiteral("/") + Artikeldatenbank::DateiName;
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + Artikeldatenbank::Vorlage, pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    QString meldung;
    auto db = Artikeldatenbank::oeffnen(pfad, &meldung);
    pruefen(bool(db), meldung);
    QList<int> nummern(9, 0);
    Datenbank::Transaktion t(*db);
    for (int i = 0; i < artikelAnzahl(); ++i) {
        const int reg = i < register1() ? 1 : 2 + (i - register1()) % 7;
        const double preis = 0.49 + (i % 200) * 0.25;
        pruefen(db->ausfuehren(QStringLiteral("INSERT INTO Warlino (Nr, RegisterNr, Artikel, Stck, Einheit, "
                                              "EinzPreis, GesPreis, Auswaehlen, Frei) VALUES (?,?,?,?,?,?,?,?,?)"),
                               {++nummern[reg], reg, QStringLiteral("Artikel %1").arg(i), 1 + i % 3,
                                Artikeldatenbank::einheiten().at(i % 20), preis, preis * (1 + i % 3), i % 2,
                                QStringLiteral("Markt %1").arg(i % kMaerkte, 2, 10, QLatin1Char('0'))}),
                db->letzterFehler());
    }
    pruefen(t.commit(), db->letzterFehler());
    return pfad;
}
struct Zeiten {
    double start = 0, wechsel = 0, markt = 0, ablegen = 0, seite = 0, html = 0, druck = 0;
};

// The page of all registers, its HTML file, and the register print up to its preview.
void druckMessen(Einkaufsliste& liste, const QString& ordner, Zeiten* z)
{
    QString meldung;
    pruefen(liste.datenbank()->ausfuehren(QStringLiteral("UPDATE Warlino SET Auswaehlen = (ID % 25 < 2)")),
            liste.datenbank()->letzterFehler());
    Druckseite::Angaben a;
    for (int n = 1; n <= 8; ++n)
        a.registerNamen << QStringLiteral("Register %1").arg(n);
    a.heute = QDate(2026, 12, 5);
    a.monatName = QStringLiteral("Dezember");
    FlexTabelle seite;
    z->seite = messen(
        11, [](int) {}, [&](int) { pruefen(Druckseite::erstellen(*liste.datenbank(), a, &seite, &meldung), meldung); },
        "Warlino-Plus: Druckseite der angekreuzten Artikel");
    if (seite.zeilen() != artikelAnzahl() * 2 / 25 + 5 + 8 * 4)
        pruefen(false, QStringLiteral("falsche Druckseite: %1 Zeilen").arg(seite.zeilen()));
    const QString html = ordner + QStringLiteral("/seite.html");
    z->html = messen(
        11, [](int) {}, [&](int) { pruefen(FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(seite), html), html); });

    // Register 1 printed whole; the clock stops when the preview is handed the grid.
    pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung);
    DatenGrid grid;
    grid.setRecordSet(liste.artikel());
    grid.setSpalten(Artikeldatenbank::gridFelder(Artikeldatenbank::Edition::Plus));
    QElapsedTimer uhr;
    QList<double> werte;
    TabellenDruck::setDruckZiel(ordner + QStringLiteral("/druck.pdf"));
    TabellenDruck::setVorschauHook([&](const DatenGrid& g, const TabellenDruck::VorschauEinstellungen&) {
        werte << uhr.nsecsElapsed() / 1e6;
        if (g.zeilenAnzahl() != register1())
            pruefen(false, QStringLiteral("falsche Druckliste"));
    });
    Dialoge::skriptStarten();
    Registerdruck::Auftrag auftrag;
    auftrag.registerNr = 1;
    auftrag.registerName = QStringLiteral("Register 1");
    for (int i = 0; i < Messung::runden(5); ++i) {
        Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
        uhr.start();
        Registerdruck::drucken(nullptr, liste, grid, Artikeldatenbank::Edition::Plus, auftrag,
                               ordner + QLatin1Char('/'));
    }
    Dialoge::skriptBeenden();
    TabellenDruck::setVorschauHook(nullptr);
    TabellenDruck::setDruckZiel(QString());
    z->druck = median(werte);
}

Zeiten messreihe(const QString& ordner)
{
    const QString pfad = listeAnlegen(ordner);
    QString meldung;
    Zeiten z;
    Einkaufsliste liste;
    z.start = messen(
        11, [&](int) { liste.schliessen(); },
        [&](int) {
            pruefen(liste.oeffnen(pfad, &meldung), meldung);
            pruefen(liste.alleNeuNummerieren(&meldung), meldung);
        });

    z.wechsel = messen(
        21, [&](int) { pruefen(liste.ansichtSetzen(ansicht(2), &meldung), meldung); },
        [&](int) {
            pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung);
            pruefen(liste.registerSummeSpeichern(1, &meldung), meldung);
            if (liste.ansichtsSumme().istNull() || liste.marktliste().size() != kMaerkte + 1)
                pruefen(false, QStringLiteral("falsche Summe oder Marktliste"));
        },
        "Warlino-Plus: Registerwechsel mit Summe und Marktliste");

    z.markt = messen(
        21, [&](int) { pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung); },
        [&](int i) {
            pruefen(liste.ansichtSetzen(ansicht(1, Einkaufsliste::Filter::Markt,
                                                QStringLiteral("markt %1").arg(i % kMaerkte, 2, 10, QLatin1Char('0'))),
                                        &meldung),
                    meldung);
            if (liste.artikel()->recordCount() != register1() / kMaerkte)
                pruefen(false, QStringLiteral("falsche Marktauswahl"));
        },
        "Warlino-Plus: Marktfilter");

    // The last row dropped on the first, then back: every run renumbers all 6,000 rows.
    z.ablegen = messen(
        21, [&](int) { pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung); },
        [&](int i) {
            const int letzte = liste.artikel()->recordCount() - 1;
            const qint64 gezogen = liste.schluessel(i % 2 ? 0 : letzte);
            const qint64 ziel = liste.schluessel(i % 2 ? letzte : 0);
            pruefen(liste.verschieben(gezogen, ziel, &meldung), meldung);
        });
    druckMessen(liste, ordner, &z);
    return z;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // widths of the page's texts need fonts, no screen
    QApplication app(argc, argv);
    // On the disk every commit waits for the data to reach it; in memory (/dev/shm) the
    // figures show the program's own share.
    QTemporaryDir platte;
    const Zeiten p = messreihe(platte.path());
    Zeiten s;
    std::unique_ptr<QTemporaryDir> speicher;
    if (Messung::voll() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        speicher = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_warlino_XXXXXX"));
    if (speicher && speicher->isValid())
        s = messreihe(speicher->path());

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("                                                          Platte    Speicher\n");
    std::printf("Öffnen mit Prüfung und Nummerierung (%d Artikel):   %8.1f ms %8.1f ms\n", artikelAnzahl(), p.start,
                s.start);
    std::printf("Registerwechsel, Summe, Marktliste (%d, <= 15 ms):   %8.1f ms %8.1f ms\n", register1(), p.wechsel,
                s.wechsel);
    std::printf("Marktfilter (<= 10 ms):                                 %8.1f ms %8.1f ms\n", p.markt, s.markt);
    std::printf("Ablegen, %d Zeilen neu nummeriert (<= 30 ms):         %8.1f ms %8.1f ms\n", register1(), p.ablegen,
                s.ablegen);
    std::printf("Druckseite, %d angekreuzt (<= 40 ms):                 %8.1f ms %8.1f ms\n", artikelAnzahl() * 2 / 25,
                p.seite, s.seite);
    std::printf("Druckseite als HTML (<= 60 ms):                         %8.1f ms %8.1f ms\n", p.html, s.html);
    std::printf("Registerdruck %d Zeilen bis zur Vorschau (<= 80 ms):   %8.1f ms %8.1f ms\n", register1(), p.druck,
                s.druck);
    std::printf("Spitzenspeicher (<= 60 MB):                             %8.1f MB\n", r.ru_maxrss / 1024.0);
    return 0;
}
