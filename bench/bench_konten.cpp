// The bank accounts on large files: opening an account of 50,000 bookings with its balance
// (the bookings bound as the account window binds them, and the balance summed in SQL),
// the full recomputation after one amount, the purpose filter over all bookings, the sum of
// all accounts over 50 balance files, and the CSV import of 10,000 lines in one transaction.
// The balance over the loaded bookings and a typed amount are measured on the account and
// on one ten times as long, so that growth faster than the bookings shows.
// Prints the median of several runs. The quick and growth runs (bench/messung.h) use an
// account of 5,000 bookings and no second one.
#include "grundwerte/plattform.h"
#include "accounts/konten.h"
#include "dateien/csvdatei.h"
#include "datenbank/datenbank.h"
#include "datenbank/recordset.h"
#include "messung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kassolo;

namespace {
using Messung::pruefen;

int buchungen() { return Messung::groesse(50000, 5000); }
const QString kVorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Konto.zkx");

void kontoAnlegen(const QString& pfad, int anzahl)
{
    Konten::Stammdaten s;
    s.kontoName = QStringLiteral("Giro");
    s.stand = Geld::ausCent(100000);
    Konten::anlegen(kVorlage, pfad, s, QDate(2020, 1, 1));
    auto db = Konten::oeffnen(pfad, nullptr);
    Datenbank::Transaktion t(*db);
    const QStringList zwecke = {QStringLiteral("Miete"), QStringLiteral("Gehalt"),       QStringLiteral("Bäckerei"),
                                QStringLiteral("Strom"), QStringLiteral("Versicherung"), QStringLiteral("Tanken")};
    for (int i = 0; i < anzahl; ++i) {
        const bool ein = i % 5 == 0;
        pruefen(db->ausfuehren(
                    QStringLiteral("INSERT INTO Buchungen (Nr, Datum, Verwendungszweck, Einnahmen, Ausgaben) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {i + 2, QDate(2020, 1, 1).addDays(i % 1500), zwecke.at(i % zwecke.size()) + QString::number(i % 40),
                     ein ? 100.0 + i % 50 : 0.0, ein ? 0.0 : 0.5 + i % 97}),
                "Buchung anlegen");
    }
    pruefen(t.commit(), "Buchungen anlegen");
}

using Messung::median;

double messen(int runden, const std::function<void()>& schritt, const std::function<void()>& vorher = {},
              const char* figur = nullptr, Messung::Ziel ziel = Messung::Ziel::Linear)
{
    return Messung::messen(
        runden,
        [&](int) {
            if (!figur) {
                schritt();
                return;
            }
            const Messung::Zaehlung z(figur, ziel);
            schritt();
        },
        [&] {
            if (vorher)
                vorher();
        });
}

struct Saldomessung {
    int zeilen = 0;
    double laden = 0;      // reading the bookings as the window binds them
    double ersteSumme = 0; // the first balance after the bookings were loaded
    double betrag = 0;     // a typed amount as the account window stores it
    double summe = 0;      // the balance once the record set keeps its sums
    double gang = 0;       // income minus spending walked over every loaded row
};

Saldomessung saldoMessen(RecordSet& rs, const QString& saldoDatei)
{
    Saldomessung m;
    m.zeilen = rs.recordCount();
    using Messung::Ziel;
    m.laden = messen(
        5, [&] { pruefen(rs.requery(), "Buchungen laden"); }, {}, "Konto: Buchungen laden");
    m.ersteSumme = messen(
        7, [&] { (void)Konten::summe(rs); }, [&] { pruefen(rs.requery(), "Buchungen laden"); },
        "Konto: erster Saldo nach dem Laden", Ziel::Konstant);
    int runde = 0;
    m.betrag = messen(
        21,
        [&] {
            const auto e =
                Konten::betraegeSpeichern(rs, 1000, {{QStringLiteral("Ausgaben"), 10.0 + ++runde}}, true, saldoDatei);
            pruefen(e.gespeichert && e.saldoDatei, "Betrag speichern");
        },
        {}, "Konto: getippter Betrag mit Saldo", Ziel::Konstant);
    m.summe = messen(
        21, [&] { (void)Konten::summe(rs); }, {}, "Konto: Saldo nach einem Betrag", Ziel::Konstant);
    m.gang = messen(21, [&] { (void)Konten::laufenderSaldo(rs, rs.recordCount() - 1); });
    return m;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = tmp.path() + QStringLiteral("/Bankkonten");
    QDir().mkpath(ordner);
    const QString pfad = ordner + QStringLiteral("/Konto Giro.zkk");
    kontoAnlegen(pfad, buchungen());

    Geld stand;
    int zeilen = 0;
    const double oeffnen = messen(
        7,
        [&] {
            auto db = Konten::oeffnen(pfad, nullptr);
            RecordSet rs(db);
            pruefen(rs.setRecordSource(Konten::buchungenQuelle()), "Buchungen laden");
            stand = Konten::summe(rs); // the window's balance while no filter is set
            zeilen = rs.recordCount();
        },
        {}, "Konto: öffnen mit Saldo");
    std::printf("Konto mit %d Buchungen öffnen, mit Saldo: %.1f ms (Saldo %s)\n", zeilen, oeffnen,
                qPrintable(stand.text()));

    auto db = Konten::oeffnen(pfad, nullptr);
    RecordSet rs(db);
    pruefen(rs.setRecordSource(Konten::buchungenQuelle()) && rs.recordCount() == buchungen() + 1, "Buchungen laden");
    const double nurOeffnen = messen(7, [&] { auto d = Konten::oeffnen(pfad, nullptr); });
    const double nurLaden = messen(7, [&] { pruefen(rs.requery(), "Buchungen laden"); });
    const double summeSql = messen(21, [&] { (void)Konten::kontoStand(*db); });
    std::printf(
        "  davon Datei öffnen %.1f ms, Buchungen laden %.1f ms (Saldo in SQL, wie unter einem Filter: %.2f ms)\n",
        nurOeffnen, nurLaden, summeSql);
    int runde = 0;
    const double speichern =
        messen(21, [&] { pruefen(Konten::kontoStandSpeichern(*db, stand + Geld::ausCent(++runde)), "KontoStand"); });
    const double schreiben =
        messen(21, [&] { pruefen(rs.schreibeFeld(1000, QStringLiteral("Ausgaben"), 10.0 + ++runde), "Betrag"); });
    std::printf("KontoStand speichern %.2f ms; ein Betrag allein (schreiben) %.2f ms\n", speichern, schreiben);

    // The balance over the loaded bookings, on this account and on one ten times as long
    // (the growth run compares the sizes across two runs instead).
    const auto zeigen = [](const Saldomessung& m) {
        std::printf("Saldo der geladenen %d Buchungen: Laden %.1f ms, erste Summe nach dem Laden %.3f ms, nach einem "
                    "getippten Betrag (Betrag und KontoStand in einer Transaktion, Saldo, Saldodatei) %.2f ms, "
                    "davon Saldo %.4f ms; zum Vergleich ein Gang über alle Zeilen %.2f ms\n",
                    m.zeilen, m.laden, m.ersteSumme, m.betrag, m.summe, m.gang);
    };
    const Saldomessung einfach = saldoMessen(rs, ordner + QStringLiteral("/Konto Giro.txt"));
    zeigen(einfach);
    if (Messung::voll()) {
        const QString lang = ordner + QStringLiteral("/Konto Lang.zkk");
        kontoAnlegen(lang, 10 * buchungen());
        RecordSet langeBuchungen(Konten::oeffnen(lang, nullptr));
        pruefen(langeBuchungen.setRecordSource(Konten::buchungenQuelle()), "Buchungen laden");
        const Saldomessung zehnfach = saldoMessen(langeBuchungen, ordner + QStringLiteral("/Konto Lang.txt"));
        zeigen(zehnfach);
        std::printf("  10-fache Buchungen: Laden %.1f-fach, erste Summe %.1f-fach, getippter Betrag %.1f-fach, Saldo "
                    "%.1f-fach, Gang über alle Zeilen %.1f-fach\n",
                    zehnfach.laden / einfach.laden, zehnfach.ersteSumme / einfach.ersteSumme,
                    zehnfach.betrag / einfach.betrag, zehnfach.summe / einfach.summe, zehnfach.gang / einfach.gang);
    }

    const double filter = messen(7, [&] { Konten::zweckFilter(rs, QStringLiteral("miete1")); });
    std::printf("Filter Verwendungszweck (%d Treffer): %.1f ms\n", rs.recordCount(), filter);

    for (int i = 0; i < 50; ++i) {
        QFile f(ordner + QStringLiteral("/Konto %1.zkk").arg(i));
        (void)f.open(QIODevice::WriteOnly);
        pruefen(Konten::saldoSchreiben(ordner + QStringLiteral("/Konto %1.txt").arg(i), Geld::ausCent(12345 * i)),
                "Saldodatei");
    }
    Konten::SummeAllerKonten summe;
    const double summieren =
        messen(21, [&] { summe = Konten::summeAllerKonten(ordner, QStringLiteral("Konto Giro.zkk"), stand); });
    std::printf("Summe aller Konten über 51 Saldodateien: %.2f ms (%s)\n", summieren, qPrintable(summe.betrag.text()));

    QByteArray csv = "Buchungstag;Text;Betrag;Info\r\n";
    const int csvZeilen = Messung::groesse(10000, 1000);
    for (int i = 0; i < csvZeilen; ++i)
        csv += QStringLiteral("%1;\"Umsatz; Nr. %2\";%3;Info %2\r\n")
                   .arg(QDate(2021, 1, 1).addDays(i % 365).toString(QStringLiteral("dd.MM.yyyy")))
                   .arg(i)
                   .arg(i % 3 ? QStringLiteral("-%1,%2").arg(i % 500).arg(i % 100, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("%1,00").arg(1000 + i))
                   .toUtf8();
    const QString csvPfad = tmp.path() + QStringLiteral("/auszug.csv");
    QFile f(csvPfad);
    (void)f.open(QIODevice::WriteOnly);
    f.write(csv);
    f.close();
    QList<double> importe;
    Konten::CsvErgebnis e;
    for (int i = 0; i < Messung::runden(5); ++i) {
        const QString ziel = ordner + QStringLiteral("/Konto Import%1.zkk").arg(i);
        Konten::anlegen(kVorlage, ziel, Konten::Stammdaten(), QDate(2020, 1, 1));
        auto idb = Konten::oeffnen(ziel, nullptr);
        QElapsedTimer uhr;
        uhr.start();
        QList<QStringList> z;
        CsvDatei::lesen(csvPfad, &z);
        Konten::CsvZuordnung zu;
        zu.datum = 0;
        zu.zweck = 1;
        zu.betrag = 2;
        zu.anmerkung = 3;
        e = Konten::csvImportieren(*idb, z, Konten::kopfZeile(z), zu);
        importe << uhr.nsecsElapsed() / 1e6;
    }
    pruefen(e.ok && e.importiert == csvZeilen, "CSV-Import");
    std::printf("CSV-Import von %d Zeilen (lesen, prüfen, eine Transaktion): %.1f ms (%s)\n", csvZeilen,
                median(importe), qPrintable(Konten::csvBericht(e)));
    return 0;
}
