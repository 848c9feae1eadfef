#pragma once
// Files that are no usable consumption database, made from the template: "jet" (an
// older Access file), "kurz" (a few bytes), "kaputt" (damaged pages), "fremd" (a table
// missing), "kennung" (another program's database), "elf" (a month table of 11 rows).
#include "jahr/verbrauchsdatenbank.h"
#include "verbrauchumgebung.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace verbrauch {

// A file that is no consumption database of the kind named.
inline void ungueltigeDatei(const QString& pfad, const QString& art)
{
    if (art == QLatin1String("jet")) {
        QByteArray kopf(2048, '\0');
        kopf[1] = 1;
        kopf.replace(4, 15, "Standard Jet DB");
        dateiSchreiben(pfad, kopf);
        return;
    }
    if (art == QLatin1String("kurz")) {
        dateiSchreiben(pfad, "SQLite");
        return;
    }
    if (art == QLatin1String("kaputt")) {
        QByteArray inhalt = dateiInhalt(VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage));
        inhalt.replace(100, inhalt.size() - 200, QByteArray(inhalt.size() - 200, '\xff'));
        dateiSchreiben(pfad, inhalt);
        return;
    }
    QVERIFY(QFile::copy(VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage), pfad));
    QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::WriteOwner);
    bool ok = false;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("umbau"));
        c.setDatabaseName(pfad);
        if (c.open()) {
            QSqlQuery q(c);
            if (art == QLatin1String("fremd"))
                ok = q.exec(QStringLiteral("DROP TABLE Gas"));
            else if (art == QLatin1String("kennung"))
                ok = q.exec(QStringLiteral("PRAGMA application_id = 1263750220"));
            else if (art == QLatin1String("elf"))
                ok = q.exec(QStringLiteral("DELETE FROM Wasser WHERE lfdnr = 12"));
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("umbau"));
    QVERIFY(ok);
}

} // namespace verbrauch
