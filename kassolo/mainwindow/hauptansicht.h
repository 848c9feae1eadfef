#pragma once
// The faces the main window shows the rest of the program. The windows of a subsystem get
// Hauptansicht: only what they must read or set of what the main window shows (the month,
// the category chosen and its row). The month overviews, which print and export what the
// main window shows, get Monatsansicht: that and the 0,00 filters, the sums as shown, the
// status text, the extended balance, the done-marks selection and the kind named.
// The start window, the book switch and the import get Buchwechsel: the main window let
// go of its book, loaded on another one and shown. Neither grows into the main window:
// a window that wants more takes it from the book it is given.
#include "buch/jahresbuch.h"

#include <QString>
#include <optional>

class QWidget;

namespace kassolo {

class Buch;

// The category a command of the main window chose last. A dialog over one category starts
// on it (the registration passes it on) and leaves its own choice there for the next one.
struct Kontowahl {
    // Its key (nr) as text; the delete command names it by its name.
    QString konto;
    // Its row in the kind's list.
    int position = 0;
    // The new-category dialog made one without an amount in the month shown: with the
    // 0,00 filter on, the frame that opened it says why it does not show.
    bool neuOhneBetrag = false;
};

class Hauptansicht
{
public:
    using Art = Jahresbuch::Art;
    virtual ~Hauptansicht() = default;

    // The main window, as the owner of the windows opened over it.
    virtual QWidget* fenster() = 0;
    // The month shown, 0 (January) to 11.
    virtual int monatIndex() const = 0;
    // Shows month 1..12 with its sums; the same month again changes nothing.
    virtual void monatSetzen(int monat) = 0;
    // The category a command chose last: its row in the kind's list, where the itemized
    // window starts when it does not find the category's key.
    virtual int gewaehlteZeile() const = 0;
    // The category chosen last, read and set by the registrations of the category dialogs.
    virtual Kontowahl& kontowahl() = 0;
};

// What the month overviews read and set beyond that, to print and export the month as the
// main window shows it.
class Monatsansicht : public Hauptansicht
{
public:
    // Is the kind's 0,00 filter on; switching it works as a click on its box.
    virtual bool nullFilter(Art art) const = 0;
    virtual void nullFilterUmschalten(Art art) = 0;
    // The kind's month sum as the main window shows it.
    virtual QString summeText(Art art) const = 0;
    // Recomputes every sum and the balance of the book.
    virtual void summenNeuBerechnen() = 0;
    // True when the book holds a category of any kind; otherwise says so to the user.
    virtual bool kontenVorhanden() = 0;
    // The balance line of the status bar, and whether it shows the balance up to the month.
    virtual QString statusText() const = 0;
    virtual bool erweiterterSaldo() const = 0;
    // The kind a command named last (the print of a kind, the context menu of a grid);
    // none before any.
    virtual std::optional<Art> genannteArt() const = 0;
    // The toolbar button "Auswahl" pressed: the sums shown count the done-marked categories only.
    virtual bool nurAuswahl() const = 0;
};

class Buchwechsel
{
public:
    virtual ~Buchwechsel() = default;

    // Why the main window shows a book: the title follows from it.
    enum class Anlass { Oeffnen, Import };

    virtual QWidget* fenster() = 0;
    // Closes the main window so that it opens again on another book (no backup copy, the
    // program goes on), or only lets go of the book's file while it stays on the screen.
    virtual void schliessen() = 0;
    virtual void entladen() = 0;
    // Loads the book datei (a file name) of the data folder; false with a German message
    // when it cannot be opened, and nothing is changed then.
    virtual bool laden(const QString& datei, QString* meldung) = 0;
    // The book shown, or the one last shown while the window let go of it.
    virtual Buch& offenesBuch() const = 0;
    // Shows the loaded book. Its title is the book and its folder; after an import the
    // book alone, with the book's year beside the tab strip.
    virtual void zeigen(Anlass anlass = Anlass::Oeffnen) = 0;
    // The categories of every kind numbered 1, 2, 3 ... in their shown order, and the
    // month's sums of the book now open.
    virtual void neuNummerieren() = 0;
};

} // namespace kassolo
