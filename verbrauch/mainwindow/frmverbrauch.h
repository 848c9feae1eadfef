#pragma once
// The main window of Riduruzid over one open consumption database: the tabs "Strom",
// "Wasser", "Gas" with their settings, advance payments and the year's figures, the
// pages "Übersicht", "Drucken" and "Diagramm", and the commands that open the windows
// of the readings, tariffs and charts over it. It owns the open year (Verbrauchsjahr)
// and the list of those windows; every window it opens takes the year in its
// constructor. Every setting is stored the moment its field is left.
#include "datenbank.h"
#include "fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "jahr/verbrauchsrechnung.h"
#include "mainwindow/hauptansicht.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QVBoxLayout;
class ZahlFeld;
class UebersichtAnsicht;
class AuswahlAnsicht;
struct UebersichtEingaben;

class frmVerbrauch : public QMainWindow, public Hauptansicht
{
    Q_OBJECT
public:
    explicit frmVerbrauch(std::shared_ptr<Datenbank> db, QWidget* parent = nullptr);
    ~frmVerbrauch() override;

    // Shows the window modally over its parent and returns when it has closed.
    void zeigenModal();
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }
    // Closed by "Neu anlegen" or "Öffnen": the start window goes on.
    bool zurueckZumStart() const { return mZurueckZumStart; }
    Verbrauchsjahr& jahr() { return *m_jahr; }
    Fensterliste& fensterliste() { return m_liste; }
    // The year's figures of a medium as last computed; the yearly statements read them.
    const Verbrauchsrechnung::Ergebnis& ergebnis(Medium m) const { return m_ergebnis[std::size_t(m)]; }
    // What the computation of a medium takes from the settings fields now.
    Verbrauchsrechnung::Eingaben eingaben(Medium m) const;
    bool pauschaleAn() const;
    // The face the windows around it read.
    UebersichtEingaben uebersichtEingaben() const override;
    int gewaehlterReiter() const override;
    QWidget* fenster() override { return this; }
    void statementAufbauen();

    // The computations: they read the twelve rows and the fields, show the results and
    // write the month totals (a failed write is reported).
    void berechnen(Medium m);
    void StromBerechnen() { berechnen(Medium::Strom); }
    void WasserBerechnen() { berechnen(Medium::Wasser); }
    void GasBerechnen() { berechnen(Medium::Gas); }
    // Copies the monthly consumption into VerbrMonat for the charts.
    void VerbrMonatFuellen();

    // Tabs: index 1 "Strom" ... 6 "Diagramm".
    void TabStrip_Click(int index);
    void RegisterLaden(Medium m);
    void RegisterStromLaden() { RegisterLaden(Medium::Strom); }
    void RegisterWasserLaden() { RegisterLaden(Medium::Wasser); }
    void RegisterGasLaden() { RegisterLaden(Medium::Gas); }

    // Month captions by the medium's start month; nothing changes outside 1..12.
    void MonateBeschriften(Medium m);
    void MonateBeschriftenS() { MonateBeschriften(Medium::Strom); }
    void MonateBeschriftenW() { MonateBeschriften(Medium::Wasser); }
    void MonateBeschriftenG() { MonateBeschriften(Medium::Gas); }

    // The first activation's work (start reading, forecast state, start date); runs once.
    void ersteAktivierung();
    void PauschaleLesen();
    void PauschaleSchreiben();
    void mnuPauschale_Click();
    void mnuNachtstrom_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void Abschlag_Change(Medium m, int k);
    void Abschlag_Validate(Medium m);
    void AbschlaegeAufNull(Medium m);
    void MarkierungUmkehren(Medium m);
    void AbschlagUebernehmen(Medium m);
    void optionAnzeigen(Medium m, bool zweiterZaehler);

    // ---- controls, named as the form names them ----
    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txtAuswRegister = nullptr;
    QLineEdit* lblStartDatum = nullptr;
    QLineEdit* txtDatumStrom = nullptr;
    QTabBar* TabStrip = nullptr;
    QStackedWidget* seiten = nullptr;
    QWidget* Frame1 = nullptr;    // "Strom"
    QWidget* Frame2 = nullptr;    // "Wasser"
    QWidget* Frame3 = nullptr;    // "Gas"
    QWidget* Frame4 = nullptr;    // "Übersicht": an empty container for the overview builder
    QWidget* fraDrucke = nullptr; // "Drucken": an empty container for the selection builder
    QWidget* Frame5 = nullptr;    // "Diagramm"

    QGroupBox *Frame7 = nullptr, *FrameNachtstrom = nullptr, *Frame13 = nullptr, *Frame14 = nullptr, *Frame22 = nullptr,
              *Frame6 = nullptr, *Frame23 = nullptr, *Frame25 = nullptr, *frameAbschlS = nullptr;
    QGroupBox *Frame9 = nullptr, *Frame12 = nullptr, *Frame11 = nullptr, *Frame18 = nullptr, *Frame15 = nullptr,
              *Frame19 = nullptr, *fraVerbrW = nullptr, *Frame20 = nullptr, *Frame21 = nullptr, *Frame17 = nullptr,
              *frameAbschlW = nullptr;
    QGroupBox *Frame8 = nullptr, *Frame10 = nullptr, *Frame16 = nullptr, *fraVerbrG = nullptr, *Frame26 = nullptr,
              *frameAbschlG = nullptr;

    // settings fields
    ZahlFeld *txtAnfStandST = nullptr, *txtAnfStandSN = nullptr, *txtTPreis = nullptr, *txtNPreis = nullptr,
             *txtGrundgebS = nullptr, *txtMwStS = nullptr, *txtKwImJahrFrei = nullptr;
    ZahlFeld *txtAnfStandW = nullptr, *txtAnfStandAbW = nullptr, *txtPreisWasser = nullptr, *txtPreisAbWasser = nullptr,
             *txtGrundgebW = nullptr, *txtGrundgebAbW = nullptr, *txtMwStW = nullptr, *txtMwStAbW = nullptr;
    ZahlFeld *txtAnfStandG = nullptr, *txtFaktor = nullptr, *txtPreisGas = nullptr, *txtGrundgebG = nullptr,
             *txtMwStG = nullptr;
    QLabel* lblPauschale = nullptr;
    // results
    ZahlFeld *txtEndStandST = nullptr, *txtEndStandSN = nullptr, *txtVerbrauchTS = nullptr, *txtVerbrauchNS = nullptr,
             *txtBetragTS = nullptr, *txtBetragNS = nullptr, *txtMwStTS = nullptr, *txtMwStNSt = nullptr,
             *txtSummeS = nullptr, *txtSummeNS = nullptr, *txtIstwertS = nullptr;
    ZahlFeld *txtEndStandW = nullptr, *txtEndStandAbW = nullptr, *txtVerbrauchW = nullptr, *txtVerbrauchAbW = nullptr,
             *txtBetragW = nullptr, *txtBetragAbW = nullptr, *txtMwstWasser = nullptr, *txtMwstAbwasser = nullptr,
             *txtSummeW = nullptr, *txtSummeAbW = nullptr, *txtSum1W = nullptr, *txtw = nullptr, *txtaw = nullptr;
    ZahlFeld *txtEndStandG = nullptr, *txtVerbrauchG = nullptr, *txtGaskWh = nullptr, *txtBetragG = nullptr,
             *txtMwStGas = nullptr, *txtSum2G = nullptr;
    ZahlFeld *txtSumAbschlS = nullptr, *txtSumAbschlW = nullptr, *txtSumAbschlG = nullptr;

    // the month arrays, index = row of the billing year
    std::array<QLabel*, 12> lblMoS{}, lblMoW{}, lblMo{};
    std::array<QLabel*, 12> lblVerbrS{}, lblVerbrauch{}, lblVerbrGas{};
    std::array<ZahlFeld*, 12> txtAbschlagS{}, txtAbschlagW{}, txtAbschlagG{};
    std::array<QCheckBox*, 12> Check1{}, Check2{}, Check3{};
    QRadioButton *optStrom = nullptr, *optNStrom = nullptr, *optWasser = nullptr, *optAbWasser = nullptr;

    // buttons
    QPushButton *cmdEingabeVerbrauchS = nullptr, *Command5 = nullptr, *cmdEingabeVerbrauchW = nullptr,
                *cmdEingabeVerbrauchAbW = nullptr, *cmdEingabeVerbrauchG = nullptr;
    QPushButton *cmdPreisJeEinheitS = nullptr, *cmdPreisJeEinheitSN = nullptr, *Command2 = nullptr, *Command6 = nullptr,
                *Command4 = nullptr;
    QPushButton *Command7 = nullptr, *cmdWMonatl = nullptr, *cmdWWMonatl = nullptr, *cmdMonatlGas = nullptr;
    QPushButton *cmdStrom = nullptr, *cmdNachtstrom = nullptr, *cmdWasser = nullptr, *cmdAbwasser = nullptr,
                *cmdWasAbw = nullptr, *cmdGas = nullptr, *Command1 = nullptr;
    QPushButton *cmdBeginnS = nullptr, *cmdBeginnW = nullptr, *cmdBeginnG = nullptr;
    QPushButton *Command8 = nullptr, *Command3 = nullptr, *Command9 = nullptr;
    QPushButton *cmdAbschlagS2 = nullptr, *cmdAbschlW2 = nullptr, *cmdAbschlG2 = nullptr;
    QPushButton *cmdAbschlS = nullptr, *cmdAbschlW = nullptr, *cmdAbschlG = nullptr;

    // menus
    QMenu *mnuVerbrauch = nullptr, *mnuStartmonat = nullptr, *mnuOpt = nullptr, *mnuHilfe = nullptr;
    QAction *mnuNew = nullptr, *mnuOpen = nullptr, *mnuStMoS = nullptr, *mnuStMoW = nullptr, *mnuStMoG = nullptr;
    QAction *mnuNachtstrom = nullptr, *mnuPauschale = nullptr, *mnuRechnen = nullptr, *mnuDelete = nullptr,
            *mnuHochrechnung = nullptr, *mnuRechner = nullptr, *mnuHelp = nullptr, *mnuHelpZW = nullptr;

    // Per medium: its month arrays and advance-payment controls.
    std::array<QLabel*, 12>& monatsNamen(Medium m);
    std::array<QLabel*, 12>& monatsWerte(Medium m);
    std::array<ZahlFeld*, 12>& abschlaege(Medium m);
    std::array<QCheckBox*, 12>& marken(Medium m);
    ZahlFeld* abschlagSumme(Medium m);
    QPushButton* uebernehmenKnopf(Medium m);
    QAction* werkzeug(const QString& key) const;

    // The calculator that "&Rechner starten" starts.
    static QString rechnerPfad();

signals:
    void geschlossen();
    // "Neu anlegen" (neu) or "Öffnen" closed the window: the start window goes on, and
    // after "Neu anlegen" it opens the dialog for a further database. Whoever opened the
    // window connects it.
    void zumStart(bool neu);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    // Each medium's tab in three columns: inputs, results, months and advance payments.
    void aufbauenStrom();
    void aufbauenStromEingaben(QVBoxLayout* links);
    void aufbauenStromErgebnisse(QVBoxLayout* mitte);
    void aufbauenWasser();
    void aufbauenWasserEingaben(QVBoxLayout* links);
    void aufbauenWasserErgebnisse(QVBoxLayout* mitte);
    void aufbauenGas();
    void aufbauenGasEingaben(QVBoxLayout* links);
    void aufbauenGasErgebnisse(QVBoxLayout* mitte);
    void aufbauenDiagramm();
    void aufbauenMenues();
    void aufbauenWerkzeugleiste();
    void ereignisseVerbinden();
    void felderVerbinden();
    void seitenVerbinden();
    void fensterVerbinden();
    void menuesVerbinden();
    void laden();
    void felderLaden(Medium m);
    void abschlaegeLaden(Medium m, bool markieren, bool summe);
    void feldSetzen(ZahlFeld* f, const RecordSet& satz, const char* feld);
    void zeigen(const QString& name);
    void offeneEingabeSpeichern();
    void fehler(const QString& quelle, const QString& text);
    void einstellungSpeichern(ZahlFeld* f, const char* feld, Medium m, bool rechnen);
    void preisSpeichern(ZahlFeld* f, Zaehler z);
    void nachStartMonat(Medium m);
    void ablesungFenster(const QString& fenster, Medium m, int option);
    void preisFenster(const QString& fenster, Medium m, Zaehler z);
    void diagrammZeigen(const QString& medium);
    void zurueckZumStart(bool neu);
    void Hochrechnung();
    void hochrechnungSetzen();
    void nachtstromZeigen(bool sichtbar);
    void schriftenSetzen();
    void datumPruefen(bool speichern);

    std::shared_ptr<Datenbank> m_db;
    std::unique_ptr<Verbrauchsjahr> m_jahr;
    Fensterliste m_liste;
    std::array<Verbrauchsrechnung::Ergebnis, 3> m_ergebnis{};
    UebersichtAnsicht* m_uebersicht = nullptr; // in Frame4
    AuswahlAnsicht* m_auswahl = nullptr;       // in fraDrucke
    bool mAktiviert = false;
    // The open year wrote rows since this was last cleared.
    bool m_jahrGeaendert = false;
    bool mZurueckZumStart = false;
    // The user typed into the start date since it was last checked. Only then does
    // leaving the field check and store it: the focus also leaves it when a tab switch
    // hides it, and what it shows from loading must not be written back.
    bool mDatumGetippt = false;
    bool m_geladen = false;
    int m_schriftStufe = -1;
};
