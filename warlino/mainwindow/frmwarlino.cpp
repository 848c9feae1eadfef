/*
 * Runs the main window: tabs above one article grid, with a column of commands beside it. The grid
 * shows the record set of m_liste and hands typed values back through eingabe; the list holds the
 * rows, the current view and the sums. Commands that load another view or change articles first
 * take over an open cell, since its value belongs to the rows loaded at that moment. Two flags
 * steer the rest: mDragGesperrt locks dragging, and mAktivierungLaeuft mutes the sort box while
 * code sets it. The constructor builds and connects; aktivieren sets the column widths, the sort
 * order and the first cell.
 */
#include "mainwindow/frmwarlino.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "druck/anmeldung.h"
#include "oberflaeche/formbau.h"
#include "konfiguration/anmeldung.h"
#include "mainwindow/artikelspalten.h"
#include "mainwindow/fensterplatz.h"
#include "mainwindow/proportionen.h"
#include "anwendung/programm.h"
#include "textmodell/rasterbild.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

namespace warlino {

namespace A = Artikeldatenbank;

namespace {
// The window's inner size as designed, in twips; pages and grid below the tabs.
constexpr int DesignBreite = 10650;
constexpr int DesignHoehe = 8025;
constexpr int SeitenOben = 450;
// 8025 - 450 - 60 = 7515 twips: the pages start below the tabs and leave a strip of 60 at the
// bottom.
constexpr int SeitenHoehe = DesignHoehe - SeitenOben - 60;
// The column of commands right of the grid; in the extended edition the market list and
// its print command stand above it.
constexpr int SpalteLinks = 8700;
constexpr int SpalteBreite = 1695;
// The market list and its button end at 570 + 355 = 925; the first common button moves from 180 to
// 180 + 840 = 1020 and so clears them.
constexpr int MarktVersatz = 840;

const QString AlleAnzeigen = Artikelrechnung::AlleAnzeigen;
const QString MarktPrompt = QStringLiteral("Auswahl Markt");
const QString TippAlphabetisch = QStringLiteral("Umschalten auf Handsortierung, Drag and Drop einschalten");
const QString TippHand = QStringLiteral("Umschalten auf alphabetische Sortierung, kein Drag and Drop möglich");

// Captions for registers without a stored name. Both lists need an entry for every tab from 1 to
// A::Tabs, because aufbauen and RegisterRefresh index them without a check. The editions differ in
// the fourth to sixth caption.
QStringList designTitel(Artikeldatenbank::Edition edition)
{
    if (edition == Artikeldatenbank::Edition::Standard)
        return {QStringLiteral("Lebensmittel"), QStringLiteral("Bäcker"),   QStringLiteral("Metzger"),
                QStringLiteral("Getränke"),     QStringLiteral("Haushalt"), QStringLiteral("Sonstiges"),
                QStringLiteral("Frei"),         QStringLiteral("Frei"),     QStringLiteral("Hilfe")};
    return {QStringLiteral("Lebensmittel"), QStringLiteral("Bäcker"),   QStringLiteral("Metzger"),
            QStringLiteral("Drogerie"),     QStringLiteral("Apotheke"), QStringLiteral("Kleidung"),
            QStringLiteral("Frei"),         QStringLiteral("Frei"),     QStringLiteral("Hilfe")};
}

QString hilfeText()
{
    return QStringLiteral(
        "<h3>Warlino &ndash; die Einkaufsliste</h3>"
        "<p>Die Register <b>1 bis 8</b> oben nehmen je eine Liste von Artikeln auf.</p>"
        "<ul>"
        "<li><b>Artikel hinzufügen</b> legt eine neue Zeile an; Menge, Einheit, Artikel und Preis je Einheit "
        "tragen Sie direkt in die Tabelle ein. Der Gesamtpreis wird berechnet.</li>"
        "<li>Ein Haken in der Spalte <b>Auswahl</b> nimmt den Artikel in den Einkauf auf; unten rechts steht die "
        "Summe der ausgewählten Artikel.</li>"
        "<li><b>Auswahl anzeigen</b> zeigt nur die ausgewählten Artikel, <b>Alle anzeigen</b> wieder alle.</li>"
        "<li>Ohne Haken bei <b>Alphabetisch</b> ordnen Sie die Artikel mit der Maus: eine Zeile auf eine andere "
        "ziehen.</li>"
        "<li>Zahlen werden mit Komma geschrieben, zum Beispiel 1,5 oder 2,49.</li>"
        "</ul>");
}
} // namespace

// The order matters. The controls must exist before they are connected, and the parts that
// register themselves here receive a window whose controls and connections are complete. Both
// objects taken by reference, liste above all, are used by later calls and must outlive the
// window.
frmWarlino::frmWarlino(Einkaufsliste& liste, const Startorte::Orte& orte, Edition edition, QWidget* parent)
    : QWidget(parent), m_liste(liste), m_orte(orte), m_edition(edition)
{
    aufbauen();
    // Connected only after the tabs are in place: QTabBar emits currentChanged when it gets its
    // first tab, and TabStrip_Click would then run while the grid is not yet built.
    verbinden();
    DruckAnmelden(m_liste, *this);
    KonfigurationAnmelden(m_fenster, m_liste, *this);
    // The proportions are recorded while the controls stand at their designed places,
    // before the window takes its saved size (the print page is made when it is first
    // shown, and is kept in proportion to its frame).
    new Fensterproportion(this);
    RegisterRefresh();
    // The stored sum of the first register stands in until aktivieren works out the sum of the
    // loaded rows.
    txtSum->setText(m_liste.gespeicherteSumme(1).text());
    platzSetzen();
    Barrierefrei::namenSetzen(this);
    // The grid shows once the activation has laid it out.
    TDBGrid1->hide();
    Formbau::erstesZeigen(this, [this] { aktivieren(); });
}

frmWarlino::~frmWarlino() = default;

// ---- building ----

void frmWarlino::aufbauen()
{
    setObjectName(QStringLiteral("frmWarlino"));
    setWindowTitle(QStringLiteral("Warlino"));
    setWindowIcon(Symbole::symbol(QStringLiteral("einkauf")));
    resize(Twips::px(DesignBreite), Twips::px(DesignHoehe));
    TabStrip = Formbau::neu<QTabBar>(this, QStringLiteral("TabStrip"), {60, 60, DesignBreite - 120, 390});
    TabStrip->setAccessibleName(QStringLiteral("Register"));
    TabStrip->setExpanding(false);
    const QStringList titel = designTitel(m_edition);
    // Registers and pages count from 1, the tab bar and the caption list from 0; the same shift by
    // one returns in tab(), tabText and RegisterRefresh.
    for (int n = 1; n <= A::Tabs; ++n)
        TabStrip->addTab(titel.at(n - 1));
    seitenAufbauen();
    gridAufbauen();
    rechteSpalteAufbauen();
}

void frmWarlino::seitenAufbauen()
{
    // All three frames take the same place, so a page is changed by hiding and raising, never by
    // moving.
    const Formbau::Platz seite{60, SeitenOben, DesignBreite - 120, SeitenHoehe};
    fraTab1 = Formbau::neu<QFrame>(this, QStringLiteral("fraTab1"), seite);
    fraTab2 = Formbau::neu<QFrame>(this, QStringLiteral("fraTab2"), seite);
    fraTab3 = Formbau::neu<QFrame>(this, QStringLiteral("fraTab3"), seite);
    // deckseiteZeigen raises fraTab3 without hiding the page beneath it; with an unfilled
    // background that page would show through.
    for (QFrame* f : {fraTab1, fraTab2, fraTab3})
        f->setAutoFillBackground(true);
    Picture1 = Formbau::neu<QLabel>(fraTab1, QStringLiteral("Picture1"), {240, 240, DesignBreite - 600, 6000});
    // The text opens with a tag, so the label recognises it as rich text by itself.
    Picture1->setText(hilfeText());
    Picture1->setWordWrap(true);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setAccessibleName(QStringLiteral("Hilfe"));
    fraTab1->hide();
    fraTab3->hide();
    fraTab2->raise();
}

void frmWarlino::gridAufbauen()
{
    // The grid ends at 120 + 8460 = 8580, which leaves a gap of 120 before the command column at
    // 8700.
    TDBGrid1 = Formbau::neu<DatenGrid>(fraTab2, QStringLiteral("TDBGrid1"), {120, 180, 8460, SeitenHoehe - 300});
    TDBGrid1->ansicht()->setAccessibleName(QStringLiteral("Artikel"));
    TDBGrid1->setRecordSet(m_liste.artikel());
    Artikelspalten::einrichten(*TDBGrid1, m_edition);
    // The column is turned into its field name here, so eingabe does not depend on the order of
    // the columns, which the edition decides.
    TDBGrid1->setEingabe([this](int zeile, int spalte, const QVariant& wert) {
        return eingabe(zeile, TDBGrid1->spaltenFeld(spalte), wert);
    });
    // The flag and the list are asked anew at each call, so a change of view or sort order takes
    // effect without setting this again. ablegen tests the same two conditions.
    TDBGrid1->setZiehen(A::ID, [this](int) { return !mDragGesperrt && m_liste.ziehenErlaubt(); });
    TDBGrid1->ansicht()->installEventFilter(this);
}

void frmWarlino::rechteSpalteAufbauen()
{
    QWidget* s = fraTab2;
    const bool plus = m_edition == Edition::Plus;
    // Everything the two editions share is shifted by v; the market controls are placed without
    // it, since they fill the room the shift opens.
    const int v = plus ? MarktVersatz : 0;
    // The captions of the column are set in the small font of the window's design, so
    // that "Ausgewählter Markt drucken" fits its button.
    QFont klein = font();
    klein.setPointSize(8);
    // Takes the position as in the edition without markets and adds the shift itself, so callers
    // must not add v again. Controls made without this helper add it on their own.
    auto knopf = [&](const char* name, const QString& text, int oben, int hoehe = 355) {
        auto* k =
            Formbau::neu<QPushButton>(s, QString::fromLatin1(name), {SpalteLinks, oben + v, SpalteBreite, hoehe}, text);
        k->setFont(klein);
        return k;
    };
    // In the other edition cboMarkt and Command14 are not made. The methods below take a null
    // cboMarkt as the sign that there are no markets, so test it before each use.
    if (plus) {
        cboMarkt = Formbau::neu<QComboBox>(s, QStringLiteral("cboMarkt"), {SpalteLinks, 180, SpalteBreite, 315});
        cboMarkt->setEditable(true);
        // Typed text must not become an entry: markt() accepts a text as a market exactly when the
        // list contains it.
        cboMarkt->setInsertPolicy(QComboBox::NoInsert);
        cboMarkt->setAccessibleName(MarktPrompt);
        cboMarkt->lineEdit()->setPlaceholderText(MarktPrompt);
        // The prompt is set as real text too. The placeholder takes over once MarktlisteAufbauen
        // has emptied the field.
        cboMarkt->setEditText(MarktPrompt);
        cboMarkt->setFont(klein);
        Command14 = Formbau::neu<QPushButton>(s, QStringLiteral("Command14"), {SpalteLinks, 570, SpalteBreite, 355},
                                              QStringLiteral("Ausgewählter Markt drucken"));
        Command14->setFont(klein);
    }
    Command10 = knopf("Command10", QStringLiteral("Artikel hinzufügen"), 180);
    Command7 = knopf("Command7", QStringLiteral("Artikel &löschen"), 600);
    Command7->setToolTip(QStringLiteral("Ausgewählten Artikel löschen"));
    Command9 = knopf("Command9", QStringLiteral("Alle l&öschen"), 1020);
    Command9->setToolTip(QStringLiteral("Alle Artikel des aktuellen Registers löschen"));
    Command5 = knopf("Command5", QStringLiteral("Aus&wahl anzeigen"), 1440);
    Command6 = knopf("Command6", QStringLiteral("&Alle anzeigen"), 1860);
    // The pair starts as Command6_Click leaves it: all articles shown, so only the way to the
    // ticked ones is open.
    Command6->setEnabled(false);
    Command11 = knopf("Command11", QStringLiteral("Alle &Drucken"), 2280);
    cmdDruck = knopf("cmdDruck", QStringLiteral("Tabelle Dr&ucken"), 2700);
    cmdDruck->setToolTip(QStringLiteral("Nur aktuell ausgewähltes Register drucken"));
    Command1 = knopf("Command1", QStringLiteral("Export Html"), 3120);
    Command13 = knopf("Command13", QStringLiteral("Register anpassen"), 3540);
    Command12 = knopf("Command12", QStringLiteral("Auswahl reset"), 3960);
    Command12->setToolTip(QStringLiteral("In Spalte Auswahl alle Checkboxen deaktivieren"));
    cmdImportieren = knopf("cmdImportieren", QStringLiteral("Importieren"), 4380);
    Command3 = knopf("Command3", QStringLiteral("Artikel hinzufügen"), 4800, 480);
    QFont fett = klein;
    fett.setBold(true);
    Command3->setFont(fett);
    Command3->setStyleSheet(QStringLiteral("QPushButton { background-color: #e0e0e0; }"));
    cmdAlphaSort1 = Formbau::neu<QCheckBox>(s, QStringLiteral("cmdAlphaSort1"),
                                            {SpalteLinks, 5340 + v, SpalteBreite, 255}, QStringLiteral("Alphabetisch"));
    cmdAlphaSort1->setToolTip(QStringLiteral("Alphabetisch nach Artikel sortieren"));
    txtSum = Formbau::neu<QLabel>(s, QStringLiteral("txtSum"), {SpalteLinks, 5640 + v, 1635, 315});
    txtSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSum->setFrameShape(QFrame::Box);
    txtSum->setFont(QFont(QStringLiteral("Arial"), 9));
    txtSum->setToolTip(QStringLiteral("Summe der ausgewählten Artikel"));
    // Read by its value; no caption stands beside it, so its caption is its description.
    txtSum->setAccessibleDescription(txtSum->toolTip());
    txtFind = Formbau::neu<QLineEdit>(s, QStringLiteral("txtFind"), {SpalteLinks, 6300 + v, 1635, 285});
    txtFind->setToolTip(QStringLiteral("Suchwort eiingeben (Alle anzeigen ist   *   )"));
    Label1 = Formbau::etikett(s, QStringLiteral("Label1"), QStringLiteral("Suchen"), {SpalteLinks, 6060 + v, 1215, 195},
                              txtFind);
    Command2 = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Warlino schließen"), QString(), s);
    Formbau::einrichten(Command2, QStringLiteral("Command2"), {SpalteLinks + 1335, 5985 + v, 300, 300});
}

void frmWarlino::verbinden()
{
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int index) { TabStrip_Click(index + 1); });
    connect(Command5, &QPushButton::clicked, this, &frmWarlino::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmWarlino::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &frmWarlino::Command3_Click);
    connect(Command10, &QPushButton::clicked, this, &frmWarlino::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &frmWarlino::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &frmWarlino::Command9_Click);
    connect(Command12, &QPushButton::clicked, this, &frmWarlino::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &frmWarlino::RegisterAnpassen);
    // Closing this way passes through closeEvent like the frame's own button, so the place is
    // saved and a refused cell value keeps the window open.
    connect(Command2, &QAbstractButton::clicked, this, &QWidget::close);
    connect(cmdAlphaSort1, &QCheckBox::toggled, this, &frmWarlino::cmdAlphaSort1_Click);
    // activated is sent for a choice by the user only. MarktlisteAufbauen can therefore clear and
    // refill the box without loading a view.
    if (cboMarkt)
        connect(cboMarkt, &QComboBox::activated, this,
                [this](int index) { cboMarkt_Click(cboMarkt->itemText(index)); });
    // After a tick the cursor goes to the row's quantity, where typing goes on.
    connect(TDBGrid1, &DatenGrid::mausKlick, this, [this](Qt::MouseButton, int zeile, int spalte, const QPoint&) {
        // The test for a column of at least 0 keeps a click outside the columns from matching an
        // index of -1. The move is put off to the next turn of the event loop, so that it comes
        // after the handling of the click itself.
        if (zeile >= 0 && spalte >= 0 && spalte == TDBGrid1->spaltenIndex(A::Auswaehlen))
            QTimer::singleShot(0, this, [this, zeile] { zeileWaehlen(zeile, A::Stck); });
    });
    connect(TDBGrid1, &DatenGrid::zeileAbgelegt, this,
            [this](const QVariant& schluessel, int ziel) { ablegen(schluessel.toLongLong(), ziel); });
    txtFind->installEventFilter(this);
    // The buttons whose work the parts do run what the parts set.
    const std::pair<QPushButton*, Befehl> befehle[] = {{Command11, Befehl::AlleDrucken},
                                                       {cmdDruck, Befehl::TabelleDrucken},
                                                       {Command14, Befehl::MarktDrucken},
                                                       {Command1, Befehl::ExportHtml},
                                                       {cmdImportieren, Befehl::Importieren}};
    // Command14 is null in the edition without markets and is passed over.
    for (const auto& [knopf, befehl] : befehle)
        if (knopf)
            connect(knopf, &QPushButton::clicked, this, [this, befehl = befehl] {
                // Looked up at the click and not at connecting, because the parts register after
                // verbinden has run. A button whose command nobody has set does nothing.
                const auto b = m_befehle.find(befehl);
                if (b != m_befehle.end())
                    b->second();
            });
}

// A second call for the same command replaces the first, and the next click already runs the new
// one. The function must not be empty: the click handler tests only whether an entry exists, and
// calling an empty std::function throws.
void frmWarlino::befehlSetzen(Befehl befehl, std::function<void()> ausfuehren)
{
    m_befehle[befehl] = std::move(ausfuehren);
}

// ---- window place ----

void frmWarlino::platzSetzen()
{
    const auto e = Programm::einstellungen();
    const Fensterplatz::Platz p = Fensterplatz::lesen(*e);
    QList<QRect> bildschirme;
    // The available area leaves out task bars and the like, so a window that would lie wholly
    // behind one counts as off the screen.
    for (QScreen* s : QGuiApplication::screens())
        bildschirme << s->availableGeometry();
    // The stored figures are twips while screens are measured in pixels, so the conversion comes
    // before the check. With 15 twips to the pixel the default width of 12000 becomes 800.
    setGeometry(Fensterplatz::aufBildschirm(Twips::rechteck(p.links, p.oben, p.breite, p.hoehe), bildschirme));
}

void frmWarlino::platzSpeichern()
{
    // The place stored earlier stays, since a minimised window has none worth keeping.
    if (isMinimized())
        return;
    // geometry() leaves out the window frame, as does setGeometry in platzSetzen. Mixing in a
    // position that includes the frame would shift the window a little with every run.
    const QRect r = geometry();
    const auto e = Programm::einstellungen();
    Fensterplatz::schreiben(
        *e, {Twips::twips(r.x()), Twips::twips(r.y()), Twips::twips(r.width()), Twips::twips(r.height())});
}

void frmWarlino::closeEvent(QCloseEvent* e)
{
    // A typed value the list refused stays open in its cell.
    if (!TDBGrid1->commitEdit()) {
        e->ignore();
        return;
    }
    platzSpeichern();
    e->accept();
}

// ---- tabs and views ----

int frmWarlino::tab() const { return TabStrip->currentIndex() + 1; }

QString frmWarlino::tabText(int tab) const { return TabStrip->tabText(tab - 1); }

// The second member tells whether the text is a real market; callers must look at it before using
// the text. Without a market list the result is empty.
frmWarlino::Markt frmWarlino::markt() const
{
    if (!cboMarkt)
        return {};
    const QString text = cboMarkt->currentText();
    // Only an entry of the list is a market; the prompt and typed text are none.
    return {text, cboMarkt->findText(text, Qt::MatchExactly) >= 0};
}

// The result of the commit is dropped here, so a caller does not learn of a refused value.
void frmWarlino::eingabeUebernehmen() { TDBGrid1->commitEdit(); }

// bauen runs at the first call only and must return a widget, which is used at once. Later calls
// ignore their argument and show the same page again. The page covers the others until seiteZeigen
// hides its frame.
QWidget* frmWarlino::deckseiteZeigen(const std::function<QWidget*(QWidget* rahmen)>& bauen)
{
    if (!m_deckseite) {
        m_deckseite = bauen(fraTab3);
        // Recorded at the size the pages are designed at.
        new Seitenproportion(fraTab3, m_deckseite, Twips::rechteck(0, 0, DesignBreite - 120, SeitenHoehe).size());
        m_deckseite->show();
    }
    fraTab3->raise();
    fraTab3->show();
    return m_deckseite;
}

// Expects fraTab1 or fraTab2: exactly the one given is left visible. The cover page is always put
// away first.
void frmWarlino::seiteZeigen(QFrame* seite)
{
    fraTab3->hide();
    for (QFrame* f : {fraTab1, fraTab2})
        f->setVisible(f == seite);
    seite->raise();
}

// Builds the view from the window's two modes alone. A market or a search word is not carried
// over, so changing the tab or using the two view buttons ends such a filter.
Einkaufsliste::Ansicht frmWarlino::registerAnsicht(int registerNr) const
{
    Einkaufsliste::Ansicht a;
    a.registerNr = registerNr;
    a.filter = mAlleAnzeigen ? Einkaufsliste::Filter::Alle : Einkaufsliste::Filter::Ausgewaehlt;
    a.alphabetisch = mAlphabetisch;
    return a;
}

// The view is handed to the list, which fills the record set the grid is bound to. With melden set
// a failure is shown in a dialog; otherwise the return value is the only sign of it.
bool frmWarlino::ansichtLaden(const Einkaufsliste::Ansicht& ansicht, bool melden)
{
    QString meldung;
    if (m_liste.ansichtSetzen(ansicht, &meldung))
        return true;
    if (melden)
        fehlerZeigen(meldung);
    return false;
}

void frmWarlino::TabStrip_Click(int tab)
{
    // Must come before the new rows are loaded: eingabe finds the article by its row number in the
    // current view, and after the change the same number would mean an article of another
    // register.
    TDBGrid1->commitEdit();
    if (A::istRegister(tab)) {
        seiteZeigen(fraTab2);
        if (mAlphabetisch)
            mDragGesperrt = true;
        ansichtLaden(registerAnsicht(tab));
        RegisterSummeBerechnen(tab);
    } else if (tab == A::Tabs) {
        // The last tab is the help page. The list keeps the view of the register shown before,
        // which is why other methods test the tab and not the list.
        seiteZeigen(fraTab1);
    }
    MarktlisteAufbauen();
}

void frmWarlino::Command5_Click()
{
    // Set before loading, because registerAnsicht takes the filter from it. On the help page
    // nothing is loaded, but the mode is kept and applies to the register opened next.
    mAlleAnzeigen = false;
    mDragGesperrt = true;
    TDBGrid1->commitEdit();
    if (A::istRegister(tab()))
        ansichtLaden(registerAnsicht(tab()));
    Command5->setEnabled(false);
    Command6->setEnabled(true);
}

void frmWarlino::Command6_Click()
{
    mAlleAnzeigen = true;
    // Back in the full view the lock follows the sort order alone: free in hand order, locked in
    // alphabetical order.
    mDragGesperrt = mAlphabetisch;
    TDBGrid1->commitEdit();
    if (A::istRegister(tab()))
        ansichtLaden(registerAnsicht(tab()), true);
    Command5->setEnabled(true);
    Command6->setEnabled(false);
    // The search colours the button; leaving its view gives it the face of every button.
    Command6->setStyleSheet(QString());
}

// Runs after each key released in the search field. mAlleAnzeigen stays untouched, so the next
// change of tab returns to the mode used before the search. A failed search ends silently, since a
// dialog would interrupt typing at every key.
void frmWarlino::suchen()
{
    const int n = tab();
    if (!A::istRegister(n))
        return;
    TDBGrid1->commitEdit();
    Einkaufsliste::Ansicht a;
    a.registerNr = n;
    a.filter = Einkaufsliste::Filter::Suche;
    a.suchwort = txtFind->text();
    QString meldung;
    if (!m_liste.ansichtSetzen(a, &meldung))
        return;
    // Without a current cell the column is -1 and becomes 0; with no rows there is no cell to go
    // to.
    if (m_liste.artikel()->recordCount() > 0)
        TDBGrid1->setAktuelleZelle(0, qMax(0, TDBGrid1->aktuelleSpalte()));
    // The label sums what was found; the register's stored sum stays the whole one's.
    RegisterSummeBerechnen(n);
    // A search narrows the view even if all articles were shown before, so the way back has to be
    // opened here; the colour points to it.
    Command6->setEnabled(true);
    Command6->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
}

void frmWarlino::MarktlisteAufbauen()
{
    if (!cboMarkt)
        return;
    cboMarkt->clear();
    // Filling an empty box makes its first entry current. Without the emptying of the field below,
    // markt() would report that entry as chosen.
    cboMarkt->addItems(m_liste.marktliste());
    // A new list has no market chosen yet: the field shows its prompt until one is.
    cboMarkt->setEditText(QString());
}

void frmWarlino::cboMarkt_Click(const QString& markt)
{
    if (!cboMarkt)
        return;
    mDragGesperrt = true;
    TDBGrid1->commitEdit();
    if (A::istRegister(tab())) {
        // The entry for all articles is no market. Command6_Click loads the normal view and sets
        // the drag lock back to the sort order, undoing the lock set above.
        if (markt == AlleAnzeigen) {
            Command6_Click();
        } else {
            Einkaufsliste::Ansicht a;
            a.registerNr = tab();
            a.filter = Einkaufsliste::Filter::Markt;
            a.markt = markt;
            ansichtLaden(a, true);
        }
    }
    if (mAlphabetisch)
        mDragGesperrt = true;
}

// ---- sort order ----

void frmWarlino::sortierungAnzeigen(bool alphabetisch)
{
    mAlphabetisch = alphabetisch;
    mDragGesperrt = alphabetisch;
    // setChecked sends toggled, which would run cmdAlphaSort1_Click and so load and save once
    // more. The earlier value is put back instead of false because aktivieren calls this with the
    // guard already set and still needs it afterwards.
    const bool vorher = mAktivierungLaeuft;
    mAktivierungLaeuft = true;
    cmdAlphaSort1->setChecked(alphabetisch);
    mAktivierungLaeuft = vorher;
    cmdAlphaSort1->setToolTip(alphabetisch ? TippAlphabetisch : TippHand);
}

void frmWarlino::cmdAlphaSort1_Click()
{
    // Set while code and not the user changes the box; nothing is to be loaded or stored then.
    if (mAktivierungLaeuft)
        return;
    const bool an = cmdAlphaSort1->isChecked();
    TDBGrid1->commitEdit();
    sortierungAnzeigen(an);
    // Starts from the list's current view and changes only the order, so a filter, market or
    // search word in force stays.
    Einkaufsliste::Ansicht a = m_liste.ansicht();
    a.alphabetisch = an;
    QString meldung;
    const bool gelesen = m_liste.ansichtSetzen(a, &meldung);
    QString speicherfehler;
    // The choice is stored even if the view could not be loaded. One dialog reports both steps: if
    // both fail, the text of the storing replaces that of the loading.
    if (!m_liste.alphabetischSpeichern(an, &speicherfehler))
        meldung = speicherfehler;
    if (!gelesen || !speicherfehler.isEmpty())
        fehlerZeigen(meldung);
}

// ---- activation ----

void frmWarlino::aktivieren()
{
    // RegisterAnpassen sets this flag, so that returning from its form does not reset the widths,
    // the sort order and the selected cell.
    if (mAktivierungAus)
        return;
    TDBGrid1->hide();
    // The widths are worked out from the grid's present width, so this belongs after the window
    // has taken its size. The grid is hidden meanwhile, and the columns do not jump before the
    // user's eyes.
    Artikelspalten::breitenSetzen(*TDBGrid1, m_edition);
    TDBGrid1->show();
    if (A::istRegister(tab()))
        seiteZeigen(fraTab2);
    mAktivierungLaeuft = true;
    sortierungAnzeigen(m_liste.alphabetischGespeichert());
    Einkaufsliste::Ansicht a = m_liste.ansicht();
    // A market's articles stand in hand order whatever the sort mode.
    if (a.filter != Einkaufsliste::Filter::Markt && a.alphabetisch != mAlphabetisch) {
        a.alphabetisch = mAlphabetisch;
        ansichtLaden(a);
    }
    if (cboMarkt) {
        MarktlisteAufbauen();
        // Must follow the rebuilding of the list, which empties the field.
        cboMarkt->setEditText(MarktPrompt);
    }
    mAktivierungLaeuft = false;
    // The sum of the rows loaded, stored for the register they belong to.
    RegisterSummeBerechnen(m_liste.ansicht().registerNr);
    zeileWaehlen(0, A::Einheit);
}

// ---- sums ----

void frmWarlino::RegisterSummeBerechnen(int registerNr)
{
    // Sums the rows of the loaded view, whichever they are. Callers therefore load the view of
    // registerNr first; otherwise the sum of one register would be stored for another.
    txtSum->setText(m_liste.ansichtsSumme().text());
    QString meldung;
    // A list that cannot be written keeps its stored sum; the label shows the new one.
    static_cast<void>(m_liste.registerSummeSpeichern(registerNr, &meldung));
}

void frmWarlino::RegisterSummeAktualisieren()
{
    if (A::istRegister(tab()))
        RegisterSummeBerechnen(tab());
}

void frmWarlino::Command12_Click()
{
    if (!A::istRegister(tab()))
        return;
    const QString text =
        QStringLiteral("Soll die Auswahl für alle Artikel  ' %1 '  deaktiviert werden? ").arg(tabText(tab()));
    if (Dialoge::meldung(this, text, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Checkboxen (Auswahl) deaktivieren"),
                         Dialoge::Antwort::Ja) != Dialoge::Antwort::Ja)
        return;
    // An open cell is closed before the reset, so that a value still in its editor is not written
    // over the result afterwards.
    TDBGrid1->commitEdit();
    QString meldung;
    if (!m_liste.auswahlZuruecksetzen(&meldung))
        fehlerZeigen(meldung);
    // Reached after a failure as well: the label then shows what the list really holds.
    txtSum->setText(m_liste.ansichtsSumme().text());
}

// ---- articles ----

void frmWarlino::zeileWaehlen(int zeile, const QString& feld)
{
    const int anzahl = m_liste.artikel()->recordCount();
    if (anzahl == 0)
        return;
    // Callers may pass a row that no longer exists. With the last of five rows (row 4) deleted,
    // four are left and qBound(0, 4, 3) gives row 3. A row of -1 becomes 0, and so does the column
    // when the field is not in the grid.
    TDBGrid1->setAktuelleZelle(qBound(0, zeile, anzahl - 1), qMax(0, TDBGrid1->spaltenIndex(feld)));
}

void frmWarlino::fehlerZeigen(const QString& meldung)
{
    Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

void frmWarlino::Command3_Click()
{
    // Articles belong to a register; the help page holds none.
    if (!A::istRegister(tab()))
        return;
    TDBGrid1->commitEdit();
    qint64 neu = 0;
    QString meldung;
    if (!m_liste.artikelHinzufuegen(&neu, &meldung)) {
        fehlerZeigen(meldung);
        return;
    }
    // Under a market filter or in the ticked view the new article may not show.
    const int zeile = m_liste.zeileVon(neu);
    TDBGrid1->setFocus();
    // A new article that the view does not show has a negative row, and the last row is taken
    // instead. In an empty view that is -1, but zeileWaehlen returns before using it.
    zeileWaehlen(zeile >= 0 ? zeile : m_liste.artikel()->recordCount() - 1, A::Einheit);
}

void frmWarlino::Command7_Click()
{
    if (!A::istRegister(tab()) || m_liste.artikel()->recordCount() == 0)
        return;
    TDBGrid1->commitEdit();
    const int zeile = qMax(0, TDBGrid1->aktuelleZeile());
    // Key and name are read before the question, and the deletion goes by the key. The article
    // named in the dialog is thus the one deleted, whatever row numbers do in between.
    const qint64 schluessel = m_liste.schluessel(zeile);
    const QString name = m_liste.artikel()->value(zeile, A::Artikel).toString();
    if (Dialoge::meldung(this, QStringLiteral("Soll der Artikel  ' %1 '  gelöscht werden? ").arg(name),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Artikel löschen")) != Dialoge::Antwort::Ja)
        return;
    QString meldung;
    if (!m_liste.artikelLoeschen(schluessel, &meldung))
        fehlerZeigen(meldung);
    RegisterSummeAktualisieren();
    // The same row number now holds the article that followed: with row 1 of five deleted, the
    // cursor lands on the former row 2. zeileWaehlen sees to the end of the list.
    zeileWaehlen(zeile, A::Stck);
}

void frmWarlino::Command9_Click()
{
    if (!A::istRegister(tab()) || m_liste.artikel()->recordCount() == 0)
        return;
    TDBGrid1->commitEdit();
    const QString text =
        QStringLiteral("Sollen alle Artikel des Registers  ' %1 '  gelöscht werden? ").arg(tabText(tab()));
    if (Dialoge::meldung(this, text, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Artikel löschen")) != Dialoge::Antwort::Ja)
        return;
    QString meldung;
    if (!m_liste.alleLoeschen(&meldung))
        fehlerZeigen(meldung);
    RegisterSummeAktualisieren();
    // With every row gone zeileWaehlen returns at once; the call matters when the deletion failed
    // and rows are left.
    zeileWaehlen(0, A::Stck);
}

// Returns true for the fields handled here, whether or not the value was accepted, and false for
// all others, which this window does nothing with. The article is found through the row's key, so
// zeile must refer to the view now loaded.
bool frmWarlino::eingabe(int zeile, const QString& feld, const QVariant& wert)
{
    const qint64 schluessel = m_liste.schluessel(zeile);
    QString meldung;
    if (feld == A::Auswaehlen) {
        if (!m_liste.auswaehlen(schluessel, wert.toBool(), &meldung))
            QTimer::singleShot(0, this, [this, meldung] { fehlerZeigen(meldung); });
        txtSum->setText(m_liste.ansichtsSumme().text());
        return true;
    }
    if (feld != A::Stck && feld != A::EinzPreis)
        return false;
    const auto art = feld == A::Stck ? Artikelrechnung::Eingabefeld::Menge : Artikelrechnung::Eingabefeld::Einzelpreis;
    switch (m_liste.eingabeUebernehmen(schluessel, art, wert.toString(), &meldung)) {
    case Einkaufsliste::Eingabeergebnis::Uebernommen: txtSum->setText(m_liste.ansichtsSumme().text()); break;
    case Einkaufsliste::Eingabeergebnis::KeineZahl:
        // Told once the grid has closed its editor.
        QTimer::singleShot(0, this, [meldung, this] {
            Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins);
        });
        txtSum->setText(m_liste.ansichtsSumme().text());
        break;
    case Einkaufsliste::Eingabeergebnis::Fehler:
        // Told while the typed text stays in its editor, to be tried again.
        fehlerZeigen(meldung);
        // A true return does not tell the grid of a refusal, so it is told separately. This is the
        // only outcome that does so; a text that is no number is reported above without it.
        TDBGrid1->eingabeAbgelehnt();
        break;
    }
    return true;
}

void frmWarlino::ablegen(qint64 gezogen, int zielZeile)
{
    // Tested again at the drop, so that a move is not carried out in a view or order where
    // dragging is locked.
    if (mDragGesperrt || !m_liste.ziehenErlaubt())
        return;
    const qint64 ziel = m_liste.schluessel(zielZeile);
    // A key of 0 stands for no article, as when the drop hits no row; nothing is moved then.
    if (ziel == 0)
        return;
    QString meldung;
    if (!m_liste.verschieben(gezogen, ziel, &meldung)) {
        fehlerZeigen(meldung);
        return;
    }
    // The move changes the row numbers, so the dragged article is looked up by its key and the
    // cursor goes with it.
    zeileWaehlen(m_liste.zeileVon(gezogen), A::Artikel);
}

bool frmWarlino::eventFilter(QObject* o, QEvent* e)
{
    // Put off until the event is dealt with: when a click brings the focus, the mouse press that
    // follows sets the text cursor and would undo a selection made here.
    if (o == txtFind && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFind, &QLineEdit::selectAll); // typing replaces the last word
    // The release is used, not the press: this filter sees a press before the field has changed
    // its text, and the search would lag one letter behind.
    if (o == txtFind && e->type() == QEvent::KeyRelease)
        suchen();
    // Tab (or Shift+Tab) in the selection column goes on to the quantity of the next
    // article, of the same one when it is the last.
    if (o == TDBGrid1->ansicht() && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both are named.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            TDBGrid1->aktuelleSpalte() == TDBGrid1->spaltenIndex(A::Auswaehlen)) {
            const int zeile = TDBGrid1->aktuelleZeile();
            // Of five rows, row 1 leads to row 2 and row 4 stays at row 4. Returning true below
            // keeps the table from moving the cursor once more.
            zeileWaehlen(zeile + 1 < m_liste.artikel()->recordCount() ? zeile + 1 : zeile, A::Stck);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- registers ----

void frmWarlino::RegisterRefresh()
{
    const QStringList titel = designTitel(m_edition);
    for (int n = 1; n <= A::Tabs; ++n) {
        const QString name = m_liste.registerName(n);
        // An empty stored name brings the designed caption back, so clearing a name is the way to
        // reset it.
        TabStrip->setTabText(n - 1, name.isEmpty() ? titel.at(n - 1) : name);
        // Only in the raster format the bytes begin with: an SVG would load the files it names.
        const QByteArray daten = m_liste.registerIcon(n);
        const QImage bild = Rasterbild::bildLesen(daten);
        // Bytes that give no image set an empty icon, which also removes a picture the tab showed
        // before.
        TabStrip->setTabIcon(n - 1, bild.isNull() ? QIcon() : QIcon(QPixmap::fromImage(bild)));
    }
}

void frmWarlino::RegisterAnpassen()
{
    const QString text = QStringLiteral("Soll die Registerüberschrift  ' %1 '  angepasst werden? ").arg(tabText(tab()));
    if (Dialoge::meldung(this, text, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Registerüberschrift anpassen")) != Dialoge::Antwort::Ja)
        return;
    // From now on coming back to the window sets nothing up again.
    mAktivierungAus = true;
    m_fenster.zeigen(QStringLiteral("frmEdit"));
    // Tag carries the form's answer and is read as soon as zeigen returns, so the form must have
    // set it by then. Any other text counts as cancelled and is cleared.
    if (Tag == QLatin1String("OK"))
        RegisterRefresh();
    else
        Tag.clear();
}

} // namespace warlino
