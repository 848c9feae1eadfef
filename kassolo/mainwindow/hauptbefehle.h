#pragma once
// The commands of the main window: its menu bar, its toolbar and the context menu of the
// category grids, with the actions they hold. A command checks, prepares and opens a
// window by its form name, calls the main window's public members (the sums, the month,
// the frames of the kinds) or starts another program; it keeps nothing of the book.
// The main window reads three of the actions as its own state: the ticks "Erweiterte
// Saldoanzeige Statusbar" and "Beim Beenden Sicherungskopie anlegen" and the toolbar
// button "Auswahl"; the toolbar also carries its month list and year field.
// The menus are built in hauptmenue.cpp, the toolbar in werkzeugleiste.cpp.
#include "buch/jahresbuch.h"
#include "oberflaeche/formbau.h"

#include <QObject>
#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QComboBox;
class QIcon;
class QLineEdit;
class QMenu;
class QPoint;
class QToolBar;

namespace kassolo {

class frmMain;

class Hauptbefehle : public QObject
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;

    // Builds the menu bar and the toolbar onto the main window, in the order the tab key
    // walks them, and the grids' context menu.
    explicit Hauptbefehle(frmMain& haupt);

    // The month list and the year field of the toolbar, which the main window fills and reads.
    QComboBox* monatsfeld() const { return cboMonat; }
    QLineEdit* jahresfeld() const { return txtJahr; }

    // "Erweiterte Saldoanzeige Statusbar" ticked.
    bool saldoBis() const;
    void saldoBisSetzen(bool an);
    // "Beim Beenden Sicherungskopie anlegen" ticked.
    bool sicherungBeimBeenden() const;
    void sicherungBeimBeendenSetzen(bool an);
    // The toolbar button "Auswahl" (the sums of the done-marked categories only) pressed;
    // every frame follows it. Releasing it does not recompute.
    bool nurAuswahl() const;
    void auswahlLoesen();

    // The context menu of the grids, on the kind the main window named.
    void kontextMenue(const QPoint& global);
    // The print of a kind, as its entry in the menu "&Drucken" does it.
    void kontoDrucken(Art art);

    // The checks before a command: true when the grids concerned hold a row, otherwise
    // the message of the check.
    enum class Pruefung { Keine, Alle, Ein, Fix1, Fix2, Sonst1, Sonst2, DruckEin, DruckFix, DruckSonst };
    bool zeilenPruefung(Pruefung p);
    // The pattern of the window commands: row check, sums, every category of the kinds
    // listed shown while the window is open, the filters put back afterwards.
    void fensterBefehl(Pruefung p, bool summen, std::initializer_list<Art> ungefiltert, const QString& fenster);

    // The toolbar's buttons and the entries of its print button's list by their keys,
    // public so that tests drive them as the buttons do; an unknown key does nothing.
    void Toolbar1_ButtonClick(const QString& schluessel);
    void Toolbar1_ButtonMenuClick(const QString& schluessel);

signals:
    // The button "Auswahl" was pressed or released, by a click or by the main window.
    void nurAuswahlGeaendert(bool an);

private:
    void menueAufbauen();
    std::vector<Formbau::Eintrag> diagrammMenue();
    std::vector<Formbau::Eintrag> optionenMenue();
    void buchWechselEinordnen(QMenu* hilfe);
    void werkzeugleisteAufbauen();
    QAction* werkzeugKnopf(const char* schluessel, const QIcon& bild, const QString& tipp);
    void druckKnopfAufbauen();
    void monatsfeldAufbauen();
    void jahresfeldAufbauen();
    // Whatever "Kassolo öffnen" did, the month is rebuilt from the book now open.
    void mnuFileOpen_Danach();
    void mnuAlleSummen_Click();
    void mnuSort_Click();
    void mnuInitialisieren_Click();

    frmMain& m_haupt;
    QToolBar* Toolbar1 = nullptr;
    QComboBox* cboMonat = nullptr;
    QLineEdit* txtJahr = nullptr;
    QMenu* mnuKassolo = nullptr;
    QMenu* mnuOptionen = nullptr;
    QAction* mnuSichCopy = nullptr;
    QAction* mnuSaldoBis = nullptr;
    QMenu* mnuKontoPP = nullptr;
    QAction* tbAuswahl = nullptr;
    QMenu* m_druckListe = nullptr;
};

} // namespace kassolo
