#pragma once
// What Kassolo's start-up decides before its start window shows: the folders, portable
// mode, the year of a book, the preselected book, the renaming of older book files and
// which launch commands are available. No window is needed for any of it.
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace kassolo {

namespace Startlogik {

// The program runs portably when its own folder lies on a removable drive.
// (The test is the suite's: Plattform::istPortabel.)
using Plattform::istPortabel;

// Kassolo's data folder: "ZK-Kassolo/" below home, "Daten/" beside a portable program;
// installed, "PfadDatenbank.txt" there moves it to "ZK-Kassolo/" below the base folder it
// names, while portable the data stay beside the program. A setting that names no folder
// is deleted without a word.
Programm::DatenordnerRegeln datenordner();
// "PfadDatenbank.txt" of the running program in its mode: where the choice is written and
// where start-up looks for it before it knows of any other folder.
QString einstellungsDatei(bool portabel);

// The folders of the suite's other programs that Kassolo uses when installed: the word
// processor's letters and the address databases (the older one in the default data
// folder). Empty when portable.
struct AndereOrdner {
    QString briefPfad;
    QString adressDb60;
    QString adressDb50;
};
AndereOrdner andereOrdner(const QString& home, const QString& standardDatenPfad, bool portabel);

// The year of a book: the leading digits of the first four characters of its name
// (blanks among them skipped); 0 when the name does not begin with a digit.
int jahrAusDateiname(const QString& name);

// The row of the list of books to preselect: this year's book, else last year's, else
// the one chosen before, else the last; -1 for an empty list. This or last year's book
// loses its read-only state and is returned in *gewaehlt.
int vorauswahl(const QString& datenPfad, const QStringList& buecher, int jahr, const QString& vorher,
               QString* gewaehlt);

// Older book files "*.qth" take the book extension. When a book already bears that name
// it first moves aside to "<name><stamp>.zkh"; the stamp is day, hour, minute and second
// without leading zeros (15th, 09:05:07 -> 15957).
struct Umbenennung {
    QString von;
    QString nach;
};
QString zeitstempel(const QDateTime& jetzt);
QList<Umbenennung> alteBuecherPlan(const QString& datenPfad, const QStringList& qthDateien, const QDateTime& jetzt);
// Carries out the plan in order; a rename that fails is passed over.
void alteBuecherUmbenennen(const QString& datenPfad, const QDateTime& jetzt);

// The books of the data folder ("*.zkh"), sorted as a file list shows them.
QStringList buecher(const QString& datenPfad);
// Books of the data folder whose file names are no valid UTF-8: they cannot be listed or
// opened by name. Their names as they can be shown (undecodable bytes as "?").
QStringList unlesbareBuecher(const QString& datenPfad);
// The message that says why such books cannot be used.
QString unlesbareBuecherMeldung(const QStringList& namen);

// The suite's programs below the program folder whose presence enables a launch command.
struct Programme {
    bool verbrauch = false; // "Vorazidurazurezezud/Riduruzid"
    bool brief = false;     // "Scribolo"
    bool warlino = false;   // "Warlino"
    bool kapselo = false;   // "Kapselo"
};
Programme vorhandeneProgramme(const QString& progPfad);

} // namespace Startlogik

} // namespace kassolo
