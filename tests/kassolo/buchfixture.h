#pragma once
// A small household book made by code: a copy of the generated template with a few
// categories in each table.
#include "datenbank/datenbank.h"
#include "testrahmen.h"

#include <QFile>
#include <QSqlQuery>

namespace Buchfixture {
// Copies the template to ordner/name and fills it. Returns the absolute path.
inline QString anlegen(const QString& ordner, const QString& name = QStringLiteral("2025 Kassolo.zkh"))
{
    const QString pfad = ordner + name;
    QFile::remove(pfad);
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    // Income: salary every month, a bonus in February only, one row with NULL in January.
    GELINGT(db->ausfuehren(
        QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, janEuro, febEuro, maeEuro, aprEuro, maiEuro, junEuro,"
                       " julEuro, augEuro, sepEuro, oktEuro, novEuro, dezEuro) VALUES (1, 'Gehalt', 2000, 2000,"
                       " 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000)")));
    GELINGT(db->ausfuehren(
        QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, janEuro, febEuro) VALUES (2, 'Bonus', 0, 500.5)")));
    GELINGT(db->ausfuehren(
        QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, janEuro, febEuro) VALUES (3, 'Zinsen', NULL, 1.25)")));
    // Fixed costs: rent, done in January; a refund (negative) in January.
    GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO FixeKosten (lfdnr, Kname, janEuro, febEuro, janErledigt) VALUES "
                                          "(1, 'Miete', 800, 800, 1), (2, 'Erstattung', -50, 0, 0)")));
    // Other costs: one with three decimals.
    GELINGT(db->ausfuehren(
        QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, janEuro) VALUES (1, 'Tanken', 60.125)")));
    return pfad;
}
} // namespace Buchfixture
