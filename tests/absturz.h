#pragma once
// What a writer killed in the middle of a commit leaves of a SQLite file, made without
// killing anything, and the check of a file as the next opening sees it. Shared by the
// tests of the file copies, the consumption data and the accounts.
#include "dateien/baumkopie.h"
#include "datenbank/dateikopie.h"
#include "testrahmen.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <csignal>
#include <functional>

namespace Absturz {

// Turns the SQLite file at pfad into the state a writer leaves that was killed while it
// wrote a large change: the file gets a table "Ballast" of 300 rows ("1", "2", … padded to
// 3000 characters) as its state before, then holds pages of a change that was never
// committed (a new table "Spur", every row's text negated), and beside it lies the hot
// journal that takes them back. Opened by SQLite the file is as it was before; copied, replaced or
// recreated without its journal, it shows pages of the killed change or is damaged.
inline void hinterlassen(const QString& pfad)
{
    const QString bild = pfad + QStringLiteral(".bild");
    const QString name = QStringLiteral("absturz");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.exec(QStringLiteral("DROP TABLE IF EXISTS Ballast")));
        GELINGT(q.exec(QStringLiteral("CREATE TABLE Ballast (x TEXT)")));
        GELINGT(q.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                      "INSERT INTO Ballast SELECT printf('%3000d', i) FROM n")));
        // A small page cache makes SQLite write pages of the open change into the file.
        GELINGT(q.exec(QStringLiteral("PRAGMA cache_size=5")));
        GELINGT(q.exec(QStringLiteral("BEGIN")));
        // The schema changes first (the file's first page goes into the journal), then
        // every row.
        GELINGT(q.exec(QStringLiteral("CREATE TABLE Spur (x)")));
        GELINGT(q.exec(QStringLiteral("UPDATE Ballast SET x = printf('%3000d', -rowid)")));
        // The file and the journal as they are now are what a kill leaves.
        GELINGT(QFile::copy(pfad, bild));
        GELINGT(QFile::copy(pfad + QStringLiteral("-journal"), bild + QStringLiteral("-journal")));
        q.exec(QStringLiteral("ROLLBACK"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    GELINGT(QFile::remove(pfad));
    GELINGT(QFile::rename(bild, pfad));
    GELINGT(QFile::rename(bild + QStringLiteral("-journal"), pfad + QStringLiteral("-journal")));
}

// The file as the next opening sees it (a hot journal beside it is rolled back, as any
// opening does): "" when it is a whole database without a trace of the killed change,
// else what is wrong. neu: the file is another one under the crashed file's name, so
// not even the state before the change (table "Ballast") may show in it.
inline QString pruefen(const QString& pfad, bool neu = false)
{
    if (!QFile::exists(pfad))
        return QStringLiteral("fehlt");
    QString fehler;
    const QString name = QStringLiteral("absturzpruefung");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
            fehler = QStringLiteral("nicht lesbar: ") + q.lastError().text();
        else if (q.value(0).toString() != QLatin1String("ok"))
            fehler = q.value(0).toString();
        else if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Spur'")) && q.next() &&
                 q.value(0).toInt() != 0)
            fehler = QStringLiteral("Reste der abgebrochenen Änderung");
        else if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Ballast'")) && q.next() &&
                 q.value(0).toInt() != 0) {
            if (neu)
                fehler = QStringLiteral("die Zeilen der alten Datei sind wieder da");
            else if (!q.exec(QStringLiteral("SELECT count(*) FROM Ballast WHERE x <> printf('%3000d', rowid)")) ||
                     !q.next() || q.value(0).toInt() != 0)
                fehler = QStringLiteral("Reste der abgebrochenen Änderung");
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return fehler;
}

// ---- kills after each durable step ----

// In a helper process: the process kills itself right after the k-th durable step of the
// file functions (Dateikopie::nachSchritt, Baumkopie::nachSchritt); 0 never.
inline void nachSchrittToeten(int k)
{
    static int ziel = 0;
    static int gezaehlt = 0;
    ziel = k;
    gezaehlt = 0;
    Dateikopie::nachSchritt = Baumkopie::nachSchritt = [](const char*) {
        if (++gezaehlt == ziel)
            std::raise(SIGKILL);
    };
}

// Runs the helper of this test program once for every durable step of its work, killed
// right after that step (its first argument is the step, then those vorbereiten gives),
// and checks after each run what the next start finds. Ends with the run that got
// through all steps. Returns how many steps there were.
inline int jederSchritt(const char* helfer, const std::function<QStringList()>& vorbereiten,
                        const std::function<void(int schritt)>& pruefen)
{
    for (int k = 1; k < 1000; ++k) {
        const QStringList args = vorbereiten();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--helfer"), QLatin1String(helfer), QString::number(k)} + args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            qWarning("Helfer %s hängt bei Schritt %d", helfer, k);
            return -1;
        }
        const bool getoetet = p.exitStatus() == QProcess::CrashExit;
        if (!getoetet && p.exitCode() != 0) {
            qWarning("Helfer %s endete mit %d bei Schritt %d", helfer, p.exitCode(), k);
            return -1;
        }
        pruefen(k);
        if (QTest::currentTestFailed())
            return -1;
        if (!getoetet)
            return k - 1;
    }
    return -1;
}

} // namespace Absturz
