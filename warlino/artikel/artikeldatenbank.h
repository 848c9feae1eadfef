#pragma once
// The shopping list's file "Warlino.zke": a byte copy of the template "Warlino.zkx" from
// the program folder, shared by both editions and written by the importer of older lists.
// Table and field names are fixed here, so that none is ever built from anything else.
#include "datenbank/datenbank.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace warlino {

namespace Artikeldatenbank {

inline const QString DateiName = QStringLiteral("Warlino.zke");
inline const QString Vorlage = QStringLiteral("Warlino.zkx");
// The article grid's saved layout beside the list; a new list starts without it.
inline const QString Layoutdatei = QStringLiteral("Wlo8Layout.grx");

inline const QString TabelleArtikel = QStringLiteral("Warlino");
inline const QString TabelleOptionen = QStringLiteral("Optionen");

// Fields of table Warlino. ID is the row's own key; Frei holds the article's market.
inline const QString ID = QStringLiteral("ID");
inline const QString Nr = QStringLiteral("Nr");
inline const QString RegisterNr = QStringLiteral("RegisterNr");
inline const QString Artikel = QStringLiteral("Artikel");
inline const QString Stck = QStringLiteral("Stck");
inline const QString Einheit = QStringLiteral("Einheit");
inline const QString EinzPreis = QStringLiteral("EinzPreis");
inline const QString GesPreis = QStringLiteral("GesPreis");
inline const QString Auswaehlen = QStringLiteral("Auswaehlen");
inline const QString Frei = QStringLiteral("Frei");

// Fields of the option row: caption and icon of tab n (1 to 9), the stored sum of
// register n (1 to 8) and the sort switch (yes = alphabetical order).
QString tabName(int n);
QString tabSumme(int n);
QString icon(int n);
inline const QString Alphabetisch = QStringLiteral("Frei4");

// The eight registers; tab 9 is the help page and holds no articles.
constexpr int ErstesRegister = 1;
constexpr int LetztesRegister = 8;
constexpr int Tabs = 9;
inline bool istRegister(int n) { return n >= ErstesRegister && n <= LetztesRegister; }

// The two editions built from one source: the extended one with the market column, the
// plain one without it. Both open the same file; the plain one never shows or writes Frei.
enum class Edition { Plus, Standard };
// The fields the article grid shows, in their order.
QStringList gridFelder(Edition edition);

// The units the grid's unit column offers, in this order; a new article takes the first.
QStringList einheiten();

// The file's own mark in its header ("ZKWL"), set by the template.
constexpr qint32 AnwendungsKennung = 0x5A4B574C;

// Opens a shopping list for reading and writing after checking it: a missing file, an
// older Access/Jet file, a damaged one or one that is not a shopping list (another mark,
// tables or fields missing) is refused with a German message naming the file, and left as
// it was. The checks run on a read-only connection first.
std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung);

} // namespace Artikeldatenbank

} // namespace warlino
