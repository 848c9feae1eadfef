#include "datenbank/begleitdateien.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/schreibfehler.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cerrno>
#include <optional>

namespace {
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A database with one table of one value, and a side file "alt" beside it.
struct Probe {
    QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
    QString pfad = ordner + QStringLiteral("probe.db");
    QString datei = ordner + QStringLiteral("probe_neben.dat");
    std::shared_ptr<Datenbank> db;

    Probe()
    {
        {
            QSqlDatabase anlage = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlage"));
            anlage.setDatabaseName(pfad);
            GELINGT(anlage.open());
            QSqlQuery q(anlage);
            GELINGT(q.exec(QStringLiteral("CREATE TABLE Werte (x REAL)")) &&
                    q.exec(QStringLiteral("INSERT INTO Werte VALUES (1)")));
            anlage.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("anlage"));
        db = Datenbank::oeffnen(pfad, {QStringLiteral("Werte")});
        GELINGT(db);
        QFile f(datei);
        GELINGT(f.open(QIODevice::WriteOnly) && f.write("alt") == 3);
    }
    double wert() const
    {
        QSqlQuery q(db->verbindung());
        GELINGT(q.exec(QStringLiteral("SELECT x FROM Werte")) && q.next());
        return q.value(0).toDouble();
    }
};
} // namespace

// How the files change with the rows after a kill is tested with the program that uses
// them (NebendateienTest); here the rule that only the outermost commit decides.
class BegleitdateienTest : public QObject
{
    Q_OBJECT
private slots:
    void nurMitDerAeusserstenTransaktion()
    {
        const Probe p;
        const QString& ordner = p.ordner;
        const QString& datei = p.datei;
        const std::shared_ptr<Datenbank>& db = p.db;
        {
            Datenbank::Transaktion aussen(*db);
            GELINGT(db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")));
            Datenbank::Transaktion innen(*db);
            Begleitdateien neben(*db);
            neben.setzen(datei, "neu");
            QString fehler;
            // Joined to the outer one, this commit would decide nothing.
            QCOMPARE(neben.commit(innen, &fehler), Begleitdateien::Ergebnis::NichtsGeaendert);
            QVERIFY(!fehler.isEmpty());
        }
        QCOMPARE(inhalt(datei), QByteArray("alt"));
        QSqlQuery q(db->verbindung());
        QVERIFY(q.exec(QStringLiteral("SELECT x FROM Werte")) && q.next());
        QCOMPARE(q.value(0).toDouble(), 1.0);
        QCOMPARE(QDir(ordner).entryList({QStringLiteral("probe.db.neben*")}, QDir::Files), QStringList());

        // Alone, it puts the file in place with the rows.
        {
            Datenbank::Transaktion t(*db);
            GELINGT(db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 3")));
            Begleitdateien neben(*db);
            neben.setzen(datei, "neu");
            QString fehler;
            QCOMPARE(neben.commit(t, &fehler), Begleitdateien::Ergebnis::Gespeichert);
        }
        QCOMPARE(inhalt(datei), QByteArray("neu"));
        QVERIFY(q.exec(QStringLiteral("SELECT x FROM Werte")) && q.next());
        QCOMPARE(q.value(0).toDouble(), 3.0);
        QCOMPARE(QDir(ordner).entryList({QStringLiteral("probe.db.neben*")}, QDir::Files), QStringList());
    }

    // The side file's new content cannot be written (the file may not grow): nothing is
    // committed, the old side file and the row stay, nothing is left beside them.
    void nebendateiNichtSchreibbar()
    {
        Probe p;
        std::optional<Schreibgrenze> grenze;
        // Only the side file's temporary meets the limit, not the database.
        Begleitdateien::setzeSchrittHook([&](const QString& schritt) {
            if (schritt == QLatin1String("anfang"))
                grenze.emplace(0);
            else
                grenze.reset();
        });
        Begleitdateien::Ergebnis ergebnis;
        QString fehler;
        {
            Datenbank::Transaktion t(*p.db);
            GELINGT(p.db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")));
            Begleitdateien neben(*p.db);
            neben.setzen(p.datei, "neu");
            ergebnis = neben.commit(t, &fehler);
            grenze.reset();
        }
        Begleitdateien::setzeSchrittHook({});
        QCOMPARE(ergebnis, Begleitdateien::Ergebnis::NichtsGeaendert);
        QVERIFY2(fehler.contains(Fehlertext::system(EFBIG)), qPrintable(fehler));
        QCOMPARE(inhalt(p.datei), QByteArray("alt"));
        QCOMPARE(p.wert(), 1.0);
        QCOMPARE(QDir(p.ordner).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("probe.db"), QStringLiteral("probe_neben.dat")}));
    }
};

TESTKLASSE(BegleitdateienTest)
#include "test_begleitdateien.moc"
