#pragma once
// What Kassolo's start-up decides before its start window shows: the folders, portable
// mode, the year of a book, the preselected book, the renaming of older book files and
// which launch commands are available. No window is needed for any of it.
#include "plattform.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Startlogik {

// The program runs portably when its own folder lies on a removable drive.
// (The test is the suite's: Plattform::istPortabel.)
using Plattform::istPortabel;

struct Ordner {
    QString datenPfad;
    QString briefPfad;
    QString adressDb60;
    QString adressDb50;
};
// The default data folder of the mode (created when missing; home itself is not),
// then the move through "PfadDatenbank.txt" in that default folder: installed, an
// existing base folder moves the data folder to its "ZK-Kassolo/"; a setting that names
// a missing folder is deleted; in portable mode the data folder stays "Daten/" beside
// the program. Failures end the step silently with what was settled so far.
Ordner ordnerEinrichten(const QString& progPfad, const QString& home, bool portabel);
// The folder named in "PfadDatenbank.txt" (first field), empty when none can be read.
QString gespeicherterBasisOrdner(const QString& standardDatenPfad);

// The year of a book: the leading digits of the first four characters of its name
// (blanks among them skipped); 0 when the name does not begin with a digit.
int jahrAusDateiname(const QString& name);

// This year's book, else last year's, when it exists in the data folder; empty otherwise.
// A chosen book loses its read-only state.
QString vorauswahl(const QString& datenPfad, int jahr);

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
