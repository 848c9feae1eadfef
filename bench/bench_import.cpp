// The imports of older household books and the reader of old databases:
//  - a book of versions 5 to 7 with 3 × 200 categories in its 36 monthly tables (a
//    SQLite file with the old tables) read whole and written into a new book;
//  - a book of 600 categories (3 × 200) merged into a book of the current format;
//  - nwind.mdb (Jet 3) read whole, every table.
// Prints the median of several runs (one in the quick run of bench/messung.h).
#include "grundwerte/plattform.h"
#include "datenbank/altdatenbank.h"
#include "buch/jahresbuch.h"
#include "datenbank/dateikopie.h"
#include "datenbank/datenbank.h"
#include "import/buchimport.h"
#include "messung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kassolo;

namespace {
const char* kPraefix[3] = {"KontoEin", "KontoFix", "KontoSonst"};
const char* kNamensFeld[3] = {"Einnahmen", "FixeKosten", "KontoSonst"};
const char* kKuerzel[12] = {"Jan", "Feb", "Mae", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

QString altesBuchAnlegen(const QString& pfad)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_alt"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        q.exec(QStringLiteral("CREATE TABLE Optionen (Ident TEXT)"));
        q.exec(QStringLiteral("INSERT INTO Optionen VALUES ('Kassolo5')"));
        q.exec(QStringLiteral(
            "CREATE TABLE Summen (Monat INTEGER, EinnahmenGes REAL, FixeKostGes REAL, SonstKostGes REAL, "
            "AusgabenGes REAL, Saldo REAL)"));
        for (int m = 1; m <= 12; ++m)
            q.exec(QStringLiteral("INSERT INTO Summen VALUES (%1, 1, 2, 3, 5, -4)").arg(m));
        for (int a = 0; a < 3; ++a)
            for (int m = 0; m < 12; ++m) {
                const QString t = QLatin1String(kPraefix[a]) + QLatin1String(kKuerzel[m]);
                q.exec(QStringLiteral(
                           "CREATE TABLE %1 (%2 TEXT, Kontonr INTEGER, Steuer INTEGER, Euro REAL, Erledigt INTEGER, "
                           "Bemerkung TEXT)")
                           .arg(t, QLatin1String(kNamensFeld[a])));
                QSqlQuery ein(db);
                ein.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, 0, ?, ?, ?)").arg(t));
                // Rows in an order other than by name, so that the sorting has work to do.
                for (int k = 200; k >= 1; --k) {
                    ein.addBindValue(QStringLiteral("Konto %1").arg((k * 37) % 200 + 1));
                    ein.addBindValue(k);
                    ein.addBindValue(10.0 + k + m * 0.37);
                    ein.addBindValue(k % 2 ? -1 : 0);
                    ein.addBindValue(k % 3 ? QStringLiteral("Bemerkung %1").arg(k) : QString());
                    ein.exec();
                }
            }
        q.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_alt"));
    return pfad;
}

QString neueKopie(const QString& ziel)
{
    QFile::remove(ziel);
    Dateikopie::kopieren(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), ziel, Dateikopie::Modus::Ersetzen);
    QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ziel;
}

double median(const std::function<void()>& lauf, int runden = 7)
{
    return Messung::messen(runden, [&](int) { lauf(); });
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ordner = dir.path() + QLatin1Char('/');
    const QString alt = altesBuchAnlegen(ordner + QStringLiteral("2009 Kassolo.mdb"));

    // Version 5-7 book into a new book: read, copy the template, write.
    QString meldung;
    const double import = median([&] {
        Buchimport::AltesBuch buch;
        if (Buchimport::altesBuchLesen(alt, &buch, &meldung) != Buchimport::Ergebnis::Ok)
            std::printf("Fehler: %s\n", qPrintable(meldung));
        const QString neu = neueKopie(ordner + QStringLiteral("2009 Kassolo.zkh"));
        auto db = Jahresbuch::oeffnen(neu, &meldung);
        if (!db || !Buchimport::inNeuesBuchSchreiben(*db, buch, &meldung))
            std::printf("Fehler: %s\n", qPrintable(meldung));
    });
    std::printf("Import Version 5-7, 3 x 200 Konten in 36 Monatstabellen: %.1f ms\n", import);

    // The new book (600 categories) merged into a small book.
    const QString quelle = ordner + QStringLiteral("2009 Kassolo.zkh");
    const double zusammen = median([&] {
        Buchimport::FremdesBuch fremd;
        if (!Buchimport::fremdesBuchLesen(quelle, &fremd, &meldung))
            std::printf("Fehler: %s\n", qPrintable(meldung));
        auto db = Jahresbuch::oeffnen(neueKopie(ordner + QStringLiteral("2010 Kassolo.zkh")), &meldung);
        if (!db || !Buchimport::anhaengen(*db, fremd, &meldung))
            std::printf("Fehler: %s\n", qPrintable(meldung));
    });
    std::printf("Zusammenführen eines Buchs mit 600 Konten: %.1f ms\n", zusammen);

    const QString nwind = QStringLiteral(JET_ORDNER "/nwind.mdb");
    if (QFile::exists(nwind)) {
        long zeilen = 0;
        const double lesen = median([&] {
            zeilen = 0;
            auto db = AltDatenbank::oeffnen(nwind, &meldung);
            for (const QString& t : db->tabellen())
                if (auto r = db->lesen(t))
                    zeilen += r->recordCount();
        });
        std::printf("nwind.mdb ganz lesen (%ld Zeilen): %.1f ms\n", zeilen, lesen);
    } else {
        std::printf("nwind.mdb fehlt\n");
    }
    return 0;
}
