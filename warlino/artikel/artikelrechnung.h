#pragma once
// The shopping list's rules that need neither a window nor a file: what counts to a sum,
// the market list, the hand order after a drop, and the check of a typed quantity or price.
#include "grundwerte/geld.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace warlino {

namespace Artikelrechnung {

// An article counts to its register's sum when it is ticked (any non-zero value; no value
// is not ticked) and its total price is above 0.
bool zaehltZurSumme(bool ausgewaehlt, Geld gesPreis);

// The last entry of every market list; choosing it shows the whole register again.
inline const QString AlleAnzeigen = QStringLiteral("Alle anzeigen");

// The market list from the markets of the rows in their order: every market once, in the
// order the rows first name it, compared as exact text (so "Nord" and "nord" are two);
// the empty text only as the first entry and only when the first row holds it; a row
// without a value adds nothing. "Alle anzeigen" comes last.
QStringList marktliste(const QVariantList& maerkte);

// The order of a register after the row with key gezogen was dropped on the row with key
// ziel: the dragged row takes the target's place, the rows between move up or down by one.
// A key that is not in the list, or a drop on the dragged row itself, changes nothing.
QList<qint64> handsortiert(const QList<qint64>& reihenfolge, qint64 gezogen, qint64 ziel);

// The two typed cells of an article row that are checked when the cursor leaves them.
enum class Eingabefeld { Menge, Einzelpreis };

struct Zeilenwerte {
    double stck = 1;
    Geld einzPreis;
    Geld gesPreis;
};

struct Pruefung {
    bool gueltig = false;
    Zeilenwerte werte; // the row's values after the check, to be written
};

// The check of a typed quantity or unit price: a number gives the row the new value and
// the total quantity × unit price. A quantity that is no number becomes 1 and the total
// follows it; a unit price that is no number becomes 0 with a total of 0. An emptied cell,
// "-", "," or "." alone are no numbers. A quantity is read by Zahl::Menge. A price is read as every amount of the suite
// is (Geld::lesen, "1.234,56").
Pruefung eingabePruefen(Eingabefeld feld, const QString& text, const Zeilenwerte& vorher);

// What the user is told after a typed value that is no number.
extern const QString FalschesZahlenformat;

} // namespace Artikelrechnung

} // namespace warlino
