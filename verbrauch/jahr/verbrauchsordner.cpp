/*
 * Both functions only supply the file patterns: the cleanup goes to Dateikopie, the listing to
 * Programm::dateien with a star before the database extension.
 */
#include "jahr/verbrauchsordner.h"

#include "datenbank/dateikopie.h"
#include "jahr/verbrauchsdatenbank.h"

namespace verbrauch {

int Verbrauchsordner::verwaisteEntfernen(const QString& datenPfad)
{
    return Dateikopie::verwaisteEntfernen(datenPfad, {QStringLiteral("*.dat"), QStringLiteral("*.txt")});
}

QStringList Verbrauchsordner::datenbanken(const QString& ordner)
{
    return Programm::dateien(ordner, QLatin1Char('*') + Verbrauchsdatenbank::Erweiterung);
}

} // namespace verbrauch
