// A change SQLite refuses reaches the user as a German sentence, never as SQLite's English
// text ("attempt to write a readonly database", "database is locked", "database or disk
// is full"): a read-only file, a file another connection holds for its change, a file
// that may not grow, a full disk.
#include "datenbank.h"
#include "fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "recordset.h"
#include "testrahmen.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <optional>
#include <sqlite3.h>

namespace {

// A database of one table with one row, made in the folder.
QString anlegen(const QString& ordner)
{
    const QString pfad = ordner + QStringLiteral("/probe.db");
    {
        QSqlDatabase anlage = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlage"));
        anlage.setDatabaseName(pfad);
        GELINGT(anlage.open());
        QSqlQuery q(anlage);
        GELINGT(q.exec(QStringLiteral("CREATE TABLE Werte (x)")) &&
                q.exec(QStringLiteral("INSERT INTO Werte VALUES (1)")));
        anlage.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anlage"));
    return pfad;
}

// SQLite's English words, none of which may reach the user.
bool englisch(const QString& text)
{
    static const QRegularExpression woerter(QStringLiteral("\\b(database|disk|locked|readonly|attempt|error|full)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return text.contains(woerter);
}

} // namespace

class DatenbankFehlerTest : public QObject
{
    Q_OBJECT
private slots:
    void schreibenScheitert_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund");
        QTest::newRow("schreibgeschützt") << "schreibgeschuetzt" << Fehlertext::sqlite(SQLITE_READONLY);
        QTest::newRow("gesperrt") << "gesperrt" << Fehlertext::sqlite(SQLITE_BUSY);
        QTest::newRow("darf nicht wachsen")
            << "grenze" << Fehlertext::sqlite(SQLITE_IOERR_WRITE) + QLatin1Char(' ') + Fehlertext::system(EFBIG);
        QTest::newRow("Datenträger voll") << "voll" << Fehlertext::sqlite(SQLITE_FULL);
    }
    // A row changed through a record set and rows written in a transaction: both refused
    // with the German reason, the file as it was.
    void schreibenScheitert()
    {
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        std::optional<Datentraeger> platte;
        QString ordner = Testrahmen::neuerOrdner();
        if (fall == QLatin1String("schreibgeschuetzt") || fall == QLatin1String("voll")) {
            platte.emplace();
            if (!platte->bereit())
                QSKIP("Hier darf kein Dateisystem eingehängt werden.");
            ordner = platte->ordner();
        }
        const QString pfad = anlegen(ordner);
        // A file system with a file open for writing cannot become read-only.
        if (fall == QLatin1String("schreibgeschuetzt"))
            platte->schreibschuetzen();
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Werte")});
        GELINGT(db);
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Werte")));

        std::optional<QSqlDatabase> sperrer;
        std::optional<Schreibgrenze> grenze;
        if (fall == QLatin1String("voll")) {
            platte->fuellen();
        } else if (fall == QLatin1String("gesperrt")) {
            sperrer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperrer"));
            sperrer->setDatabaseName(pfad);
            GELINGT(sperrer->open());
            GELINGT(QSqlQuery(*sperrer).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const QByteArray vorher = dateiInhalt(pfad);
        // Room for the journal, not for the file's new pages.
        if (fall == QLatin1String("grenze"))
            grenze.emplace(65536);

        const bool zeile = rs.edit() && rs.setValue(QStringLiteral("x"), QByteArray(100000, 'z')) && rs.update();
        const QString zeileGrund = rs.letzterFehler();
        bool zeilen = false;
        {
            Datenbank::Transaktion t(*db);
            zeilen = db->ausfuehren(QStringLiteral("INSERT INTO Werte SELECT zeroblob(100000)")) &&
                     db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")) && t.commit();
        }
        const QString zeilenGrund = db->letzterFehler();
        grenze.reset();
        if (sperrer) {
            sperrer->close();
            sperrer.reset();
            QSqlDatabase::removeDatabase(QStringLiteral("sperrer"));
        }

        QVERIFY(!zeile);
        QVERIFY(!zeilen);
        QCOMPARE(zeileGrund, grund);
        QCOMPARE(zeilenGrund, grund);
        QVERIFY2(!englisch(zeileGrund + zeilenGrund), qPrintable(zeileGrund + zeilenGrund));
        QCOMPARE(dateiInhalt(pfad), vorher);
    }
};

TESTKLASSE(DatenbankFehlerTest)
#include "test_datenbankfehler.moc"
