#pragma once
// What the parts around the shopping list's main window may use of it: the edition and
// the folders, the register in front and how its articles are shown, the market chosen,
// the article grid for the register's print and export, the page that covers the register
// page, and the commands of its buttons that the parts carry out. The main window binds
// each command to its own button; a part asks the face when its command runs, never
// earlier, and never reaches the window's controls. A part that wants more takes it from
// the list it is given.
#include "artikel/artikeldatenbank.h"
#include "mainwindow/startorte.h"

#include <QString>
#include <functional>

class DatenGrid;
class QWidget;

namespace warlino {

class Listenansicht
{
public:
    using Edition = Artikeldatenbank::Edition;
    virtual ~Listenansicht() = default;

    // The buttons whose work a part of the program does.
    enum class Befehl {
        AlleDrucken,    // the print page of all registers
        TabelleDrucken, // the register in front through the grid's preview
        MarktDrucken,   // one market's articles of it (extended edition only)
        ExportHtml,     // the register as the grid shows it
        Importieren,    // the hand-over to the importer
    };
    // A click on the command's button runs `ausfuehren` from now on.
    virtual void befehlSetzen(Befehl befehl, std::function<void()> ausfuehren) = 0;

    // The main window, as the owner of the windows opened over it.
    virtual QWidget* fensterWidget() = 0;
    virtual Edition edition() const = 0;
    // The program and data folders of the run.
    virtual const Startorte::Orte& orte() const = 0;

    // The selected tab: 1 to 8 the registers, 9 the help page; and a tab's caption.
    virtual int tab() const = 0;
    virtual QString tabText(int tab) const = 0;
    // The register shows all its articles (or the ticked ones), sorted by name (or by hand).
    virtual bool alleAnzeigen() const = 0;
    virtual bool alphabetisch() const = 0;
    // The market list's text, and whether it is an entry of the list: its prompt and typed
    // text are none.
    struct Markt {
        QString text;
        bool ausDerListe = false;
    };
    virtual Markt markt() const = 0;

    // Writes an edit still open in the article grid to the list.
    virtual void eingabeUebernehmen() = 0;
    // The article grid as the user sees it, for the print and export of its look; they
    // leave it as they found it.
    virtual DatenGrid& artikelGrid() = 0;
    // Shows the register as a click on its tab does.
    virtual void registerZeigen(int tab) = 0;
    // Brings the page that covers the register page until a tab is clicked (the print
    // page) to the front. `bauen` makes it into the frame it is given at the first call;
    // from then on the window keeps it in proportion. Returns the page.
    virtual QWidget* deckseiteZeigen(const std::function<QWidget*(QWidget* rahmen)>& bauen) = 0;
    // The register dialog applied its changes: the tabs show them once it has closed.
    virtual void registerUebernommen() = 0;
};

} // namespace warlino
