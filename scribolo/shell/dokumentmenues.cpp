// The menus of a document window. Each entry hands over to the frame, the file commands
// or the commands on the active document at once.
#include "druckvorschau.h"
#include "dokument/global.h"
#include "formbau.h"
#include "shell/dateien.h"
#include "shell/frmmdichild.h"
#include "shell/frmmdiparent.h"
#include "shell/globalbefehle.h"
#include "textsteuerung.h"

#include <QAction>
#include <QMenu>

using namespace Global;
using Formbau::Eintrag;
using Formbau::trenner;

namespace {
// Asked for at each use rather than stored, so the entries hold no pointer to the frame.
frmMDIParent* rahmen() { return frmMDIParent::haupt(); }

// The menu belongs to the given window and is deleted with it. Menu and menu action get the same
// object name, so either can be found by it.
QMenu* menue(QWidget* fenster, const char* name, const QString& text, const std::vector<Eintrag>& eintraege)
{
    auto* m = new QMenu(text, fenster);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    Formbau::menueFuellen(m, eintraege);
    return m;
}
} // namespace

// Builds the menus once for this window, in the order in which they are kept in m_menues. The text
// control must already exist, because its pointer is copied into the entries. Some entries use
// that pointer, while others act on the active document; both mean the same document as long as
// the menus show only while their window is active.
void frmMDIChild::menuesBauen()
{
    TextSteuerung* tx = TXTextControl1;
    // The setup dialog reports back through the globals gDruckAbbruch and gKopien, so they may be
    // read only after PrintSetup has returned.
    const auto drucken = [tx] {
        rahmen()->PrintSetup();
        if (!gDruckAbbruch)
            Dateien::PrintDocument(*tx, gKopien);
    };
    const auto vorschau = [this, tx] {
        frmPrintPreview v(this);
        // The preview calls this when it needs the print setup. The first two values are left as
        // they came; false means the user cancelled, and then the number of copies is untouched
        // too.
        v.druckEinrichtung = [](int&, int&, int& kopien) {
            rahmen()->PrintSetup();
            if (gDruckAbbruch)
                return false;
            // At least one copy is handed back: 0 becomes 1, while 3 stays 3.
            kopien = qMax(1, gKopien);
            return true;
        };
        v.ShowPreview(*tx);
    };
    // The close entry closes the parent widget, the frame's window around this one, and not this
    // widget alone; the exit entry closes the frame itself. The two printing lambdas above are
    // copied into their entries, so they outlive this method.
    m_menues << menue(
        this, "mnuFile", QStringLiteral("&Datei"),
        {{"mnuFile_New", QStringLiteral("&Neu"), [] { NewDocument(); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_N)},
         {"mnuFile_Open", QStringLiteral("&Öffnen..."), [] { Dateien::FileOpen(); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_O)},
         {"mnuFileClose", QStringLiteral("S&chließen"), [this] { parentWidget()->close(); }},
         {"mnuFileSave", QStringLiteral("&Speichern"), [] { Dateien::FileSave(); }, Eintrag::Normal,
          QKeySequence(Qt::CTRL | Qt::Key_S)},
         {"mnuFile_SaveAs", QStringLiteral("Speichern &unter"), [] { Dateien::FileSaveAs(); }},
         {"mnuFile_Export", QStringLiteral("&Export..."), [] { Dateien::FileExport(); }},
         trenner(),
         {"mnuFile_PrintPreview", QStringLiteral("Druck&vorschau"), vorschau},
         {"mnuFile_Print", QStringLiteral("&Drucken"), drucken, Eintrag::Normal, QKeySequence(Qt::CTRL | Qt::Key_P)},
         {"mnuPrintAll", QStringLiteral("Drucken alle"), [] { rahmen()->GetMDIChildCount(); }},
         trenner(),
         {"mnuFile_Exit", QStringLiteral("&Beenden"), [] { rahmen()->close(); }}});
    // Undo and redo go straight to this window's control, the other entries through the commands
    // on the active document. Find and replace share one command and differ only in the number
    // passed, 1 for finding and 2 for replacing.
    m_menues << menue(this, "mnuEdit", QStringLiteral("&Bearbeiten"),
                      {{"mnuEdit_Undo", QStringLiteral("&Rückgängig"), [tx] { tx->Undo(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_Z)},
                       {"mnuEdit_Redo", QStringLiteral("&Wiederholen"), [tx] { tx->Redo(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_Y)},
                       trenner(),
                       {"mnuEdit_Cut", QStringLiteral("&Ausschneiden"), [] { EditCut(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_X)},
                       {"mnuEdit_Copy", QStringLiteral("&Kopieren"), [] { EditCopy(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_C)},
                       {"mnuEdit_Paste", QStringLiteral("&Einfügen"), [] { EditPaste(); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_V)},
                       {"mnuEdit_Delete", QStringLiteral("&Löschen"), [] { EditDelete(); }},
                       trenner(),
                       {"mnuEdit_Find", QStringLiteral("&Suchen..."), [] { EditFind(1); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_F)},
                       {"mnuEdit_Replace", QStringLiteral("&Ersetzen..."), [] { EditFind(2); }, Eintrag::Normal,
                        QKeySequence(Qt::CTRL | Qt::Key_H)},
                       trenner(),
                       {"mnuEdit_SelectAll", QStringLiteral("Alles &Markieren"), [] { EditSelectAll(); },
                        Eintrag::Normal, QKeySequence(Qt::CTRL | Qt::Key_A)}});
    // These entries concern all document windows, so they go to the frame and use nothing of this
    // window. The number passed picks the arrangement and must stay with its caption if entries
    // are moved.
    m_menues << menue(this, "mnuWindow", QStringLiteral("&Fenster"),
                      {{"mnuWindow_Cascade", QStringLiteral("Über&lappend"), [] { rahmen()->Arrange(0); }},
                       {"mnuWindow_TileHorizontal", QStringLiteral("&Übereinander"), [] { rahmen()->Arrange(1); }},
                       {"mnuWindow_TileVertical", QStringLiteral("&Nebeneinander"), [] { rahmen()->Arrange(2); }},
                       {"mnuWindow_ArrangeIcons", QStringLiteral("&Symbole anordnen"), [] { rahmen()->Arrange(3); }}});
}
