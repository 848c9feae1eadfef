// The importer of older shopping lists: 50,000 old articles (a SQLite file with the old
// tables) written into a list of 40,000, from the check of the old list to the commit.
// Prints the median of five runs and the peak memory of the process (targets: 1 s, 80 MB).
// The quick run (bench/messung.h) writes 500 articles into a list of 400.
#include "artikelliste/listenuebernahme.h"

#include "datenbank/dateikopie.h"
#include "messung.h"
#include "grundwerte/plattform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace importer;

namespace {

// Serves both lists: the old one is created by the statements in anlegen, the existing one passes
// none because its file already has the tables. einfuegen must have exactly three placeholders, in
// the order number, article name, register.
void fuellen(const QString& pfad, const QStringList& anlegen, const QString& einfuegen, int zeilen)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_liste"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        // Keeps table creation and rows in one transaction, so SQLite does not commit row by row.
        q.exec(QStringLiteral("BEGIN"));
        for (const QString& s : anlegen)
            q.exec(s);
        QSqlQuery e(db);
        e.prepare(einfuegen);
        for (int i = 1; i <= zeilen; ++i) {
            // 7919 is prime and divides none of the row counts used, so each number from 1 to
            // zeilen occurs once, in mixed order: for 50,000 rows i = 1 gives 7920 and i = 7 gives
            // 5434.
            e.addBindValue((i * 7919) % zeilen + 1);
            e.addBindValue(QStringLiteral("Artikel %1").arg(i));
            // Spreads the articles over the registers 1 to 8.
            e.addBindValue(i % 8 + 1);
            e.exec();
        }
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    // Comes after the block, when db and both queries are gone.
    QSqlDatabase::removeDatabase(QStringLiteral("bench_liste"));
}

} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    const QString alt = ordner.filePath(QStringLiteral("Warlino.wlv"));
    QStringList optionen;
    for (int n = 1; n <= 9; ++n)
        optionen << QStringLiteral("TabName%1 TEXT, TabSum%1 REAL").arg(n);
    // The options table gets nine pairs of name and sum columns, of which just TabName1 is filled.
    // In the article rows the fixed values fit together: 2 pieces at 1.5 make 3.
    fuellen(alt,
            {QStringLiteral("CREATE TABLE Warlino (Nr INTEGER, Stck REAL, Einheit TEXT, Artikel TEXT, EinzPreis REAL, "
                            "GesPreis REAL, Auswaehlen INTEGER, RegisterNr INTEGER, RegisterName TEXT, Frei TEXT)"),
             QStringLiteral("CREATE TABLE Optionen (%1, Frei1, Frei2, Frei3, Frei4 INTEGER)")
                 .arg(optionen.join(QStringLiteral(", "))),
             QStringLiteral("INSERT INTO Optionen (TabName1, Frei4) VALUES ('Obst', -1)")},
            QStringLiteral("INSERT INTO Warlino VALUES (?, 2, 'Kg', ?, 1.5, 3, -1, ?, NULL, 'Markt')"),
            Messung::groesse(50000, 500));
    const QString liste = ordner.filePath(QStringLiteral("vorher.zke"));
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Warlino.zkx"), liste);
    // QFile::copy carries the permissions of its source over, so a write-protected template would
    // otherwise give a list that cannot be filled.
    QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner);
    // The numbers 1 to 40,000 given here also occur in the old list, so the import meets numbers
    // already in use.
    fuellen(liste, {}, QStringLiteral("INSERT INTO Warlino (Nr, Artikel, RegisterNr) VALUES (?, ?, ?)"),
            Messung::groesse(40000, 400));

    const QString daten = ordner.filePath(QStringLiteral("daten/"));
    QDir().mkpath(daten);
    bool ok = true;
    // The last function puts the prepared list back over Warlino.zke. Without it a run would start
    // from the list the previous one had enlarged, and the times would not be comparable.
    const double ms = Messung::messen(
        5,
        [&](int) {
            QString meldung;
            // A failure is kept in ok, which stops further imports and decides the exit code.
            ok = ok &&
                 Listenuebernahme::importieren(alt, daten, nullptr, &meldung) == Listenuebernahme::Ergebnis::Importiert;
            if (!ok)
                std::printf("Fehler: %s\n", qPrintable(meldung));
        },
        [&] { Dateikopie::kopieren(liste, daten + QStringLiteral("Warlino.zke"), Dateikopie::Modus::Ersetzen); });
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("%d alte Artikel in eine Liste von %d (SQLite): %.0f ms (Ziel <= 1000 ms bei 50.000)\n",
                Messung::groesse(50000, 500), Messung::groesse(40000, 400), ms);
    std::printf("Spitzenspeicher: %.1f MB (Ziel <= 80 MB)\n", r.ru_maxrss / 1024.0);
    std::printf("Eine alte Liste als Jet-Datei liegt nicht vor.\n");
    return ok ? 0 : 1;
}
