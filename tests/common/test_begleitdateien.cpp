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

// A database "<name>.db" with one table of one value, and a side file "<name>_neben.dat"
// "alt" beside it.
struct Probe {
    QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
    QString pfad;
    QString datei;
    std::shared_ptr<Datenbank> db;

    explicit Probe(const QString& name = QStringLiteral("probe"))
        : pfad(ordner + name + QStringLiteral(".db")), datei(ordner + name + QStringLiteral("_neben.dat"))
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

    // A change cut off after its commit, before its file was put in place (the files a kill
    // leaves then, copied aside): the next opening puts the file in place. Also where the
    // database's name holds a tab, and from a note as older versions wrote it, naming the
    // side file by its path in the database's folder.
    void nachDemCommitAbgebrochen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mitPfad");
        QTest::newRow("Name") << "probe" << false;
        QTest::newRow("Tabulator im Namen") << "pro\tbe" << false;
        QTest::newRow("älterer Vermerk mit Pfad") << "probe" << true;
        QTest::newRow("Tabulator, älterer Vermerk") << "pro\tbe" << true;
    }
    void nachDemCommitAbgebrochen()
    {
        QFETCH(QString, name);
        QFETCH(bool, mitPfad);
        Probe p(name);
        const QString abbruch = Testrahmen::neuerOrdner() + QLatin1Char('/');
        Begleitdateien::setzeSchrittHook([&](const QString& schritt) {
            if (schritt == QLatin1String("commit"))
                for (const QString& n : QDir(p.ordner).entryList(QDir::Files))
                    GELINGT(QFile::copy(p.ordner + n, abbruch + n));
        });
        {
            Datenbank::Transaktion t(*p.db);
            GELINGT(p.db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")));
            Begleitdateien neben(*p.db);
            neben.setzen(p.datei, "neu");
            GELINGT(neben.commit(t, nullptr) == Begleitdateien::Ergebnis::Gespeichert);
        }
        Begleitdateien::setzeSchrittHook({});
        const QString dateiname = QFileInfo(p.datei).fileName();
        const QString datenbank = abbruch + QFileInfo(p.pfad).fileName();
        const QString datei = abbruch + dateiname;
        QCOMPARE(inhalt(datei), QByteArray("alt"));
        if (mitPfad) {
            QFile f(datenbank + QStringLiteral(".neben"));
            QByteArray notiz = inhalt(f.fileName());
            const QByteArray zeilenEnde = '\t' + dateiname.toUtf8() + '\n';
            QVERIFY(notiz.endsWith(zeilenEnde));
            notiz.chop(zeilenEnde.size());
            notiz += '\t' + datei.toUtf8() + '\n';
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(notiz) == notiz.size());
        }

        auto db = Datenbank::oeffnen(datenbank, {QStringLiteral("Werte")});
        QVERIFY(db);
        QString fehler;
        QVERIFY2(Begleitdateien::wiederherstellen(*db, {dateiname}, &fehler), qPrintable(fehler));
        QCOMPARE(inhalt(datei), QByteArray("neu"));
        QCOMPARE(QDir(abbruch).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QFileInfo(datenbank).fileName(), dateiname}));
    }
};

TESTKLASSE(BegleitdateienTest)
#include "test_begleitdateien.moc"
