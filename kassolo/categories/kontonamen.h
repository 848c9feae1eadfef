#pragma once
// What the new-category dialog decides without a window: the name suggestions of each
// kind, the check of a new name, the reading and formatting of the typed amounts, the
// key filter of the amount boxes and the twelve-month plan of a new category.
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kassolo {

namespace KontoNamen {

using Art = Jahresbuch::Art;

// The suggestions the dialog offers when the data folder holds no list of its own,
// in the combo's sorted order.
QStringList vorgabeVorschlaege(Art art);
// "KtoNamenEin.txt", "KtoNamenFix.txt", "KtoNamenSonst.txt".
QString vorschlagDatei(Art art);
// The suggestions of a kind: the records of the kind's list in the data folder (first
// field of each record; names that could not be booked are passed over), sorted, without
// repeats; the built-in list when the file is missing or holds no usable name.
QStringList vorschlaege(Art art, const QString& datenPfad);
// The suggestions less the names in use: each name in use removes the first suggestion
// exactly equal to it (letter case and blanks count).
QStringList ohneBenutzte(QStringList vorschlaege, const QStringList& benutzt);

// The refusals of a name, in the order they are checked; an empty text when the name can
// be booked. A name differing from one in use only in letter case or blanks is accepted.
QString namensFehler(const QString& name, const QStringList& benutzt);
inline const QString MeldungNameLeer = QStringLiteral("Bitte geben Sie einen Kontonamen ein.");
inline const QString MeldungNameZeichen =
    QStringLiteral("Der Kontoname darf keines dieser Zeichen enthalten:  \\ / < > * . ? : ; , |");
// Longer names would make the file names of the description lists too long.
inline constexpr int NameHoechstLaenge = 100;
inline const QString MeldungNameLang =
    QStringLiteral("Der Kontoname ist zu lang. Er darf höchstens 100 Zeichen haben.");
inline const QString MeldungNameBenutzt =
    QStringLiteral("Der Kontoname wird schon benutzt! Wählen Sie bitte einen anderen.");
inline const QString MeldungBetragKeineZahl =
    QStringLiteral("Der Betrag ist keine Zahl. Geben Sie bitte einen Betrag ein, zum Beispiel 12,50.");
inline const QString MeldungBetragOhneMonat = QStringLiteral(
    "Sie haben zwar einen Betrag eingegeben aber keinen Monat ausgewählt!\r\n"
    "Wählen Sie über die Checkboxen einen oder mehrere Monate aus oder setzten Sie den Betrag auf 0,00.");

// A typed amount read by the rules of the month-amount dialog: "." only as complete
// thousands groups, one decimal comma, no exponents, at most 100 billion. False for an
// empty text, a lone separator and anything else; *ziel is then untouched.
bool betragLesen(const QString& text, Geld* ziel);
// "#,##0.00": the amount rounded to cents ("1234" -> "1.234,00"); a text that is no
// number, the empty text included, comes back unchanged.
QString betragFormat(const QString& text);

// The key filter of the amount and budget boxes: digits pass; "," and "." pass only while
// the rest of the box (the text less its selection) does not hold that same character;
// every other printable character, "-" and the blank included, is dropped.
bool tasteErlaubt(const QString& restText, QChar taste);

// The plan of a new category: the amount in each ticked month (index 0 = January), 0 in
// the others, and the monthly average of the year rounded to cents.
struct Plan {
    std::array<Geld, 12> monate{};
    Geld durchschnitt;
};
Plan planRechnen(Geld betrag, const std::array<bool, 12>& monate);

} // namespace KontoNamen

} // namespace kassolo
