// The importer of version-8 household books: an old book of 3 x 200 categories and 60,000
// itemized entries (a SQLite file with the old tables) carried into a new book, from the
// check of the chosen file to the book in place. Prints the median of five runs and the
// peak memory of the process (targets: 1.5 s, 120 MB). The quick run (bench/messung.h)
// carries a book of a hundredth of the entries and 3 x 20 categories.
#include "haushaltsbuch/buchuebernahme.h"

#include "messung.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace importer;

namespace {

// The two arrays run in parallel: index a picks the category table and, with the same a, the
// middle part of the names of its twelve itemized tables. Reordering one means reordering the
// other.
const char* kKategorien[3] = {"Einnahmen", "FixeKosten", "SonstigeKosten"};
const char* kArten[3] = {"Ein", "Fix", "Son"};
// Asked for in several places below, so the category numbers and the entries pointing at them
// always come from the same count.
int kategorienJeArt() { return Messung::groesse(200, 20); }
int eintraege() { return Messung::groesse(60000, 600); }

QString altesBuch(const QString& pfad)
{
    {
        // The connection lives in a block of its own, so that db and the queries on it are
        // destroyed before removeDatabase; Qt warns of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_altbuch"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        // One transaction around all tables and rows; without it SQLite would commit each insert
        // by itself and the preparation would take far longer.
        q.exec(QStringLiteral("BEGIN"));
        QString monate, platz;
        // Each round adds three columns with a leading comma, so the string can follow "Steuer
        // INTEGER" directly. The insert below relies on janEuro, janErledigt, janB and junEuro
        // being among them.
        for (int m = 1; m <= 12; ++m)
            monate += QStringLiteral(", %1Euro REAL, %1Erledigt INTEGER, %1B TEXT").arg(Monate::feldPraefix(m));
        for (int a = 0; a < 3; ++a) {
            q.exec(QStringLiteral("CREATE TABLE %1 (Nr INTEGER, lfdnr INTEGER, Kname TEXT, Durchschnitt REAL, "
                                  "Steuer INTEGER%2)")
                       .arg(QLatin1String(kKategorien[a]), monate));
            QSqlQuery k(db);
            k.prepare(QStringLiteral("INSERT INTO %1 (Nr, lfdnr, Kname, Steuer, janEuro, janErledigt, janB, junEuro) "
                                     "VALUES (?, ?, ?, -1, ?, -1, ?, ?)")
                          .arg(QLatin1String(kKategorien[a])));
            for (int i = 1; i <= kategorienJeArt(); ++i) {
                // 37 shares no factor with 200 or 20, so the numbers are a shuffled run without
                // duplicates: with 200 categories i = 1 gives 1037 and i = 6 gives 1022, all
                // within 1000 to 1199.
                k.addBindValue(1000 + (i * 37) % kategorienJeArt());
                // Counts down from the number of categories to 1, so the display order is the
                // reverse of the order of insertion.
                k.addBindValue(kategorienJeArt() + 1 - i);
                k.addBindValue(QStringLiteral("Konto %1").arg(i));
                k.addBindValue(i * 1.25);
                k.addBindValue(QStringLiteral("Bemerkung %1").arg(i));
                k.addBindValue(i * 2.5);
                k.exec();
            }
            for (int m = 1; m <= 12; ++m) {
                const QString t = QStringLiteral("ez%1%2").arg(QLatin1String(kArten[a]), Monate::kurz(m));
                q.exec(QStringLiteral("CREATE TABLE %1 (Nr INTEGER, lfdnr INTEGER, Datum TEXT, Beschreibung TEXT, "
                                      "Stck REAL, Einzelpreis REAL, Euro REAL)")
                           .arg(t));
                QSqlQuery e(db);
                e.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, 1, ?, ?)").arg(t));
                // 60,000 entries over the 36 tables, dates out of order.
                const int anzahl = eintraege() / 36 + (a * 12 + m <= eintraege() % 36 ? 1 : 0);
                // 60,000 / 36 is 1,666 with 24 left over: the first 24 tables get 1,667 rows and
                // the other twelve 1,666.
                for (int i = 1; i <= anzahl; ++i) {
                    // Stays in the same range as the category numbers, so each entry belongs to an
                    // existing category.
                    e.addBindValue(1000 + (i * 13) % kategorienJeArt());
                    e.addBindValue(i);
                    // Days run from 1 to 28 and so exist in February too; i = 1 gives the 8th, i =
                    // 4 the 1st.
                    e.addBindValue(QStringLiteral("2007-%1-%2")
                                       .arg(m, 2, 10, QLatin1Char('0'))
                                       .arg((i * 7) % 28 + 1, 2, 10, QLatin1Char('0')));
                    e.addBindValue(QStringLiteral("Einkauf %1").arg(i));
                    // Bound twice, as unit price and as amount, because the quantity is fixed at
                    // 1; the values run from 0.99 to 96.99.
                    e.addBindValue(i % 97 + 0.99);
                    e.addBindValue(i % 97 + 0.99);
                    e.exec();
                }
            }
        }
        q.exec(QStringLiteral("CREATE TABLE Summen (Monat INTEGER, EinnahmenGes REAL, FixeKostGes REAL, "
                              "SonstKostGes REAL, AusgabenGes REAL, Saldo REAL)"));
        // The sums agree among themselves (2 + 3 = 5, 1 - 5 = -4) but are not computed from the
        // entries.
        for (int m = 1; m <= 12; ++m)
            q.exec(QStringLiteral("INSERT INTO Summen VALUES (%1, 1, 2, 3, 5, -4)").arg(m));
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_altbuch"));
    return pfad;
}

} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    // Built once and outside the timing; the runs all read this one file.
    const QString alt = altesBuch(ordner.filePath(QStringLiteral("2007 Kassolo.ksl")));
    const QString vorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx");
    Buchuebernahme::Ergebnis ergebnis;
    bool ok = true;
    // Each run writes to a target named after its number, so none meets the book of an earlier
    // one.
    const double ms = Messung::messen(5, [&](int lauf) {
        QString meldung;
        auto quelle = Buchuebernahme::quelleOeffnen(alt, &meldung);
        Buchuebernahme::Fehler fehler;
        const QString ziel = ordner.filePath(QStringLiteral("neu%1.zkh").arg(lauf));
        // Once ok is false it stays false and the later runs skip the import. quelle is tested
        // before it is dereferenced.
        ok = ok && quelle && Buchuebernahme::importieren(*quelle, vorlage, ziel, &ergebnis, &fehler);
        if (!ok)
            std::printf("Fehler: %s%s\n", qPrintable(meldung), qPrintable(fehler.beschreibung));
    });
    rusage r{};
    // The peak covers the whole life of the process, building the old book included. Linux reports
    // it in kB, hence the division by 1024.
    getrusage(RUSAGE_SELF, &r);
    std::printf("Altes Buch mit 3 x %d Konten und %d Einzelnachweisen (SQLite) übernehmen: %.0f ms (Ziel <= 1500 ms)\n",
                ergebnis.kategorien[0], ergebnis.eintraege, ms);
    std::printf("Spitzenspeicher: %.1f MB (Ziel <= 120 MB)\n", r.ru_maxrss / 1024.0);
    std::printf("Eine Jet-Datei mit den Tabellen eines Haushaltsbuchs liegt nicht vor; ihr Lesen misst "
                "bench_import an nwind.mdb.\n");
    return ok ? 0 : 1;
}
