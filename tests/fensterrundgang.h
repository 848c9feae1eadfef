#pragma once
// A walk through every window a hub window opens by name. Each registered name is opened
// once through its registration and once the way a user gets there (a menu entry, a
// toolbar button, a button), and the window shows itself its own way: the walk never
// sizes it. It must reach the screen with at least 200 x 100 pixels and its title; then
// the walk closes it again. A modal window is watched and closed from inside its own
// event loop, so the walk never waits on a window that does not come up.
#include "oberflaeche/fensterliste.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace Fensterrundgang {

// The first new window that showed while a command ran.
struct Gesehen {
    bool da = false;         // a new window showed at all
    bool freigelegt = false; // the window system put it on the screen
    QString titel;
    QString name; // its object name
    QSize groesse;
};

// Runs `oeffnen`, which may wait in a window's own event loop, and watches for the first
// new top-level window to show. Once it is on the screen, or after `warteMs` without, the
// window is closed and what was seen comes back. A command that opens nothing returns
// at once with `da` false. `ansehen`, when given, sees the window on the screen just
// before it is closed.
Gesehen beobachten(const std::function<void()>& oeffnen, int warteMs = 3000,
                   const std::function<void(QWidget*)>& ansehen = {});

// One registered name and what it must do.
struct Fenster {
    QString name;
    // The title of its window (empty for a window without a title bar); none for a
    // command that opens no window of its own (its questions come from the scripted
    // message boxes).
    std::optional<QString> titel;
    // What a user does to get there; empty where the registration is the only way (the
    // table of the test says why).
    std::function<void()> weg;
    // Run before each opening: what the window needs set up (a row chosen, a tab shown).
    std::function<void()> vorher;
};

// Walks every entry of `fenster` and compares the table with the registrations of
// `liste`. One line per fault: a registered name the table misses, a name of the table
// nobody registered, a window that did not come up right by its registration or by its
// way, a command that opened a window. Empty when all is well.
QStringList pruefen(const Fensterliste& liste, const QList<Fenster>& fenster);

// What keeps a window from showing only its close button in the title bar, as a fixed
// window designed without minimise and maximise boxes does: the platform's own buttons
// switched off (only with Qt::CustomizeWindowHint does Qt name no more than the flags ask
// for), the title and the close button asked for and no other button, and a size the
// user cannot change. One line per fault; empty when all is well.
QStringList nurSchliessknopf(const QWidget* fenster);

// True without faults; otherwise each fault is logged on a line of its own (a failed
// check's message would cut a long list).
bool ohneFehler(const QStringList& fehler);

// The title-bar buttons a window's flags ask for ("Minimieren", "Maximieren",
// "Schließen", "Hilfe"), with "Knöpfe des Systems" first when the platform's own are not
// switched off: only with Qt::CustomizeWindowHint does Qt hand the window manager no more
// buttons than the flags name. Empty for a window without a title bar (frameless, a popup).
QStringList titelleistenKnoepfe(const QWidget* fenster);

} // namespace Fensterrundgang
