#pragma once
// A small address database for the letter tests, made by code: the three tables with the
// fields the letters use and a handful of addresses chosen for the searches and sorting.
#include "testrahmen.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Adressfixture {

struct Adresse {
    const char* anrede;
    const char* vorname;
    const char* nachname;
    const char* ort;
};

// Nr 1 to 5 in this order.
inline const Adresse Standard[] = {
    {"Herrn", "Max", "Muster", "Köln"},         {"Frau", "Erika", "Öztürk", "Bonn"},
    {"Firma", "Bäckerei", "O'Brien", "Aachen"}, {"Frau", "Anna", "Zins 5%", "Essen"},
    {"Herrn", "Jörg", "Becker", "Ulm"},
};

inline const char* const Schema[] = {
    "CREATE TABLE Addressen (Nr INTEGER PRIMARY KEY AUTOINCREMENT, Anrede TEXT, Vorname TEXT, Nachname TEXT, "
    "AnredezHd TEXT, NamezHd TEXT, Adresse TEXT, Postleitzahl TEXT, Ort TEXT, Land TEXT, LaenderKZ TEXT, "
    "MitgliedsNr TEXT, Gruppe TEXT)",
    "CREATE TABLE Briefkopf (ID INTEGER PRIMARY KEY AUTOINCREMENT, BriefKName TEXT, \"BriefKStraße\" TEXT, "
    "BriefKOrt TEXT, BriefKTel TEXT, Fax TEXT, eMail TEXT, Internet TEXT, Postfach TEXT, AbsFenster TEXT, "
    "Schrift TEXT, SchriftSize TEXT)",
    "INSERT INTO Briefkopf (BriefKName, \"BriefKStraße\", BriefKOrt, Schrift, SchriftSize) VALUES ('Erika "
    "Absender', 'Weg 2', '54321 Hier', 'Arial', '10')",
    "CREATE TABLE Optionen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Freizjn INTEGER DEFAULT 1, Freiytxt TEXT DEFAULT "
    "'90', Freiztxt TEXT DEFAULT '17')",
    "INSERT INTO Optionen (Freizjn, Freiytxt, Freiztxt) VALUES (1, '90', '17')",
};

// A database in a fresh folder with the given addresses; its path.
template <size_t N> QString anlegen(const Adresse (&adressen)[N], const QString& ordner = Testrahmen::neuerOrdner())
{
    const QString pfad = ordner + QStringLiteral("/address50.adr");
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        for (const char* s : Schema)
            GELINGT(q.exec(QString::fromUtf8(s)));
        for (const Adresse& a : adressen) {
            GELINGT(q.prepare(QStringLiteral("INSERT INTO Addressen (Anrede, Vorname, Nachname, Adresse, Postleitzahl, "
                                             "Ort, LaenderKZ) VALUES (?, ?, ?, 'Weg 1', '12345', ?, 'D')")));
            q.addBindValue(QString::fromUtf8(a.anrede));
            q.addBindValue(QString::fromUtf8(a.vorname));
            q.addBindValue(QString::fromUtf8(a.nachname));
            q.addBindValue(QString::fromUtf8(a.ort));
            GELINGT(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return pfad;
}

inline QString anlegen() { return anlegen(Standard); }

// What keeps a write from the database until weg(): "Sperre", another program's
// connection holding the write lock (BEGIN IMMEDIATE), or "Ordner", a folder where the
// rollback journal would be made.
struct Hindernis {
    QString pfad, art, name = QUuid::createUuid().toString();
    Hindernis(const QString& datenbank, const QString& a) : pfad(datenbank), art(a)
    {
        if (art == QLatin1String("Ordner")) {
            GELINGT(QDir().mkpath(pfad + QStringLiteral("-journal")));
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    void weg()
    {
        if (art == QLatin1String("Ordner")) {
            QDir().rmdir(pfad + QStringLiteral("-journal"));
        } else if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    ~Hindernis() { weg(); }
};

// Whether text is the message of a window that stays because its edits were not
// stored, giving the reason of the obstacle art.
inline bool nichtGespeichert(const QString& text, const QString& art)
{
    return text.startsWith(QStringLiteral("Ihre Änderungen sind noch nicht gespeichert.\r\n")) &&
           text.endsWith(QStringLiteral("\r\nDas Fenster bleibt mit Ihren Eingaben offen.")) &&
           (art != QLatin1String("Sperre") || text.contains(QStringLiteral("von einem anderen Programm geändert")));
}

// One value read with a connection of its own.
inline QString wert(const QString& pfad, const QString& sql)
{
    const QString name = QUuid::createUuid().toString();
    QString aus;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        QSqlQuery q(db);
        if (db.open() && q.exec(sql) && q.next())
            aus = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return aus;
}

} // namespace Adressfixture
