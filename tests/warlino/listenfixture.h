#pragma once
// A small shopping list for the tests: a copy of the template the build made, with the
// articles a test names. Quantity 1, so the unit price equals the total.
#include "testrahmen.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct Probeartikel {
    int registerNr;
    int nr;
    QString artikel;
    QVariant gesPreis;
    bool ausgewaehlt;
    QVariant markt = QVariant();
};

// The path of a new list in a fresh folder; extra statements run after the rows are in.
inline QString probeListe(const QList<Probeartikel>& artikel, const QStringList& weitere = {})
{
    const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/Warlino.zke");
    GELINGT(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Warlino.zkx"), pfad));
    GELINGT(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probeliste"));
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.prepare(QStringLiteral("INSERT INTO Warlino (RegisterNr, Nr, Artikel, Stck, Einheit, EinzPreis, "
                                         "GesPreis, Auswaehlen, Frei) VALUES (?, ?, ?, 1, 'Stck', ?, ?, ?, ?)")));
        for (const Probeartikel& a : artikel) {
            q.addBindValue(a.registerNr);
            q.addBindValue(a.nr);
            q.addBindValue(a.artikel);
            q.addBindValue(a.gesPreis);
            q.addBindValue(a.gesPreis);
            q.addBindValue(a.ausgewaehlt ? 1 : 0);
            q.addBindValue(a.markt.isValid() ? a.markt : QVariant(QMetaType::fromType<QString>()));
            GELINGT(q.exec());
        }
        for (const QString& s : weitere)
            GELINGT(q.exec(s));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probeliste"));
    return pfad;
}
