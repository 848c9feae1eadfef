// A change SQLite refuses reaches the user as a German sentence, never as SQLite's English
// text ("attempt to write a readonly database", "database is locked", "database or disk
// is full"): a read-only file, a file another connection holds for its change, a file
// that may not grow, a full disk.
#include "datenbank/datenbank.h"
#include "datenbank/fehlertextdatenbank.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "gemeinsam/systemfehler.h"
#include "datenbank/recordset.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <cerrno>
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

// A stick pulled during a write, below SQLite: once kaputt is set, the first write of the
// database fails with the disk's error (EIO), and from then on every call on its file
// finds the file gone (EBADF), as when the system has already dropped the device. SQLite's
// own steps after the failure (taking the change back, unlocking) then leave their number.
namespace Gezogen {
bool kaputt = false;
bool gebrochen = false; // the first write failed
sqlite3_vfs* echt = nullptr;
sqlite3_vfs vfs{};

struct Datei {
    sqlite3_file kopf;
    bool haupt;
    sqlite3_file* innen() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Datei* datei(sqlite3_file* f) { return reinterpret_cast<Datei*>(f); }
bool weg(sqlite3_file* f) { return gebrochen && datei(f)->haupt; }
int fehler(int nummer, int code)
{
    errno = nummer;
    return code;
}
sqlite3_file* innen(sqlite3_file* f) { return datei(f)->innen(); }

const sqlite3_io_methods methoden{
    1,
    [](sqlite3_file* f) { return innen(f)->pMethods->xClose(innen(f)); },
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return weg(f) ? fehler(EBADF, SQLITE_IOERR_READ) : innen(f)->pMethods->xRead(innen(f), p, n, o);
    },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        if (!kaputt || !datei(f)->haupt)
            return innen(f)->pMethods->xWrite(innen(f), p, n, o);
        const int nummer = gebrochen ? EBADF : EIO;
        gebrochen = true;
        return fehler(nummer, SQLITE_IOERR_WRITE);
    },
    [](sqlite3_file* f, sqlite3_int64 n) {
        return weg(f) ? fehler(EBADF, SQLITE_IOERR_TRUNCATE) : innen(f)->pMethods->xTruncate(innen(f), n);
    },
    [](sqlite3_file* f, int flags) {
        return weg(f) ? fehler(EBADF, SQLITE_IOERR_FSYNC) : innen(f)->pMethods->xSync(innen(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* n) {
        return weg(f) ? fehler(EBADF, SQLITE_IOERR_FSTAT) : innen(f)->pMethods->xFileSize(innen(f), n);
    },
    [](sqlite3_file* f, int art) { return innen(f)->pMethods->xLock(innen(f), art); },
    [](sqlite3_file* f, int art) {
        const int rc = innen(f)->pMethods->xUnlock(innen(f), art);
        if (weg(f))
            errno = EBADF;
        return rc;
    },
    [](sqlite3_file* f, int* aus) { return innen(f)->pMethods->xCheckReservedLock(innen(f), aus); },
    [](sqlite3_file* f, int op, void* arg) { return innen(f)->pMethods->xFileControl(innen(f), op, arg); },
    [](sqlite3_file* f) { return innen(f)->pMethods->xSectorSize(innen(f)); },
    [](sqlite3_file* f) { return innen(f)->pMethods->xDeviceCharacteristics(innen(f)); },
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

void einrichten()
{
    if (echt)
        return;
    echt = sqlite3_vfs_find(nullptr);
    vfs = *echt;
    vfs.zName = "gezogen";
    vfs.szOsFile = int(sizeof(Datei)) + echt->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* aus) {
        Datei* d = datei(f);
        d->kopf.pMethods = nullptr;
        d->haupt = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int rc = echt->xOpen(echt, name, d->innen(), flags, aus);
        if (rc == SQLITE_OK && d->innen()->pMethods)
            d->kopf.pMethods = &methoden;
        return rc;
    };
    GELINGT(sqlite3_vfs_register(&vfs, 1) == SQLITE_OK);
}
} // namespace Gezogen

} // namespace

class DatenbankFehlerTest : public QObject
{
    Q_OBJECT
private slots:
    // The pulled stick and the failing system calls lie below the suite's file layer, which
    // is laid over the default file layer at the first opening.
    void initTestCase()
    {
        Gezogen::einrichten();
        Systemfehler::einrichten();
    }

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

    // A stick pulled while a change is written: the reason is SQLite's own for the write
    // with the disk's error at the write, never the number a later step of SQLite's left.
    // Afterwards a new transaction is judged on its own.
    void stickGezogen()
    {
        if (qstrcmp(Gezogen::echt->zName, "suite") == 0)
            QSKIP("Die Dateischicht der Suite lag schon über der Standardschicht (mehrere Testklassen in einem "
                  "Prozess).");
        const QString pfad = anlegen(Testrahmen::neuerOrdner());
        const auto zurueck = qScopeGuard([] { Gezogen::kaputt = Gezogen::gebrochen = false; });
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Werte")});
        GELINGT(db);
        Gezogen::kaputt = true;
        QVERIFY(!db->ausfuehren(QStringLiteral("UPDATE Werte SET x = zeroblob(50000)")));
        QCOMPARE(db->letzterFehler(), Fehlertext::sqlite(SQLITE_IOERR_WRITE, EIO));

        // The stick is back: the next change goes through.
        Gezogen::kaputt = Gezogen::gebrochen = false;
        QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 3")));
        QVERIFY(db->ausfuehren(QStringLiteral("SELECT x FROM Werte")));
    }

    void stickFaelltAus_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("grund");
        const QString protokoll = QStringLiteral("Das Änderungsprotokoll der Datenbank kann nicht angelegt werden.");
        QTest::newRow("Protokoll, Lesefehler")
            << "protokoll" << EIO << protokoll + QLatin1Char(' ') + Fehlertext::system(EIO);
        QTest::newRow("Protokoll, Datenträger voll")
            << "anlegen" << ENOSPC << protokoll + QLatin1Char(' ') + Fehlertext::system(ENOSPC);
        QTest::newRow("Protokoll, schreibgeschützt")
            << "anlegen" << EROFS << protokoll + QLatin1Char(' ') + Fehlertext::system(EROFS);
        QTest::newRow("Protokoll, zu viele offene Dateien") << "protokoll" << EMFILE << protokoll;
        QTest::newRow("Name nicht lesbar")
            << "nachsehen" << EIO
            << QStringLiteral("Die Datenbankdatei ist auf dem Datenträger nicht mehr zu erreichen. ") +
                   Fehlertext::system(EIO);
        QTest::newRow("wirklich verschoben") << "verschieben" << 0 << Fehlertext::sqlite(SQLITE_READONLY_DBMOVED);
    }
    // A stick that fails between two changes, as the second one makes its journal: the
    // journal is named, the disk's reason is told, the file stays as the first change
    // left it, and once the stick is back the next change goes through.
    void stickFaelltAus()
    {
        QFETCH(QString, fall);
        QFETCH(int, nummer);
        QFETCH(QString, grund);
        if (fall == QLatin1String("anlegen") && !Systemfehler::einrichten())
            QSKIP("Die Systemaufrufe liegen nicht unter der Dateischicht der Suite (mehrere Testklassen in einem "
                  "Prozess).");
        const QString pfad = anlegen(Testrahmen::neuerOrdner());
        auto db = Datenbank::oeffnen(pfad, {QStringLiteral("Werte")});
        GELINGT(db);
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")));
        const QByteArray vorher = dateiInhalt(pfad);
        QString meldung;
        {
            Systemfehler::Fall f;
            if (fall == QLatin1String("nachsehen")) {
                f.pfad = QFile::encodeName(pfad);
                f.nachsehen = nummer;
            } else {
                f.endung = "-journal";
                f.oeffnen = nummer;
                f.nurAnlegen = fall == QLatin1String("anlegen");
            }
            const Systemfehler ausfall(fall == QLatin1String("verschieben") ? Systemfehler::Fall{} : f);
            if (fall == QLatin1String("verschieben"))
                GELINGT(QFile::rename(pfad, pfad + QStringLiteral(".weg")) && QFile::copy(pfad + ".weg", pfad));
            QVERIFY(!db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 3")));
            meldung = db->letzterFehler();
            QVERIFY(fall == QLatin1String("verschieben") || ausfall.getroffen() > 0);
        }
        QCOMPARE(meldung, grund);
        QCOMPARE(dateiInhalt(pfad), vorher);
        if (fall != QLatin1String("verschieben"))
            QVERIFY(db->ausfuehren(QStringLiteral("UPDATE Werte SET x = 4")));
    }

    // Two books open in one program: the disk's reason of one book's failure is never told
    // for a later failure of the other, whose own number says nothing of a disk.
    void grundBleibtBeiSeinerDatei()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        GELINGT(QDir().mkpath(ordner + QStringLiteral("/a")) && QDir().mkpath(ordner + QStringLiteral("/b")));
        auto a = Datenbank::oeffnen(anlegen(ordner + QStringLiteral("/a")), {QStringLiteral("Werte")});
        auto b = Datenbank::oeffnen(anlegen(ordner + QStringLiteral("/b")), {QStringLiteral("Werte")});
        GELINGT(a && b);
        // The first book is read inside its transaction; then the second fails on its disk.
        Datenbank::Transaktion t(*a);
        GELINGT(a->ausfuehren(QStringLiteral("SELECT x FROM Werte")));
        {
            Systemfehler::Fall f;
            f.schreiben = EIO;
            const Systemfehler ausfall(f);
            QVERIFY(!b->ausfuehren(QStringLiteral("UPDATE Werte SET x = 2")));
        }
        QCOMPARE(b->letzterFehler(), Fehlertext::sqlite(SQLITE_IOERR_WRITE, EIO));
        {
            Systemfehler::Fall f;
            f.schreiben = EBADF;
            const Systemfehler ausfall(f);
            QVERIFY(!a->ausfuehren(QStringLiteral("UPDATE Werte SET x = 3")));
        }
        QCOMPARE(a->letzterFehler(), Fehlertext::sqlite(SQLITE_IOERR_WRITE));
        // A second failure of the same book with another reason is told with its own.
        {
            Systemfehler::Fall f;
            f.schreiben = EFBIG;
            const Systemfehler ausfall(f);
            QVERIFY(!b->ausfuehren(QStringLiteral("UPDATE Werte SET x = 4")));
        }
        QCOMPARE(b->letzterFehler(), Fehlertext::sqlite(SQLITE_IOERR_WRITE, EFBIG));
    }
};

TESTKLASSE(DatenbankFehlerTest)
#include "test_datenbankfehler.moc"
