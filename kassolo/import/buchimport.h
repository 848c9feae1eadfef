#pragma once
// Bringing older household books into the current format, without a window:
//  - a book of versions 5 to 7 keeps each kind of category in twelve monthly tables
//    ("KontoEinJan" ... "KontoSonstDez", one row per category and month); it becomes a
//    new book with one row per category and the twelve months side by side;
//  - the categories of another book of the current format are appended to the open one.
// Both read the older book whole (through AltDatenbank, so Jet and SQLite files alike)
// before anything is changed, and write in one transaction.
#include "datenbank/altdatenbank.h"
#include "datenbank/buchtabellen.h"
#include "buch/jahresbuch.h"

#include <QDateTime>
#include <array>

namespace kassolo {

namespace Buchimport {

using Art = Jahresbuch::Art;

// ---- books of versions 5 to 7 ----

// "KontoEinJan", "KontoFixMae", "KontoSonstDez"
QString monatsTabelle(Art art, int monat);
// The name field of the monthly tables: "Einnahmen", "FixeKosten", "KontoSonst".
QString namensFeld(Art art);
// The version mark of table Optionen that a book of version 5 or later carries:
// "Kassolo5", "6", or none at all (NULL).
bool identZulaessig(const QVariant& ident);

// One category as the monthly tables give it.
struct Kategorie {
    QString name;
    bool steuer = false;
    std::array<QVariant, 12> euro; // a missing amount stays NULL
    std::array<bool, 12> erledigt{};
    std::array<QString, 12> bemerkung; // a null text: the month had no remark
};

// The twelve monthly tables of a kind (January first), each read in any order, turned
// into categories. January makes the categories in name order (ignoring case); a later
// month's row goes to the category of the same name, the n-th row of a name to the n-th
// category of that name; a name January lacks becomes a category of its own at the end.
// Name and tax flag are taken where a category is made. Empty remarks are not taken.
QList<Kategorie> kategorienAusMonaten(Art art, const std::array<Satzquelle*, 12>& monate);

struct AltesBuch {
    std::array<QList<Kategorie>, 3> kategorien; // by Art
    // The five totals of Summen by Monat (EinnahmenGes, FixeKostGes, SonstKostGes,
    // AusgabenGes, Saldo).
    QHash<int, std::array<QVariant, 5>> summen;
};

enum class Ergebnis { Ok, KeinBuch, FalscheVersion };

// Reads a book of versions 5 to 7 whole. KeinBuch when the file cannot be read or lacks
// Optionen (with a row and Ident), Summen or a monthly table; FalscheVersion when Ident
// is another text. *meldung gets the German message for the user either way.
Ergebnis altesBuchLesen(const QString& pfad, AltesBuch* buch, QString* meldung);

// Writes the categories (lfdnr 1, 2, 3 ... per kind, SummeJahr and Durchschnitt from the
// twelve months) and the month totals into a fresh book, in one transaction. False with
// a message when the book refuses them; nothing is written then.
bool inNeuesBuchSchreiben(Datenbank& neu, const AltesBuch& buch, QString* fehler);

// Makes the new book of an import complete under a temporary name beside ziel (a copy of
// the template, filled by inNeuesBuchSchreiben) and only then puts it in place under
// ziel, replacing a book of that name at one stroke: a crash at any moment leaves the
// old book or the new one under the name, never an empty or half-filled one. With
// altName (a name in the same folder) the book that bears the name is kept under altName
// in that same stroke: a crash leaves it alone under its name or both books, never a
// second name of the untouched book. False with a message when it fails; nothing is
// changed then.
bool neuesBuchEinsetzen(const QString& vorlage, const QString& ziel, const AltesBuch& buch, const QString& altName,
                        QString* meldung);

// The name an existing book is given before the new one takes its place:
// "<basis>_ <yyyy-MM-dd HH-mm-ss>_OLD.zkh", with " (2)", " (3)" ... before "_OLD" when
// that name is taken already.
QString umbenennungsName(const QString& ordner, const QString& basis, const QDateTime& zeitpunkt);

// ---- merging a book of the current format ----

struct FremdesBuch {
    // Per kind the fields of Buchtabellen::kategorieFelder() that the chosen book has, and
    // its rows in name order with the values of those fields as the book stores them.
    std::array<Buchtabellen::Tabelle, 3> kategorien;
};

// Reads the categories of a book of the current format (a SQLite book or a Jet file).
// False with "Die Datei <Name> ist kein Kassolo-Buch." when a category table is missing.
bool fremdesBuchLesen(const QString& pfad, FremdesBuch* buch, QString* meldung);

// Appends the rows to the open book, computes Summen again from all categories and
// numbers each kind 1, 2, 3 ... by lfdnr (the appended rows fall in among the book's own
// by their old numbers), all in one transaction; nothing is changed on failure.
bool anhaengen(Datenbank& ziel, const FremdesBuch& buch, QString* fehler);

} // namespace Buchimport

} // namespace kassolo
