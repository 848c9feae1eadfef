/*
 * Adds the entry that switches books and the help menu to the main window's menu bar; both entries
 * open their dialog modally on the window that the Buchwechsel supplies.
 */
#include "startwindow/buchwechselmenue.h"

#include "oberflaeche/frmabout.h"
#include "mainwindow/hauptansicht.h"
#include "startwindow/frmoeffnen.h"
#include "startwindow/programmangaben.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kassolo {

// The open action's lambda keeps a reference to wechsel, so that object must stay alive as long as
// the action can be triggered.
void BuchWechselUndInfoEinfuegen(Buchwechsel& wechsel, QMenuBar* leiste, QMenu* kassoloMenue)
{
    QWidget* haupt = wechsel.fenster();
    auto* mnuFileOpen = new QAction(QStringLiteral("Kassolo &öffnen"), haupt);
    mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    const auto bisher = kassoloMenue->actions();
    // Inserting before a null action appends, which covers a menu that is still empty.
    kassoloMenue->insertAction(bisher.isEmpty() ? nullptr : bisher.first(), mnuFileOpen);
    QObject::connect(mnuFileOpen, &QAction::triggered, haupt, [&wechsel, haupt] {
        frmOeffnen dlg(wechsel, haupt);
        dlg.exec();
    });

    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mnuHilfe"));
    QAction* mnuInfo = hilfe->addAction(QStringLiteral("In&fo"));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
    QObject::connect(mnuInfo, &QAction::triggered, haupt, [haupt] {
        frmAbout info(Programmangaben::info(), haupt);
        info.exec();
    });
}

} // namespace kassolo
