#pragma once
// The tables of a household book as version 8 and every later version keep them, read
// from a book of any of these versions (an Access/Jet file or one of the suite's SQLite
// books, through AltDatenbank): the names of the category tables, the month totals and
// the 36 itemized tables, the fields a copy of a category takes along, and the rows read
// with their values as a book stores them. Both the merge of another book into an open
// one and the import of a version-8 book into a new one read their source through here.
#include "datenbank/altdatenbank.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Buchtabellen {

// The kinds of category in the order of the book: 0 income, 1 fixed costs, 2 other costs.
constexpr int Arten = 3;
// "Einnahmen", "FixeKosten", "SonstigeKosten"
QString kategorieTabelle(int art);
// "ezEinJan" ... "ezSonDez", monat 1 to 12
QString einzelTabelle(int art, int monat);
inline const QString Summen = QStringLiteral("Summen");

// The fields a copy of a category takes along, in this order: lfdnr, Kname, Durchschnitt,
// Steuer, then janEuro, janErledigt, janB ... dezB. The key nr, Termin, SummeJahr and
// Budget are left to the book that receives the copy.
QStringList kategorieFelder();
// A category's yes/no fields (Steuer, janErledigt ... dezErledigt): the book keeps no
// missing value in them, so a missing mark reads as "no".
bool istKategorieMarke(const QString& feld);
// The five totals of a month row of Summen.
QStringList summenFelder();
// What an itemized entry carries besides its category's nr and its own lfdnr.
QStringList einzelFelder();

// The rows of one table of an older book, as a book stores them.
struct Tabelle {
    QStringList felder;         // the asked fields that the file's table has, in the asked order
    QList<QVariantList> zeilen; // per row the values of those fields
};

// Reads the asked fields of a table (names matched without regard to case), the rows
// ordered by the sort fields, the first deciding (see Satzliste::sortieren). Values follow
// the book's storage rules (Satzliste::alsSpeicherwert; a category's yes/no fields as
// istKategorieMarke says). False with a German message naming the table when it is
// missing, lacks a sort field or cannot be read.
bool lesen(const AltDatenbank& db, const QString& tabelle, const QStringList& felder, const QStringList& sortierung,
           Tabelle* ergebnis, QString* meldung);

} // namespace Buchtabellen
