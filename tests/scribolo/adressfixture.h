#pragma once
// A small address database for the letter tests, made by code: the three tables with the
// fields the letters use and a handful of addresses chosen for the searches and sorting.
#include "testrahmen.h"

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

} // namespace Adressfixture
