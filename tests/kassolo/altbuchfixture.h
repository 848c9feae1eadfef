/*
 * Builds the old book inside one SQLite transaction that spans the life of an Altbuch object. The
 * constructor opens the connection, begins the transaction and creates the tables; the filling
 * methods fetch that connection by its stored name and insert into it, and the destructor commits.
 * A test must therefore end the object's scope before other code opens the file, or it will not
 * see the rows.
 */
#pragma once
// A household book of versions 5 to 7 made by code, as a SQLite file with the old tables:
// Optionen with its version mark, Summen and the 36 monthly category tables.
#include "testrahmen.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Altbuchfixture {

// Shares its index with kNamensFeld: art 1 in month 3 gives table KontoFixMae, whose name column
// is FixeKosten.
inline const char* kPraefix[3] = {"KontoEin", "KontoFix", "KontoSonst"};
inline const char* kNamensFeld[3] = {"Einnahmen", "FixeKosten", "KontoSonst"};
inline const char* kKuerzel[12] = {"Jan", "Feb", "Mae", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

struct Zeile {
    QString name;
    // Left invalid, this is stored as NULL, which is not the same as an amount of 0.
    QVariant euro;
    bool erledigt = false;
    QVariant bemerkung;
    bool steuer = false;
};

class Altbuch
{
public:
    // ident: the version mark of Optionen; an invalid QVariant stores NULL.
    Altbuch(const QString& pfad, const QVariant& ident, bool mitOptionen = true)
        : m_name(QStringLiteral("altbuch_%1").arg(++zaehler()))
    {
        // The counter in the name gives each object its own connection, so several old books can
        // be open at once.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        if (mitOptionen) {
            q.exec(QStringLiteral("CREATE TABLE Optionen (Ident TEXT, farbe1 INTEGER)"));
            q.prepare(QStringLiteral("INSERT INTO Optionen (Ident, farbe1) VALUES (?, 0)"));
            q.addBindValue(ident.isValid() ? ident : QVariant(QMetaType(QMetaType::QString)));
            q.exec();
        }
        q.exec(QStringLiteral("CREATE TABLE Summen (Monat INTEGER, EinnahmenGes REAL, FixeKostGes REAL, "
                              "SonstKostGes REAL, AusgabenGes REAL, Saldo REAL)"));
        for (int a = 0; a < 3; ++a)
            for (int m = 0; m < 12; ++m)
                q.exec(QStringLiteral("CREATE TABLE %1%2 (%3 TEXT, Kontonr INTEGER, Steuer INTEGER, Euro REAL, "
                                      "Erledigt INTEGER, Bemerkung TEXT)")
                           .arg(QLatin1String(kPraefix[a]), QLatin1String(kKuerzel[m]), QLatin1String(kNamensFeld[a])));
    }
    ~Altbuch()
    {
        {
            // The inner block destroys this handle before removeDatabase, which warns about a
            // connection still in use otherwise.
            QSqlDatabase db = QSqlDatabase::database(m_name);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // art 0..2, monat 1..12
    void zeile(int art, int monat, const Zeile& z, int kontonr = 7)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        // Without a column list the values must be bound in the order of CREATE TABLE, whatever
        // the name column is called.
        q.prepare(QStringLiteral("INSERT INTO %1%2 VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(kPraefix[art]), QLatin1String(kKuerzel[monat - 1])));
        q.addBindValue(z.name);
        q.addBindValue(kontonr);
        // Flags are stored as -1 for true, not 1.
        q.addBindValue(z.steuer ? -1 : 0);
        q.addBindValue(z.euro.isValid() ? z.euro : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(z.erledigt ? -1 : 0);
        q.addBindValue(z.bemerkung.isValid() ? z.bemerkung : QVariant(QMetaType(QMetaType::QString)));
        q.exec();
    }
    // The same category in every month with the month's number as amount.
    void jedenMonat(int art, const QString& name, double faktor = 1)
    {
        // With faktor 2, March gets 6.
        for (int m = 1; m <= 12; ++m)
            zeile(art, m, {name, m * faktor, false, {}, false});
    }
    void summe(int monat, const QVariantList& werte)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        // Takes the month plus five values, so werte needs exactly five, from EinnahmenGes to
        // Saldo.
        q.prepare(QStringLiteral("INSERT INTO Summen VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(monat);
        for (const QVariant& v : werte)
            q.addBindValue(v.isValid() ? v : QVariant(QMetaType(QMetaType::Double)));
        q.exec();
    }
    void ausfuehren(const QString& sql) { QSqlQuery(QSqlDatabase::database(m_name)).exec(sql); }

private:
    static int& zaehler()
    {
        static int z = 0;
        return z;
    }
    QString m_name;
};

} // namespace Altbuchfixture
