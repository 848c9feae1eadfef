#pragma once
// The file work behind creating, renaming and deleting books, without any window: the
// checks of typed years and names, the file names they give, and the making of a new
// book from the template with or without data of an existing book.
//
// A new book is always made complete under a temporary name in the data folder and only
// then renamed into place: a copy or a take-over that fails leaves neither a half-made
// book nor a damaged old one behind, and a book that is replaced stays whole until the
// new one is ready.
#include <QChar>
#include <QString>

namespace kassolo {

namespace Buchdateien {

// The characters a book name never holds: \ / < > * . ? : ; , |
inline const QString verboteneZeichen = QStringLiteral("\\/<>*.?:;,|");
bool zeichenErlaubt(QChar c);
// A name as typed: 1 to 25 characters, none of them forbidden. Blanks count and are kept.
bool nameGueltig(const QString& name);
// A typed year: a whole number from 1000 to 3000 ("0999" is 999 and so refused).
bool jahrGueltig(const QString& text);
// The number a year box holds; 0 when it is no number.
int jahrWert(const QString& text);

// "<jahr> Kassolo.zkh", or with a name "<jahr> <name> Kassolo.zkh".
QString neuerBuchname(const QString& jahr, const QString& name = QString(), bool mitName = false);
// The name a book takes when it is renamed: "<jahr> <name>.zkh".
QString umbenannterName(const QString& jahr, const QString& name);

// The parts the rename window offers for a file name: the first four characters as the
// year, the sixth up to the extension as the name. A name shorter than nine characters
// gives no name (hatName false).
struct NamensTeile {
    QString jahr;
    QString name;
    bool hatName = false;
};
NamensTeile teilen(const QString& dateiname);

// ---- creating ----
enum class Uebernahme { NurNamen, Leer, OhneEinzelnachweise };

struct Auftrag {
    QString vorlage; // the template, absolute
    QString ziel;    // the new book, absolute
    QString quelle;  // the chosen book, absolute (not needed for Leer)
    Uebernahme art = Uebernahme::Leer;
    bool einnahmen = true; // with NurNamen: which category tables give their names
    bool fixeKosten = true;
    bool sonstigeKosten = true;
    bool ersetzen = false; // the user agreed to replace an existing target
};

struct Ergebnis {
    enum Status {
        Angelegt,      // the book is in place
        ZielVorhanden, // the target exists and replacing was not agreed
        QuelleIstZiel, // the chosen book would be replaced by the book made from it
        KopieFehlt,    // a file copy failed: nothing was left behind
        Fehler         // opening, taking over or emptying failed: nothing was left behind
    };
    Status status = Fehler;
    int nummer = 0;       // error number for the error report
    QString beschreibung; // its description
    bool ok() const { return status == Angelegt; }
};

// Makes the new book. With OhneEinzelnachweise its 36 itemized tables are emptied in one
// transaction: all of them or, on an error, none and no book.
// The new book is written under a hidden temporary name (Dateikopie::NeueDatei) and
// renamed into place; its writer holds a lock on the temporary while it works.
Ergebnis anlegen(const Auftrag& auftrag);

// Removes what writes of the program that were killed left in the data folder (see
// Dateikopie::verwaisteEntfernen): its temporaries whose writer no longer holds its lock,
// interrupted sets, and the settings files' temporaries. Called at start and before every
// creation. Returns how many were removed.
int verwaisteEntfernen(const QString& ordner);

// ---- renaming and deleting ----
struct DateiErgebnis {
    bool ok = false;
    QString meldung; // a German message that names the file
};

// Renames a book to the target path. A target that is another existing file is replaced
// only with ersetzen, and then at one stroke, so a failed rename loses neither file.
// A target that is the book itself (the same name, also in another case) is renamed in
// place. The read-only state of the source is cleared first.
DateiErgebnis umbenennen(const QString& quelle, const QString& ziel, bool ersetzen);

// Deletes a book file and a journal SQLite may have left beside it, so that a later book
// of the same name does not take it over (Dateikopie::loeschen).
DateiErgebnis loeschen(const QString& pfad);

} // namespace Buchdateien

} // namespace kassolo
