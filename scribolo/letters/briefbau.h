#pragma once
// The two letter builders. Each types one letter from the letter record alone into a
// text control, through the control's members (font, size, alignment, tab stop, inserted
// text), so that they run the same in a document window and headless in a test. They
// never read the letter form or the address database.
#include "letters/briefdaten.h"

#include <QDate>
#include <QString>

class TextSteuerung;

namespace Briefbau {

// The generated letterhead: empties the control, sets the top margin and types the whole
// letter (letterhead or nine empty lines, address block, date, references, salutation,
// text block, closing formula, attachments).
void erstellen(TextSteuerung& tx, const Briefdaten& b, const QDate& heute);

// The user's letterhead: the control holds the loaded template; the letter follows its
// last character, with the template's page, margins and format at its end.
void mitVorlage(TextSteuerung& tx, const Briefdaten& b, const QDate& heute);

// The date line: "07. Dezember 2026", German month names whatever the system says.
QString datumText(const QDate& tag);

// The letterhead template "Briefkopf.txm": the letter folder's copy, else the program
// folder's; empty when neither folder has one (both with a trailing "/").
inline const QString VorlageName = QStringLiteral("Briefkopf.txm");
QString vorlagePfad(const QString& datenPfad, const QString& progPfad);
// The message when there is none; it names the letter folder, where the user should put it.
QString vorlageFehltText(const QString& datenPfad);

} // namespace Briefbau
