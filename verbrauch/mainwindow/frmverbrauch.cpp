#include "mainwindow/frmverbrauch.h"

#include "barrierefrei.h"
#include "charts/anmeldung.h"
#include "dialoge.h"
#include "formbau.h"
#include "jahr/jahresdaten.h"
#include "jahr/module1.h"
#include "monate.h"
#include "plattform.h"
#include "programm.h"
#include "readings/anmeldung.h"
#include "tariffs/anmeldung.h"
#include "tariffs/eingaben.h"
#include "tariffs/uebersichtansicht.h"
#include "twips.h"
#include "zahlfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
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

using Jahresdaten::zahl;
using Verbrauchsrechnung::Ergebnis;

namespace {
const QString HochrechnungAus = QStringLiteral("Hochrechnung nicht aktiv wenn Pauschale aktiviert");
const QString HochrechnungAn = QStringLiteral("Hochrechnung auf das Jahr");

QGroupBox* rahmen(const char* name, const QString& titel, QWidget* eltern)
{
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The display formats of the fields: decimals, thousands grouping, least integer digits.
struct Format {
    int stellen;
    bool gruppe;
    int mindest;
};
constexpr Format Ganz{0, true, 1};   // readings, consumption, free kWh
constexpr Format Betrag{2, true, 1}; // base fees, amounts, advance payments
constexpr Format Preis{3, true, 1};  // prices
constexpr Format Satz{0, false, 1};  // VAT percent
constexpr Format Satz2{0, false, 2}; // the gas VAT percent
constexpr Format Faktor{4, true, 1}; // gas factor

ZahlFeld* zahlFeld(const char* name, Format f, QWidget* eltern, const QString& tipp = QString(), bool nurLesen = false)
{
    auto* z = new ZahlFeld(eltern);
    z->setObjectName(QLatin1String(name));
    z->setFormat(f.stellen, f.gruppe, f.mindest);
    z->setToolTip(tipp);
    if (nurLesen) {
        z->setReadOnly(true);
        z->setFocusPolicy(Qt::ClickFocus);
    }
    z->setMinimumWidth(64);
    return z;
}

QPushButton* knopf(const char* name, const QString& text, QWidget* eltern, const QString& tipp = QString())
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tipp);
    return b;
}

// A label and its field in one row of a frame's grid.
void zeile(QGridLayout* g, const QString& text, QWidget* feld, QLabel** label = nullptr)
{
    const int r = g->rowCount();
    auto* l = new QLabel(text);
    l->setBuddy(feld);
    g->addWidget(l, r, 0);
    g->addWidget(feld, r, 1);
    if (label)
        *label = l;
}

void ueberGanzeBreite(QGridLayout* g, QWidget* w) { g->addWidget(w, g->rowCount(), 0, 1, 2); }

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

frmVerbrauch::frmVerbrauch(std::shared_ptr<Datenbank> db, QWidget* parent)
    : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), m_db(std::move(db))
{
    setObjectName(QStringLiteral("frmVerbrauch"));
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    m_jahr = std::make_unique<Verbrauchsjahr>(m_db, Module1::gDatenPfad, Module1::gDatenbankName);
    aufbauen();
    Barrierefrei::namenSetzen(this);
    // The windows around the main window register themselves on the open year.
    AblesungAnmelden(m_liste, *m_jahr, *this);
    TarifeAnmelden(m_liste, *m_jahr, *this);
    VerbrauchsDiagrammeAnmelden(m_liste, *m_jahr, *this);
    // The two yearly statements live in their tabs and read the window's current values.
    auto einsetzen = [this](QWidget* rahmen, QWidget* inhalt) {
        auto* l = new QVBoxLayout(rahmen);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(inhalt);
    };
    m_uebersicht = new UebersichtAnsicht(
        *m_jahr, [this] { return uebersichtEingaben(); }, Frame4);
    einsetzen(Frame4, m_uebersicht);
    m_auswahl = new AuswahlAnsicht(
        *m_jahr, [this] { return uebersichtEingaben(); }, fraDrucke);
    einsetzen(fraDrucke, m_auswahl);
    laden();
    ereignisseVerbinden();
    connect(m_jahr.get(), &Verbrauchsjahr::geaendert, this, [this] { m_jahrGeaendert = true; });
    // Restored from maximised (as the start window shows it), it has the size of a small screen.
    resize(1024, 740);
}

frmVerbrauch::~frmVerbrauch() = default;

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
    e.verbrauchTS = s.zaehler[0].verbrauch;
    e.verbrauchNS = s.zaehler[1].verbrauch;
    e.verbrauchW = w.zaehler[0].verbrauch;
    e.verbrauchAbW = w.zaehler[1].verbrauch;
    e.verbrauchG = g.zaehler[0].verbrauch;
    e.gasKWh = g.gasKwh;
    e.betragTS = alsGeldwert(txtBetragTS->wert());
    e.betragNS = alsGeldwert(txtBetragNS->wert());
    e.betragW = alsGeldwert(txtBetragW->wert());
    e.betragAbW = alsGeldwert(txtBetragAbW->wert());
    e.betragG = alsGeldwert(txtBetragG->wert());
    e.mwStTS = txtMwStTS->wert();
    e.mwStNSt = txtMwStNSt->wert();
    e.mwstWasser = txtMwstWasser->wert();
    e.mwstAbwasser = txtMwstAbwasser->wert();
    e.mwStGas = txtMwStGas->wert();
    e.mwStS = txtMwStS->wert();
    e.mwStW = txtMwStW->wert();
    e.mwStAbW = txtMwStAbW->wert();
    e.mwStG = txtMwStG->wert();
    e.grundgebS = alsGeldwert(txtGrundgebS->wert());
    e.grundgebW = alsGeldwert(txtGrundgebW->wert());
    e.grundgebAbW = alsGeldwert(txtGrundgebAbW->wert());
    e.grundgebG = alsGeldwert(txtGrundgebG->wert());
    e.sumAbschlS = alsGeldwert(txtSumAbschlS->wert());
    e.sumAbschlW = alsGeldwert(txtSumAbschlW->wert());
    e.sumAbschlG = alsGeldwert(txtSumAbschlG->wert());
    e.pauschale = pauschaleAn();
    e.kwImJahrFrei = txtKwImJahrFrei->wert();
    e.tPreis = txtTPreis->wert();
    e.faktor = txtFaktor->wert();
    return e;
}

// ---------------------------------------------------------------- building the window

void frmVerbrauch::aufbauen()
{
    setWindowTitle(QStringLiteral(" Verbrauchsberechnung Strom, Wasser, Gas"));
    aufbauenMenues();
    aufbauenWerkzeugleiste();
    auto* mitte = new QWidget(this);
    auto* v = new QVBoxLayout(mitte);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(0);
    TabStrip = new QTabBar(mitte);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->setAccessibleName(QStringLiteral("Register"));
    for (const char* t : {"Strom", "Wasser", "Gas", "Übersicht", "Drucken", "Diagramm"})
        TabStrip->addTab(QString::fromUtf8(t));
    TabStrip->setTabToolTip(3, QStringLiteral("Übersicht anzeigen und drucken"));
    TabStrip->setTabToolTip(4, QStringLiteral("Auswahl anzeigen und drucken"));
    TabStrip->setTabToolTip(5, QStringLiteral("Diagramme zum Riduruzid zeigen"));
    TabStrip->setExpanding(false);
    v->addWidget(TabStrip);
    seiten = new QStackedWidget(mitte);
    seiten->setObjectName(QStringLiteral("seiten"));
    v->addWidget(seiten, 1);
    setCentralWidget(mitte);

    auto seite = [this](QWidget*& ziel, const char* name) {
        ziel = new QWidget(seiten);
        ziel->setObjectName(QLatin1String(name));
        seiten->addWidget(ziel);
    };
    seite(Frame1, "Frame1");
    seite(Frame2, "Frame2");
    seite(Frame3, "Frame3");
    seite(Frame4, "Frame4");
    seite(fraDrucke, "fraDrucke");
    seite(Frame5, "Frame5");
    aufbauenStrom();
    aufbauenWasser();
    aufbauenGas();
    aufbauenDiagramm();
    seiten->setCurrentWidget(Frame1);
}

namespace {
// The frame "monatl. Riduruzid": twelve month captions with their values.
QGroupBox* monatsListe(const char* name, QWidget* eltern, std::array<QLabel*, 12>& namen,
                       std::array<QLabel*, 12>& werte, const char* namePraefix, const char* wertPraefix)
{
    QGroupBox* g = rahmen(name, QStringLiteral("monatl. Riduruzid"), eltern);
    auto* grid = new QGridLayout(g);
    for (int k = 0; k < 12; ++k) {
        namen[k] = new QLabel(Monate::name(k + 1), g);
        namen[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(namePraefix)).arg(k));
        werte[k] = new QLabel(QStringLiteral("0"), g);
        werte[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(wertPraefix)).arg(k));
        werte[k]->setFrameShape(QFrame::Panel);
        werte[k]->setFrameShadow(QFrame::Sunken);
        werte[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        werte[k]->setMinimumWidth(50);
        namen[k]->setBuddy(werte[k]); // the value is read by its text, the month as its label
        grid->addWidget(namen[k], k, 0);
        grid->addWidget(werte[k], k, 1);
    }
    return g;
}
} // namespace

static QGroupBox* abschlagRahmen(frmVerbrauch* f, Medium m, const char* name, const QString& titel, QWidget* eltern,
                                 const char* checkName, const char* feldName, QPushButton*& beginn, ZahlFeld*& summe,
                                 const char* summeName, QPushButton*& ueber, const char* ueberName,
                                 QPushButton*& umkehr, const char* umkehrName, QPushButton*& null, const char* nullName,
                                 const QString& nullText, const QString& nullTipp)
{
    QGroupBox* g = rahmen(name, titel, eltern);
    const QString tipp = QStringLiteral("Geben Sie hier Ihre monatlichen Abschläge ein. ( Brutto )");
    g->setToolTip(tipp);
    auto* grid = new QGridLayout(g);
    beginn = new QPushButton(QStringLiteral("Start-Monat anpassen"), g);
    beginn->setToolTip(QStringLiteral("Hier können Sie den Start - Monat (den Monat Ihrer Abrechnung) anpassen."));
    grid->addWidget(beginn, 0, 0, 1, 2);
    std::array<QCheckBox*, 12>& marken = f->marken(m);
    std::array<ZahlFeld*, 12>& felder = f->abschlaege(m);
    for (int k = 0; k < 12; ++k) {
        marken[k] = new QCheckBox(Monate::name(k + 1), g);
        marken[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(checkName)).arg(k));
        felder[k] = zahlFeld("", Betrag, g);
        felder[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(feldName)).arg(k));
        felder[k]->setMinimumWidth(64);
        grid->addWidget(marken[k], k + 1, 0);
        grid->addWidget(felder[k], k + 1, 1);
    }
    felder[0]->setToolTip(tipp);
    summe = zahlFeld(summeName, Betrag, g, QString(), true);
    auto* l = new QLabel(QStringLiteral("Summe"), g);
    l->setBuddy(summe);
    grid->addWidget(l, 13, 0);
    grid->addWidget(summe, 13, 1);
    ueber = new QPushButton(QStringLiteral("&Eingaben übernehmen"), g);
    umkehr = new QPushButton(QStringLiteral("&Markierung umkehren"), g);
    null = new QPushButton(nullText, g);
    null->setToolTip(nullTipp);
    ueber->setObjectName(QLatin1String(ueberName));
    umkehr->setObjectName(QLatin1String(umkehrName));
    null->setObjectName(QLatin1String(nullName));
    grid->addWidget(ueber, 14, 0, 1, 2);
    grid->addWidget(umkehr, 15, 0, 1, 2);
    grid->addWidget(null, 16, 0, 1, 2);
    grid->setRowStretch(17, 1);
    return g;
}

void frmVerbrauch::aufbauenStrom()
{
    auto* h = new QHBoxLayout(Frame1);
    auto* links = new QVBoxLayout;
    auto* mitte = new QVBoxLayout;
    h->addLayout(links, 3);
    h->addLayout(mitte, 3);
    aufbauenStromEingaben(links);
    aufbauenStromErgebnisse(mitte);

    Frame25 = monatsListe("Frame25", Frame1, lblMoS, lblVerbrS, "lblMoS", "lblVerbrS");
    auto* mg = static_cast<QGridLayout*>(Frame25->layout());
    optStrom = new QRadioButton(QStringLiteral("Anzeige Strom"), Frame25);
    optNStrom = new QRadioButton(QStringLiteral("Anzeige Nachtstrom"), Frame25);
    optStrom->setObjectName(QStringLiteral("optStrom"));
    optNStrom->setObjectName(QStringLiteral("optNStrom"));
    optStrom->setChecked(true);
    mg->addWidget(optStrom, 12, 0, 1, 2);
    mg->addWidget(optNStrom, 13, 0, 1, 2);
    mg->setRowStretch(14, 1);
    h->addWidget(Frame25, 2);

    frameAbschlS = abschlagRahmen(this, Medium::Strom, "frameAbschlS", QStringLiteral("Abschlagzahlungen Strom"),
                                  Frame1, "Check1", "txtAbschlagS", cmdBeginnS, txtSumAbschlS, "txtSumAbschlS",
                                  Command8, "Command8", cmdAbschlagS2, "cmdAbschlagS2", cmdAbschlS, "cmdAbschlS",
                                  QStringLiteral("&Alle Monate auf 0,00 setzen"), QString());
    cmdBeginnS->setObjectName(QStringLiteral("cmdBeginnS"));
    h->addWidget(frameAbschlS, 2);
}

// The left column of "Strom": the inputs of both tariffs, their prices and the base fee.
void frmVerbrauch::aufbauenStromEingaben(QVBoxLayout* links)
{
    Frame7 = rahmen("Frame7", QStringLiteral("Eingaben  Strom"), Frame1);
    auto* g = new QGridLayout(Frame7);
    txtAnfStandST = zahlFeld("txtAnfStandST", Ganz, Frame7, QStringLiteral("Anfangs - Zählerstand Strom eingeben"));
    txtTPreis = zahlFeld("txtTPreis", Preis, Frame7,
                         QStringLiteral("Geben Sie hier den Preis in Cent je kWs ohne Mehrwertsteuer ein!"));
    cmdPreisJeEinheitS = knopf("cmdPreisJeEinheitS", QStringLiteral("Änderung Preis anpassen"), Frame7,
                               QStringLiteral("Bei Änderungen des Strompreises innerhalb eines Abrechnungsjahres "
                                              "benutzen Sie bitte diese Schaltfläche"));
    zeile(g, QStringLiteral("Anfangszählerstand Strom in kWs"), txtAnfStandST);
    zeile(g, QStringLiteral("Cent/kWh Tag-Strom (Netto)"), txtTPreis);
    ueberGanzeBreite(g, cmdPreisJeEinheitS);
    links->addWidget(Frame7);

    FrameNachtstrom = rahmen("FrameNachtstrom", QStringLiteral("Eingaben Nachtstrom"), Frame1);
    g = new QGridLayout(FrameNachtstrom);
    txtAnfStandSN =
        zahlFeld("txtAnfStandSN", Ganz, FrameNachtstrom, QStringLiteral("Anfangs - Zählerstand Strom eingeben"));
    txtNPreis = zahlFeld("txtNPreis", Preis, FrameNachtstrom,
                         QStringLiteral("Geben Sie hier den Preis in Cent je kWs ohne Mehrwertsteuer ein!"));
    cmdPreisJeEinheitSN = knopf("cmdPreisJeEinheitSN", QStringLiteral("Änderung Preis anpassen"), FrameNachtstrom,
                                QStringLiteral("Bei Änderungen des Strompreises innerhalb eines Abrechnungsjahres "
                                               "benutzen Sie bitte die Schaltfläche Änderung Preis je Kilowattstunde "
                                               "Nachtstrom im Jahr anpassen"));
    zeile(g, QStringLiteral("Anfangszählerst. Nachtstrom/kWh"), txtAnfStandSN);
    zeile(g, QStringLiteral("Cent /  kWh Nacht-Strom (Netto)"), txtNPreis);
    ueberGanzeBreite(g, cmdPreisJeEinheitSN);
    links->addWidget(FrameNachtstrom);

    Frame13 = rahmen("Frame13", QStringLiteral("Jahresgrundgebühr"), Frame1);
    g = new QGridLayout(Frame13);
    txtGrundgebS =
        zahlFeld("txtGrundgebS", Betrag, Frame13, QStringLiteral("Jahresgrundgebühr ohne Mehrwertsteuer  eingeben."));
    txtMwStS = zahlFeld("txtMwStS", Satz, Frame13);
    Command7 = knopf("Command7", QStringLiteral("Eingabe monatlich"), Frame13, QStringLiteral("Eingabe monatlich"));
    zeile(g, QStringLiteral("Jahresgrundgebühr / Euro"), txtGrundgebS);
    zeile(g, QStringLiteral("% MwSt"), txtMwStS);
    ueberGanzeBreite(g, Command7);
    links->addWidget(Frame13);
    links->addStretch(1);
}

// The middle column of "Strom": the last readings and the year's figures of both tariffs.
void frmVerbrauch::aufbauenStromErgebnisse(QVBoxLayout* mitte)
{
    Frame14 = rahmen("Frame14", QStringLiteral("Zählerstand Tag-Strom/kWh"), Frame1);
    auto* g = new QGridLayout(Frame14);
    txtEndStandST = zahlFeld("txtEndStandST", Ganz, Frame14, QString(), true);
    cmdEingabeVerbrauchS = knopf("cmdEingabeVerbrauchS", QStringLiteral(" Eingabe Zählerstand Strom"), Frame14,
                                 QStringLiteral(" Eingabe Zählerstand für Strom in kWh"));
    zeile(g, QStringLiteral("Letzter Zählerstand"), txtEndStandST);
    ueberGanzeBreite(g, cmdEingabeVerbrauchS);
    mitte->addWidget(Frame14);

    Frame22 = rahmen("Frame22", QStringLiteral("Zählerstand Nacht-Strom/kWh"), Frame1);
    g = new QGridLayout(Frame22);
    txtEndStandSN = zahlFeld("txtEndStandSN", Ganz, Frame22, QString(), true);
    Command5 = knopf("Command5", QStringLiteral(" Eingabe Zählerstand Nachtstrom"), Frame22,
                     QStringLiteral(" Eingabe Zählerstand für Nachtstrom in kWh"));
    zeile(g, QStringLiteral("Letzter Zählerstand Nachtstrom"), txtEndStandSN);
    ueberGanzeBreite(g, Command5);
    mitte->addWidget(Frame22);

    Frame6 = rahmen("Frame6", QStringLiteral("Riduruzid Strom"), Frame1);
    g = new QGridLayout(Frame6);
    txtVerbrauchTS = zahlFeld("txtVerbrauchTS", Ganz, Frame6, QString(), true);
    txtKwImJahrFrei = zahlFeld(
        "txtKwImJahrFrei", Ganz, Frame6,
        QStringLiteral("Eingabe Pauschale. (Freie kWs im Jahr, die im monatlichen Grundpreis enthalten sind)"));
    txtBetragTS = zahlFeld("txtBetragTS", Betrag, Frame6, QString(), true);
    txtMwStTS = zahlFeld("txtMwStTS", Betrag, Frame6, QString(), true);
    txtSummeS = zahlFeld("txtSummeS", Betrag, Frame6, QString(), true);
    zeile(g, QStringLiteral("Strom / kWh"), txtVerbrauchTS);
    zeile(g, QStringLiteral("kWh frei im Jahr"), txtKwImJahrFrei, &lblPauschale);
    lblPauschale->setObjectName(QStringLiteral("lblPauschale"));
    lblPauschale->setToolTip(QStringLiteral("Anzahl KwS die im Grundpreis pro Jahr enthalten sind"));
    zeile(g, QStringLiteral("Betrag Strom"), txtBetragTS);
    zeile(g, QStringLiteral("MwSt"), txtMwStTS);
    zeile(g, QStringLiteral("Summe Strom"), txtSummeS);
    txtKwImJahrFrei->setVisible(false);
    lblPauschale->setVisible(false);
    mitte->addWidget(Frame6);

    Frame23 = rahmen("Frame23", QStringLiteral("Riduruzid Nachtstrom"), Frame1);
    g = new QGridLayout(Frame23);
    txtVerbrauchNS = zahlFeld("txtVerbrauchNS", Ganz, Frame23, QString(), true);
    txtBetragNS = zahlFeld("txtBetragNS", Betrag, Frame23, QString(), true);
    txtMwStNSt = zahlFeld("txtMwStNSt", Betrag, Frame23, QString(), true);
    txtSummeNS = zahlFeld("txtSummeNS", Betrag, Frame23, QString(), true);
    txtIstwertS = zahlFeld("txtIstwertS", Betrag, Frame23, QString(), true);
    zeile(g, QStringLiteral("Nachtstrom / kWs"), txtVerbrauchNS);
    zeile(g, QStringLiteral("Betrag Nachtstrom"), txtBetragNS);
    zeile(g, QStringLiteral("MwSt"), txtMwStNSt);
    zeile(g, QStringLiteral("Summe Strom"), txtSummeNS);
    zeile(g, QStringLiteral("Gesamt inkl. MwSt"), txtIstwertS);
    mitte->addWidget(Frame23);
    mitte->addStretch(1);
}

void frmVerbrauch::aufbauenWasser()
{
    auto* h = new QHBoxLayout(Frame2);
    auto* links = new QVBoxLayout;
    auto* mitte = new QVBoxLayout;
    h->addLayout(links, 3);
    h->addLayout(mitte, 3);
    aufbauenWasserEingaben(links);

    aufbauenWasserErgebnisse(mitte);

    Frame17 = monatsListe("Frame17", Frame2, lblMoW, lblVerbrauch, "lblMoW", "lblVerbrauch");
    auto* mg = static_cast<QGridLayout*>(Frame17->layout());
    optWasser = new QRadioButton(QStringLiteral("Anzeige Wasser"), Frame17);
    optAbWasser = new QRadioButton(QStringLiteral("Anzeige Abwasser"), Frame17);
    optWasser->setObjectName(QStringLiteral("optWasser"));
    optAbWasser->setObjectName(QStringLiteral("optAbWasser"));
    optWasser->setChecked(true);
    mg->addWidget(optWasser, 12, 0, 1, 2);
    mg->addWidget(optAbWasser, 13, 0, 1, 2);
    mg->setRowStretch(14, 1);
    h->addWidget(Frame17, 2);

    frameAbschlW =
        abschlagRahmen(this, Medium::Wasser, "frameAbschlW", QStringLiteral("Abschlagzahlung Wasser"), Frame2, "Check2",
                       "txtAbschlagW", cmdBeginnW, txtSumAbschlW, "txtSumAbschlW", Command3, "Command3", cmdAbschlW2,
                       "cmdAbschlW2", cmdAbschlW, "cmdAbschlW", QStringLiteral("&Alle Monate zurücksetzen"),
                       QStringLiteral("Alle Monate auf 0,00 setzen"));
    cmdBeginnW->setObjectName(QStringLiteral("cmdBeginnW"));
    h->addWidget(frameAbschlW, 2);
}

// The left column of "Wasser": the start readings, prices and base fees of water and waste water.
void frmVerbrauch::aufbauenWasserEingaben(QVBoxLayout* links)
{
    const QString preisTipp = QStringLiteral("Geben Sie hier den Preis in Euro je m³ ohne Mehrwertsteuer ein!");
    const QString gebTipp = QStringLiteral("Jahresgrundgebühr ohne Mehrwertsteuer eingeben");

    Frame9 = rahmen("Frame9", QStringLiteral("Anfangszählerstand u. Preis Wasser"), Frame2);
    auto* g = new QGridLayout(Frame9);
    txtAnfStandW =
        zahlFeld("txtAnfStandW", Ganz, Frame9, QStringLiteral("Eingabe Anfangszählerstand in m³ (nur volle m³)"));
    txtPreisWasser = zahlFeld("txtPreisWasser", Preis, Frame9, preisTipp);
    Command2 = knopf("Command2", QStringLiteral(" &Preis  Wasser anpassen"), Frame9,
                     QStringLiteral("Änderung Preis je Kubikmeter Wasser im Jahr anpassen"));
    zeile(g, QStringLiteral("Anfangszählerstand in m³"), txtAnfStandW);
    zeile(g, QStringLiteral("Euro / je m³  (Netto)"), txtPreisWasser);
    ueberGanzeBreite(g, Command2);
    links->addWidget(Frame9);

    Frame12 = rahmen("Frame12", QStringLiteral("Anfangszählerstand u. Preis Abwasser"), Frame2);
    g = new QGridLayout(Frame12);
    txtAnfStandAbW = zahlFeld("txtAnfStandAbW", Ganz, Frame12);
    txtPreisAbWasser = zahlFeld("txtPreisAbWasser", Preis, Frame12, preisTipp);
    Command6 = knopf("Command6", QStringLiteral("Preis  Abwasser anpassen"), Frame12,
                     QStringLiteral("Änderung Preis je Kubikmeter Abwasser im Jahr anpassen"));
    zeile(g, QStringLiteral("Anfangszählerstand in m³"), txtAnfStandAbW);
    txtAnfStandAbW->setAccessibleName(QStringLiteral("Anfangszählerstand Abwasser in m³"));
    zeile(g, QStringLiteral("Euro / je m³  (Netto)"), txtPreisAbWasser);
    ueberGanzeBreite(g, Command6);
    links->addWidget(Frame12);

    Frame11 = rahmen("Frame11", QStringLiteral("Jahresgrundgebühr Wasser"), Frame2);
    g = new QGridLayout(Frame11);
    txtGrundgebW = zahlFeld("txtGrundgebW", Betrag, Frame11, gebTipp);
    txtMwStW = zahlFeld("txtMwStW", Satz, Frame11);
    txtw = zahlFeld("txtw", Betrag, Frame11, QString(), true);
    cmdWMonatl = knopf("cmdWMonatl", QStringLiteral("Eingabe monatlich"), Frame11, QStringLiteral("Eingabe monatlich"));
    zeile(g, QStringLiteral("Jahres-Grundgebühr Wasser"), txtGrundgebW);
    zeile(g, QStringLiteral("% MwSt"), txtMwStW);
    zeile(g, QStringLiteral("MwSt auf die Grundgebühr"), txtw);
    ueberGanzeBreite(g, cmdWMonatl);
    links->addWidget(Frame11);

    Frame18 = rahmen("Frame18", QStringLiteral("Jahresgrundgebühr Abwasser"), Frame2);
    g = new QGridLayout(Frame18);
    txtGrundgebAbW = zahlFeld("txtGrundgebAbW", Betrag, Frame18, gebTipp);
    txtMwStAbW = zahlFeld("txtMwStAbW", Satz, Frame18);
    txtaw = zahlFeld("txtaw", Betrag, Frame18, QString(), true);
    cmdWWMonatl =
        knopf("cmdWWMonatl", QStringLiteral("Eingabe monatlich"), Frame18, QStringLiteral("Eingabe monatlich"));
    zeile(g, QStringLiteral("Jahres-Grundgeb. Abwasser"), txtGrundgebAbW);
    zeile(g, QStringLiteral("% MwSt"), txtMwStAbW);
    zeile(g, QStringLiteral("MwSt auf die Grundgebühr"), txtaw);
    ueberGanzeBreite(g, cmdWWMonatl);
    links->addWidget(Frame18);
    links->addStretch(1);
}

// The middle column of "Wasser": the last readings and the year's figures of water and waste water.
void frmVerbrauch::aufbauenWasserErgebnisse(QVBoxLayout* mitte)
{
    Frame15 = rahmen("Frame15", QStringLiteral("   Zählerstand Wasser in m³   "), Frame2);
    auto* g = new QGridLayout(Frame15);
    txtEndStandW = zahlFeld("txtEndStandW", Ganz, Frame15, QString(), true);
    cmdEingabeVerbrauchW = knopf("cmdEingabeVerbrauchW", QStringLiteral("Eingabe &Zählerstand Wasser in m³"), Frame15,
                                 QStringLiteral("Eingabe Zählerstand für Wasser in m³"));
    zeile(g, QStringLiteral("Letzter Zählerstand Wasser"), txtEndStandW);
    ueberGanzeBreite(g, cmdEingabeVerbrauchW);
    mitte->addWidget(Frame15);

    Frame19 = rahmen("Frame19", QStringLiteral("Zählerstand Abwasser in m³"), Frame2);
    g = new QGridLayout(Frame19);
    txtEndStandAbW = zahlFeld("txtEndStandAbW", Ganz, Frame19, QString(), true);
    cmdEingabeVerbrauchAbW = knopf("cmdEingabeVerbrauchAbW", QStringLiteral("Eingabe &Zählerstand Abwasser in m³"),
                                   Frame19, QStringLiteral("Eingabe Zählerstand für Abwasser in m³"));
    zeile(g, QStringLiteral("Letzter Zählerstand Abwasser"), txtEndStandAbW);
    ueberGanzeBreite(g, cmdEingabeVerbrauchAbW);
    mitte->addWidget(Frame19);

    fraVerbrW = rahmen("fraVerbrW", QStringLiteral("Riduruzid Wasser"), Frame2);
    g = new QGridLayout(fraVerbrW);
    txtVerbrauchW = zahlFeld("txtVerbrauchW", Ganz, fraVerbrW, QString(), true);
    txtBetragW = zahlFeld("txtBetragW", Betrag, fraVerbrW, QString(), true);
    txtMwstWasser = zahlFeld("txtMwstWasser", Betrag, fraVerbrW, QString(), true);
    txtSummeW = zahlFeld("txtSummeW", Betrag, fraVerbrW, QString(), true);
    zeile(g, QStringLiteral("Riduruzid Wasser"), txtVerbrauchW);
    zeile(g, QStringLiteral("Betrag Wasser"), txtBetragW);
    zeile(g, QStringLiteral("MwSt Wasser"), txtMwstWasser);
    zeile(g, QStringLiteral("Summe"), txtSummeW);
    mitte->addWidget(fraVerbrW);

    Frame20 = rahmen("Frame20", QStringLiteral("Riduruzid Abwasser"), Frame2);
    g = new QGridLayout(Frame20);
    txtVerbrauchAbW = zahlFeld("txtVerbrauchAbW", Ganz, Frame20, QString(), true);
    txtBetragAbW = zahlFeld("txtBetragAbW", Betrag, Frame20, QString(), true);
    txtMwstAbwasser = zahlFeld("txtMwstAbwasser", Betrag, Frame20, QString(), true);
    txtSummeAbW = zahlFeld("txtSummeAbW", Betrag, Frame20, QString(), true);
    zeile(g, QStringLiteral("Verbr. Abwasser"), txtVerbrauchAbW);
    zeile(g, QStringLiteral("Betrag Abwasser"), txtBetragAbW);
    zeile(g, QStringLiteral("MwSt Abwasser"), txtMwstAbwasser);
    zeile(g, QStringLiteral("Summe"), txtSummeAbW);
    mitte->addWidget(Frame20);

    Frame21 = rahmen("Frame21", QString(), Frame2);
    Frame21->setAccessibleName(QStringLiteral("Gesamt Wasser und Abwasser"));
    g = new QGridLayout(Frame21);
    txtSum1W = zahlFeld("txtSum1W", Betrag, Frame21, QString(), true);
    zeile(g, QStringLiteral("Gesamt  inkl. MwSt"), txtSum1W);
    mitte->addWidget(Frame21);
    mitte->addStretch(1);
}

void frmVerbrauch::aufbauenGas()
{
    auto* h = new QHBoxLayout(Frame3);
    auto* links = new QVBoxLayout;
    auto* mitte = new QVBoxLayout;
    h->addLayout(links, 3);
    h->addLayout(mitte, 3);
    aufbauenGasEingaben(links);
    aufbauenGasErgebnisse(mitte);

    Frame26 = monatsListe("Frame26", Frame3, lblMo, lblVerbrGas, "lblMo", "lblVerbrGas");
    static_cast<QGridLayout*>(Frame26->layout())->setRowStretch(12, 1);
    h->addWidget(Frame26, 2);

    frameAbschlG = abschlagRahmen(this, Medium::Gas, "frameAbschlG", QStringLiteral("Abschlagzahlungen Gas"), Frame3,
                                  "Check3", "txtAbschlagG", cmdBeginnG, txtSumAbschlG, "txtSumAbschlG", Command9,
                                  "Command9", cmdAbschlG2, "cmdAbschlG2", cmdAbschlG, "cmdAbschlG",
                                  QStringLiteral("&Alle Monate auf 0,00 setzen"), QString());
    cmdBeginnG->setObjectName(QStringLiteral("cmdBeginnG"));
    h->addWidget(frameAbschlG, 2);
}

// The left column of "Gas": the start reading, the conversion factor, the price and the base fee.
void frmVerbrauch::aufbauenGasEingaben(QVBoxLayout* links)
{
    Frame8 = rahmen("Frame8", QStringLiteral("Eingabe Gas"), Frame3);
    auto* g = new QGridLayout(Frame8);
    txtAnfStandG =
        zahlFeld("txtAnfStandG", Ganz, Frame8, QStringLiteral("Anfangs - Zählerstand Gas eingeben (nur volle m³)"));
    txtFaktor = zahlFeld("txtFaktor", Faktor, Frame8);
    txtPreisGas = zahlFeld("txtPreisGas", Preis, Frame8,
                           QStringLiteral("Geben Sie hier den Preis in Cent je je kWh ohne Mehrwertsteuer ein!"));
    Command4 = knopf("Command4", QStringLiteral("Änderung Preis je kWh im Jahr anpassen"), Frame8);
    zeile(g, QStringLiteral("Anfangszählerstand in m³"), txtAnfStandG);
    zeile(g, QStringLiteral("Umrechnungsfaktor/ kWh"), txtFaktor);
    zeile(g, QStringLiteral("Cent / je kWh"), txtPreisGas);
    ueberGanzeBreite(g, Command4);
    links->addWidget(Frame8);

    Frame10 = rahmen("Frame10", QStringLiteral("Jahresgrundgebühr"), Frame3);
    g = new QGridLayout(Frame10);
    txtGrundgebG =
        zahlFeld("txtGrundgebG", Betrag, Frame10, QStringLiteral("Jahresgrundgebühr ohne Mehrwertsteuer  eingeben."));
    txtMwStG = zahlFeld("txtMwStG", Satz2, Frame10);
    cmdMonatlGas = knopf("cmdMonatlGas", QStringLiteral("Eingabe monatlich"), Frame10,
                         QStringLiteral("Eingabe monatliche Grundgebühr"));
    zeile(g, QStringLiteral("Jahres-Grundgebühr/Euro"), txtGrundgebG);
    zeile(g, QStringLiteral("% MwSt"), txtMwStG);
    ueberGanzeBreite(g, cmdMonatlGas);
    links->addWidget(Frame10);
    links->addStretch(1);
}

// The middle column of "Gas": the last reading and the year's figures.
void frmVerbrauch::aufbauenGasErgebnisse(QVBoxLayout* mitte)
{
    Frame16 = rahmen("Frame16", QStringLiteral("Zählerstände"), Frame3);
    auto* g = new QGridLayout(Frame16);
    txtEndStandG = zahlFeld("txtEndStandG", Ganz, Frame16, QString(), true);
    cmdEingabeVerbrauchG = knopf("cmdEingabeVerbrauchG", QStringLiteral("Eingabe Zählerstand Gas in m³"), Frame16,
                                 QStringLiteral("Eingabe Zählerstand für Gas in m³"));
    zeile(g, QStringLiteral("Letzter Zählerstand Gas"), txtEndStandG);
    ueberGanzeBreite(g, cmdEingabeVerbrauchG);
    mitte->addWidget(Frame16);

    fraVerbrG = rahmen("fraVerbrG", QStringLiteral("Aktueller Riduruzid"), Frame3);
    g = new QGridLayout(fraVerbrG);
    txtVerbrauchG = zahlFeld("txtVerbrauchG", Ganz, fraVerbrG, QString(), true);
    txtGaskWh = zahlFeld("txtGaskWh", Ganz, fraVerbrG, QString(), true);
    txtBetragG = zahlFeld("txtBetragG", Betrag, fraVerbrG, QString(), true);
    txtMwStGas = zahlFeld("txtMwStGas", Betrag, fraVerbrG, QString(), true);
    txtSum2G = zahlFeld("txtSum2G", Betrag, fraVerbrG, QString(), true);
    zeile(g, QStringLiteral("Riduruzid Gas m³"), txtVerbrauchG);
    zeile(g, QStringLiteral("Riduruzid kWh"), txtGaskWh);
    zeile(g, QStringLiteral("Betrag Gas"), txtBetragG);
    zeile(g, QStringLiteral("MwSt"), txtMwStGas);
    zeile(g, QStringLiteral("Gesamt inkl. MwSt"), txtSum2G);
    mitte->addWidget(fraVerbrG);
    mitte->addStretch(1);
}

void frmVerbrauch::aufbauenDiagramm()
{
    auto* g = new QGridLayout(Frame5);
    auto* l = new QLabel(QStringLiteral("Auswahl Diagramm"), Frame5);
    g->addWidget(l, 0, 0, Qt::AlignTop);
    int r = 0;
    auto neu = [&](QPushButton*& b, const char* name, const QString& text) {
        b = knopf(name, text, Frame5);
        g->addWidget(b, r++, 1);
    };
    neu(cmdStrom, "cmdStrom", QStringLiteral("Ansicht &Strom"));
    neu(cmdNachtstrom, "cmdNachtstrom", QStringLiteral("Ansicht &Nachtstrom"));
    neu(cmdWasser, "cmdWasser", QStringLiteral("Ansicht &Wasser"));
    neu(cmdAbwasser, "cmdAbwasser", QStringLiteral("Ansicht  &Abwasser"));
    neu(cmdWasAbw, "cmdWasAbw", QStringLiteral("Ansicht Wasser und A&bwasser"));
    neu(cmdGas, "cmdGas", QStringLiteral("Ansicht &Gas"));
    g->setRowMinimumHeight(r, 24); // the comparison stands apart from the charts
    auto* v = new QLabel(QStringLiteral("Vergleich  2 verschiedene Jahre"), Frame5);
    g->addWidget(v, r + 1, 0);
    Command1 = knopf("Command1", QStringLiteral("Zusätzliche Datenbank (z.B.: Vorjahr) öffnen"), Frame5);
    g->addWidget(Command1, r + 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r + 2, 1);
}

void frmVerbrauch::aufbauenMenues()
{
    using E = Formbau::Eintrag;
    QMenuBar* leiste = menuBar();
    mnuVerbrauch = Formbau::menue(leiste, "mnuVerbrauch", QStringLiteral("&Riduruzid"),
                                  {E("mnuNew", QStringLiteral("Neu anlegen")), E("mnuOpen", QStringLiteral("Öffnen"))});
    mnuStartmonat = Formbau::menue(leiste, "mnuStartmonat", QStringLiteral("&Startmonat anpassen"),
                                   {E("mnuStMoS", QStringLiteral("Startmonat Strom")),
                                    E("mnuStMoW", QStringLiteral("Startmonat Wasser")),
                                    E("mnuStMoG", QStringLiteral("Startmonat Gas"))});
    mnuOpt = Formbau::menue(
        leiste, "mnuOpt", QStringLiteral("&Optionen"),
        {E("mnuNachtstrom", QStringLiteral("&Nachtstrom ein / ausblenden"), {}, E::Abhakbar), Formbau::trenner(),
         E("mnuPauschale", QStringLiteral("&Eingabe für Pauschale (freie kWs im Jahr) aktivieren"), {}, E::Abhakbar),
         Formbau::trenner(), E("mnuRechnen", QStringLiteral("Werte neu &berechnen")),
         E("mnuDelete", QStringLiteral("&Werte löschen")), Formbau::trenner(),
         E("mnuHochrechnung", QStringLiteral("&Hochrechnung auf das Jahr"))});
    // The calculator is an entry of the menu bar itself.
    mnuRechner = leiste->addAction(QStringLiteral("&Rechner starten"));
    mnuRechner->setObjectName(QStringLiteral("mnuRechner"));
    mnuHilfe = Formbau::menue(
        leiste, "mnuHilfe", QStringLiteral("&?"),
        {E("mnuHelp", QStringLiteral("&Hilfe")), E("mnuHelpZW", QStringLiteral("Hilfe zu Zählerwechsel"))});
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
    struct Knopf {
        const char* key;
        const char* tipp;
        QStyle::StandardPixmap bild;
    };
    const Knopf knoepfe[] = {
        {"Neu", "Neu", QStyle::SP_FileIcon},
        {"Öffnen", "Öffnen", QStyle::SP_DialogOpenButton},
        {"Speichern", "Sicherungskopie erstellen", QStyle::SP_DialogSaveButton},
        {"Löschen", "Werte löschen", QStyle::SP_TrashIcon},
        {"Drucken", "Drucken", QStyle::SP_FileDialogDetailedView},
        {"Nachtstrom", "&Nachtstrom ein- und ausblenden", QStyle::SP_TitleBarShadeButton},
        {"Hochrechnung", "Hochrechnung auf das Jahr", QStyle::SP_ArrowUp},
        {"Ende", "Programm beenden", QStyle::SP_DialogCloseButton},
    };
    for (const Knopf& k : knoepfe) {
        const QString key = QString::fromUtf8(k.key);
        QAction* a =
            Toolbar1->addAction(style()->standardIcon(k.bild), Barrierefrei::ohneKuerzel(QString::fromUtf8(k.tipp)));
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(QString::fromUtf8(k.tipp));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    Toolbar1->addSeparator();
    txtAuswRegister = new QLineEdit(QStringLiteral("Zählerstände und Preise Strom"), Toolbar1);
    txtAuswRegister->setObjectName(QStringLiteral("txtAuswRegister"));
    txtAuswRegister->setAccessibleName(QStringLiteral("Überschrift"));
    txtAuswRegister->setReadOnly(true);
    txtAuswRegister->setFrame(false);
    txtAuswRegister->setFocusPolicy(Qt::NoFocus);
    QFont f = txtAuswRegister->font();
    f.setPointSize(12);
    f.setBold(true);
    txtAuswRegister->setFont(f);
    txtAuswRegister->setMinimumWidth(330);
    kopfFarbe(txtAuswRegister, QColor(0xff, 0, 0));
    Toolbar1->addWidget(txtAuswRegister);
    auto* luecke = new QWidget(Toolbar1);
    luecke->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(luecke);
    // The start date at the right end of the toolbar.
    auto* datum = new QWidget(Toolbar1);
    auto* dv = new QVBoxLayout(datum);
    dv->setContentsMargins(0, 0, 4, 0);
    dv->setSpacing(0);
    lblStartDatum = new QLineEdit(QStringLiteral("Start-Datum"), datum);
    lblStartDatum->setObjectName(QStringLiteral("lblStartDatum"));
    lblStartDatum->setReadOnly(true);
    lblStartDatum->setFrame(false);
    lblStartDatum->setFocusPolicy(Qt::NoFocus);
    lblStartDatum->setAccessibleName(QStringLiteral("Start-Datum"));
    kopfFarbe(lblStartDatum, palette().color(QPalette::WindowText));
    txtDatumStrom = new QLineEdit(datum);
    txtDatumStrom->setObjectName(QStringLiteral("txtDatumStrom"));
    txtDatumStrom->setAccessibleName(QStringLiteral("Start-Datum"));
    lblStartDatum->setFixedWidth(Twips::pxGerundet(1255));
    txtDatumStrom->setFixedWidth(Twips::pxGerundet(1255));
    dv->addWidget(lblStartDatum);
    dv->addWidget(txtDatumStrom);
    Toolbar1->addWidget(datum);
}

QAction* frmVerbrauch::werkzeug(const QString& key) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

std::array<QLabel*, 12>& frmVerbrauch::monatsNamen(Medium m)
{
    return m == Medium::Strom ? lblMoS : m == Medium::Wasser ? lblMoW : lblMo;
}
std::array<QLabel*, 12>& frmVerbrauch::monatsWerte(Medium m)
{
    return m == Medium::Strom ? lblVerbrS : m == Medium::Wasser ? lblVerbrauch : lblVerbrGas;
}
std::array<ZahlFeld*, 12>& frmVerbrauch::abschlaege(Medium m)
{
    return m == Medium::Strom ? txtAbschlagS : m == Medium::Wasser ? txtAbschlagW : txtAbschlagG;
}
std::array<QCheckBox*, 12>& frmVerbrauch::marken(Medium m)
{
    return m == Medium::Strom ? Check1 : m == Medium::Wasser ? Check2 : Check3;
}
ZahlFeld* frmVerbrauch::abschlagSumme(Medium m)
{
    return m == Medium::Strom ? txtSumAbschlS : m == Medium::Wasser ? txtSumAbschlW : txtSumAbschlG;
}
QPushButton* frmVerbrauch::uebernehmenKnopf(Medium m)
{
    return m == Medium::Strom ? Command8 : m == Medium::Wasser ? Command3 : Command9;
}

// ---------------------------------------------------------------- load and activation

void frmVerbrauch::feldSetzen(ZahlFeld* f, const RecordSet& satz, const char* feld)
{
    // A missing field leaves the display as it was.
    if (satz.feldIndex(QLatin1String(feld)) >= 0)
        f->setWert(zahl(satz, QLatin1String(feld)));
}

void frmVerbrauch::laden()
{
    Verbrauchsjahr& j = *m_jahr;
    if (!j.oeffnen())
        fehler(QStringLiteral("frmVerbrauch"), j.letzterFehler());
    Jahresdaten::laden(j, QDate::currentDate());
    for (Medium m : alleMedien)
        MonateBeschriften(m);
    // The advance payments of all media and their sums; the electricity months without
    // one are marked.
    for (Medium m : alleMedien)
        abschlaegeLaden(m, m == Medium::Strom, true);
    seiten->setCurrentWidget(Frame1);
    PauschaleLesen();
    j.einstellungen().moveFirst();
    for (Medium m : alleMedien) {
        felderLaden(m);
        berechnen(m);
    }

    nachtstromZeigen(Jahresdaten::nachtstromSichtbar(j));
    setWindowTitle(QStringLiteral("Verbrauchsberechnung       ") + Module1::gDatenbankPfad);
    mnuRechner->setVisible(Plattform::FileExists(rechnerPfad()));
    Command3->setEnabled(false);
    m_geladen = true;
}

void frmVerbrauch::abschlaegeLaden(Medium m, bool markieren, bool summe)
{
    const RecordSet& s = m_jahr->satz(m);
    const QString feld = m == Medium::Strom    ? QStringLiteral("AbschlagZahlings")
                         : m == Medium::Wasser ? QStringLiteral("AbschlagZahlingW")
                                               : QStringLiteral("AbschlagZahlingG");
    // Filling by code copies nothing into marked months and lights nothing. A table with
    // fewer rows repeats its last row.
    Geld gesamt;
    for (int k = 0; k < 12; ++k) {
        const int zeile = std::min(k, s.recordCount() - 1);
        if (zeile < 0)
            break;
        const double wert = s.value(zeile, feld).toDouble();
        abschlaege(m)[k]->setWert(wert);
        gesamt += Geld::ausDouble(wert);
        if (markieren && wert == 0)
            marken(m)[k]->setChecked(true);
    }
    if (summe)
        abschlagSumme(m)->setWert(gesamt.alsDouble());
}

void frmVerbrauch::felderLaden(Medium m)
{
    Verbrauchsjahr& j = *m_jahr;
    const RecordSet& e = j.einstellungen();
    const RecordSet& s = j.satz(m);
    switch (m) {
    case Medium::Strom:
        feldSetzen(txtAnfStandST, e, "AnfStandTagS");
        feldSetzen(txtAnfStandSN, e, "AnfStandNachtS");
        feldSetzen(txtTPreis, s, "JeEinheitTagStrom");
        feldSetzen(txtNPreis, s, "JeEinheitNachtStrom");
        feldSetzen(txtGrundgebS, e, "GrundGebS");
        feldSetzen(txtMwStS, e, "MwstStrom");
        feldSetzen(txtKwImJahrFrei, e, "FreiZ1");
        break;
    case Medium::Wasser:
        feldSetzen(txtAnfStandW, e, "AnfStandWasser");
        feldSetzen(txtAnfStandAbW, e, "AnfStandAbwasser");
        feldSetzen(txtPreisAbWasser, s, "JeEinheitAbwasser");
        feldSetzen(txtPreisWasser, s, "JeEinheitWasser");
        feldSetzen(txtGrundgebW, e, "GrundgebW");
        feldSetzen(txtGrundgebAbW, e, "GrundgebAbW");
        feldSetzen(txtMwStW, e, "MwStWasser");
        feldSetzen(txtMwStAbW, e, "MwStAbwasser");
        break;
    case Medium::Gas:
        feldSetzen(txtAnfStandG, e, "AnfStandGas");
        feldSetzen(txtFaktor, e, "Faktor");
        feldSetzen(txtPreisGas, s, "JeEinheitGas");
        feldSetzen(txtGrundgebG, e, "GrundgebG");
        feldSetzen(txtMwStG, e, "MwStGas");
        break;
    }
}

QString frmVerbrauch::rechnerPfad()
{
    const QString ordner = Module1::gProgPfad.isEmpty() ? Plattform::programmOrdner() : Module1::gProgPfad;
    return Plattform::programmDatei(ordner, QStringLiteral("Rechner"));
}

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
    mAktiviert = true;
    Verbrauchsjahr& j = *m_jahr;
    for (Medium m : alleMedien)
        j.aufZeile(m);
    if (cmdEingabeVerbrauchS->isVisible())
        cmdEingabeVerbrauchS->setFocus();
    if (txtAnfStandST->zahl() == 0) {
        bool abgebrochen = false;
        const QString antwort =
            Dialoge::eingabe(this, QStringLiteral("Eingabe Anfangszählerstand"),
                             QStringLiteral("Anfangszählerstand eingeben"), QStringLiteral("0"), &abgebrochen);
        if (abgebrochen || Jahresdaten::fuehrendeZahl(antwort) <= 0) {
            txtAnfStandST->setWert(0);
        } else {
            // An answer such as "12kWh" is no number: the field keeps what it held.
            if (const std::optional<double> w = Zahl::lesen(antwort, Zahl::Feld))
                txtAnfStandST->setWert(w);
            einstellungSpeichern(txtAnfStandST, "AnfStandTagS", Medium::Strom, true);
        }
    }
    j.aufZeile(Medium::Strom);
    hochrechnungSetzen();
    const RecordSet& e = j.einstellungen();
    const QString datum = e.value(0, QStringLiteral("FreiZ4")).toString();
    if (Jahresdaten::datumLesen(datum))
        txtDatumStrom->setText(datum);
}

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
    if (!e->isAccepted())
        return;
    for (Medium m : alleMedien)
        m_jahr->satz(m).schliessen();
    m_jahr->einstellungen().schliessen();
    emit geschlossen();
    // Shown over the start window, the start window ends the program itself.
    if (!mZurueckZumStart && !parentWidget())
        Programm::beenden();
}

void frmVerbrauch::offeneEingabeSpeichern()
{
    if (auto* f = qobject_cast<ZahlFeld*>(QApplication::focusWidget()))
        if (f->window() == this && !f->isReadOnly() && f->veraendert())
            f->abschliessen();
}

void frmVerbrauch::fehler(const QString& quelle, const QString& text)
{
    Dialoge::fehlerMelden(this, Jahresdaten::Schreibfehler, quelle, text);
}

// ---------------------------------------------------------------- computation

bool frmVerbrauch::pauschaleAn() const { return mnuPauschale->isChecked(); }

Verbrauchsrechnung::Eingaben frmVerbrauch::eingaben(Medium m) const
{
    Verbrauchsrechnung::Eingaben e;
    switch (m) {
    case Medium::Strom:
        e.anfStand = {txtAnfStandST->zahl(), txtAnfStandSN->zahl()};
        e.mwst = {txtMwStS->zahl(), txtMwStS->zahl()};
        e.pauschale = pauschaleAn();
        e.kwFrei = txtKwImJahrFrei->zahl();
        e.tagPreis = txtTPreis->zahl();
        break;
    case Medium::Wasser:
        e.anfStand = {txtAnfStandW->zahl(), txtAnfStandAbW->zahl()};
        e.mwst = {txtMwStW->zahl(), txtMwStAbW->zahl()};
        e.grundgebuehr = {txtGrundgebW->zahl(), txtGrundgebAbW->zahl()};
        break;
    case Medium::Gas:
        e.anfStand = {txtAnfStandG->zahl(), 0};
        e.mwst = {txtMwStG->zahl(), 0};
        e.faktor = txtFaktor->zahl();
        break;
    }
    return e;
}

void frmVerbrauch::berechnen(Medium m)
{
    Verbrauchsjahr& j = *m_jahr;
    if (m == Medium::Strom && !txtKwImJahrFrei->wert())
        txtKwImJahrFrei->setWert(0);
    const Ergebnis r = Verbrauchsrechnung::berechnen(m, Verbrauchsrechnung::lesen(j.satz(m), m), eingaben(m));
    m_ergebnis[ix(m)] = r;
    struct Felder {
        ZahlFeld *end, *verbrauch, *betrag, *mwst, *summe;
    };
    const Felder f[3][2] = {
        {{txtEndStandST, txtVerbrauchTS, txtBetragTS, txtMwStTS, txtSummeS},
         {txtEndStandSN, txtVerbrauchNS, txtBetragNS, txtMwStNSt, txtSummeNS}},
        {{txtEndStandW, txtVerbrauchW, txtBetragW, txtMwstWasser, txtSummeW},
         {txtEndStandAbW, txtVerbrauchAbW, txtBetragAbW, txtMwstAbwasser, txtSummeAbW}},
        {{txtEndStandG, txtVerbrauchG, txtBetragG, txtMwStGas, txtSum2G}, {}},
    };
    for (int i = 0; i < (m == Medium::Gas ? 1 : 2); ++i) {
        const Felder& z = f[ix(m)][i];
        const Verbrauchsrechnung::ZaehlerErgebnis& e = r.zaehler[i];
        z.end->setWert(e.endStand);
        z.verbrauch->setWert(e.verbrauch);
        z.betrag->setWert(e.betrag.alsDouble());
        z.mwst->setWert(e.mwst);
        z.summe->setWert(e.summe);
    }
    switch (m) {
    case Medium::Strom: txtIstwertS->setWert(r.gesamt); break;
    case Medium::Wasser:
        txtSum1W->setWert(r.gesamt);
        txtw->setWert(r.mwstGrundgebuehr[0]);
        txtaw->setWert(r.mwstGrundgebuehr[1]);
        break;
    case Medium::Gas: txtGaskWh->setWert(r.gasKwh); break;
    }
    for (int k = 0; k < 12; ++k)
        if (r.monatsVerbrauch[k])
            monatsWerte(m)[k]->setText(Zahl::text(*r.monatsVerbrauch[k], Zahl::Knapp));
    QString meldung;
    if (!Jahresdaten::monatsSummenSchreiben(j, r, &meldung))
        fehler(tabellenName(m), meldung);
    j.aufZeile(m);
}

void frmVerbrauch::VerbrMonatFuellen()
{
    QString meldung;
    if (!Jahresdaten::VerbrMonatFuellen(*m_jahr, &meldung))
        fehler(QStringLiteral("VerbrMonat"), meldung);
}

void frmVerbrauch::MonateBeschriften(Medium m)
{
    const QStringList namen = Monate::abrechnungsjahr(m_jahr->startMonatVon(m));
    if (namen.isEmpty())
        return;
    for (int k = 0; k < 12; ++k) {
        marken(m)[k]->setText(namen.at(k));
        monatsNamen(m)[k]->setText(namen.at(k));
        abschlaege(m)[k]->setAccessibleName(QStringLiteral("Abschlag ") + namen.at(k));
    }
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
    if (index < 1 || index > 6)
        return;
    offeneEingabeSpeichern();
    if (index == 6) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
    }
    QWidget* const seite[] = {Frame1, Frame2, Frame3, Frame4, fraDrucke, Frame5};
    seiten->setCurrentWidget(seite[index - 1]);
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
    if (index == 1)
        optStrom->setChecked(true);
    if (index == 2)
        optWasser->setChecked(true);
    const bool strom = index == 1;
    const bool medium = index <= 3;
    werkzeug(QStringLiteral("Nachtstrom"))->setEnabled(strom);
    werkzeug(QStringLiteral("Löschen"))->setEnabled(medium);
    werkzeug(QStringLiteral("Hochrechnung"))->setEnabled(strom && !pauschaleAn());
    mnuHochrechnung->setEnabled(strom && !pauschaleAn());
    lblStartDatum->setVisible(strom);
    txtDatumStrom->setVisible(strom);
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

void frmVerbrauch::RegisterLaden(Medium m)
{
    Verbrauchsjahr& j = *m_jahr;
    RecordSet& s = j.satz(m);
    const RecordSet& e = j.einstellungen();
    if (m == Medium::Strom)
        feldSetzen(txtAnfStandST, e, "AnfStandTagS");
    abschlaegeLaden(m, true, false);
    j.aufZeile(m);
    switch (m) {
    case Medium::Strom:
        feldSetzen(txtTPreis, s, "JeEinheitTagStrom");
        feldSetzen(txtNPreis, s, "JeEinheitNachtStrom");
        feldSetzen(txtGrundgebS, e, "GrundGebS");
        feldSetzen(txtMwStS, e, "MwstStrom");
        break;
    case Medium::Wasser:
        feldSetzen(txtPreisWasser, s, "JeEinheitWasser");
        feldSetzen(txtGrundgebW, e, "GrundgebW");
        feldSetzen(txtGrundgebAbW, e, "GrundgebAbW");
        feldSetzen(txtMwStW, e, "MwStWasser");
        break;
    case Medium::Gas:
        feldSetzen(txtFaktor, e, "Faktor");
        if (txtFaktor->zahl() == 0)
            txtFaktor->setWert(1);
        feldSetzen(txtPreisGas, s, "JeEinheitGas");
        feldSetzen(txtGrundgebG, e, "GrundgebG");
        feldSetzen(txtMwStG, e, "MwStGas");
        break;
    }
    berechnen(m);
    j.aufZeile(m);
    QPushButton* knopf = m == Medium::Strom    ? cmdEingabeVerbrauchS
                         : m == Medium::Wasser ? cmdEingabeVerbrauchW
                                               : cmdEingabeVerbrauchG;
    if (knopf->isVisible())
        knopf->setFocus();
}

void frmVerbrauch::optionAnzeigen(Medium m, bool zweiter)
{
    const std::optional<Zaehler> z =
        zweiter ? Verbrauchsrechnung::zweiterZaehler(m) : std::optional<Zaehler>(Verbrauchsrechnung::ersterZaehler(m));
    if (!z)
        return;
    const RecordSet& s = m_jahr->satz(m);
    const QString feld = QLatin1String(felder(*z).verbrauch);
    for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
        const QVariant v = s.value(k, feld);
        monatsWerte(m)[k]->setText(v.isNull() ? QStringLiteral("0") : Zahl::text(v.toDouble(), Zahl::Knapp));
    }
    m_jahr->aufZeile(m);
}

// ---------------------------------------------------------------- settings fields

void frmVerbrauch::einstellungSpeichern(ZahlFeld* f, const char* feld, Medium m, bool rechnen)
{
    Verbrauchsjahr& j = *m_jahr;
    const auto wert = [](ZahlFeld* z) { return z->wert() ? QVariant(*z->wert()) : QVariant(); };
    QList<QPair<QString, QVariant>> werte{{QLatin1String(feld), wert(f)}};
    // The water start reading is stored together with the waste-water one shown.
    if (f == txtAnfStandW)
        werte << qMakePair(QStringLiteral("AnfStandAbwasser"), wert(txtAnfStandAbW));
    j.aufZeile(m);
    QString meldung;
    if (!Jahresdaten::einstellungSchreiben(j, werte, &meldung))
        fehler(QStringLiteral("ZStaende"), meldung);
    j.aufZeile(m);
    if (rechnen) {
        berechnen(m);
        j.aufZeile(m);
    }
}

void frmVerbrauch::preisSpeichern(ZahlFeld* f, Zaehler z)
{
    const Medium m = felder(z).medium;
    // A price field left unchanged writes nothing: the months keep their own prices.
    if (!f->veraendert())
        return;
    // The twelve prices and amounts and the month totals that follow them are one change.
    QString meldung;
    const auto zeilen = [&](QString& grund) {
        if (f->wert() && !Jahresdaten::preisSchreiben(*m_jahr, z, *f->wert(), txtFaktor->zahl(), &grund))
            return false;
        berechnen(m);
        return true;
    };
    if (!m_jahr->schreiben({&m_jahr->satz(m)}, zeilen, &meldung)) {
        fehler(tabellenName(m), meldung);
        // What the file holds again, shown and computed.
        m_jahr->aufZeile(m);
        feldSetzen(f, m_jahr->satz(m), felder(z).preis);
        berechnen(m);
    }
    m_jahr->aufZeile(m);
}

void frmVerbrauch::ereignisseVerbinden()
{
    felderVerbinden();
    seitenVerbinden();
    fensterVerbinden();
    menuesVerbinden();
}

// The settings fields: what they take, and storing them when they are left.
void frmVerbrauch::felderVerbinden()
{
    // Whole-unit fields answer a comma with a hint and drop it.
    auto ganzzahlig = [this](ZahlFeld* f, const QString& einheit) {
        f->tastenHaken = [this, einheit](QKeyEvent* e) {
            if (e->text() != QLatin1String(","))
                return false;
            Dialoge::meldung(this, QStringLiteral("Bitte nur volle %1 eingeben!").arg(einheit), Dialoge::Knoepfe::OK,
                             Dialoge::Symbol::Information, QStringLiteral("Eingabe Anfangszählerstand"));
            return true;
        };
    };
    for (ZahlFeld* f : {txtAnfStandST, txtAnfStandSN, txtKwImJahrFrei})
        ganzzahlig(f, QStringLiteral("kWh"));
    for (ZahlFeld* f : {txtAnfStandW, txtAnfStandAbW, txtAnfStandG})
        ganzzahlig(f, QStringLiteral("m³"));
    // VAT fields take digits, "," and "." only, and select their text when entered.
    for (ZahlFeld* f : {txtMwStS, txtMwStW, txtMwStAbW, txtMwStG}) {
        f->tastenHaken = [](QKeyEvent* e) {
            const QString t = e->text();
            if (t.size() != 1 || !t.at(0).isPrint())
                return false;
            return !QStringLiteral("0123456789,.").contains(t.at(0));
        };
        connect(f, &ZahlFeld::fokusErhalten, f, [f] { QTimer::singleShot(0, f, [f] { f->selectAll(); }); });
    }

    auto speichern = [this](ZahlFeld* f, const char* feld, Medium m, bool rechnen) {
        connect(f, &ZahlFeld::verlassen, this, [=] { einstellungSpeichern(f, feld, m, rechnen); });
    };
    speichern(txtAnfStandST, "AnfStandTagS", Medium::Strom, true);
    speichern(txtAnfStandSN, "AnfStandNachtS", Medium::Strom, true);
    speichern(txtKwImJahrFrei, "FreiZ1", Medium::Strom, true);
    speichern(txtGrundgebS, "GrundGebS", Medium::Strom, false);
    speichern(txtMwStS, "MwstStrom", Medium::Strom, true);
    speichern(txtAnfStandW, "AnfStandWasser", Medium::Wasser, true);
    speichern(txtAnfStandAbW, "AnfStandAbwasser", Medium::Wasser, true);
    speichern(txtGrundgebW, "GrundgebW", Medium::Wasser, true);
    speichern(txtGrundgebAbW, "GrundgebAbW", Medium::Wasser, true);
    speichern(txtMwStW, "MwStWasser", Medium::Wasser, true);
    speichern(txtMwStAbW, "MwStAbwasser", Medium::Wasser, true);
    speichern(txtAnfStandG, "AnfStandGas", Medium::Gas, true);
    speichern(txtGrundgebG, "GrundgebG", Medium::Gas, false);
    speichern(txtMwStG, "MwStGas", Medium::Gas, true);
    connect(txtFaktor, &ZahlFeld::verlassen, this, [this] {
        einstellungSpeichern(txtFaktor, "Faktor", Medium::Gas, false);
        // A factor of 0 is stored as 0 and shown as 1: no conversion.
        if (txtFaktor->wert() && *txtFaktor->wert() == 0)
            txtFaktor->setWert(1);
        berechnen(Medium::Gas);
    });
    auto preis = [this](ZahlFeld* f, Zaehler z) {
        connect(f, &ZahlFeld::verlassen, this, [=] { preisSpeichern(f, z); });
    };
    preis(txtTPreis, Zaehler::TagStrom);
    preis(txtNPreis, Zaehler::NachtStrom);
    preis(txtPreisWasser, Zaehler::Wasser);
    preis(txtPreisAbWasser, Zaehler::Abwasser);
    preis(txtPreisGas, Zaehler::Gas);
}

// The advance payments, the tabs and the monthly display.
void frmVerbrauch::seitenVerbinden()
{
    // Advance payments.
    for (Medium m : alleMedien) {
        for (int k = 0; k < 12; ++k) {
            connect(abschlaege(m)[k], &ZahlFeld::geaendert, this, [=] { Abschlag_Change(m, k); });
            connect(abschlaege(m)[k], &ZahlFeld::verlassen, this, [=] { Abschlag_Validate(m); });
        }
        connect(uebernehmenKnopf(m), &QPushButton::clicked, this, [=] { AbschlagUebernehmen(m); });
    }
    connect(cmdAbschlagS2, &QPushButton::clicked, this, [this] { MarkierungUmkehren(Medium::Strom); });
    connect(cmdAbschlW2, &QPushButton::clicked, this, [this] { MarkierungUmkehren(Medium::Wasser); });
    connect(cmdAbschlG2, &QPushButton::clicked, this, [this] { MarkierungUmkehren(Medium::Gas); });
    connect(cmdAbschlS, &QPushButton::clicked, this, [this] { AbschlaegeAufNull(Medium::Strom); });
    connect(cmdAbschlW, &QPushButton::clicked, this, [this] { AbschlaegeAufNull(Medium::Wasser); });
    connect(cmdAbschlG, &QPushButton::clicked, this, [this] { AbschlaegeAufNull(Medium::Gas); });

    // Tabs and the monthly display.
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int i) { TabStrip_Click(i + 1); });
    connect(TabStrip, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i == TabStrip->currentIndex())
            TabStrip_Click(i + 1);
    });
    connect(optStrom, &QRadioButton::clicked, this, [this] { optionAnzeigen(Medium::Strom, false); });
    connect(optNStrom, &QRadioButton::clicked, this, [this] { optionAnzeigen(Medium::Strom, true); });
    connect(optWasser, &QRadioButton::clicked, this, [this] { optionAnzeigen(Medium::Wasser, false); });
    connect(optAbWasser, &QRadioButton::clicked, this, [this] { optionAnzeigen(Medium::Wasser, true); });
}

// The buttons and menu entries that open a window over the main window.
void frmVerbrauch::fensterVerbinden()
{
    // Windows opened over the main window.
    connect(cmdEingabeVerbrauchS, &QPushButton::clicked, this,
            [this] { ablesungFenster(QStringLiteral("frmEingabeVerbrauchS"), Medium::Strom, 0); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { ablesungFenster(QStringLiteral("frmEingabeVerbrauchNS"), Medium::Strom, 1); });
    connect(cmdEingabeVerbrauchW, &QPushButton::clicked, this,
            [this] { ablesungFenster(QStringLiteral("frmEingabeVerbrauchW"), Medium::Wasser, -1); });
    connect(cmdEingabeVerbrauchAbW, &QPushButton::clicked, this,
            [this] { ablesungFenster(QStringLiteral("frmEingabeVerbrauchAbW"), Medium::Wasser, -1); });
    connect(cmdEingabeVerbrauchG, &QPushButton::clicked, this,
            [this] { ablesungFenster(QStringLiteral("frmEingabeVerbrauch"), Medium::Gas, -1); });
    connect(cmdPreisJeEinheitS, &QPushButton::clicked, this,
            [this] { preisFenster(QStringLiteral("frmPreisJeKws"), Medium::Strom, Zaehler::TagStrom); });
    connect(cmdPreisJeEinheitSN, &QPushButton::clicked, this,
            [this] { preisFenster(QStringLiteral("frmPreisJeKwsN"), Medium::Strom, Zaehler::NachtStrom); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { preisFenster(QStringLiteral("frmPreisJeKubikW"), Medium::Wasser, Zaehler::Wasser); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { preisFenster(QStringLiteral("frmPreisJeKubikAbW"), Medium::Wasser, Zaehler::Abwasser); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { preisFenster(QStringLiteral("frmPreisJeKubikG"), Medium::Gas, Zaehler::Gas); });
    // The base-fee windows store the yearly fee themselves; the field shows it afterwards.
    auto grundgebuehr = [this](QPushButton* b, const char* fenster, ZahlFeld* f, const char* feld) {
        connect(b, &QPushButton::clicked, this, [=] {
            zeigen(QLatin1String(fenster));
            feldSetzen(f, m_jahr->einstellungen(), feld);
        });
    };
    grundgebuehr(Command7, "frmGrdGebMo", txtGrundgebS, "GrundGebS");
    grundgebuehr(cmdWMonatl, "frmGrdGebMoW", txtGrundgebW, "GrundgebW");
    grundgebuehr(cmdWWMonatl, "frmGrdGebMoAW", txtGrundgebAbW, "GrundgebAbW");
    grundgebuehr(cmdMonatlGas, "frmGrdGebMoG", txtGrundgebG, "GrundgebG");
    connect(cmdStrom, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("strom")); });
    connect(cmdNachtstrom, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("nachtstrom")); });
    connect(cmdWasser, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("wasser")); });
    connect(cmdAbwasser, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("abwasser")); });
    connect(cmdWasAbw, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("ww")); });
    connect(cmdGas, &QPushButton::clicked, this, [this] { diagrammZeigen(QStringLiteral("gas")); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        VerbrMonatFuellen();
        zeigen(QStringLiteral("frmDiagrVergleich"));
    });
    // Start months.
    connect(cmdBeginnS, &QPushButton::clicked, this, [this] { nachStartMonat(Medium::Strom); });
    connect(cmdBeginnW, &QPushButton::clicked, this, [this] { nachStartMonat(Medium::Wasser); });
    connect(cmdBeginnG, &QPushButton::clicked, this, [this] { nachStartMonat(Medium::Gas); });
    connect(mnuStMoS, &QAction::triggered, cmdBeginnS, &QPushButton::click);
    connect(mnuStMoW, &QAction::triggered, cmdBeginnW, &QPushButton::click);
    connect(mnuStMoG, &QAction::triggered, cmdBeginnG, &QPushButton::click);
}

// The remaining menu entries and the start date on the toolbar.
void frmVerbrauch::menuesVerbinden()
{
    // Menus.
    connect(mnuNew, &QAction::triggered, this, [this] { zurueckZumStart(true); });
    connect(mnuOpen, &QAction::triggered, this, [this] { zurueckZumStart(false); });
    connect(mnuNachtstrom, &QAction::triggered, this, [this] { mnuNachtstrom_Click(); });
    connect(mnuPauschale, &QAction::triggered, this, [this] { mnuPauschale_Click(); });
    connect(mnuRechnen, &QAction::triggered, this, [this] {
        offeneEingabeSpeichern();
        zeigen(QStringLiteral("WerteNeuBerechnen"));
        const int index = gewaehlterReiter();
        if (index >= 1 && index <= 3)
            berechnen(alleMedien[std::size_t(index - 1)]);
        Dialoge::meldung(this,
                         QStringLiteral("Klicken Sie zur Neuberechnung auf den Button [Eingabe Zählerstand...] \r\n"
                                        "und wählen dort [Eingaben übernehmen!]."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Werte neu berechnen"));
    });
    connect(mnuDelete, &QAction::triggered, this, [this] {
        offeneEingabeSpeichern();
        zeigen(QStringLiteral("WerteLoeschen"));
        // The tab shows what the delete left in the file; the marks stay as they were.
        const int index = gewaehlterReiter();
        if (index >= 1 && index <= 3) {
            const Medium m = alleMedien[std::size_t(index - 1)];
            m_jahr->einstellungen().moveFirst();
            felderLaden(m);
            abschlaegeLaden(m, false, true);
            berechnen(m);
        }
    });
    connect(mnuHochrechnung, &QAction::triggered, this, [this] { Hochrechnung(); });
    connect(mnuRechner, &QAction::triggered, this, [] { Plattform::programmStarten(rechnerPfad()); });
    connect(mnuHelp, &QAction::triggered, this, [this] { zeigen(QStringLiteral("frmHilfe")); });
    connect(mnuHelpZW, &QAction::triggered, this, [this] { zeigen(QStringLiteral("frmHilfeZaehlerWechs")); });

    // The start date on the toolbar.
    txtDatumStrom->installEventFilter(this);
    connect(txtDatumStrom, &QLineEdit::textEdited, this, [this] { mDatumGetippt = true; });
}

// ---------------------------------------------------------------- commands

void frmVerbrauch::zeigen(const QString& name)
{
    m_liste.zeigen(name);
    if (cmdEingabeVerbrauchS->isVisible() && isActiveWindow())
        cmdEingabeVerbrauchS->setFocus();
}

void frmVerbrauch::ablesungFenster(const QString& fenster, Medium m, int option)
{
    offeneEingabeSpeichern();
    zeigen(fenster);
    m_jahr->aufZeile(m);
    berechnen(m);
    if (option == 0) {
        optStrom->setChecked(true);
        optionAnzeigen(Medium::Strom, false);
    } else if (option == 1) {
        optNStrom->setChecked(true);
        optionAnzeigen(Medium::Strom, true);
    }
    m_jahr->aufZeile(m);
}

void frmVerbrauch::preisFenster(const QString& fenster, Medium m, Zaehler z)
{
    offeneEingabeSpeichern();
    // A price the window wrote shows in the field and is computed once.
    m_jahrGeaendert = false;
    zeigen(fenster);
    Verbrauchsjahr& j = *m_jahr;
    j.aufZeile(m);
    if (m_jahrGeaendert) {
        ZahlFeld* feld = z == Zaehler::TagStrom     ? txtTPreis
                         : z == Zaehler::NachtStrom ? txtNPreis
                         : z == Zaehler::Wasser     ? txtPreisWasser
                         : z == Zaehler::Abwasser   ? txtPreisAbWasser
                                                    : txtPreisGas;
        feldSetzen(feld, j.satz(m), felder(z).preis);
        berechnen(m);
        j.aufZeile(m);
    }
    if (m == Medium::Gas && txtGrundgebG->isVisible())
        txtGrundgebG->setFocus();
}

void frmVerbrauch::diagrammZeigen(const QString& medium)
{
    offeneEingabeSpeichern();
    VerbrMonatFuellen();
    // Each button opens the chart window on its own medium.
    static const QHash<QString, QString> fenster = {
        {QStringLiteral("strom"), QStringLiteral("frmDiagrammStrom")},
        {QStringLiteral("nachtstrom"), QStringLiteral("frmDiagrammNachtstrom")},
        {QStringLiteral("wasser"), QStringLiteral("frmDiagrammWasser")},
        {QStringLiteral("abwasser"), QStringLiteral("frmDiagrammAbwasser")},
        {QStringLiteral("ww"), QStringLiteral("frmDiagrammWW")},
        {QStringLiteral("gas"), QStringLiteral("frmDiagrammGas")}};
    zeigen(fenster.value(medium, QStringLiteral("frmDiagramm")));
}

void frmVerbrauch::nachStartMonat(Medium m)
{
    offeneEingabeSpeichern();
    static const char* const namen[] = {"StartMonatAnpassenS", "StartMonatAnpassenW", "StartMonatAnpassenG"};
    const int vorher = m_jahr->startMonatVon(m);
    zeigen(QLatin1String(namen[ix(m)]));
    // The rewrite normally ends the program; when it comes back, the tab shows the rows
    // in their new order.
    if (m_jahr->startMonatVon(m) != vorher) {
        MonateBeschriften(m);
        RegisterLaden(m);
    }
}

void frmVerbrauch::Hochrechnung()
{
    offeneEingabeSpeichern();
    zeigen(QStringLiteral("frmHochrechnung"));
}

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
    mZurueckZumStart = true;
    close();
    emit zumStart(neu);
}

void frmVerbrauch::Toolbar1_ButtonClick(const QString& key)
{
    offeneEingabeSpeichern();
    if (key == QLatin1String("Neu")) {
        zurueckZumStart(true);
    } else if (key == QStringLiteral("Öffnen")) {
        zurueckZumStart(false);
    } else if (key == QLatin1String("Speichern")) {
        Dialoge::meldung(this,
                         QStringLiteral("Wenn Sie die  Datenbank sichern wollen, schließen Sie die "
                                        "Durorerirevaduzoduva.\r\nStarten Sie anschließend die Durorerirevaduzoduva "
                                        "neu und benuzten Sie die Schaltfläche [Daten sichern] im Startfenster"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Datenbank Riduruzid sichern"));
    } else if (key == QStringLiteral("Löschen")) {
        mnuDelete->trigger();
        Dialoge::meldung(this,
                         QStringLiteral("Wenn Sie die komplette Datenbank löschen wollen, schließen Sie die "
                                        "Durorerirevaduzoduva.\r\nStarten Sie anschließend die Verbrauchsverwaltuing "
                                        "neu und benuzten Sie die Schaltfläche [Auswahl löschen] im Startfenster"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Datenbank Riduruzid löschen"));
    } else if (key == QLatin1String("Drucken")) {
        seiten->setCurrentWidget(Frame4);
        statementAufbauen();
        werkzeug(QStringLiteral("Nachtstrom"))->setEnabled(false);
        werkzeug(QStringLiteral("Löschen"))->setEnabled(false);
    } else if (key == QLatin1String("Nachtstrom")) {
        mnuNachtstrom_Click();
    } else if (key == QLatin1String("Hochrechnung")) {
        Hochrechnung();
    } else if (key == QLatin1String("Ende")) {
        close();
    }
}

// ---------------------------------------------------------------- flat rate, night tariff, start date

void frmVerbrauch::PauschaleLesen()
{
    const std::optional<bool> an = Jahresdaten::PauschaleLesen(Module1::gDatenPfad);
    if (!an)
        return;
    mnuPauschale->setChecked(*an);
    txtKwImJahrFrei->setVisible(*an);
    lblPauschale->setVisible(*an);
}

void frmVerbrauch::PauschaleSchreiben()
{
    QString meldung;
    if (!Jahresdaten::PauschaleSchreiben(Module1::gDatenPfad, pauschaleAn(), &meldung))
        Dialoge::fehlerMelden(this, 75, QStringLiteral("pauschale.dat"), meldung);
}

void frmVerbrauch::mnuPauschale_Click()
{
    // The menu entry has already switched its check mark.
    const bool an = pauschaleAn();
    txtKwImJahrFrei->setVisible(an);
    lblPauschale->setVisible(an);
    m_jahr->aufZeile(Medium::Strom);
    StromBerechnen();
    m_jahr->aufZeile(Medium::Strom);
    PauschaleSchreiben();
    hochrechnungSetzen();
}

void frmVerbrauch::nachtstromZeigen(bool sichtbar)
{
    // Hidden, the base-fee frame moves up into the place of the night-tariff inputs.
    FrameNachtstrom->setVisible(sichtbar);
    Frame22->setVisible(sichtbar);
    Frame23->setVisible(sichtbar);
    mnuNachtstrom->setText(sichtbar ? QStringLiteral("Nachtstrom ausblenden")
                                    : QStringLiteral("Nachtstrom einblenden"));
    mnuNachtstrom->setChecked(sichtbar);
}

void frmVerbrauch::mnuNachtstrom_Click()
{
    // The check mark shows the state before the click (the menu has toggled it already).
    const bool warSichtbar = FrameNachtstrom->isVisibleTo(Frame1);
    QString meldung;
    if (!Jahresdaten::nachtstromSchreiben(*m_jahr, !warSichtbar, &meldung))
        fehler(QStringLiteral("ZStaende"), meldung);
    nachtstromZeigen(!warSichtbar);
}

void frmVerbrauch::datumPruefen(bool speichern)
{
    const QString text = txtDatumStrom->text();
    if (Jahresdaten::datumLesen(text)) {
        if (!speichern)
            return;
        QString meldung;
        if (!Jahresdaten::einstellungSchreiben(*m_jahr, {{QStringLiteral("FreiZ4"), text}}, &meldung))
            fehler(QStringLiteral("ZStaende"), meldung);
        return;
    }
    Dialoge::meldung(this,
                     QStringLiteral("Ungültige Datumseingabe! \r\nBitte geben Sie ein gültiges Datum ein.\r\n"
                                    "Beispiel:  01.01.2009"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Eingabe Datum"));
}

bool frmVerbrauch::eventFilter(QObject* o, QEvent* e)
{
    if (o != txtDatumStrom)
        return QMainWindow::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint() && !QStringLiteral("0123456789,.").contains(t.at(0)))
            return true;
    } else if (e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, txtDatumStrom, [this] { txtDatumStrom->selectAll(); });
    } else if (e->type() == QEvent::FocusOut) {
        // Another window or a menu taking the focus is not leaving the field.
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (mDatumGetippt && grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            mDatumGetippt = false;
            datumPruefen(true); // an invalid date is refused once, not again on the focus loss
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------- advance payments

void frmVerbrauch::Abschlag_Change(Medium m, int k)
{
    const std::optional<double> wert = Zahl::lesen(abschlaege(m)[k]->text(), Zahl::Feld);
    if (wert)
        for (int j = k + 1; j < 12; ++j)
            if (marken(m)[j]->isChecked())
                abschlaege(m)[j]->setWert(wert);
    QPushButton* b = uebernehmenKnopf(m);
    b->setEnabled(true);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
}

void frmVerbrauch::Abschlag_Validate(Medium m)
{
    std::array<double, 12> betraege{};
    Geld summe;
    for (int k = 0; k < 12; ++k) {
        betraege[std::size_t(k)] = abschlaege(m)[k]->zahl();
        summe += Geld::ausDouble(betraege[std::size_t(k)]);
    }
    abschlagSumme(m)->setWert(summe.alsDouble());
    QString meldung;
    if (!Jahresdaten::abschlaegeSchreiben(*m_jahr, m, betraege, &meldung))
        fehler(tabellenName(m), meldung);
}

void frmVerbrauch::AbschlagUebernehmen(Medium m)
{
    QPushButton* b = uebernehmenKnopf(m);
    b->setEnabled(false);
    b->setStyleSheet(QString());
}

void frmVerbrauch::AbschlaegeAufNull(Medium m)
{
    for (ZahlFeld* f : abschlaege(m))
        f->setWert(0);
    abschlagSumme(m)->setWert(0);
    QString meldung;
    if (!Jahresdaten::abschlaegeSchreiben(*m_jahr, m, {}, &meldung))
        fehler(tabellenName(m), meldung);
}

void frmVerbrauch::MarkierungUmkehren(Medium m)
{
    for (QCheckBox* c : marken(m))
        c->setChecked(!c->isChecked());
}

// ---------------------------------------------------------------- layout

void frmVerbrauch::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    schriftenSetzen();
}

void frmVerbrauch::schriftenSetzen()
{
    // Small screens get small fonts in the fields, lists and reading buttons.
    const int stufe = height() < 768 ? 0 : 1;
    if (stufe == m_schriftStufe)
        return;
    m_schriftStufe = stufe;
    const int feld = stufe ? 11 : 8;
    const int knopfGroesse = stufe ? 10 : 8;
    auto setze = [](QWidget* w, int punkte) {
        QFont f = w->font();
        f.setPointSize(punkte);
        w->setFont(f);
    };
    for (ZahlFeld* f : findChildren<ZahlFeld*>())
        if (f != txtKwImJahrFrei)
            setze(f, feld);
    for (Medium m : alleMedien)
        for (QLabel* l : monatsWerte(m))
            setze(l, feld);
    setze(txtDatumStrom, feld);
    // The start-date pair keeps its design width unless the larger font needs more.
    const int breite = std::max(Twips::pxGerundet(1255),
                                txtDatumStrom->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 10);
    txtDatumStrom->setFixedWidth(breite);
    lblStartDatum->setFixedWidth(breite);
    for (QPushButton* b :
         {cmdEingabeVerbrauchS, Command5, cmdEingabeVerbrauchW, cmdEingabeVerbrauchAbW, cmdEingabeVerbrauchG})
        setze(b, knopfGroesse);
}
