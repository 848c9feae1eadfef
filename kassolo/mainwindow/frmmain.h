#pragma once
// The main window of an open book: the frames of the income, fixed-cost and other-cost
// categories (KategorieRahmen), the month list, five views of the frames, the month sums
// and the balance. Its menus and toolbar are the commands object Hauptbefehle, which calls
// the public members here. It owns the open book, which the dialogs of the program are
// given; it keeps what spans the frames.
#include "buch/buch.h"
#include "buch/jahresbuch.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/ansichten.h"
#include "mainwindow/hauptansicht.h"
#include "mainwindow/kategorierahmen.h"
#include "datenbank/recordset.h"
#include "sums/summen.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace kassolo {

class Hauptbefehle;

class frmMain : public QMainWindow, public Monatsansicht, public Buchwechsel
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
    // Loads the book datei of the data folder into the window. False with a German
    // message when the book cannot be opened; nothing is changed then.
    bool laden(const QString& datei, QString* meldung) override;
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
    void summenNeuBerechnen() override;
    bool kontenVorhanden() override;
    QString statusText() const override;
    bool erweiterterSaldo() const override;
    int gewaehlteZeile() const override { return m_gewaehlteZeile; }
    std::optional<Art> genannteArt() const override { return m_genannteArt; }
    Kontowahl& kontowahl() override { return m_kontowahl; }
    bool nurAuswahl() const override;
    // A command names the kind it works on; the context menu of the grids acts on it.
    void artNennen(std::optional<Art> art) { m_genannteArt = art; }

    // The open book without its windows; the dialogs are given this one.
    Buch& offenesBuch() const override { return *m_offen; }
    std::shared_ptr<Datenbank> buch() const { return m_offen->datenbank(); }
    // While one lives, the window's error messages are collected; when the outermost one
    // ends, each different text is shown once (a fault met by all three kinds is one).
    class EineMeldungJeFehler
    {
    public:
        explicit EineMeldungJeFehler(frmMain* f);
        ~EineMeldungJeFehler();

    private:
        frmMain* m_f;
    };

    // The frame of a kind: its grid, sums, filter and commands.
    KategorieRahmen& rahmen(Art art) const { return *m_rahmen[size_t(art)]; }
    // The menus and the toolbar.
    Hauptbefehle& befehle() const { return *m_befehle; }
    // Reports a fault; while an EineMeldungJeFehler lives, each different text once.
    void fehler(const QString& text);
    // Stores one field of the book's options; a failure is reported.
    bool optionSchreiben(const QString& feld, const QVariant& wert);

    // The selected view, 1 ("ALLE") to 5.
    int ansicht() const;

    // Sums and the balance
    void SaldoAnzeigen();
    void MonatSummenAktualisieren();
    // Switches the done-marks selection off (button released) and recomputes, when it was on.
    void AuswahlZuruecksetzen();

    // The view chosen on the tab strip is laid out.
    void TabStrip_Click();
    // The first activation: balance mark, the sums of all kinds (the year sums, at the first
    // showing, once the window has been painted).
    void Form_Activate();
    // Month change (a selection in cboMonat).
    void cboMonat_Click();

    // ---- the windows of other subsystems ----
    // A window that a command opens is looked up by its form name ("frmJahr",
    // "frmNeuEin", ...). The subsystem that brings the window registers it; a command
    // whose window is not registered stops after its checks.
    // The registry is the main window's own (a Fensterliste); each subsystem's registration
    // function is given it with the open book and the main window's Hauptansicht.
    static bool fensterZeigen(const QString& name);
    Fensterliste& fensterliste() { return m_fensterliste; }

    // ---- what the commands set ----
    // The hand-sorting mode: the lfdnr columns are typed into until the program ends; a
    // reload of the window keeps the mode of the run.
    void vonHandSortieren();
    bool sortierModus() const { return m_sortierModus; }
    // Shows a month by its entry of the month list, 0 (January) to 11.
    void monatIndexSetzen(int index);
    // The month shown, 1 to 12 (0 while the month list is not made).
    int monat() const;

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
    void rahmenSetzen(Art art, const Ansichten::Anordnung& anordnung);
    void AnsichtAlle();
    void AnsichtHorizontal();
    void NurArt(Art art);
    // The name column of every grid from the widths of the other columns of one of them.
    void knameBreiten(Art quelle, const QStringList& spalten, int rand);
    void platzLesen();
    void platzSchreiben();
    void LocalSettings();
    void OptDesignLesen();
    // The lfdnr columns as the hand-sorting mode wants them; nothing while the mode is off.
    void SortierSpaltenAnwenden();
    void SaldenLesen();
    // The year sum and average of every row of each kind, stored where they changed.
    void jahrSummen();
    Geld saldo() const;
    bool saldoSpeichern() const;
    // The month's totals and (extended display) its balance into Summen, in one call.
    void MonatSpeichern(Summen::Monatsstand stand);
    // The balance shown from the month sums shown, without storing it.
    void SaldoZeigen();
    // The book reported a write (Buch::geaendert): the sums of all kinds and the balance are
    // recomputed when the main window is in charge again, unless a command did so already.
    void buchGeaendert();
    void nachBuchAenderungRechnen();
    int tabOben() const;

    Buch* m_offen = nullptr;
    Fensterliste m_fensterliste;
    Hauptbefehle* m_befehle = nullptr;
    std::array<KategorieRahmen*, 3> m_rahmen{};
    QWidget* m_flaeche = nullptr;
    // The toolbar's month list and year field (Hauptbefehle makes them).
    QComboBox* cboMonat = nullptr;
    QLineEdit* txtJahr = nullptr;
    QLineEdit* txtSaldo = nullptr;
    QLineEdit* txtJahr2 = nullptr;
    QTabBar* TabStrip = nullptr;
    QLabel* sbPanel1 = nullptr;
    bool ImLaden = false;
    bool Aktiviert = false;
    // From the first showing until the window's first painting; the year sums of the rows
    // wait for it.
    bool m_vorDemErstenBild = false;
    std::array<Geld, 13> MonatsSalden{};
    bool m_buchNachrechnen = false;
    int m_meldungenSammeln = 0;
    QStringList m_gesammelteMeldungen;
    int m_gewaehlteZeile = 0;
    std::optional<Art> m_genannteArt;
    Kontowahl m_kontowahl;
    bool m_sortierModus = false;
    // While the book switch closes the window to open it again.
    bool m_wechsel = false;
};

} // namespace kassolo
