#pragma once
// The two letter builders. Each types one letter from the letter record alone into a
// text control, through the control's members (font, size, alignment, tab stop, inserted
// text), so that they run the same in a document window and headless in a test. They
// never read the letter form or the address database.
#include "dokument/briefordner.h"
#include "letters/briefdaten.h"

#include <QDate>
#include <QString>

class TextSteuerung;
class Textdokument;

namespace scribolo {

struct Textbaustein;

namespace Briefbau {

// Where the letters of the letter form and the serial letters differ, as data: the
// default is the letter form's single letter.
struct Variante {
    int absenderUmbrueche = 2;           // line breaks after the 7-point sender line
    bool zeichenNebenDatum = false;      // reference labels and values right-aligned beside the date
    bool betreffEtikett = true;          // "Betreff: " before the subject
    bool anredeSonstAllgemein = false;   // an unknown form of address is greeted "Sehr geehrte Damen und Herren, "
    bool anredeZeileNurBekannte = false; // only known forms of address stand above the name ("Firma " with its blank)
    bool adresseFett = true;
    bool schlussSchrift = false;             // the closing formula in the letterhead font, plain and black
    bool vorlageNahtlos = false;             // on the template: the letter goes on in its last paragraph
    const Textdokument* gemeinsam = nullptr; // the serial letters' common text, after the salutation

    enum class Serie { Druck, Offen, Vorlage };
    static Variante serienbrief(Serie art, const Textdokument* gemeinsam);
};

// The generated letterhead: empties the control, sets the top margin and types the whole
// letter (letterhead or nine empty lines, address block, date, references, salutation,
// text block, closing formula, attachments).
void erstellen(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v = {});

// The user's letterhead: the control holds the loaded template; the letter follows its
// last character, with the template's page, margins and format at its end.
void mitVorlage(TextSteuerung& tx, const Briefdaten& b, const QDate& heute, const Variante& v = {});

// The text block of slot nr (0: none) into the record: its text, font and colour when it
// was read, else empty entries.
void bausteinEintragen(Briefdaten& b, int nr, const Textbaustein* baustein);

// The date line: "07. Dezember 2026", German month names whatever the system says.
QString datumText(const QDate& tag);

// The letterhead template "Briefkopf.txm": the letter folder's copy, else the program
// folder's; empty when neither folder has one (both with a trailing "/").
inline const QString& VorlageName = Briefordner::Briefkopf;
QString vorlagePfad(const QString& datenPfad, const QString& progPfad);
// The message when there is none; it names the letter folder, where the user should put it.
QString vorlageFehltText(const QString& datenPfad);

} // namespace Briefbau

} // namespace scribolo
