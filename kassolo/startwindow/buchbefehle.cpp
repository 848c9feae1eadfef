/*
 * Connects the start window's buttons and menu entries to creating, renaming and deleting books.
 * The create, rename and delete handlers share one pattern: remember the selection, run a modal
 * dialog in a block of its own, read the list again and put a selection back. Rereading has to
 * come before selecting, because the dialog may have changed the books on disk. BuchNeuAnlegen
 * works without the create window: it copies the template into the data folder, and the delete
 * path falls back on it when the list ends up empty.
 */
#include "startwindow/startbefehle.h"

#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "startwindow/frmanlegen.h"
#include "startwindow/frmloesche.h"
#include "startwindow/frmneuanlegen.h"
#include "startwindow/frmsplash.h"
#include "startwindow/frmumbenennen.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QListWidget>
#include <cerrno>

namespace kassolo {

namespace {
void klick() { Plattform::tonAbspielen(Global::gProgPfad + QStringLiteral("click.wav")); }

// Opens the create window in its mode; afterwards the list shows the new book and keeps
// the book that was selected before (or the last one, when that is gone).
void anlegenZeigen(frmSplash* fenster, Anlegemodus modus)
{
    // Taken before the dialog opens, because rereading the list afterwards can lose the selection.
    const QString vorher = fenster->ausgewaehltesBuch();
    {
        frmAnlegen anlegen(modus, vorher, fenster);
        anlegen.exec();
    }
    fenster->listeNeuLesen();
    if (!fenster->waehleBuch(vorher) && fenster->filFiles->count() > 0)
        fenster->filFiles->setCurrentRow(fenster->filFiles->count() - 1);
}

// The choice is copied out before the choice window is destroyed, so that window is gone when the
// create window opens. A value other than the two tested opens nothing.
void picAnlegen_Click(frmSplash* fenster)
{
    klick();
    frmNeuAnlegen::Wahl gewaehlt;
    {
        frmNeuAnlegen wahl(fenster);
        wahl.exec();
        gewaehlt = wahl.wahl();
    }
    if (gewaehlt == frmNeuAnlegen::Wahl::NeuesJahr)
        anlegenZeigen(fenster, Anlegemodus::NeuesJahr);
    if (gewaehlt == frmNeuAnlegen::Wahl::WeiteresBuch)
        anlegenZeigen(fenster, Anlegemodus::WeiteresBuch);
}

void umbenennenZeigen(frmSplash* fenster)
{
    klick();
    fenster->NachUmbenennen = true;
    // The row is remembered rather than the name, as the name is what the dialog may change.
    const int index = fenster->filFiles->currentRow();
    {
        frmUmbenennen umbenennen(index, fenster);
        umbenennen.exec();
    }
    fenster->listeNeuLesen();
    // With index 2, three remaining rows select row 2 again, while two rows give -1, which leaves
    // no current row.
    fenster->filFiles->setCurrentRow(index < fenster->filFiles->count() ? index : -1);
}

void loeschenZeigen(frmSplash* fenster)
{
    klick();
    {
        frmLoesche loeschen(frmLoesche::vomStartfenster(fenster->filFiles->currentRow()), fenster);
        loeschen.exec();
    }
    fenster->listeNeuLesen();
    if (fenster->filFiles->count() == 0) {
        // Never without a book: the one of the current year takes the place of the last.
        BuchNeuAnlegen(QDate::currentDate().year(), fenster);
        // The list was read before the replacement book existed, so it is read once more. If
        // creating that book failed, the count stays 0 and the selection below is skipped.
        fenster->listeNeuLesen();
    }
    if (fenster->filFiles->count() > 0)
        fenster->filFiles->setCurrentRow(0);
}
} // namespace

// Returns the new book's file name without its folder, or an empty string after the failure has
// been reported to the user over besitzer.
QString BuchNeuAnlegen(int jahr, QWidget* besitzer)
{
    using namespace Global;
    // The parts are joined without a separator, so both folder paths must already end with one.
    const QString ziel = gDatenPfad + Jahresbuch::dateiname(jahr);
    QString grund;
    // The result is an errno-style code with 0 for success; grund receives the reason that two of
    // the messages pass on.
    switch (Programm::ausVorlage(gProgPfad + Jahresbuch::Vorlage, ziel, Dateikopie::Rechte::Privat, &grund)) {
    case 0: return QFileInfo(ziel).fileName();
    case EISDIR:
        // Something else under the book's name (a folder) is no damaged book: say what it is.
        Dialoge::meldung(besitzer,
                         QStringLiteral("Im Datenordner gibt es unter dem Namen \"%1\" keine Datei, sondern einen "
                                        "Ordner. Das Buch für %2 kann deshalb nicht angelegt werden. Benennen Sie den "
                                        "Ordner bitte um oder verschieben Sie ihn.")
                             .arg(QFileInfo(ziel).fileName())
                             .arg(jahr),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Kassolo"));
        return QString();
    // The numbers and texts the suite has always shown for these failures.
    case ENOENT: Dialoge::fehlerMelden(besitzer, 53, QStringLiteral("Kassolo"), grund); return QString();
    case EEXIST: Dialoge::fehlerMelden(besitzer, 58, QStringLiteral("Kassolo"), grund); return QString();
    default:
        // Any other code ends here, with a text built from the full target path instead of grund.
        Dialoge::fehlerMelden(besitzer, 75, QStringLiteral("Kassolo"),
                              QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: %1").arg(ziel));
        return QString();
    }
}

// Call it once, after the window's buttons and actions exist: a second call would connect the
// lambdas again and open the dialogs twice. The window is also the context object, so the
// connections end with it.
void BuchBefehleVerbinden(frmSplash* fenster)
{
    QObject::connect(fenster->picAnlegen, &QAbstractButton::clicked, fenster, [fenster] { picAnlegen_Click(fenster); });
    // The menu entries already name their mode, so they skip the choice window and the click
    // sound.
    QObject::connect(fenster->mnuNeuJahr, &QAction::triggered, fenster,
                     [fenster] { anlegenZeigen(fenster, Anlegemodus::NeuesJahr); });
    QObject::connect(fenster->mnuNeuBenutzer, &QAction::triggered, fenster,
                     [fenster] { anlegenZeigen(fenster, Anlegemodus::WeiteresBuch); });
    QObject::connect(fenster->picUmbenennen, &QAbstractButton::clicked, fenster,
                     [fenster] { umbenennenZeigen(fenster); });
    QObject::connect(fenster->mnuUmb, &QAction::triggered, fenster, [fenster] { umbenennenZeigen(fenster); });
    QObject::connect(fenster->picDelete, &QAbstractButton::clicked, fenster, [fenster] { loeschenZeigen(fenster); });
    QObject::connect(fenster->mnuKslDel, &QAction::triggered, fenster, [fenster] { loeschenZeigen(fenster); });
}

} // namespace kassolo
