#pragma once
// The household book of one year: "<YYYY> Kassolo.zkh" in the data folder, a copy of
// the template "ksl80.zkx". The names of its tables and fields are fixed here, so that
// no table or field name is ever built from input.
#include "datenbank/datenbank.h"
#include "grundwerte/monate.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kassolo {

namespace Jahresbuch {

enum class Art { Ein, Fix, Sonst };

inline const QString Einnahmen = QStringLiteral("Einnahmen");
inline const QString FixeKosten = QStringLiteral("FixeKosten");
inline const QString SonstigeKosten = QStringLiteral("SonstigeKosten");
inline const QString Summen = QStringLiteral("Summen");
inline const QString Optionen = QStringLiteral("Optionen");
inline const QString Vorlage = QStringLiteral("ksl80.zkx");
inline const QString Erweiterung = QStringLiteral(".zkh");

QString kategorieTabelle(Art art);
// "ezEinJan", "ezFixMae", "ezSonDez"
QString einzelTabelle(Art art, int monat);
// "janEuro", "janB", "janErledigt"
QString euroFeld(int monat);
QString bemerkungFeld(int monat);
QString erledigtFeld(int monat);

// The tables a file must hold to be opened as a book.
QStringList pflichtTabellen();

// The book of a year: "2025 Kassolo.zkh".
QString dateiname(int jahr);

// Opens a book by its absolute path; refuses a missing, foreign, older-format or damaged
// file and one without the book's tables with a German message, touching nothing.
// nurLesen: the book is only read (another year's book beside the open one).
std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung, bool nurLesen = false);
// The same without the check of the stored amounts (Betragspruefung), for a caller that
// runs that check itself on the categories it reads anyway, before it uses the book.
std::shared_ptr<Datenbank> oeffnenOhneBetragspruefung(const QString& pfad, QString* meldung);

} // namespace Jahresbuch

} // namespace kassolo
