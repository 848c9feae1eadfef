#pragma once
// Every message box, input box and file, colour or folder dialog of the suite goes
// through this layer. A test switches on the script and hands in the answers before the
// code under test asks; nothing then blocks, and every question asked is logged so the
// test can check its text and title.
#include <QList>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace Dialoge {

enum class Knoepfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen, WiederholenAbbrechen, AbbrechenWiederholenIgnorieren };
enum class Symbol { Keins, Kritisch, Frage, Ausruf, Information };
enum class Antwort { OK, Abbrechen, Ja, Nein, Wiederholen, Ignorieren };

// Returns the button the user pressed. An empty title shows the program's title
// (Programm::titel).
Antwort meldung(QWidget* besitzer, const QString& text, Knoepfe knoepfe = Knoepfe::OK, Symbol symbol = Symbol::Keins,
                const QString& titel = QString());
// The same with the button that is preselected (Enter presses it) named, for questions
// whose safe answer is not the first button ("overwrite?" preselects "Nein"). With the
// script on and no answer left, the preselected button answers.
Antwort meldung(QWidget* besitzer, const QString& text, Knoepfe knoepfe, Symbol symbol, const QString& titel,
                Antwort vorgabe);
// A question with buttons of its own ("Überschreiben", "Abbrechen"): each text with the
// answer it gives, in the order shown. vorgabe is preselected (and answers the script
// when it has no answer left); the last button answers Esc and the close box.
struct Knopf {
    Antwort antwort;
    QString text;
};
Antwort meldung(QWidget* besitzer, const QString& text, const QList<Knopf>& knoepfe, Symbol symbol,
                const QString& titel, Antwort vorgabe);
// The error report of file and database work: "Fehler # <nummer> wurde ausgelöst von
// <quelle>", a carriage return and the description, titled "Fehler".
void fehlerMelden(QWidget* besitzer, int nummer, const QString& quelle, const QString& beschreibung);
// An input box; *abgebrochen tells a cancel from an empty answer.
QString eingabe(QWidget* besitzer, const QString& frage, const QString& titel = QString(),
                const QString& vorgabe = QString(), bool* abgebrochen = nullptr);

// ---- script for tests ----
struct Frage {
    QString art; // "meldung", "eingabe", "oeffnen", "speichern", "farbe", "ordner"
    QString titel;
    QString text;
};
struct Skript {
    bool aktiv = false;
    QList<Antwort> antworten; // message boxes
    QStringList eingaben;     // input boxes (a null string answers "cancel")
    QStringList dateien;      // open and save dialogs (empty answers "cancel")
    QList<int> farben;        // colour dialog (-1 answers "cancel")
    QStringList ordner;       // folder dialog (empty answers "cancel")
    QList<Frage> protokoll;   // every question asked while the script is on
};
// Switches the script on (with empty answer lists and log) and returns it.
Skript& skriptStarten();
// The script; aktiv is false outside tests.
Skript& skript();
void skriptBeenden();

} // namespace Dialoge

// The file dialogs. Filters come as pairs "description|pattern|..."; the result is the
// chosen full path (clean, nothing to cut off) or an empty text when cancelled.
namespace ComDialog {
QString ShowOpen(QWidget* besitzer, const QString& filter, const QString& titel, const QString& startOrdner);
// vorschlag is the file name proposed in the name box.
// standardEndung ("bmp") is added to a name typed without one before the dialog asks
// about replacing an existing file.
QString ShowSave(QWidget* besitzer, const QString& filter, const QString& titel, const QString& startOrdner,
                 const QString& vorschlag, const QString& standardEndung = QString());
// "a|b|c|d" to Qt's name filters: each description with its patterns ("b", "x;y") in
// the parentheses Qt reads them from; a trailing "|" makes no difference. A dialog set up
// by einrichten shows each description as it is given, followed by its patterns only when
// the description does not name them already.
QString filterAlsQt(const QString& filter);
// The suite's file dialog: Qt's own (the same on every desktop), German labels, the
// filters shown as filterAlsQt says; open an existing file, or save under any name.
void einrichten(QFileDialog& dialog, bool speichern);
// The filter the user left chosen in such a dialog, counted from 1 (0: none).
int filterNummer(const QFileDialog& dialog);
} // namespace ComDialog

// The colour dialog: the chosen colour as 0x00BBGGRR, or -1 when cancelled. Custom
// colours are not kept from one call to the next.
namespace FarbAuswahl {
int FarbeWaehlen(QWidget* besitzer, bool vollstaendig = false);
}

// The folder dialog: the chosen folder (a root comes back as "/", every other folder
// without a trailing "/"), or an empty text when cancelled. With mitDateien the folders
// list their files too, and the full path of the chosen file comes back.
namespace modBrowseForFolder {
QString OrdnerWaehlen(const QString& titel, const QString& startOrdner, QWidget* besitzer, bool statuszeile = false,
                      const QString& wurzel = QString(), bool neuerStil = true, bool mitDateien = false);
}
