#pragma once
// The main window of Riduruzid over one open consumption database: the tabs "Strom",
// "Wasser", "Gas" with their settings, advance payments and the year's figures, the
// pages "Übersicht", "Drucken" and "Diagramm", and the commands that open the windows
// of the readings, tariffs and charts over it. It owns the open year (Verbrauchsjahr)
// and the list of those windows; every window it opens takes the year in its
// constructor. Every setting is stored the moment its field is left.
#include "datenbank/datenbank.h"
#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsjahr.h"
#include "jahr/verbrauchsrechnung.h"
#include "mainwindow/hauptansicht.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace verbrauch {

class DiagrammSeite;
class MediumSeite;
class StartDatum;
class UebersichtAnsicht;
class AuswahlAnsicht;
struct UebersichtEingaben;

class frmVerbrauch : public QMainWindow, public Hauptansicht
{
    Q_OBJECT
public:
    // db: the database the start window opened, a file of the run's data folder.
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

    // The first activation's work (start reading, forecast state, start date); runs once.
    void ersteAktivierung();
    void PauschaleLesen();
    void PauschaleSchreiben();
    void mnuPauschale_Click();
    void mnuNachtstrom_Click();
    void Toolbar1_ButtonClick(const QString& key);

    // ---- controls, named as the form names them ----
    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txtAuswRegister = nullptr;
    QLineEdit* lblStartDatum = nullptr;
    QLineEdit* txtDatumStrom = nullptr;
    QTabBar* TabStrip = nullptr;
    QStackedWidget* seiten = nullptr;
    MediumSeite* Frame1 = nullptr; // "Strom"
    MediumSeite* Frame2 = nullptr; // "Wasser"
    MediumSeite* Frame3 = nullptr; // "Gas"
    QWidget* Frame4 = nullptr;     // "Übersicht": an empty container for the overview builder
    QWidget* fraDrucke = nullptr;  // "Drucken": an empty container for the selection builder
    DiagrammSeite* Frame5 = nullptr;

    // menus
    QMenu *mnuVerbrauch = nullptr, *mnuStartmonat = nullptr, *mnuOpt = nullptr, *mnuHilfe = nullptr;
    QAction *mnuNew = nullptr, *mnuOpen = nullptr, *mnuStMoS = nullptr, *mnuStMoW = nullptr, *mnuStMoG = nullptr;
    QAction *mnuNachtstrom = nullptr, *mnuPauschale = nullptr, *mnuRechnen = nullptr, *mnuDelete = nullptr,
            *mnuHochrechnung = nullptr, *mnuRechner = nullptr, *mnuHelp = nullptr, *mnuHelpZW = nullptr;

    // The tab of a medium.
    MediumSeite* seite(Medium m) const;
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

private:
    void aufbauen();
    void aufbauenMenues();
    void aufbauenWerkzeugleiste();
    void ereignisseVerbinden();
    void fensterVerbinden();
    void laden();
    void zeigen(const QString& name);
    void offeneEingabeSpeichern();
    void fehler(const QString& quelle, const QString& text);
    void nachStartMonat(Medium m);
    void ablesungFenster(const QString& fenster, Medium m, int option);
    void preisFenster(const QString& fenster, Medium m, Zaehler z);
    void diagrammZeigen(const QString& fenster);
    void zurueckZumStart(bool neu);
    void Hochrechnung();
    void hochrechnungSetzen();
    void WerteNeuBerechnen();
    void WerteLoeschen();
    void nachtstromZeigen(bool sichtbar);
    void schriftenSetzen();

    std::shared_ptr<Datenbank> m_db;
    std::unique_ptr<Verbrauchsjahr> m_jahr;
    Fensterliste m_liste;
    std::array<Verbrauchsrechnung::Ergebnis, 3> m_ergebnis{};
    UebersichtAnsicht* m_uebersicht = nullptr; // in Frame4
    AuswahlAnsicht* m_auswahl = nullptr;       // in fraDrucke
    StartDatum* m_startDatum = nullptr;        // on Toolbar1
    bool mAktiviert = false;
    // The open year wrote rows since this was last cleared.
    bool m_jahrGeaendert = false;
    bool mZurueckZumStart = false;
    bool m_geladen = false;
    int m_schriftStufe = -1;
};

} // namespace verbrauch
