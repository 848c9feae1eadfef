#include "begleitdateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// How the files change with the rows after a kill is tested with the program that uses
// them (NebendateienTest); here the rule that only the outermost commit decides.
class BegleitdateienTest : public QObject
{
    Q_OBJECT
private slots:
    void nurMitDerAeusserstenTransaktion()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = ordner + QStringLiteral("probe.db");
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
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Werte")});
        GELINGT(db);
        const QString datei = ordner + QStringLiteral("probe_neben.dat");
        {
            QFile f(datei);
            GELINGT(f.open(QIODevice::WriteOnly) && f.write("alt") == 3);
        }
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
};

TESTKLASSE(BegleitdateienTest)
#include "test_begleitdateien.moc"
