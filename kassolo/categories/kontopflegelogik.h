#pragma once
// The writes behind the category maintenance dialogs (remarks, deleting, renaming),
// without a window. A category is always addressed by its key nr, never by a list or
// row position: a list may hide rows (0,00 filter) or hold rows without a name.
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"
#include "datenbank/recordset.h"

#include <QString>
#include <array>

namespace kassolo {

namespace KontoPflege {

using Art = Jahresbuch::Art;

// The longest remark the dialog stores; a line break counts as its two stored characters.
inline constexpr int kMaxBemerkung = 255;

// The row of the record set whose nr is the key, or -1.
int zeileVonNr(const RecordSet& rs, qint64 nr);

// A typed remark as it is stored: line breaks as carriage return + line feed.
QString bemerkungAlsSpeichertext(const QString& getippt);
// And back for the text box.
QString bemerkungAlsAnzeigetext(const QString& gespeichert);

// Writes the remark of month 1..12 (monat 0: of all twelve months in one statement)
// into the row with key nr. False with a German message when the text is too long, the
// row is gone or the book refuses the write; nothing is written then.
[[nodiscard]] bool bemerkungSpeichern(RecordSet& rs, qint64 nr, int monat, const QString& speichertext,
                                      QString* fehler);

// Removes the category with key nr, its itemized rows of all twelve months of its kind,
// and numbers the remaining categories 1, 2, 3 ... in their order, in one transaction.
// False with a German message when any step fails; the book is unchanged then.
[[nodiscard]] bool kontoLoeschen(Datenbank& db, Art art, qint64 nr, QString* fehler);

// True when a row of the kind's table (all rows, whatever a grid's filter shows) bears
// exactly this name: case and blanks count.
bool nameVergeben(Datenbank& db, Art art, const QString& name);

// An empty text when the name may be used; otherwise the German message why not.
// Forbidden: \ / < > * . ? : ; , | and control characters (the name becomes part of
// file names in the data folder).
QString namensFehler(const QString& name);

// Writes the new name into the row with key nr. False with a German message when the
// name is empty, not allowed, already used or cannot be written; nothing changes then.
[[nodiscard]] bool kontoUmbenennen(RecordSet& rs, Art art, qint64 nr, const QString& name, QString* fehler);

// A new category as the new-category dialog books it.
struct NeuesKonto {
    QString name;                  // checked by the caller (namensFehler, nameVergeben)
    std::array<bool, 12> monate{}; // the months whose amount is written
    std::array<Geld, 12> betraege{};
    bool steuer = false;
    Geld budget; // 0: the budget field is left empty
    Geld durchschnitt;
};
// Appends the category to the record set of its kind, as the last in display order (one
// after the highest lfdnr, at least after the row count, so gaps in the numbers do not
// put it in between). *nr gets its key. False with the book's message when a field or the
// row cannot be written; the pending row is dropped then and nothing is stored.
[[nodiscard]] bool kontoAnlegen(RecordSet& rs, const NeuesKonto& konto, qint64* nr, QString* fehler);

} // namespace KontoPflege

} // namespace kassolo
