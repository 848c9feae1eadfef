#pragma once
// The main window of an open book: the income, fixed-cost and other-cost categories in
// three grids, the month list, the 0,00 filters, five views, the month sums and the
// balance. It owns the book's data connections; the dialogs of the program read and
// write the book through them.
#include "buch/buch.h"
#include "buch/jahresbuch.h"
#include "datengrid.h"
#include "fensterliste.h"
#include "formbau.h"
#include "mainwindow/hauptansicht.h"
#include "recordset.h"
#include "sums/summen.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QIcon;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;
class QMenu;

class frmMain : public QMainWindow, public Hauptansicht, public Buchwechsel
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;

    // The one main window of the program, made on first use.
    static frmMain* instanz();
    // The same as a provider for the start window, which asks for it only when it opens a book.
    static std::function<frmMain&()> beiBedarf()
    {
        return []() -> frmMain& { return *instanz(); };
    }
    // ---- Buchwechsel ----
    QWidget* fenster() override { return this; }
    void schliessen() override;
    // Loads the book gBuchDatei of the data folder into the window. False with a German
    // message when the book cannot be opened; nothing is changed then.
    bool laden(QString* meldung) override;
    // Closes the data connections (before the book is switched, renamed or copied).
    void entladen() override;
    void zeigen(Anlass anlass = Anlass::Oeffnen) override;
    void neuNummerieren() override;

    // ---- Hauptansicht ----
    int monatIndex() const override;
    void monatSetzen(int monat) override;
    bool nullFilter(Art art) const override;
    void nullFilterUmschalten(Art art) override;
    QString summeText(Art art) const override;
    void summenNeuBerechnen() override { SummenNeuBerechnen(); }
    bool kontenVorhanden() override { return zeilenPruefung(Pruefung::Alle); }
    QString statusText() const override;
    bool erweiterterSaldo() const override;

    // The open book without its windows; the dialogs are given this one.
    Buch& offenesBuch() const { return *m_offen; }
    std::shared_ptr<Datenbank> buch() const { return m_offen->datenbank(); }
    // While one lives, the window's error messages are collected; when the outermost one
    // ends, each different text is shown once (a fault met by all three kinds is one).
    class EineMeldungJeFehler
    {
    public:
        explicit EineMeldungJeFehler(frmMain* f);
        ~EineMeldungJeFehler();
        // Was a fault reported since this one began?
        bool gemeldet() const;

    private:
        frmMain* m_f;
        qsizetype m_anfang;
    };

    // The open book's data connections (owned by offenesBuch()) and the grids, also by kind.
    RecordSet* adoEinnahmen = nullptr;
    RecordSet* adoFixekosten = nullptr;
    RecordSet* adoSonstkosten = nullptr;
    RecordSet* adoSummen = nullptr;
    RecordSet* adoOptionen = nullptr;
    DatenGrid* grdEin = nullptr;
    DatenGrid* grdFix = nullptr;
    DatenGrid* grdSonst = nullptr;
    RecordSet* ado(Art art) const;
    DatenGrid* grid(Art art) const;
    QToolButton* chkNull(Art art) const;
    QLineEdit* txtSum(Art art) const;

    // Controls
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QToolButton* chkNullEin = nullptr;
    QToolButton* chkNullFix = nullptr;
    QToolButton* chkNullSonst = nullptr;
    QComboBox* cboMonat = nullptr;
    QLineEdit* txtJahr = nullptr;
    QLineEdit* txtSumEin = nullptr;
    QLineEdit* txtSumFix = nullptr;
    QLineEdit* txtSumSonst = nullptr;
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtJahr2 = nullptr;
    QTabBar* TabStrip = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* sbPanel1 = nullptr;
    QMenu* mnuKassolo = nullptr;
    QMenu* mnuOptionen = nullptr;
    QAction* mnuEinstellung = nullptr;
    QAction* mnuSichCopy = nullptr;
    QAction* mnuSaldoBis = nullptr;
    // The context menu of the category grids ("KontoPP").
    QMenu* mnuKontoPP = nullptr;
    // The toolbar button "Auswahl" (done-marked categories only); set up with the toolbar.
    QAction* tbAuswahl = nullptr;
    // The category command buttons of each frame, in the order Hinzufügen, Löschen,
    // Bearbeiten, Jahr, Edit, Drucken.
    std::array<std::array<QAbstractButton*, 6>, 3> befehle{};

    bool ImLaden = false;
    bool Aktiviert = false;
    bool NullEin = false;
    bool NullFix = false;
    bool NullSonst = false;
    std::array<Geld, 13> MonatsSalden{};

    // The selected view, 1 ("ALLE") to 5.
    int ansicht() const;

    // Sums and the balance
    void SummenNeuBerechnen();
    void SaldoAnzeigen();
    void SaldenLesen();
    void MonatSummenAktualisieren();
    // Switches the done-marks selection off (button released) and recomputes, when it was on.
    void AuswahlZuruecksetzen();
    void MonatSumme(Art art);
    // The kind's month sum shown (and its footer); the full total, which Summen keeps, is returned.
    Geld MonatSummeZeigen(Art art);
    // The balance shown from the month sums shown, without storing it.
    void SaldoZeigen();
    void MonatFuss(Art art);
    void JahrSumme(Art art);
    void DurchschnittFuss(Art art);
    void NullFilter(Art art);
    void NeuSortieren(Art art);
    // The old program's entry points per kind that nothing calls any more are gone; their
    // replacements (old name -> function to call):
    //   MonatSummeEin/Fix/Sonst         -> MonatSumme(art)
    //   MonatFussEin/Fix/Sonst          -> MonatFuss(art)
    //   JahrSummeFix/Sonst              -> JahrSumme(art)
    //   DurchschnittFussEin/Fix/Sonst   -> DurchschnittFuss(art)
    //   NullFilterEin/Fix/Sonst         -> NullFilter(art)
    //   FixNeuSortieren, SonstNeuSortieren -> NeuSortieren(art)
    //   KoNmAnp, KoNmEinAnp/FixAnp/SonstAnp -> KontoPflege::kontoUmbenennen (categories/kontopflegelogik.h)
    //   KontoNeuEin/Fix/Sonst           -> KontoNeu(art)
    //   KontoBearbeitenEin/Fix/Sonst    -> KontoBearbeiten(art)
    //   toolbarKnopf(key)               -> the action with that object name (findChild)
    void JahrSummeEin() { JahrSumme(Art::Ein); }
    void EinNeuSortieren() { NeuSortieren(Art::Ein); }

    // Views
    void AnsichtAlle();
    void AnsichtHorizontal();
    void NurArt(Art art);
    void NurEinnahmen() { NurArt(Art::Ein); }
    void NurFixeKosten() { NurArt(Art::Fix); }
    void NurSonstigeKosten() { NurArt(Art::Sonst); }
    void TabStrip_Click();

    // Settings
    void OptDesignLesen();
    void LocalSettings();
    // The first activation: balance mark, the sums of all kinds.
    void Form_Activate();
    // Month change (a selection in cboMonat) and the 0,00 filter boxes.
    void cboMonat_Click();
    void chkNull_Click(Art art);
    // The extended balance display ("Erweiterte Saldoanzeige Statusbar").
    void mnuSaldoBis_Click();

    // ---- the windows of other subsystems ----
    // A window that a command opens is looked up by its form name ("frmJahr",
    // "frmNeuEin", ...). The subsystem that brings the window registers it; a command
    // whose window is not registered stops after its checks.
    // The registry is the main window's own (a Fensterliste); each subsystem's registration
    // function is given it with the open book and the main window's Hauptansicht.
    static bool fensterZeigen(const QString& name);
    Fensterliste& fensterliste() { return m_fensterliste; }

    // ---- category commands (the six buttons of a frame, the menu "&Konto", the grids) ----
    void KontoNeu(Art art);
    void KontoLoeschen(Art art);
    void KontoBearbeiten(Art art);
    void KontoJahr(Art art);
    void KontoUmbenennen(Art art); // the click of cmdEditEin / cmdEditFix / cmdEditSonst
    void KontoDrucken(Art art);    // Command7 / Command8 / Command9
    void HinweisNullKonto();

    // ---- grid events ----
    void grid_ZelleGeaendert(Art art, int spalte);
    void grid_KnopfGeklickt(Art art, int spalte);
    void grid_Doppelklick(Art art);
    void grid_Maus(Art art, Qt::MouseButton knopf, int zeile, int spalte, const QPoint& global);
    // Drag and drop of categories: the start is refused while the kind's 0,00 filter hides
    // rows; the drop moves the category with key nr onto the place of row zielZeile.
    bool grid_ZiehenStart(Art art, int zeile);
    void grid_Ablegen(Art art, const QVariant& nr, int zielZeile);
    QVariant DragNr; // the key of the row whose drag started last

    // ---- menu and toolbar commands ----
    enum class Pruefung { Keine, Alle, Ein, Fix1, Fix2, Sonst1, Sonst2, DruckEin, DruckFix, DruckSonst };
    // True when the grids concerned hold a row; otherwise the message of the check.
    bool zeilenPruefung(Pruefung p);
    // The pattern of the window commands: row check, sums, every category of the kinds
    // listed shown while the window is open, the filters put back afterwards.
    void fensterBefehl(Pruefung p, bool summen, std::initializer_list<Art> ungefiltert, const QString& fenster);
    void mnuFileOpen_Danach();
    void mnuAlleSummen_Click();
    void mnuSort_Click();
    // The lfdnr columns as the hand-sorting mode wants them (wide, typed into, no button);
    // nothing while the mode is off. A reload of the window keeps the mode of the run.
    void SortierSpaltenAnwenden();
    void mnuInitialisieren_Click();
    void MonatSetzen(int index); // a month entry: list index 0 to 11
    void Toolbar1_ButtonClick(const QString& schluessel);
    void Toolbar1_ButtonMenuClick(const QString& schluessel);
    void tbAuswahl_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit frmMain(QWidget* parent = nullptr);
    // One builder per part of the window, called in the order the tab key walks them.
    void aufbauen();
    void flaecheAufbauen();
    void rahmenAufbauen(Art art);
    void summenAufbauen();
    void layoutAnwenden();
    void rahmenSetzen(QFrame* rahmen, const QRect& twips);
    void gridPlatzieren(Art art, int obenTwips, int breiteTwips, int hoeheTwips, bool vorne);
    void knameBreiten(Art quelle, const QStringList& spalten, int rand);
    void platzLesen();
    void platzSchreiben();
    bool optionsFlag(const QString& feld, bool* ok = nullptr) const;
    bool optionSchreiben(const QString& feld, const QVariant& wert);
    void fehler(const QString& text);
    void menueAufbauen();
    std::vector<Formbau::Eintrag> diagrammMenue();
    std::vector<Formbau::Eintrag> optionenMenue();
    void buchWechselEinordnen(QMenu* hilfe);
    void werkzeugleisteAufbauen();
    QAction* werkzeugKnopf(const char* schluessel, const QIcon& bild, const QString& tipp);
    void druckKnopfAufbauen();
    void monatsfeldAufbauen();
    void jahresfeldAufbauen();
    void gridEreignisseVerbinden();
    // Dialog over all rows: the full list while the window is open when the filter is on.
    void ueberAlleZeilen(Art art, const QString& fenster, const std::function<void()>& nachFilter = {});
    bool kontoVorhanden(Art art, bool bearbeitenText);
    Geld saldo() const;
    bool saldoSpeichern() const;
    // The month's totals and (extended display) its balance into Summen, in one call.
    void MonatSpeichern(Summen::Monatsstand stand);
    void nachAenderungRechnen(Art art);
    // The book reported a write (Buch::geaendert): the sums of all kinds and the balance are
    // recomputed when the main window is in charge again, unless a command did so already.
    void buchGeaendert();
    void nachBuchAenderungRechnen();
    bool m_buchNachrechnen = false;
    bool m_imRechnen = false;
    QMenu* m_druckListe = nullptr;
    int tabOben() const;
    Buch* m_offen = nullptr;
    Fensterliste m_fensterliste;
    QWidget* m_flaeche = nullptr;
    // The full month totals of the selected month (Summen always gets these).
    std::array<Geld, 3> m_monatsSumme{};
    int m_meldungenSammeln = 0;
    QStringList m_gesammelteMeldungen;
};
