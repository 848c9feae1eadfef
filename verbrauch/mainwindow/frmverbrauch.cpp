/*
 * Builds the main window for one open year of electricity, water and gas data and steers
 * everything that happens in it. Each medium's tab supplies prices and fees; berechnen joins them
 * with the month rows, keeps the result in m_ergebnis, shows it and writes the monthly sums back.
 * The overview and selection tabs draw on those results and on the fields. Other windows are
 * opened by name through m_liste. The record sets have a shared current row, so methods that read
 * through the rows put them back on the current month, and commands store an open edit first.
 */
#include "mainwindow/frmverbrauch.h"

#include "oberflaeche/barrierefrei.h"
#include "charts/anmeldung.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/jahresdaten.h"
#include "jahr/module1.h"
#include "mainwindow/diagrammseite.h"
#include "mainwindow/mediumseite.h"
#include "mainwindow/startdatum.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "readings/anmeldung.h"
#include "tariffs/anmeldung.h"
#include "tariffs/eingaben.h"
#include "tariffs/uebersichtansicht.h"
#include "grundwerte/twips.h"
#include "oberflaeche/zahlfeld.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace verbrauch {

using Verbrauchsrechnung::Ergebnis;

namespace {
// The two texts serve both the menu entry and the toolbar tip of the projection, which
// hochrechnungSetzen switches together.
const QString HochrechnungAus = QStringLiteral("Hochrechnung nicht aktiv wenn Pauschale aktiviert");
const QString HochrechnungAn = QStringLiteral("Hochrechnung auf das Jahr");

// Turns a medium into an index. The arrays indexed with it list electricity, water and gas in that
// order starting at 0, so the enumerators must keep that order too.
std::size_t ix(Medium m) { return std::size_t(m); }

// The text colour of a borderless text on the toolbar, on the toolbar's own background.
void kopfFarbe(QLineEdit* e, const QColor& farbe)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, farbe);
    p.setColor(QPalette::Base, Qt::transparent);
    e->setPalette(p);
}

} // namespace

// The order matters: the widgets must exist before the statements are placed in their frames and
// before laden fills the fields. The tab and button signals are connected after laden, so building
// and loading run no tab handler.
frmVerbrauch::frmVerbrauch(std::shared_ptr<Datenbank> db, QWidget* parent)
    : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), m_db(std::move(db))
{
    setObjectName(QStringLiteral("frmVerbrauch"));
    // Only a window without a parent deletes itself on closing; one shown over another window
    // stays alive for its owner.
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    // The database is the one the start window opened, in the run's data folder.
    m_jahr = std::make_unique<Verbrauchsjahr>(m_db, Module1::gDatenPfad, m_db->dateiName());
    aufbauen();
    Barrierefrei::namenSetzen(this);
    // The windows around the main window register themselves on the open year.
    AblesungAnmelden(m_liste, *m_jahr, *this);
    TarifeAnmelden(m_liste, *m_jahr, *this);
    VerbrauchsDiagrammeAnmelden(m_liste, *m_jahr, *this);
    // The two yearly statements live in their tabs and read the window's current values.
    auto einsetzen = [this](QWidget* rahmen, QWidget* inhalt) {
        // The statement fills its frame without margins; adding it to the layout also lets it grow
        // and shrink with the tab.
        auto* l = new QVBoxLayout(rahmen);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(inhalt);
    };
    // The view gets a function instead of finished values, so it can fetch the fields and results
    // as they stand when it builds the statement.
    m_uebersicht = new UebersichtAnsicht(
        *m_jahr, [this] { return uebersichtEingaben(); }, Frame4);
    einsetzen(Frame4, m_uebersicht);
    m_auswahl = new AuswahlAnsicht(
        *m_jahr, [this] { return uebersichtEingaben(); }, fraDrucke);
    einsetzen(fraDrucke, m_auswahl);
    laden();
    ereignisseVerbinden();
    // Connected after loading, so writes made by laden leave the flag alone. preisFenster clears
    // the flag before its window opens and reads it afterwards.
    connect(m_jahr.get(), &Verbrauchsjahr::geaendert, this, [this] { m_jahrGeaendert = true; });
    // Restored from maximised (as the start window shows it), it has the size of a small screen.
    resize(1024, 740);
}

// Defaulted here, where Verbrauchsjahr is a complete type, because destroying m_jahr needs its
// full definition.
frmVerbrauch::~frmVerbrauch() = default;

// Collects the input of the yearly statements from two sources: consumptions from the results kept
// by berechnen, amounts, taxes and fees from the tabs' fields. It therefore needs all three media
// computed once, which laden does even for tabs nobody has opened.
UebersichtEingaben frmVerbrauch::uebersichtEingaben() const
{
    UebersichtEingaben e;
    e.aktJahr = m_jahr->aktJahr;
    e.aktMonat = m_jahr->aktMonat;
    // The consumptions come from the computation, so a medium with readings but no
    // prices still gets its figures.
    const auto& s = ergebnis(Medium::Strom);
    const auto& w = ergebnis(Medium::Wasser);
    const auto& g = ergebnis(Medium::Gas);
    // Index 0 is a medium's first meter and index 1 its second: day and night current for
    // electricity, fresh water and waste water for water. Gas uses index 0 only.
    e.verbrauchTS = s.zaehler[0].verbrauch;
    e.verbrauchNS = s.zaehler[1].verbrauch;
    e.verbrauchW = w.zaehler[0].verbrauch;
    e.verbrauchAbW = w.zaehler[1].verbrauch;
    e.verbrauchG = g.zaehler[0].verbrauch;
    e.gasKWh = g.gasKwh;
    e.betragTS = alsGeldwert(Frame1->betrag[0]->wert());
    e.betragNS = alsGeldwert(Frame1->betrag[1]->wert());
    e.betragW = alsGeldwert(Frame2->betrag[0]->wert());
    e.betragAbW = alsGeldwert(Frame2->betrag[1]->wert());
    e.betragG = alsGeldwert(Frame3->betrag[0]->wert());
    e.mwStTS = Frame1->mwst[0]->wert();
    e.mwStNSt = Frame1->mwst[1]->wert();
    e.mwstWasser = Frame2->mwst[0]->wert();
    e.mwstAbwasser = Frame2->mwst[1]->wert();
    e.mwStGas = Frame3->mwst[0]->wert();
    // Electricity passes one tax rate for both of its meters, while water and waste water have a
    // rate each. The base fees below follow the same pattern.
    e.mwStS = Frame1->mwstSatz[0]->wert();
    e.mwStW = Frame2->mwstSatz[0]->wert();
    e.mwStAbW = Frame2->mwstSatz[1]->wert();
    e.mwStG = Frame3->mwstSatz[0]->wert();
    e.grundgebS = alsGeldwert(Frame1->grundgeb[0]->wert());
    e.grundgebW = alsGeldwert(Frame2->grundgeb[0]->wert());
    e.grundgebAbW = alsGeldwert(Frame2->grundgeb[1]->wert());
    e.grundgebG = alsGeldwert(Frame3->grundgeb[0]->wert());
    // The advance payments are one sum per medium, so water and waste water share theirs.
    e.sumAbschlS = alsGeldwert(Frame1->abschlagSumme->wert());
    e.sumAbschlW = alsGeldwert(Frame2->abschlagSumme->wert());
    e.sumAbschlG = alsGeldwert(Frame3->abschlagSumme->wert());
    e.pauschale = pauschaleAn();
    e.kwImJahrFrei = Frame1->kwImJahrFrei->wert();
    e.tPreis = Frame1->preis[0]->wert();
    e.faktor = Frame3->faktor->wert();
    return e;
}

// ---------------------------------------------------------------- building the window

void frmVerbrauch::aufbauen()
{
    // This title stands only until laden replaces it with one that names the open database.
    setWindowTitle(QStringLiteral(" Verbrauchsberechnung Strom, Wasser, Gas"));
    aufbauenMenues();
    aufbauenWerkzeugleiste();
    auto* mitte = Formbau::neu<QWidget>(this, QString(), {});
    auto* v = new QVBoxLayout(mitte);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(0);
    TabStrip = Formbau::neu<QTabBar>(mitte, QStringLiteral("TabStrip"), {});
    TabStrip->setAccessibleName(QStringLiteral("Register"));
    // The order of the tabs is fixed by TabStrip_Click, which picks page, loader and heading by
    // position. A new or moved tab needs the same change there.
    for (const char* t : {"Strom", "Wasser", "Gas", "Übersicht", "Drucken", "Diagramm"})
        TabStrip->addTab(QString::fromUtf8(t));
    TabStrip->setTabToolTip(3, QStringLiteral("Übersicht anzeigen und drucken"));
    TabStrip->setTabToolTip(4, QStringLiteral("Auswahl anzeigen und drucken"));
    TabStrip->setTabToolTip(5, QStringLiteral("Diagramme zum Riduruzid zeigen"));
    TabStrip->setExpanding(false);
    v->addWidget(TabStrip);
    seiten = Formbau::neu<QStackedWidget>(mitte, QStringLiteral("seiten"), {});
    v->addWidget(seiten, 1);
    setCentralWidget(mitte);

    // The media's tabs compute through the window, which knows the flat rate and keeps the results.
    MediumSeite** medien[] = {&Frame1, &Frame2, &Frame3};
    // The pointer array follows the order of ix, so the loop fills Frame1 with electricity, Frame2
    // with water and Frame3 with gas. seite relies on the same assignment.
    for (Medium m : alleMedien) {
        auto* seite = new MediumSeite(*m_jahr, m, seiten);
        *medien[ix(m)] = seite;
        seiten->addWidget(seite);
        // A tab does not compute by itself: it asks through this signal, and berechnen answers by
        // handing the result back to it.
        connect(seite, &MediumSeite::rechnenNoetig, this, [this, m] { berechnen(m); });
    }
    // These two pages are empty frames here; the constructor puts the statement views into them
    // once the year is open.
    for (const auto& [ziel, name] : {std::pair{&Frame4, "Frame4"}, std::pair{&fraDrucke, "fraDrucke"}}) {
        *ziel = Formbau::neu<QWidget>(seiten, QLatin1String(name), {});
        seiten->addWidget(*ziel);
    }
    Frame5 = new DiagrammSeite(seiten);
    seiten->addWidget(Frame5);
    seiten->setCurrentWidget(Frame1);
}

// Runs before the tabs are created, so Frame1 to Frame3 are still null here. The handlers capture
// the window and look the tab up at the click, when it exists.
void frmVerbrauch::aufbauenMenues()
{
    using E = Formbau::Eintrag;
    QMenuBar* leiste = menuBar();
    mnuVerbrauch = Formbau::menue(leiste, "mnuVerbrauch", QStringLiteral("&Riduruzid"),
                                  {E("mnuNew", QStringLiteral("Neu anlegen"), [this] { zurueckZumStart(true); }),
                                   E("mnuOpen", QStringLiteral("Öffnen"), [this] { zurueckZumStart(false); })});
    // A start month's entry is its tab's button.
    mnuStartmonat =
        Formbau::menue(leiste, "mnuStartmonat", QStringLiteral("&Startmonat anpassen"),
                       {E("mnuStMoS", QStringLiteral("Startmonat Strom"), [this] { Frame1->beginn->click(); }),
                        E("mnuStMoW", QStringLiteral("Startmonat Wasser"), [this] { Frame2->beginn->click(); }),
                        E("mnuStMoG", QStringLiteral("Startmonat Gas"), [this] { Frame3->beginn->click(); })});
    mnuOpt = Formbau::menue(
        leiste, "mnuOpt", QStringLiteral("&Optionen"),
        {E(
             "mnuNachtstrom", QStringLiteral("&Nachtstrom ein / ausblenden"), [this] { mnuNachtstrom_Click(); },
             E::Abhakbar),
         Formbau::trenner(),
         E(
             "mnuPauschale", QStringLiteral("&Eingabe für Pauschale (freie kWs im Jahr) aktivieren"),
             [this] { mnuPauschale_Click(); }, E::Abhakbar),
         Formbau::trenner(), E("mnuRechnen", QStringLiteral("Werte neu &berechnen"), [this] { WerteNeuBerechnen(); }),
         E("mnuDelete", QStringLiteral("&Werte löschen"), [this] { WerteLoeschen(); }), Formbau::trenner(),
         E("mnuHochrechnung", QStringLiteral("&Hochrechnung auf das Jahr"), [this] { Hochrechnung(); })});
    // The calculator is an entry of the menu bar itself.
    mnuRechner = leiste->addAction(QStringLiteral("&Rechner starten"));
    mnuRechner->setObjectName(QStringLiteral("mnuRechner"));
    // The path is worked out anew at each click. laden hides the entry when no calculator program
    // is found there.
    connect(mnuRechner, &QAction::triggered, this, [] { Plattform::programmStarten(rechnerPfad()); });
    mnuHilfe = Formbau::menue(leiste, "mnuHilfe", QStringLiteral("&?"),
                              {E("mnuHelp", QStringLiteral("&Hilfe"), [this] { zeigen(QStringLiteral("frmHilfe")); }),
                               E("mnuHelpZW", QStringLiteral("Hilfe zu Zählerwechsel"),
                                 [this] { zeigen(QStringLiteral("frmHilfeZaehlerWechs")); })});
    // The menu helper creates the actions under these names, and the loop below finds them again
    // to fill the members. A name must be spelled the same in both places, and the lookup has to
    // come after the last menu.
    const std::pair<QAction**, const char*> aktionen[] = {{&mnuNew, "mnuNew"},
                                                          {&mnuOpen, "mnuOpen"},
                                                          {&mnuStMoS, "mnuStMoS"},
                                                          {&mnuStMoW, "mnuStMoW"},
                                                          {&mnuStMoG, "mnuStMoG"},
                                                          {&mnuNachtstrom, "mnuNachtstrom"},
                                                          {&mnuPauschale, "mnuPauschale"},
                                                          {&mnuRechnen, "mnuRechnen"},
                                                          {&mnuDelete, "mnuDelete"},
                                                          {&mnuHochrechnung, "mnuHochrechnung"},
                                                          {&mnuHelp, "mnuHelp"},
                                                          {&mnuHelpZW, "mnuHelpZW"}};
    for (const auto& [a, name] : aktionen)
        *a = Formbau::aktion(leiste, name);
}

void frmVerbrauch::aufbauenWerkzeugleiste()
{
    Toolbar1 = addToolBar(QStringLiteral("Werkzeugleiste"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // The key does double duty: Toolbar1_ButtonClick receives it to choose the command, and
    // werkzeug looks the action up by it. Renaming a key means changing it in all three places.
    const auto knopf = [this](const char* key, const char* tipp, QStyle::StandardPixmap bild) {
        const QString name = QString::fromUtf8(key);
        // The handler captures its own QString copy of the key, because it runs long after this
        // lambda has returned.
        return Formbau::Werkzeug{key, style()->standardIcon(bild), QString::fromUtf8(tipp),
                                 [this, name] { Toolbar1_ButtonClick(name); }};
    };
    Formbau::leisteFuellen(Toolbar1,
                           {
                               knopf("Neu", "Neu", QStyle::SP_FileIcon),
                               knopf("Öffnen", "Öffnen", QStyle::SP_DialogOpenButton),
                               knopf("Speichern", "Sicherungskopie erstellen", QStyle::SP_DialogSaveButton),
                               knopf("Löschen", "Werte löschen", QStyle::SP_TrashIcon),
                               knopf("Drucken", "Drucken", QStyle::SP_FileDialogDetailedView),
                               knopf("Nachtstrom", "&Nachtstrom ein- und ausblenden", QStyle::SP_TitleBarShadeButton),
                               knopf("Hochrechnung", "Hochrechnung auf das Jahr", QStyle::SP_ArrowUp),
                               knopf("Ende", "Programm beenden", QStyle::SP_DialogCloseButton),
                           });
    Toolbar1->addSeparator();
    txtAuswRegister = Formbau::neu<QLineEdit>(Toolbar1, QStringLiteral("txtAuswRegister"), {},
                                              QStringLiteral("Zählerstände und Preise Strom"));
    txtAuswRegister->setAccessibleName(QStringLiteral("Überschrift"));
    txtAuswRegister->setReadOnly(true);
    txtAuswRegister->setFrame(false);
    // The heading is a line edit used as a label; without focus it can't take the keyboard away
    // from an input field.
    txtAuswRegister->setFocusPolicy(Qt::NoFocus);
    QFont f = txtAuswRegister->font();
    f.setPointSize(12);
    f.setBold(true);
    txtAuswRegister->setFont(f);
    txtAuswRegister->setMinimumWidth(330);
    kopfFarbe(txtAuswRegister, QColor(0xff, 0, 0));
    Toolbar1->addWidget(txtAuswRegister);
    // The stretching empty widget takes up the free width and so pushes the start date to the
    // right end.
    auto* luecke = Formbau::neu<QWidget>(Toolbar1, QString(), {});
    luecke->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(luecke);
    // The start date at the right end of the toolbar.
    m_startDatum = new StartDatum(*m_jahr, Toolbar1);
    // Both widgets belong to m_startDatum. The window keeps pointers to them because it hides them
    // outside the electricity tab and sets their width with the font.
    lblStartDatum = m_startDatum->lblStartDatum;
    txtDatumStrom = m_startDatum->txtDatumStrom;
    kopfFarbe(lblStartDatum, palette().color(QPalette::WindowText));
    Toolbar1->addWidget(m_startDatum);
}

// Callers use the result without a null check, so a key must be exactly one of those given in
// aufbauenWerkzeugleiste, umlauts included.
QAction* frmVerbrauch::werkzeug(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

// Maps a medium to its tab; whatever is neither electricity nor water ends at the gas tab.
MediumSeite* frmVerbrauch::seite(Medium m) const
{
    return m == Medium::Strom ? Frame1 : m == Medium::Wasser ? Frame2 : Frame3;
}

// ---------------------------------------------------------------- load and activation

void frmVerbrauch::laden()
{
    Verbrauchsjahr& j = *m_jahr;
    if (!j.oeffnen())
        fehler(QStringLiteral("frmVerbrauch"), j.letzterFehler());
    Jahresdaten::laden(j, QDate::currentDate());
    for (Medium m : alleMedien)
        seite(m)->monateBeschriften();
    // The advance payments of all media and their sums; the electricity months without
    // one are marked.
    for (Medium m : alleMedien)
        seite(m)->abschlaegeLaden(m == Medium::Strom, true);
    seiten->setCurrentWidget(Frame1);
    // The flat rate has to be known before the loop below computes, because eingaben passes its
    // check mark into the computation.
    PauschaleLesen();
    j.einstellungen().moveFirst();
    // All three media are computed, not just the visible one, so the yearly statements find a
    // result for each. The fields are filled first, since berechnen takes its prices and fees from
    // them.
    for (Medium m : alleMedien) {
        seite(m)->felderLaden();
        berechnen(m);
    }

    nachtstromZeigen(Jahresdaten::nachtstromSichtbar(j));
    setWindowTitle(QStringLiteral("Verbrauchsberechnung       ") + j.datenPfad() + j.datenbankName());
    mnuRechner->setVisible(Plattform::FileExists(rechnerPfad()));
    Frame2->uebernehmen->setEnabled(false);
    m_geladen = true;
}

// The program folder set for this run has priority; only when it is empty does the folder of the
// running program count.
QString frmVerbrauch::rechnerPfad()
{
    const QString ordner = Module1::gProgPfad.isEmpty() ? Plattform::programmOrdner() : Module1::gProgPfad;
    return Plattform::programmDatei(ordner, QStringLiteral("Rechner"));
}

// The first activation may open a prompt, so it waits on a zero timer until the event loop runs
// again and the window has been shown. The second check inside the timer covers several show
// events that each queued one before the first ran.
void frmVerbrauch::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!mAktiviert)
        QTimer::singleShot(0, this, [this] {
            if (!mAktiviert)
                ersteAktivierung();
        });
}

void frmVerbrauch::ersteAktivierung()
{
    if (mAktiviert)
        return;
    // Set before the prompt below, so a further call arriving while the prompt is open returns at
    // once instead of asking twice.
    mAktiviert = true;
    Verbrauchsjahr& j = *m_jahr;
    for (Medium m : alleMedien)
        j.aufZeile(m);
    ZahlFeld* anfStand = Frame1->anfStand[0];
    if (Frame1->eingabeKnopf[0]->isVisible())
        Frame1->eingabeKnopf[0]->setFocus();
    // A start reading of 0 counts as not entered yet. Cancelling, or confirming the suggested "0",
    // stores nothing, so the question returns at the next opening as long as the reading is 0.
    if (anfStand->zahl() == 0) {
        bool abgebrochen = false;
        const QString antwort =
            Dialoge::eingabe(this, QStringLiteral("Eingabe Anfangszählerstand"),
                             QStringLiteral("Anfangszählerstand eingeben"), QStringLiteral("0"), &abgebrochen);
        if (abgebrochen || Zahl::fuehrend(antwort) <= 0) {
            anfStand->setWert(0);
        } else {
            // An answer such as "12kWh" is no number: the field keeps what it held.
            if (const std::optional<double> w = Zahl::lesen(antwort, Zahl::Feld))
                anfStand->setWert(w);
            Frame1->einstellungSpeichern(anfStand, "AnfStandTagS", true);
        }
    }
    j.aufZeile(Medium::Strom);
    hochrechnungSetzen();
    m_startDatum->laden();
}

// Shows the window and returns only after it has closed: the local loop runs until geschlossen
// arrives. closeEvent must therefore emit that signal on every accepted close, or the caller would
// wait forever.
void frmVerbrauch::zeigenModal()
{
    QEventLoop schleife;
    connect(this, &frmVerbrauch::geschlossen, &schleife, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    schleife.exec();
}

void frmVerbrauch::closeEvent(QCloseEvent* e)
{
    // An edit still open is stored before the connections close.
    offeneEingabeSpeichern();
    QMainWindow::closeEvent(e);
    // A refused close must leave the window usable, so the record sets are closed only after the
    // event has been accepted.
    if (!e->isAccepted())
        return;
    for (Medium m : alleMedien)
        m_jahr->satz(m).schliessen();
    m_jahr->einstellungen().schliessen();
    // Comes after the record sets are closed, so a listener finds the year released. The signal
    // also ends the loop in zeigenModal.
    emit geschlossen();
    // Shown over the start window, the start window ends the program itself.
    if (!mZurueckZumStart && !parentWidget())
        Programm::beenden();
}

// A menu or toolbar click can leave the focus in the field being edited, so its end of editing
// would not come by itself. Commands call this first to have the new value stored before they
// read, reload or close. Only a writable, changed number field in this window is concerned; focus
// in another window is ignored.
void frmVerbrauch::offeneEingabeSpeichern()
{
    if (auto* f = qobject_cast<ZahlFeld*>(QApplication::focusWidget()))
        if (f->window() == this && !f->isReadOnly() && f->veraendert())
            f->abschliessen();
}

// Every caller's failure is reported under the same write-error number; quelle, a table or form
// name, tells where it happened.
void frmVerbrauch::fehler(const QString& quelle, const QString& text)
{
    Dialoge::fehlerMelden(this, Jahresdaten::Schreibfehler, quelle, text);
}

// ---------------------------------------------------------------- computation

bool frmVerbrauch::pauschaleAn() const { return mnuPauschale->isChecked(); }

// The flat rate is taken from the menu's check mark, the one place where the window keeps that
// state.
Verbrauchsrechnung::Eingaben frmVerbrauch::eingaben(Medium m) const { return seite(m)->eingaben(pauschaleAn()); }

// The central step behind nearly every command: it reads the medium's month rows, combines them
// with the tab's inputs, keeps and shows the result and writes the monthly sums. The fields must
// already be loaded, since they are an input here and not just a display.
void frmVerbrauch::berechnen(Medium m)
{
    Verbrauchsjahr& j = *m_jahr;
    MediumSeite* s = seite(m);
    // An empty allowance of free kWh becomes 0 before the inputs are collected, so both the
    // computation and the field show a number.
    if (m == Medium::Strom && !s->kwImJahrFrei->wert())
        s->kwImJahrFrei->setWert(0);
    const Ergebnis r = Verbrauchsrechnung::berechnen(m, Verbrauchsrechnung::lesen(j.satz(m), m), eingaben(m));
    m_ergebnis[ix(m)] = r;
    // Shown before the sums are written, so a failed write is reported but the new figures still
    // appear.
    s->ergebnisZeigen(r);
    QString meldung;
    if (!Jahresdaten::monatsSummenSchreiben(j, r, &meldung))
        fehler(tabellenName(m), meldung);
    // Going through the rows moves the record set. Fields are tied to the current month's row, so
    // it has to be current again before anything is edited.
    j.aufZeile(m);
}

// Runs before a chart or the comparison opens, so that the window meets monthly consumptions
// brought up to date. A failure is reported and the chart still opens.
void frmVerbrauch::VerbrMonatFuellen()
{
    QString meldung;
    if (!Jahresdaten::VerbrMonatFuellen(*m_jahr, &meldung))
        fehler(QStringLiteral("VerbrMonat"), meldung);
}

// ---------------------------------------------------------------- tabs

int frmVerbrauch::gewaehlterReiter() const { return TabStrip->currentIndex() + 1; }

// The statement reads the month rows; afterwards every record set stands on its current
// month's row again.
void frmVerbrauch::statementAufbauen()
{
    m_uebersicht->UebersichtErstellen();
    for (Medium m : alleMedien)
        m_jahr->aufZeile(m);
}

void frmVerbrauch::TabStrip_Click(int index)
{
    // The index counts from 1. Qt reports -1 when no tab is current, which arrives here as 0 and
    // is dropped.
    if (index < 1 || index > 6)
        return;
    // Must come before the page changes and reloads: loading the tab fills the fields from the
    // database and would overwrite a value not yet stored.
    offeneEingabeSpeichern();
    if (index == 6) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
    }
    // Listed in the order of the tabs, so tab 4 takes entry 3, the overview.
    QWidget* const gezeigt[] = {Frame1, Frame2, Frame3, Frame4, fraDrucke, Frame5};
    seiten->setCurrentWidget(gezeigt[index - 1]);
    // The tab's content is rebuilt at each visit, so that changes made on another tab or in
    // another window show up.
    switch (index) {
    case 1: RegisterStromLaden(); break;
    case 2: RegisterWasserLaden(); break;
    case 3: RegisterGasLaden(); break;
    case 4: statementAufbauen(); break;
    case 5:
        m_auswahl->AuswahlTabelleErstellen();
        for (Medium m : alleMedien)
            m_jahr->aufZeile(m);
        break;
    default: break;
    }
    // Electricity and water have two meters, and a visit starts with the first. Gas has one, so
    // there is nothing to choose.
    if (index == 1 || index == 2)
        seite(alleMedien[std::size_t(index - 1)])->optErster->setChecked(true);
    // These two flags govern the tools: night tariff, projection and start date belong to
    // electricity, deleting to any medium. On tab 2, strom is false and medium true, so only
    // deleting is enabled. On tab 1 with the flat rate on, the projection stays disabled.
    const bool strom = index == 1;
    const bool medium = index <= 3;
    werkzeug(QStringLiteral("Nachtstrom"))->setEnabled(strom);
    werkzeug(QStringLiteral("Löschen"))->setEnabled(medium);
    werkzeug(QStringLiteral("Hochrechnung"))->setEnabled(strom && !pauschaleAn());
    mnuHochrechnung->setEnabled(strom && !pauschaleAn());
    lblStartDatum->setVisible(strom);
    txtDatumStrom->setVisible(strom);
    // Headings and colours run parallel and cover just the three media, so index - 1 is used only
    // when medium is true. On tab 3 that is entry 2, the gas heading in #808000.
    static const char* const kopf[] = {"Zählerstände und Preise Strom", "Zählerstände und Preise Wasser",
                                       "Zählerstände und Preise  Gas"};
    static const char* const farbe[] = {"#ff0000", "#0000ff", "#808000"};
    if (medium) {
        txtAuswRegister->setText(QString::fromUtf8(kopf[index - 1]));
        kopfFarbe(txtAuswRegister, QColor(QLatin1String(farbe[index - 1])));
    } else {
        txtAuswRegister->clear();
    }
}

// Brings a medium's tab up to date from the database. The record set goes to the current month's
// row before the fields are read, because the price shown is that month's.
void frmVerbrauch::RegisterLaden(Medium m)
{
    MediumSeite* s = seite(m);
    s->abschlaegeLaden(true, false);
    m_jahr->aufZeile(m);
    s->felderLaden(true);
    berechnen(m);
    m_jahr->aufZeile(m);
    if (s->eingabeKnopf[0]->isVisible())
        s->eingabeKnopf[0]->setFocus();
}

void frmVerbrauch::ereignisseVerbinden()
{
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int i) { TabStrip_Click(i + 1); });
    // Qt sends currentChanged only when the tab really changes. This second connection lets a
    // click on the selected tab reload it, which is also the way back after the toolbar's print
    // button has shown the overview without moving the tab strip. The index check leaves the other
    // tabs to currentChanged.
    connect(TabStrip, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i == TabStrip->currentIndex())
            TabStrip_Click(i + 1);
    });
    fensterVerbinden();
}

// The buttons that open a window over the main window or run a command on a tab.
void frmVerbrauch::fensterVerbinden()
{
    // Index 0 stands for a medium's first meter and 1 for its second. An entry left out is a null
    // pointer, and the tab must then have no button for it.
    struct Fenster {
        const char* ablesung[2];
        const char* preis[2];
        const char* grundgebuehr[2];
        const char* spalte[2]; // of the yearly base fee
    };
    // One row per medium in the order of ix. The rows are static literals, so the handlers below
    // may keep the bare column pointers.
    static const Fenster fenster[] = {
        {{"frmEingabeVerbrauchS", "frmEingabeVerbrauchNS"},
         {"frmPreisJeKws", "frmPreisJeKwsN"},
         {"frmGrdGebMo"},
         {"GrundGebS"}},
        {{"frmEingabeVerbrauchW", "frmEingabeVerbrauchAbW"},
         {"frmPreisJeKubikW", "frmPreisJeKubikAbW"},
         {"frmGrdGebMoW", "frmGrdGebMoAW"},
         {"GrundgebW", "GrundgebAbW"}},
        {{"frmEingabeVerbrauch"}, {"frmPreisJeKubikG"}, {"frmGrdGebMoG"}, {"GrundgebG"}},
    };
    for (Medium m : alleMedien) {
        MediumSeite* s = seite(m);
        const Fenster& f = fenster[ix(m)];
        for (int i = 0; i < 2; ++i) {
            // Only the electricity tab shows the meter its reading window was for.
            const int option = m == Medium::Strom ? i : -1;
            const QString ablesung = QLatin1String(f.ablesung[i]), preis = QLatin1String(f.preis[i]);
            // A medium without a second meter gets gas as a filler, just so the variable has a
            // value.
            const Zaehler z = i == 0 ? Verbrauchsrechnung::ersterZaehler(m)
                                     : Verbrauchsrechnung::zweiterZaehler(m).value_or(Zaehler::Gas);
            if (s->eingabeKnopf[i])
                connect(s->eingabeKnopf[i], &QPushButton::clicked, this, [=] { ablesungFenster(ablesung, m, option); });
            if (s->preisKnopf[i])
                connect(s->preisKnopf[i], &QPushButton::clicked, this, [=] { preisFenster(preis, m, z); });
            // The base-fee windows store the yearly fee themselves; the field shows it afterwards.
            if (ZahlFeld* feld = s->grundgeb[i]; s->grundgebKnopf[i])
                connect(s->grundgebKnopf[i], &QPushButton::clicked, this,
                        [=, name = f.grundgebuehr[i], spalte = f.spalte[i]] {
                            // The field is read back after zeigen returns, which counts on the fee
                            // window having finished by then.
                            zeigen(QLatin1String(name));
                            MediumSeite::feldSetzen(feld, m_jahr->einstellungen(), spalte);
                        });
        }
        connect(s->beginn, &QPushButton::clicked, this, [=] { nachStartMonat(m); });
    }
    connect(Frame5, &DiagrammSeite::diagramm, this, &frmVerbrauch::diagrammZeigen);
    connect(Frame5, &DiagrammSeite::vergleich, this, [this] {
        VerbrMonatFuellen();
        zeigen(QStringLiteral("frmDiagrVergleich"));
    });
}

// ---------------------------------------------------------------- commands

void frmVerbrauch::zeigen(const QString& name)
{
    // The name must be one registered by the calls in the constructor. Afterwards the focus
    // returns to the first reading button, but only if the electricity tab is showing and this
    // window is active, so no other window loses the keyboard.
    m_liste.zeigen(name);
    if (Frame1->eingabeKnopf[0]->isVisible() && isActiveWindow())
        Frame1->eingabeKnopf[0]->setFocus();
}

// New readings change the consumption, so the medium is computed again whether or not anything was
// entered. An option of 0 or 1 then selects the meter just read: the night meter's button passes 1
// and checks optZweiter. With -1, as for water and gas, the choice stays as it is.
void frmVerbrauch::ablesungFenster(const QString& fenster, Medium m, int option)
{
    offeneEingabeSpeichern();
    zeigen(fenster);
    m_jahr->aufZeile(m);
    berechnen(m);
    if (option == 0 || option == 1) {
        (option ? Frame1->optZweiter : Frame1->optErster)->setChecked(true);
        Frame1->optionAnzeigen(option == 1);
    }
    m_jahr->aufZeile(m);
}

void frmVerbrauch::preisFenster(const QString& fenster, Medium m, Zaehler z)
{
    offeneEingabeSpeichern();
    // A price the window wrote shows in the field and is computed once.
    m_jahrGeaendert = false;
    // The year's change signal sets the flag while the window is open. If it is still false
    // afterwards, nothing was written and the recomputation is skipped.
    zeigen(fenster);
    Verbrauchsjahr& j = *m_jahr;
    j.aufZeile(m);
    if (m_jahrGeaendert) {
        // The first meter of the medium has its price in field 0, the other in field 1: waste
        // water, for example, is not the first meter of water and so takes field 1.
        ZahlFeld* feld = seite(m)->preis[z == Verbrauchsrechnung::ersterZaehler(m) ? 0 : 1];
        MediumSeite::feldSetzen(feld, j.satz(m), felder(z).preis);
        berechnen(m);
        j.aufZeile(m);
    }
    // After the gas price the focus moves on to the base fee.
    if (m == Medium::Gas && Frame3->grundgeb[0]->isVisible())
        Frame3->grundgeb[0]->setFocus();
}

// The order is needed: the open edit is stored first, then the monthly table is filled from it,
// and only then does the chart open.
void frmVerbrauch::diagrammZeigen(const QString& fenster)
{
    offeneEingabeSpeichern();
    VerbrMonatFuellen();
    zeigen(fenster);
}

void frmVerbrauch::nachStartMonat(Medium m)
{
    offeneEingabeSpeichern();
    static const char* const namen[] = {"StartMonatAnpassenS", "StartMonatAnpassenW", "StartMonatAnpassenG"};
    // Comparing the start month before and after shows whether the window changed anything; if it
    // was cancelled, the months are equal and the tab is left alone.
    const int vorher = m_jahr->startMonatVon(m);
    zeigen(QLatin1String(namen[ix(m)]));
    // The rewrite normally ends the program; when it comes back, the tab shows the rows
    // in their new order.
    if (m_jahr->startMonatVon(m) != vorher) {
        // The month labels follow the start month, so they are set anew before the rows are loaded
        // beside them.
        seite(m)->monateBeschriften();
        RegisterLaden(m);
    }
}

void frmVerbrauch::WerteNeuBerechnen()
{
    offeneEingabeSpeichern();
    zeigen(QStringLiteral("WerteNeuBerechnen"));
    // The selected tab decides what is computed here: with tab 2 it is alleMedien[1], water. Tabs
    // 4 to 6 show no single medium, so only the message follows.
    const int index = gewaehlterReiter();
    if (index >= 1 && index <= 3)
        berechnen(alleMedien[std::size_t(index - 1)]);
    Dialoge::meldung(this,
                     QStringLiteral("Klicken Sie zur Neuberechnung auf den Button [Eingabe Zählerstand...] \r\n"
                                    "und wählen dort [Eingaben übernehmen!]."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Werte neu berechnen"));
}

void frmVerbrauch::WerteLoeschen()
{
    offeneEingabeSpeichern();
    zeigen(QStringLiteral("WerteLoeschen"));
    // The tab shows what the delete left in the file; the marks stay as they were.
    const int index = gewaehlterReiter();
    if (index >= 1 && index <= 3) {
        const Medium m = alleMedien[std::size_t(index - 1)];
        // The order matters: settings on their first row, then fields and advance payments, then
        // the computation that reads them. Computing again also replaces the kept result, so the
        // overview no longer carries the deleted figures.
        m_jahr->einstellungen().moveFirst();
        seite(m)->felderLaden();
        seite(m)->abschlaegeLaden(false, true);
        berechnen(m);
    }
}

void frmVerbrauch::Hochrechnung()
{
    offeneEingabeSpeichern();
    zeigen(QStringLiteral("frmHochrechnung"));
}

// The projection is unavailable while the flat rate is on. Menu entry and toolbar button are
// switched together, and the text gives the user the reason.
void frmVerbrauch::hochrechnungSetzen()
{
    const bool an = !pauschaleAn();
    const QString text = an ? HochrechnungAn : HochrechnungAus;
    mnuHochrechnung->setEnabled(an);
    mnuHochrechnung->setText(text);
    QAction* knopf = werkzeug(QStringLiteral("Hochrechnung"));
    knopf->setEnabled(an);
    knopf->setToolTip(text);
}

void frmVerbrauch::zurueckZumStart(bool neu)
{
    offeneEingabeSpeichern();
    // Must be set before close, because closeEvent reads it to decide whether the whole program
    // ends.
    mZurueckZumStart = true;
    close();
    // Still valid after closing: a window that deletes itself on close is only marked for it and
    // goes when the event loop gets control again.
    emit zumStart(neu);
}

// Carries out the toolbar command named by key. Keys with an umlaut are compared as
// QStringLiteral, since QLatin1String would read their UTF-8 bytes as two separate characters and
// never match.
void frmVerbrauch::Toolbar1_ButtonClick(const QString& key)
{
    offeneEingabeSpeichern();
    if (key == QLatin1String("Neu")) {
        zurueckZumStart(true);
    } else if (key == QStringLiteral("Öffnen")) {
        zurueckZumStart(false);
    } else if (key == QLatin1String("Speichern")) {
        // The button makes no copy itself; it only explains how to do it from the start window.
        Dialoge::meldung(this,
                         QStringLiteral("Wenn Sie die  Datenbank sichern wollen, schließen Sie die "
                                        "Durorerirevaduzoduva.\r\nStarten Sie anschließend die Durorerirevaduzoduva "
                                        "neu und benuzten Sie die Schaltfläche [Daten sichern] im Startfenster"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Datenbank Riduruzid sichern"));
    } else if (key == QStringLiteral("Löschen")) {
        // Goes through the menu entry, so button and menu share one way of deleting.
        mnuDelete->trigger();
        Dialoge::meldung(this,
                         QStringLiteral("Wenn Sie die komplette Datenbank löschen wollen, schließen Sie die "
                                        "Durorerirevaduzoduva.\r\nStarten Sie anschließend die Verbrauchsverwaltuing "
                                        "neu und benuzten Sie die Schaltfläche [Auswahl löschen] im Startfenster"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Datenbank Riduruzid löschen"));
    } else if (key == QLatin1String("Drucken")) {
        // Shows the overview while the tab strip keeps its selected tab. The two tools below are
        // therefore switched off by hand; the next run of TabStrip_Click sets them again.
        seiten->setCurrentWidget(Frame4);
        statementAufbauen();
        werkzeug(QStringLiteral("Nachtstrom"))->setEnabled(false);
        werkzeug(QStringLiteral("Löschen"))->setEnabled(false);
    } else if (key == QLatin1String("Nachtstrom")) {
        mnuNachtstrom_Click();
    } else if (key == QLatin1String("Hochrechnung")) {
        Hochrechnung();
    } else if (key == QLatin1String("Ende")) {
        // With mZurueckZumStart unset, this ends the program unless the window has a parent.
        close();
    }
}

// ---------------------------------------------------------------- flat rate, night tariff, start date

void frmVerbrauch::PauschaleLesen()
{
    const std::optional<bool> an = Jahresdaten::PauschaleLesen(Module1::gDatenPfad);
    // Without a stored setting, the check mark and the two widgets stay as they are.
    if (!an)
        return;
    mnuPauschale->setChecked(*an);
    Frame1->kwImJahrFrei->setVisible(*an);
    Frame1->lblPauschale->setVisible(*an);
}

void frmVerbrauch::PauschaleSchreiben()
{
    QString meldung;
    // The setting is stored by folder alone, without the year's database, so it applies to the
    // years kept in that data folder together.
    if (!Jahresdaten::PauschaleSchreiben(Module1::gDatenPfad, pauschaleAn(), &meldung))
        Dialoge::fehlerMelden(this, 75, QStringLiteral("pauschale.dat"), meldung);
}

// The order matters: the inputs are shown or hidden and electricity is computed with the new state
// before it is stored. Switched on, the allowance field appears, the computation takes the flat
// rate into account and the projection is disabled.
void frmVerbrauch::mnuPauschale_Click()
{
    // The menu entry has already switched its check mark.
    const bool an = pauschaleAn();
    Frame1->kwImJahrFrei->setVisible(an);
    Frame1->lblPauschale->setVisible(an);
    m_jahr->aufZeile(Medium::Strom);
    StromBerechnen();
    m_jahr->aufZeile(Medium::Strom);
    PauschaleSchreiben();
    hochrechnungSetzen();
}

void frmVerbrauch::nachtstromZeigen(bool sichtbar)
{
    // Hidden, the base-fee frame moves up into the place of the night-tariff inputs.
    for (const char* rahmen : {"FrameNachtstrom", "Frame22", "Frame23"})
        Frame1->findChild<QGroupBox*>(QLatin1String(rahmen))->setVisible(sichtbar);
    // The entry names what the next click will do: while the night tariff is visible it offers to
    // hide it.
    mnuNachtstrom->setText(sichtbar ? QStringLiteral("Nachtstrom ausblenden")
                                    : QStringLiteral("Nachtstrom einblenden"));
    // Set from the real state, because the menu has already toggled the mark by itself and laden
    // calls this without a click.
    mnuNachtstrom->setChecked(sichtbar);
}

// Derives the new state from the frame, not from the check mark. isVisibleTo gives the frame's own
// state even while another tab covers the electricity page, where isVisible would be false. The
// change is stored first; a failed write is reported and the display still switches.
void frmVerbrauch::mnuNachtstrom_Click()
{
    // The check mark shows the state before the click (the menu has toggled it already).
    const bool warSichtbar = Frame1->findChild<QGroupBox*>(QStringLiteral("FrameNachtstrom"))->isVisibleTo(Frame1);
    QString meldung;
    if (!Jahresdaten::nachtstromSchreiben(*m_jahr, !warSichtbar, &meldung))
        fehler(QStringLiteral("ZStaende"), meldung);
    nachtstromZeigen(!warSichtbar);
}

// ---------------------------------------------------------------- layout

void frmVerbrauch::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    schriftenSetzen();
}

// Chooses between two font steps by the window's height. At 740 pixels, fields and buttons get 8
// points; from 768 on, fields get 11 and buttons 10.
void frmVerbrauch::schriftenSetzen()
{
    // Small screens get small fonts in the fields, lists and reading buttons.
    const int stufe = height() < 768 ? 0 : 1;
    // Resizing sends many events; the fonts are touched only when the step changes, which spares a
    // new layout each time.
    if (stufe == m_schriftStufe)
        return;
    m_schriftStufe = stufe;
    const int feld = stufe ? 11 : 8;
    const int knopfGroesse = stufe ? 10 : 8;
    auto setze = [](QWidget* w, int punkte) {
        // The widget's own font is copied and only its size changed, so bold or another family is
        // kept.
        QFont f = w->font();
        f.setPointSize(punkte);
        w->setFont(f);
    };
    // Reaches the number fields on all tabs at once; the allowance field alone keeps its font.
    for (ZahlFeld* f : findChildren<ZahlFeld*>())
        if (f != Frame1->kwImJahrFrei)
            setze(f, feld);
    for (Medium m : alleMedien)
        for (QLabel* l : seite(m)->monatsWerte)
            setze(l, feld);
    setze(txtDatumStrom, feld);
    // The start-date pair keeps its design width unless the larger font needs more.
    const int breite = std::max(Twips::pxGerundet(1255),
                                txtDatumStrom->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 10);
    // The sample text has one digit more than a date, and 10 pixels are added as a margin: a
    // sample 90 pixels wide asks for 100, which counts only if it exceeds the design width. Label
    // and field get the same width so they stay aligned.
    txtDatumStrom->setFixedWidth(breite);
    lblStartDatum->setFixedWidth(breite);
    // A tab may have no second reading button, so the pointer is checked before use.
    for (Medium m : alleMedien)
        for (QPushButton* b : seite(m)->eingabeKnopf)
            if (b)
                setze(b, knopfGroesse);
}

} // namespace verbrauch
