// The shopping list's core on a large list: 50,000 articles in 8 registers (6,000 in
// register 1, the rest spread over the others), 40 markets, every second article ticked.
// Opening with the renumbering of all registers, a register switch with its sum and
// market list, a market filter, a drop that renumbers 6,000 rows, and the peak memory.
// Prints the median of several runs.
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "plattform.h"
#include "messung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {
constexpr int kArtikel = 50000;
constexpr int kRegister1 = 6000;
constexpr int kMaerkte = 40;

using Messung::median;

template <class Vorher, class F> double messen(int laeufe, Vorher vorher, F f)
{
    QList<double> werte;
    for (int i = 0; i < laeufe; ++i) {
        vorher(i);
        QElapsedTimer t;
        t.start();
        f(i);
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
    for (int i = 0; i < kArtikel; ++i) {
        const int reg = i < kRegister1 ? 1 : 2 + (i - kRegister1) % 7;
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
    double start = 0, wechsel = 0, markt = 0, ablegen = 0;
};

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
        });

    z.markt = messen(
        21, [&](int) { pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung); },
        [&](int i) {
            pruefen(liste.ansichtSetzen(ansicht(1, Einkaufsliste::Filter::Markt,
                                                QStringLiteral("markt %1").arg(i % kMaerkte, 2, 10, QLatin1Char('0'))),
                                        &meldung),
                    meldung);
            if (liste.artikel()->recordCount() != kRegister1 / kMaerkte)
                pruefen(false, QStringLiteral("falsche Marktauswahl"));
        });

    // The last row dropped on the first, then back: every run renumbers all 6,000 rows.
    z.ablegen = messen(
        21, [&](int) { pruefen(liste.ansichtSetzen(ansicht(1), &meldung), meldung); },
        [&](int i) {
            const int letzte = liste.artikel()->recordCount() - 1;
            const qint64 gezogen = liste.schluessel(i % 2 ? 0 : letzte);
            const qint64 ziel = liste.schluessel(i % 2 ? letzte : 0);
            pruefen(liste.verschieben(gezogen, ziel, &meldung), meldung);
        });
    return z;
}
} // namespace

int main(int argc, char** argv)
{
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    // On the disk every commit waits for the data to reach it; in memory (/dev/shm) the
    // figures show the program's own share.
    QTemporaryDir platte;
    const Zeiten p = messreihe(platte.path());
    Zeiten s;
    std::unique_ptr<QTemporaryDir> speicher;
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        speicher = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_warlino_XXXXXX"));
    if (speicher && speicher->isValid())
        s = messreihe(speicher->path());

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("                                                          Platte    Speicher\n");
    std::printf("Öffnen mit Prüfung und Nummerierung (%d Artikel):   %8.1f ms %8.1f ms\n", kArtikel, p.start, s.start);
    std::printf("Registerwechsel, Summe, Marktliste (%d, <= 15 ms):   %8.1f ms %8.1f ms\n", kRegister1, p.wechsel,
                s.wechsel);
    std::printf("Marktfilter (<= 10 ms):                                 %8.1f ms %8.1f ms\n", p.markt, s.markt);
    std::printf("Ablegen, %d Zeilen neu nummeriert (<= 30 ms):         %8.1f ms %8.1f ms\n", kRegister1, p.ablegen,
                s.ablegen);
    std::printf("Spitzenspeicher (<= 60 MB):                             %8.1f MB\n", r.ru_maxrss / 1024.0);
    return 0;
}
