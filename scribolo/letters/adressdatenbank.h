#pragma once
// The address database of the separate address program: its addresses (Addressen), the
// user's letterhead (Briefkopf) and three letter options (Optionen). The word processor
// never creates a table or field; it opens only a file that holds the three tables, adds
// and deletes rows of Addressen and writes the fields of the rows it shows.
#include "datenbank/datenbank.h"

#include <QString>
#include <QStringList>
#include <memory>

class RecordSet;

namespace scribolo {

namespace Adressdatenbank {

inline const QStringList Tabellen = {QStringLiteral("Addressen"), QStringLiteral("Briefkopf"),
                                     QStringLiteral("Optionen")};

// Opens the file shared (never exclusively); nullptr and a German message for a missing
// file, an older Access file, a damaged one or one without the three tables.
std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung = nullptr);

// The record sources. Names sort in German order, case ignored; an empty last name
// comes before all others.
QString alleNachNameVorname();
QString alleNachName();
QString briefkopf();
QString optionen();

// Every address by postcode, then by name.
QString alleNachPlz();
// The addresses whose last or first name contains the text (as typed: "%", "_" and "*"
// are plain characters; case ignored, umlauts included), by last name.
[[nodiscard]] bool nameSuchen(RecordSet& rs, const QString& text);

// The addresses whose last name, first name, street or town contains the text (as typed,
// case ignored, umlauts included), by last name.
[[nodiscard]] bool adresseSuchen(RecordSet& rs, const QString& text);
// The addresses whose group begins with the text (as typed, case ignored; an address
// without a group never matches), by last and first name, or first by postcode.
[[nodiscard]] bool gruppeFiltern(RecordSet& rs, const QString& gruppe, bool nachPlz = false);
// The one address with that Nr (none when it is gone).
[[nodiscard]] bool nachNr(RecordSet& rs, qint64 nr);

// The position of the first held row whose Nr is the number; -1 when none.
int positionVonNr(const RecordSet& rs, qint64 nr);

// One address as a letter takes it: the texts of a row's fields (NULL as an empty text).
struct Adresse {
    QString anrede, vorname, nachname, nameZHd, anredeZHd, strasse, plz, ort, laenderKz, land, mitgliedsNr;
};
// The address in row `zeile` of the record set, wherever its current row stands; every
// text null when there is no such row.
Adresse ausZeile(const RecordSet& rs, int zeile);

// Adds one address with both names in one step; its Nr, or -1 with *meldung.
qint64 neueAdresse(Datenbank& db, const QString& vorname, const QString& nachname, QString* meldung = nullptr);

} // namespace Adressdatenbank

} // namespace scribolo
