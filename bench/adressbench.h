#pragma once
// The address database of the letter benchmarks: the shipped empty one from the program
// folder, filled with many addresses in one transaction.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace Adressbench {

// Copies "address50.adr" from `programmordner` into `ordner` (both with a trailing "/"),
// runs `vorher` (e.g. a sender for the letterhead, empty for none) and inserts `anzahl`
// rows through `einfuegen` (an INSERT with ? placeholders), werte(i) giving row i's values.
template <class W>
QString anlegen(const QString& programmordner, const QString& ordner, int anzahl, const QString& einfuegen, W werte,
                const QString& vorher = QString())
{
    const QString pfad = ordner + QStringLiteral("address50.adr");
    QFile::copy(programmordner + QStringLiteral("address50.adr"), pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("adressbench"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        if (!vorher.isEmpty())
            q.exec(vorher);
        db.transaction();
        q.prepare(einfuegen);
        for (int i = 0; i < anzahl; ++i) {
            for (const QVariant& w : QVariantList(werte(i)))
                q.addBindValue(w);
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("adressbench"));
    return pfad;
}

} // namespace Adressbench
