#pragma once
// The book of the category and year charts: "2024 Kassolo.zkh" with rows inserted out of
// their lfdnr order, an empty name, NULL amounts, 0 and negative amounts, and the twelve
// Summen rows; beside it "2007 Kassolo.zkh" for the comparison and a file that is no book.
#include "buchfixture.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include <QDir>
#include <QLocale>

using namespace kassolo;

struct Diagrammbuch {
    KassoloUmgebung u;
    QString pfad;
    Buch buch; // the open book the chart windows are given, as the main window gives its own

    // The month the chart windows are given, as the main window gives its own.
    int monat;

    explicit Diagrammbuch(int m = 3) : monat(m)
    {
        QDir().mkpath(u.datenPfad());
        pfad = u.datenPfad() + QStringLiteral("2024 Kassolo.zkh");
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            auto db = Datenbank::oeffnen(pfad, {});
            const QString fix = QStringLiteral("INSERT INTO FixeKosten (lfdnr, Kname, janEuro, maeEuro, aprEuro, "
                                               "SummeJahr) VALUES (?, ?, ?, ?, ?, ?)");
            // lfdnr 3 first: the charts follow lfdnr, not the order of insertion.
            GELINGT(db->ausfuehren(fix, {3, QStringLiteral("Strom"), 60.0, QVariant(), 61.5, QVariant()}));
            GELINGT(db->ausfuehren(fix, {1, QStringLiteral("Miete"), 800.0, 800.0, 810.0, 1234567.89}));
            GELINGT(db->ausfuehren(fix, {2, QString(), 5.0, 0.0, 5.0, 0.0}));
            GELINGT(db->ausfuehren(fix, {4, QStringLiteral("Erstattung"), 0.0, -50.25, 0.0, -100.5}));
            const QString ein = QStringLiteral(
                "INSERT INTO Einnahmen (lfdnr, Kname, maeEuro, dezEuro, SummeJahr) VALUES (?, ?, ?, ?, ?)");
            GELINGT(db->ausfuehren(ein, {1, QStringLiteral("Gehalt"), 2500.5, 2600.0, 30000.0}));
            GELINGT(db->ausfuehren(ein, {2, QStringLiteral("Zinsen"), 1.25, 0.0, 1.25}));
            const QString sonst =
                QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, maeEuro, SummeJahr) VALUES (?, ?, ?, ?)");
            GELINGT(db->ausfuehren(sonst, {1, QStringLiteral("Tanken"), 10.5, 100.0}));
            GELINGT(db->ausfuehren(sonst, {2, QStringLiteral("Kino"), 3.0, 30.0}));
            GELINGT(db->ausfuehren(sonst, {3, QStringLiteral("Buch"), 0.25, 7.0}));
            GELINGT(db->ausfuehren(sonst, {4, QStringLiteral("Tanken"), 7.0, 70.0}));
            // Summen: income 1000 a month, fixed costs 865, other costs 20.75 with one NULL,
            // a negative balance.
            for (int m = 1; m <= 12; ++m)
                GELINGT(db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?,"
                                                      " SonstKostGes = ?, Saldo = ? WHERE Monat = ?"),
                                       {1000.0, 865.0, m == 5 ? QVariant() : QVariant(20.75), -10.125, m}));
        }
        const QString alt = u.datenPfad() + QStringLiteral("2007 Kassolo.zkh");
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), alt);
        QFile::setPermissions(alt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            auto db = Datenbank::oeffnen(alt, {});
            for (int m = 1; m <= 12; ++m)
                GELINGT(db->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = 500, FixeKostGes = 400,"
                                                      " SonstKostGes = 50, Saldo = 50 WHERE Monat = ?"),
                                       {m}));
        }
        QFile keinBuch(u.datenPfad() + QStringLiteral("Notizen.zkh"));
        if (keinBuch.open(QIODevice::WriteOnly))
            keinBuch.write("kein Haushaltsbuch\n");
        Global::gDatenPfad = u.datenPfad();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QString meldung;
        if (!buch.oeffnen(pfad, &meldung, nullptr))
            qWarning() << meldung;
    }
    ~Diagrammbuch()
    {
        QLocale::setDefault(QLocale::c());
        fensterAufraeumen();
    }
    QString einst(const char* datei) const { return u.datenPfad() + QLatin1String(datei); }
};
