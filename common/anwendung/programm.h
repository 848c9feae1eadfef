#pragma once
// The shell every program of the suite runs in: who the program is (programmidentitaet.h:
// title, version, settings store, where its exports start), its whole run in main(), its end, and where
// its data lie: the data folder of the mode, moved by a settings file the user writes,
// the files found there and a new file made from the template in the program folder.
// It holds no window: what goes wrong comes back as a value, the window says it.
#include "datenbank/dateikopie.h"
#include "grundwerte/programmidentitaet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace Programm {

// The whole run of a program, called once from main(): freed memory is kept for the next
// large table, the application is made with the identity and Qt's German texts,
// startfenster shows the start window, and the event loop runs. Returns the exit code.
int ausfuehren(int argc, char** argv, Identitaet id, const std::function<void()>& startfenster);

// Qt's own texts (standard buttons, the print and file dialogs, its messages) in German,
// from the translation Qt installs ("qtbase_de"); called once the application exists.
// False when that translation is not installed: Qt's texts then stay English.
bool qtTexteDeutsch();

// Ends the program at once (a cancelled login, "Abbrechen" in a start window, a changed
// data folder that needs a new start). Nothing may be open for writing at that moment.
// Tests put a hook in its place that only records the call.
void beenden();
inline std::function<void()> beendenHook;

// ---- the data folder ----

// Where a program keeps its data, as folder texts each ending with "/".
struct DatenordnerRegeln {
    QString imHome;      // installed: the default folder below the home folder
    QString imProgramm;  // portable: the default folder below the program folder
    QString unterBasis;  // moved: the folder below the base folder the setting names
    QString einstellung; // the settings file in the default folder that names the base folder
    // Portable, a setting is checked but the data stay in the default folder.
    bool portabelVerschiebbar = true;
    // A setting that cannot be followed (unreadable, empty, relative, no existing folder,
    // its subfolder cannot be made): the default folder is used, and either
    // Hinweisen: the setting stays and the user is told why it was not followed, or
    // Loeschen: a setting that names no existing folder is deleted, and nothing is said.
    enum class BeiFehler { Hinweisen, Loeschen } schlechteEinstellung = BeiFehler::Hinweisen;
};

struct Datenordner {
    QString standardPfad; // the default folder of the mode (where the setting lives)
    QString datenPfad;    // the folder in force
    QString basisPfad;    // the base folder of the setting in force, with "/"; empty when none
    QString hinweis;      // why a setting was not followed, for the user; empty when none
};

// The default folder of the mode.
QString standardOrdner(const DatenordnerRegeln& regeln, const QString& progPfad, const QString& home, bool portabel);
// The data folder of a start: the default folder, moved below the base folder that the
// setting names. Missing folders below home, the program folder or the base folder are
// made (those three never); a folder that cannot be made shows up as an empty list later.
Datenordner datenordnerEinrichten(const DatenordnerRegeln& regeln, const QString& progPfad, const QString& home,
                                  bool portabel);

// Replaces the setting with one record naming the base folder (a read-only file too).
// False with *fehler set when it could not be written.
[[nodiscard]] bool einstellungSchreiben(const QString& datei, const QString& basisOrdner, QString* fehler = nullptr);
enum class Loeschung { KeineEinstellung, Geloescht, Fehlgeschlagen };
// Removes the setting; a missing file is nothing to do. *fehler: why it failed.
Loeschung einstellungLoeschen(const QString& datei, QString* fehler = nullptr);

// ---- the files of the data folder ----

// The files of the folder that match the pattern ("*.zkh", in any case), sorted by name
// as a file list shows them; empty for an empty folder text.
QStringList dateien(const QString& ordner, const QString& muster);
// The entry to preselect: the first of the preferred names that the list holds (exactly
// so), else its first or last entry; -1 for an empty list.
enum class Sonst { Erste, Letzte };
int vorauswahl(const QStringList& liste, const QStringList& bevorzugt, Sonst sonst);

// A new file as a copy of the template, never over an existing one: 0, or ENOENT (no
// template), EISDIR (a folder under the target's name), EEXIST (the file exists) or the
// copy's error, with *grund naming the file. A failed copy leaves nothing behind; the new
// file gets rechte, never the template's permissions.
int ausVorlage(const QString& vorlage, const QString& ziel, Dateikopie::Rechte rechte, QString* grund = nullptr);

} // namespace Programm
