#pragma once
// Older files for the importers' tests, made by code: SQLite files with the tables of the
// old programs (a household book of version 8, a consumption database and a shopping
// list of version 8.5), written by SQL the test gives, and a helper to look at what an
// import made.
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace Altdateien {

// A SQLite file at pfad with the statements run in one transaction; a bound value list
// per statement may follow as "?" (see zeilen()).
inline QString anlegen(const QString& pfad, const QStringList& sql, const QList<QVariantList>& zeilen = {},
                       const QString& einfuegen = QString())
{
    const QString name = QStringLiteral("altdatei");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.exec(QStringLiteral("BEGIN")));
        for (const QString& s : sql)
            if (!q.exec(s))
                qFatal("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
        if (!einfuegen.isEmpty()) {
            GELINGT(q.prepare(einfuegen));
            for (const QVariantList& z : zeilen) {
                for (int i = 0; i < z.size(); ++i)
                    q.bindValue(i, z.at(i));
                GELINGT(q.exec());
            }
        }
        GELINGT(q.exec(QStringLiteral("COMMIT")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return pfad;
}

// The rows of a query on a file, each row's values joined by "|" (NULL as "∅").
inline QStringList zeilen(const QString& pfad, const QString& sql)
{
    QStringList ergebnis;
    const QString name = QStringLiteral("altdatei_lesen");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        GELINGT(db.open());
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        while (q.next()) {
            QStringList werte;
            for (int i = 0; i < q.record().count(); ++i)
                werte << (q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
            ergebnis << werte.join(QLatin1Char('|'));
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ergebnis;
}

// A copy of a template of the build's program folder.
inline QString vorlageKopieren(const QString& name, const QString& ziel)
{
    GELINGT(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/") + name, ziel));
    GELINGT(QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner));
    return ziel;
}

} // namespace Altdateien
