/*
 * Fills the window list with an opener for each document dialog, so menus and toolbar reach a
 * dialog by its name alone. An opener looks up the active document when it runs, not when it is
 * registered, so it follows the user from window to window. The openers hold the frame by
 * reference, so the frame must outlive their use.
 */
#include "mainwindow/anmeldung.h"

#include "textsteuerung/druckvorschau.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/rahmenansicht.h"
#include "mainwindow/seitendialoge.h"
#include "mainwindow/steuerdialoge.h"
#include "textsteuerung/textsteuerung.h"

namespace scribolo {

namespace {
// A modal dialog of type T on the active document; nothing while none is open. While it
// works on the document the toolbar waits, and is refreshed once it has closed.
template <class T> void aufAktivem(Rahmenansicht& rahmen)
{
    TextSteuerung* tx = rahmen.aktivesDokument();
    if (!tx)
        return;
    // Declared before the dialog, so it is destroyed after it: the lock still holds while the
    // dialog's destructor runs.
    Rahmenansicht::Sperre sperre(rahmen);
    T dlg(*tx, rahmen.fenster());
    dlg.exec();
}
} // namespace

void DokumentDialogeAnmelden(Fensterliste& liste, Rahmenansicht& rahmen)
{
    SteuerDialogeAnmelden();
    liste.anmelden(QStringLiteral("frmPageDlg"), [&rahmen] { aufAktivem<frmPageDlg>(rahmen); });
    liste.anmelden(QStringLiteral("frmHeaderProperties"), [&rahmen] { aufAktivem<frmHeaderProperties>(rahmen); });
    liste.anmelden(QStringLiteral("frmTableDlg"), [&rahmen] { aufAktivem<frmTableDlg>(rahmen); });
    liste.anmelden(QStringLiteral("frmFramesDlg"), [&rahmen] { aufAktivem<frmFramesDlg>(rahmen); });
    liste.anmelden(QStringLiteral("frmImageDlg"), [&rahmen] { aufAktivem<frmImageDlg>(rahmen); });
    liste.anmelden(QStringLiteral("frmHyperlink"), [&rahmen] { aufAktivem<frmHyperlink>(rahmen); });
    liste.anmelden(QStringLiteral("frmWordCount"), [&rahmen] { aufAktivem<frmWordCount>(rahmen); });
    // Takes the document pointer unchecked, so this dialog opens with null too while no document
    // is open.
    liste.anmelden(QStringLiteral("frmFonts"), [&rahmen] {
        frmFonts dlg(rahmen.aktivesDokument(), rahmen.fenster());
        dlg.exec();
    });
    liste.anmelden(QStringLiteral("frmPrintPreview"), [&rahmen] {
        TextSteuerung* tx = rahmen.aktivesDokument();
        if (!tx)
            return;
        frmPrintPreview v(rahmen.fenster());
        // The first two numbers stay as the preview set them. Only the copies are handed back, at
        // least 1; without an answer from the print setup the result is false.
        v.druckEinrichtung = [&rahmen](int&, int&, int& kopien) {
            const std::optional<Druckangaben> angaben = rahmen.druckEinrichten();
            if (!angaben)
                return false;
            kopien = qMax(1, angaben->kopien);
            return true;
        };
        v.ShowPreview(*tx);
    });
    liste.anmelden(QStringLiteral("frmAbout"), [&rahmen] {
        frmInfo dlg(rahmen.fenster());
        dlg.exec();
    });
}

} // namespace scribolo
