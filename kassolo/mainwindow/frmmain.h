#pragma once
// The main window of an open book: the income, fixed-cost and other-cost categories in
// three grids, the month list, the 0,00 filters, five views, the month sums and the
// balance. It owns the book's data connections; the dialogs of the program read and
// write the book through them.
#include "datengrid.h"
#include "jahresbuch.h"
#include "recordset.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolBar;
class QToolButton;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;

    // The one main window of the program, made on first use.
    static frmMain* instanz();
    // Loads the book gBuchDatei of the data folder into the window. False with a German
    // message when the book cannot be opened; nothing is changed then.
    bool laden(QString* meldung);
    // Closes the data connections (before the book is switched, renamed or copied).
    void entladen();
    std::shared_ptr<Datenbank> buch() const { return m_buch; }

    // Data connections and grids, also by kind.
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
    void MonatFuss(Art art);
    void JahrSumme(Art art);
    void DurchschnittFuss(Art art);
    void NullFilter(Art art);
    void NeuSortieren(Art art);
    void KoNmAnp(Art art);
    void MonatSummeEin() { MonatSumme(Art::Ein); }
    void MonatSummeFix() { MonatSumme(Art::Fix); }
    void MonatSummeSonst() { MonatSumme(Art::Sonst); }
    void MonatFussEin() { MonatFuss(Art::Ein); }
    void MonatFussFix() { MonatFuss(Art::Fix); }
    void MonatFussSonst() { MonatFuss(Art::Sonst); }
    void JahrSummeEin() { JahrSumme(Art::Ein); }
    void JahrSummeFix() { JahrSumme(Art::Fix); }
    void JahrSummeSonst() { JahrSumme(Art::Sonst); }
    void DurchschnittFussEin() { DurchschnittFuss(Art::Ein); }
    void DurchschnittFussFix() { DurchschnittFuss(Art::Fix); }
    void DurchschnittFussSonst() { DurchschnittFuss(Art::Sonst); }
    void NullFilterEin() { NullFilter(Art::Ein); }
    void NullFilterFix() { NullFilter(Art::Fix); }
    void NullFilterSonst() { NullFilter(Art::Sonst); }
    void EinNeuSortieren() { NeuSortieren(Art::Ein); }
    void FixNeuSortieren() { NeuSortieren(Art::Fix); }
    void SonstNeuSortieren() { NeuSortieren(Art::Sonst); }
    void KoNmEinAnp() { KoNmAnp(Art::Ein); }
    void KoNmFixAnp() { KoNmAnp(Art::Fix); }
    void KoNmSonstAnp() { KoNmAnp(Art::Sonst); }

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

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    explicit frmMain(QWidget* parent = nullptr);
    void aufbauen();
    void layoutAnwenden();
    void rahmenSetzen(QFrame* rahmen, const QRect& twips);
    void gridPlatzieren(Art art, int obenTwips, int breiteTwips, int hoeheTwips, bool vorne);
    void knameBreiten(Art quelle, const QStringList& spalten, int rand);
    void platzLesen();
    void platzSchreiben();
    bool optionsFlag(const QString& feld, bool* ok = nullptr) const;
    bool optionSchreiben(const QString& feld, const QVariant& wert);
    void fehler(const QString& text);
    int tabOben() const;
    std::shared_ptr<Datenbank> m_buch;
    QWidget* m_flaeche = nullptr;
    // The full month totals of the selected month (Summen always gets these).
    std::array<Geld, 3> m_monatsSumme{};
};
