/*
 * Carries out the small commands on whichever document is active at the moment of the call. The
 * text commands ask the frame for that control through aktiv() each time and do nothing when it
 * returns null, so callers need no check of their own. The commands for the toolbar, format bar
 * and status bar go to the frame itself and do nothing without one.
 */
#include "mainwindow/globalbefehle.h"

#include "dialoge.h"
#include "dokument/global.h"
#include "plattform.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/leisten.h"
#include "textsteuerung.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>

TextSteuerung* Global::aktiv()
{
    frmMDIParent* rahmen = frmMDIParent::haupt();
    frmMDIChild* f = rahmen ? rahmen->ActiveForm() : nullptr;
    return f ? f->TXTextControl1 : nullptr;
}

// Stricter than aktiv(): the active window must also sit in a visible parent widget, so this can
// be false while aktiv() still returns a control.
bool Global::IsDocumentActive()
{
    frmMDIParent* rahmen = frmMDIParent::haupt();
    frmMDIChild* f = rahmen ? rahmen->ActiveForm() : nullptr;
    return f && f->parentWidget() && f->parentWidget()->isVisible();
}

// Clip() picks its action by number; the commands here pass 1 to cut, 2 to copy, 3 to paste and 4
// to delete.
void Global::EditCut()
{
    if (TextSteuerung* tx = aktiv())
        tx->Clip(1);
}

void Global::EditCopy()
{
    if (TextSteuerung* tx = aktiv())
        tx->Clip(2);
}

void Global::EditPaste()
{
    if (TextSteuerung* tx = aktiv())
        tx->Clip(3);
}

void Global::EditDelete()
{
    if (TextSteuerung* tx = aktiv())
        tx->Clip(4);
}

void Global::EditFind(int modus)
{
    if (TextSteuerung* tx = aktiv())
        tx->FindReplace(modus);
}

void Global::EditSelectAll()
{
    TextSteuerung* tx = aktiv();
    if (!tx)
        return;
    // The pointer shape is saved so that one set elsewhere comes back after the selection.
    const int zeiger = tx->MousePointer();
    tx->setMousePointer(11);
    tx->setSelStart(0);
    tx->setSelLength(-1);
    tx->setMousePointer(zeiger);
}

void Global::UpdateToolbar()
{
    if (frmMDIParent* rahmen = frmMDIParent::haupt())
        rahmen->UpdateToolbar();
}

frmMDIChild* Global::NewDocument()
{
    frmMDIParent* rahmen = frmMDIParent::haupt();
    if (!rahmen)
        return nullptr;
    // The name is set before the window is shown, and the toolbar is refreshed last, when the new
    // window is already the active one.
    frmMDIChild* f = rahmen->neuesFenster();
    f->setzeOhneDatei(QStringLiteral("Unbenannt"));
    rahmen->zeigen(f);
    UpdateToolbar();
    return f;
}

void Global::FormatColor(int art)
{
    TextSteuerung* tx = aktiv();
    if (!tx)
        return;
    const int jetzt = art == 1 ? tx->ForeColor() : tx->TextBkColor();
    // haupt() and ActiveForm() need no null check here: aktiv() has just returned a control
    // through both.
    const int farbe = FarbAuswahl::FarbeWaehlen(frmMDIParent::haupt()->ActiveForm(), false);
    // A result of -1 changes nothing, and neither does picking the present colour again, such as
    // 255 over 255.
    if (farbe == -1 || (jetzt != -1 && jetzt == farbe))
        return;
    if (art == 1)
        tx->setForeColor(farbe);
    else
        tx->setTextBkColor(farbe);
}

void Global::ToggleToolbar()
{
    if (frmMDIParent* rahmen = frmMDIParent::haupt())
        rahmen->Toolbar1->setVisible(!rahmen->Toolbar1->isVisible());
}

void Global::ToggleFormatBar()
{
    if (frmMDIParent* rahmen = frmMDIParent::haupt())
        rahmen->TXButtonBar1->setVisible(!rahmen->TXButtonBar1->isVisible());
}

void Global::ToggleStatusBar()
{
    if (frmMDIParent* rahmen = frmMDIParent::haupt())
        rahmen->TXStatusBar1->setVisible(!rahmen->TXStatusBar1->isVisible());
}

// Asks isHidden(), the ruler's own flag, because isVisible() would also be false while the window
// around it is not shown.
void Global::ToggleRuler(frmMDIChild& fenster)
{
    // The text control takes the ruler's place through the window's layout.
    fenster.TXRuler1->setVisible(fenster.TXRuler1->isHidden());
}

void Global::StartCalculator() { Plattform::StartCalculator(gProgPfad); }

bool Global::FolderExists(const QString& pfad) { return Plattform::OrdnerVorhanden(pfad); }
