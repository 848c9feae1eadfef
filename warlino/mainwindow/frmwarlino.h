#pragma once
// The shopping list's main window, the same class in both editions: nine tabs (eight
// registers and the help page), the article grid of the register in front with its
// commands, the sum of its ticked articles, the views "all" and "ticked", the search, the
// market filter (extended edition only), the alphabetical or hand order, and drag and drop to
// move an article in the hand order. Every change goes through the open list; the window
// only shows it and asks the user.
//
// The print page, the print and export commands, the register dialog and the import are
// separate parts: they reach the window through its face (Listenansicht), and it binds
// the commands they set to its own buttons.
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/listenansicht.h"
#include "mainwindow/startorte.h"

#include <QPointer>
#include <QWidget>
#include <map>

class BildKnopf;
class DatenGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace warlino {

class frmWarlino : public QWidget, public Listenansicht
{
    Q_OBJECT
public:
    frmWarlino(Einkaufsliste& liste, const Startorte::Orte& orte, Edition edition, QWidget* parent = nullptr);
    ~frmWarlino() override;

    Einkaufsliste& liste() const { return m_liste; }
    // The windows this one opens by name ("frmEdit" for "Register anpassen").
    Fensterliste& fenster() { return m_fenster; }
    const Fensterliste& fenster() const { return m_fenster; }

    // ---- Listenansicht ----
    void befehlSetzen(Befehl befehl, std::function<void()> ausfuehren) override;
    QWidget* fensterWidget() override { return this; }
    Edition edition() const override { return m_edition; }
    const Startorte::Orte& orte() const override { return m_orte; }
    int tab() const override;
    QString tabText(int tab) const override;
    bool alleAnzeigen() const override { return mAlleAnzeigen; }
    bool alphabetisch() const override { return mAlphabetisch; }
    Markt markt() const override;
    void eingabeUebernehmen() override;
    DatenGrid& artikelGrid() override { return *TDBGrid1; }
    void registerZeigen(int tab) override { TabStrip_Click(tab); }
    QWidget* deckseiteZeigen(const std::function<QWidget*(QWidget* rahmen)>& bauen) override;
    void registerUebernommen() override { Tag = QStringLiteral("OK"); }

    bool ziehenGesperrt() const { return mDragGesperrt; }
    // What "Register anpassen" reads back from its dialog: "OK" when changes were applied.
    QString Tag;

    // The handlers of the window's controls.
    void TabStrip_Click(int tab);
    void Command5_Click(); // the ticked articles of the register
    void Command6_Click(); // all articles of the register
    void cboMarkt_Click(const QString& markt);
    void cmdAlphaSort1_Click();
    void Command3_Click();  // add an article
    void Command7_Click();  // delete the current article
    void Command9_Click();  // delete all articles of the view
    void Command12_Click(); // untick the view
    void RegisterAnpassen();
    // The register's rows dropped: the article with this key onto the row zielZeile.
    void ablegen(qint64 gezogen, int zielZeile);
    // A typed value or a tick of the row (the grid's edit, handed over by field).
    bool eingabe(int zeile, const QString& feld, const QVariant& wert);

    // The market list of the rows on show, "Alle anzeigen" last (extended edition).
    void MarktlisteAufbauen();
    // The sum of the ticked rows on show into txtSum; the register's stored sum brought
    // up to date.
    void RegisterSummeBerechnen(int registerNr);
    void RegisterSummeAktualisieren();
    // The tab captions and icons from the option row.
    void RegisterRefresh();
    // The window's set-up of grid, sort mode, market list and sum: at the first show and
    // again when one of the program's own windows (a dialog, the print preview) hands
    // back, until "Register anpassen" was confirmed once.
    void aktivieren();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void seitenAufbauen();
    void rechteSpalteAufbauen();
    void gridAufbauen();
    void verbinden();
    void platzSetzen();
    void platzSpeichern();
    void seiteZeigen(QFrame* seite);
    // Shows another view; false on failure, with the reason shown when melden.
    bool ansichtLaden(const Einkaufsliste::Ansicht& ansicht, bool melden = false);
    Einkaufsliste::Ansicht registerAnsicht(int registerNr) const;
    // The register's articles that hold the search box's word.
    void suchen();
    void sortierungAnzeigen(bool alphabetisch);
    void fehlerZeigen(const QString& meldung);
    void zeileWaehlen(int zeile, const QString& feld);

    // The controls, named as the window's design names them. cboMarkt and Command14 exist
    // in the extended edition only (null in the plain one).
    QTabBar* TabStrip = nullptr;
    QFrame* fraTab1 = nullptr; // the help page
    QFrame* fraTab2 = nullptr; // the register page
    QFrame* fraTab3 = nullptr; // the page that covers it: the print page
    QLabel* Picture1 = nullptr;
    DatenGrid* TDBGrid1 = nullptr;
    QLabel* txtSum = nullptr;
    QComboBox* cboMarkt = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFind = nullptr;
    QCheckBox* cmdAlphaSort1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* cmdImportieren = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* cmdDruck = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;
    // The page in fraTab3, made by a part at its first showing.
    QPointer<QWidget> m_deckseite;

    Einkaufsliste& m_liste;
    const Startorte::Orte m_orte;
    const Edition m_edition;
    Fensterliste m_fenster;

    bool mAlphabetisch = false;
    bool mAlleAnzeigen = true;
    bool mDragGesperrt = false;
    bool mAktivierungAus = false;
    bool mAktivierungLaeuft = false;
    std::map<Befehl, std::function<void()>> m_befehle;
};

} // namespace warlino
