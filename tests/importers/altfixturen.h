#pragma once
// The older files the importers' tests work on: a household book of version 8, a
// consumption database and a shopping list of version 8.5, and a shopping list of today
// to import into, each small and made by code.
#include "altdateien.h"

#include "verbrauchsdaten/verbrauchsuebernahme.h"

#include "grundwerte/monate.h"

using namespace importer;

namespace Altfixturen {

// The tables of a version-8 book, empty; kategorien: without the itemized tables.
inline QStringList buchSchema(bool mitEinzelnachweisen = true)
{
    QString monate;
    for (int m = 1; m <= 12; ++m) {
        const QString p = Monate::feldPraefix(m);
        monate += QStringLiteral(", %1Euro REAL, %1Erledigt INTEGER, %1B TEXT").arg(p);
    }
    QStringList s;
    for (const char* t : {"Einnahmen", "FixeKosten", "SonstigeKosten"})
        s << QStringLiteral("CREATE TABLE %1 (Nr INTEGER, lfdnr INTEGER, Kname TEXT, Durchschnitt REAL, Steuer "
                            "INTEGER, Termin TEXT, Budget REAL, SummeJahr REAL%2)")
                 .arg(QLatin1String(t), monate);
    s << QStringLiteral("CREATE TABLE Summen (Monat INTEGER, EinnahmenGes REAL, FixeKostGes REAL, SonstKostGes REAL, "
                        "AusgabenGes REAL, Saldo REAL)");
    if (mitEinzelnachweisen)
        for (const char* a : {"Ein", "Fix", "Son"})
            for (int m = 1; m <= 12; ++m)
                s << QStringLiteral("CREATE TABLE ez%1%2 (Nr INTEGER, lfdnr INTEGER, Datum TEXT, Beschreibung TEXT, "
                                    "Stck REAL, Einzelpreis REAL, Euro REAL)")
                         .arg(QLatin1String(a), Monate::kurz(m));
    return s;
}

inline QStringList zwoelfSummen(const QString& januar)
{
    QStringList s;
    for (int m = 12; m >= 1; --m)
        s << QStringLiteral("INSERT INTO Summen VALUES (%1, %2)")
                 .arg(m)
                 .arg(m == 1 ? januar : QStringLiteral("0, 0, 0, 0, 0"));
    return s;
}

// Income stored with lfdnr 2, 3, 1; fixed costs with two rows of equal lfdnr; no other
// costs. Old number 17 stands in income and fixed costs. January's totals agree with the
// categories.
inline QString beispielbuch(const QString& ordner, const QString& name = QStringLiteral("2007 Kassolo.ksl"))
{
    QStringList s = buchSchema();
    s << QStringLiteral(
             "INSERT INTO Einnahmen (Nr, lfdnr, Kname, Steuer, janEuro, janErledigt, janB, Termin, SummeJahr) "
             "VALUES (17, 2, 'Gehalt', -1, 2000, -1, 'brutto', 'x', 99)")
      << QStringLiteral("INSERT INTO Einnahmen (Nr, lfdnr, Kname, Steuer, janEuro, janErledigt, janB) "
                        "VALUES (5, 3, 'Zinsen', 0, 10, NULL, NULL)")
      << QStringLiteral("INSERT INTO Einnahmen (Nr, lfdnr, Kname, Steuer, janEuro, janErledigt, janB) "
                        "VALUES (9, 1, 'Kindergeld', 0, 500, 0, '')")
      << QStringLiteral("INSERT INTO FixeKosten (Nr, lfdnr, Kname, janEuro) VALUES (17, 1, 'Strom', 50)")
      << QStringLiteral("INSERT INTO FixeKosten (Nr, lfdnr, Kname, janEuro) VALUES (3, 5, 'Miete', 700)")
      << QStringLiteral("INSERT INTO FixeKosten (Nr, lfdnr, Kname, janEuro) VALUES (4, 5, 'Garage', 40)")
      << QStringLiteral("INSERT INTO ezEinJan VALUES (17, 7, '2007-01-02', 'Lohn', 1, 2000, 2000)")
      << QStringLiteral("INSERT INTO ezEinJan VALUES (17, 5, '2007-01-01', 'Vorschuss', 1, 100, 100)")
      << QStringLiteral("INSERT INTO ezEinJan VALUES (9, 6, '2007-01-01', 'Kasse', NULL, NULL, NULL)")
      << QStringLiteral("INSERT INTO ezEinDez VALUES (99, 1, '31.12.2007', 'Waise', 1, 1, 1)")
      << QStringLiteral("INSERT INTO ezFixMae VALUES (17, 1, '2007-03-05', 'Strom März', 1, 50, 50)")
      << QStringLiteral("INSERT INTO ezFixMae VALUES (3, 2, '2007-03-01', 'Miete März', 1, 700, 700)")
      << QStringLiteral("INSERT INTO ezFixMae VALUES (4, 3, '2007-03-01', 'Garage März', 1, 40, 40)")
      << QStringLiteral("INSERT INTO ezSonFeb VALUES (17, 1, '2007-02-01', 'Ohne Konto', 2, 3.5, 7)");
    s << zwoelfSummen(QStringLiteral("2510, 790, 0, 790, 1720"));
    return Altdateien::anlegen(ordner + QLatin1Char('/') + name, s);
}

// The old table Strom with n rows, stored against the order of lfdnr (13, 14, ... from
// the last row), month names from the start month on; without the field ohne.
inline QStringList altStrom(int n, int startMonat = 1, const QString& ohne = QString(), bool erstesNull = false)
{
    QStringList felder = Verbrauchsuebernahme::listen().at(0).felder;
    felder.removeAll(ohne);
    QStringList s{QStringLiteral("CREATE TABLE Strom (lfdnr INTEGER, %1)").arg(felder.join(QStringLiteral(", ")))};
    for (int i = n; i >= 1; --i) {
        QStringList werte;
        for (const QString& f : felder) {
            if (f == QLatin1String("Monat"))
                werte << QStringLiteral("'%1'").arg(Monate::name((startMonat + i - 2) % 12 + 1));
            else if (f == QLatin1String("ZTagStrom"))
                werte << (i == 1 && erstesNull ? QStringLiteral("NULL") : QString::number(1000 + i));
            else if (f == QLatin1String("AbschlagZahlingS"))
                werte << QString::number(i);
            else if (f == QLatin1String("FreiS"))
                werte << QString::number(i * 10);
            else if (f == QLatin1String("Anmerkungen"))
                werte << QStringLiteral("'A%1'").arg(i);
            else
                werte << QStringLiteral("0");
        }
        s << QStringLiteral("INSERT INTO Strom VALUES (%1, %2)").arg(12 + i).arg(werte.join(QStringLiteral(", ")));
    }
    return s;
}

// An old database with all five tables (twelve month rows each, two settings rows).
inline QString altDatenbank(const QString& pfad)
{
    QStringList s = altStrom(12, 4);
    for (int t = 1; t < Verbrauchsuebernahme::listen().size(); ++t) {
        const Tabellenuebertragung::Liste& l = Verbrauchsuebernahme::listen().at(t);
        s << QStringLiteral("CREATE TABLE %1 (lfdnr INTEGER, %2)").arg(l.tabelle, l.felder.join(QStringLiteral(", ")));
        const int zeilen = l.tabelle == QLatin1String("ZStaende") ? 2 : 12;
        for (int i = 1; i <= zeilen; ++i) {
            QStringList werte;
            for (const QString& f : l.felder)
                werte << (f == QLatin1String("Monat") ? QStringLiteral("'%1'").arg(Monate::name((i + 2) % 12 + 1))
                                                      : QString::number(i * 100 + t));
            s << QStringLiteral("INSERT INTO %1 VALUES (%2, %3)")
                     .arg(l.tabelle)
                     .arg(i)
                     .arg(werte.join(QStringLiteral(", ")));
        }
    }
    return Altdateien::anlegen(pfad, s);
}

inline QString optionenSchema()
{
    QStringList felder;
    for (int n = 1; n <= 9; ++n)
        felder << QStringLiteral("TabName%1 TEXT").arg(n) << QStringLiteral("TabSum%1 REAL").arg(n);
    felder << QStringLiteral("Frei1, Frei2, Frei3, Frei4 INTEGER");
    for (int n = 1; n <= 11; ++n)
        felder << QStringLiteral("Ico%1 BLOB").arg(n);
    return QStringLiteral("CREATE TABLE Optionen (%1)").arg(felder.join(QStringLiteral(", ")));
}

// An old list of n articles "alt1" ... (stored last first; odd ones ticked as -1) and the
// option rows named.
inline QString alteListe(const QString& pfad, int n, const QStringList& tabNamen = {QStringLiteral("Obst")})
{
    QStringList s{QStringLiteral("CREATE TABLE Warlino (Nr INTEGER, Stck REAL, Einheit TEXT, Artikel TEXT, EinzPreis "
                                 "REAL, GesPreis REAL, Auswaehlen INTEGER, RegisterNr INTEGER, RegisterName TEXT, "
                                 "Frei TEXT)"),
                  optionenSchema()};
    for (int i = n; i >= 1; --i)
        s << QStringLiteral("INSERT INTO Warlino VALUES (%1, 2, 'Kg', 'alt%1', 1.5, 3, %2, 1, 'Reg', 'Markt')")
                 .arg(i)
                 .arg(i % 2 ? -1 : 0);
    for (const QString& t : tabNamen)
        s << QStringLiteral("INSERT INTO Optionen (TabName1, TabSum1, Frei4) VALUES ('%1', 12.5, -1)").arg(t);
    return Altdateien::anlegen(pfad, s);
}

// "Warlino.zke" of a fresh data folder with m articles "neu1" ...
inline QString liste(const QString& ordner, int m)
{
    const QString pfad =
        Altdateien::vorlageKopieren(QStringLiteral("Warlino.zkx"), ordner + QStringLiteral("Warlino.zke"));
    QStringList s{QStringLiteral("UPDATE Optionen SET TabName1 = 'Vorher', Ico2 = x'0102'")};
    for (int j = 1; j <= m; ++j)
        s << QStringLiteral("INSERT INTO Warlino (Nr, Artikel, RegisterNr) VALUES (%1, 'neu%1', 1)").arg(j);
    return Altdateien::anlegen(pfad, s);
}

} // namespace Altfixturen
