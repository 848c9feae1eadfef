#pragma once
// The short way to build a form: a control is made, named and placed in twips in one
// call; a label is made as the buddy of the field it names; a menu is filled from a
// table; the first showing of a window centres it and runs its activation once.
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace Formbau {

// A control's place and size in twips, as the form designs give them. An empty place
// ({}) leaves the geometry to a layout.
struct Platz {
    int links = 0;
    int oben = 0;
    int breite = 0;
    int hoehe = 0;
    // To the nearest pixel (Twips::rechteckGerundet) instead of cut off.
    bool gerundet = false;
    bool leer() const { return links == 0 && oben == 0 && breite == 0 && hoehe == 0; }
};

// A place whose pixels are rounded to the nearest, for forms laid out that way.
inline Platz gerundet(int links, int oben, int breite, int hoehe) { return {links, oben, breite, hoehe, true}; }

// Names a control, places it (twips cut off to pixels, see Twips::rechteck) and, when it
// has no text of its own that Qt reads as its name (a picture button), gives it the
// accessible name Barrierefrei::namenSetzen would give it now, its tool tip.
void einrichten(QWidget* w, const QString& name, const Platz& platz);

// Makes a control T(argumente..., eltern), named and placed as einrichten() does.
//   auto* ok = Formbau::neu<QPushButton>(this, "cmdOK", {120, 600, 1200, 375}, "&OK");
template <typename T, typename... A> T* neu(QWidget* eltern, const QString& name, const Platz& platz, A&&... argumente)
{
    auto* w = new T(std::forward<A>(argumente)..., eltern);
    einrichten(w, name, platz);
    return w;
}

// Makes the label that names a field: the field is its buddy (its access key moves the
// focus there), and Qt reads the label's text as the field's name; a list, or a field
// under another parent, takes the text without the "&" as its accessible name.
QLabel* etikett(QWidget* eltern, const QString& name, const QString& text, const Platz& platz, QWidget* feld);

// For a form built with layouts: the label that names the field (as etikett() makes it,
// under the field's parent) and then the field, appended to the row.
QLabel* zeile(QBoxLayout* reihe, const QString& text, QWidget* feld);
// The same in a grid of two columns: the label and the field in a new row below the others.
QLabel* zeile(QGridLayout* gitter, const QString& text, QWidget* feld);

// One line of a menu table: an entry, a submenu, or (made without anything) a separator.
struct Eintrag {
    enum Art { Normal, Ausgegraut, Verborgen, Abhakbar };
    Eintrag() = default;
    // befehl runs when the entry is chosen; without one the entry does nothing.
    Eintrag(const char* name, const QString& text, std::function<void()> befehl = {}, Art art = Normal,
            const QKeySequence& kuerzel = {})
        : name(name), text(text), befehl(std::move(befehl)), art(art), kuerzel(kuerzel)
    {
    }
    // A submenu; the entry is its menu.
    Eintrag(const char* name, const QString& text, std::vector<Eintrag> unter)
        : name(name), text(text), unter(std::move(unter))
    {
    }

    const char* name = nullptr;
    QString text;
    std::function<void()> befehl;
    Art art = Normal;
    QKeySequence kuerzel;
    std::vector<Eintrag> unter;
};
inline Eintrag trenner() { return Eintrag(); }

// Appends the entries to the menu in their order. Each action (and each submenu with
// its menu action) carries the entry's name as object name, so menu->findChild<QAction*>
// finds it.
void menueFuellen(QMenu* menue, const std::vector<Eintrag>& eintraege);
// A menu of the menu bar named and filled from the table.
QMenu* menue(QMenuBar* leiste, const char* name, const QString& text, const std::vector<Eintrag>& eintraege);
// The action of that name below the widget (a menu, a menu bar or a window), or null.
QAction* aktion(const QWidget* unter, const char* name);

// One button of a tool bar table: its name (the action's object name, UTF-8), picture and tool
// tip; the action's text is the tool tip without its "&".
struct Werkzeug {
    const char* name;
    QIcon bild;
    QString tipp;
    std::function<void()> befehl;
};
// Appends the buttons to the tool bar in their order.
void leisteFuellen(QToolBar* leiste, const std::vector<Werkzeug>& knoepfe);

// The width a window needs to show its whole title: the title in bold, as window
// managers draw it, beside the title bar's icon and buttons.
int titelBreite(const QWidget* fenster);

// Where the first showing puts the window.
enum class Mitte { Bleibt, Bildschirm, Eltern };
// Whether the activation runs within the first showing or right after it has been drawn.
enum class Zeitpunkt { BeimZeigen, NachDemZeichnen };

// The first showing of the window (after its own show handling) centres it as asked and
// runs the activation, once in the window's life: later showings and coming back from
// another window change nothing. A showing while nichtSolange holds (a print of the
// window's own running, whose dialogs hide and show it) does not count: the first one
// after it does.
void erstesZeigen(QWidget* fenster, std::function<void()> aktivierung, Mitte mitte = Mitte::Bleibt,
                  Zeitpunkt zeitpunkt = Zeitpunkt::BeimZeigen, std::function<bool()> nichtSolange = {});

// Runs a step once, from the event loop right after the window's first painting has gone
// to the screen: what the first picture does not need waits until the user sees the
// window. A window closed before it was painted never runs it.
void nachDemErstenBild(QWidget* fenster, std::function<void()> schritt);

} // namespace Formbau
