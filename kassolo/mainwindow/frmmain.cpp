/*
 * Runs the main window: it owns the open book, shows its categories in three frames, one per kind,
 * and keeps month sums and balance in step with them. laden() opens a book and fills the frames;
 * the sums follow once the window is shown, through showEvent() and Form_Activate(). Later a
 * change of month goes through cboMonat_Click(), and a write into the book through
 * buchGeaendert(), which recomputes once control is back in the event loop. The balance is derived
 * from the sums the frames hold, so the frames must be updated before it is stored or shown.
 */
#include "mainwindow/frmmain.h"

#include "accounts/anmeldung.h"
#include "categories/anmeldung.h"
#include "charts/anmeldung.h"
#include "import/anmeldung.h"
#include "itemized/anmeldung.h"
#include "itemreport/anmeldung.h"
#include "monthview/anmeldung.h"
#include "yearview/anmeldung.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "buch/startlogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/ansichten.h"
#include "mainwindow/hauptbefehle.h"
#include "mainwindow/hauptstarts.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"
#include "sums/summen.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <utility>

namespace kassolo {

using Art = Jahresbuch::Art;

namespace {
using Twips::px;
} // namespace

// The QPointer turns null when the window is destroyed, and the next call then builds a new one.
// It is set only after the constructor has returned, so nothing the constructor runs may call
// instanz() or fensterZeigen(): that would start a second window.
frmMain* frmMain::instanz()
{
    static QPointer<frmMain> fenster;
    if (!fenster)
        fenster = new frmMain;
    return fenster;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // The book object must exist before aufbauen(), because the frames take a reference to it. It
    // is still closed at this point; laden() opens it.
    m_offen = new Buch(this);
    // A write into the book is followed by the sums, once per change of the main window's turn.
    connect(m_offen, &Buch::geaendert, this, &frmMain::buchGeaendert);
    aufbauen();
    // Every subsystem registers the windows the main window opens by name; the hint on
    // the regional settings is the main window's own.
    m_fensterliste.anmelden(QStringLiteral("frmLand"), [this] { Hauptstarts::laenderHinweis(this); });
    Fensterliste& l = m_fensterliste;
    Buch& b = *m_offen;
    KontoDialogeAnmelden(l, b, *this);
    JahresUebersichtenAnmelden(l, b, *this);
    EinzelnachweiseAnmelden(l, b, *this);
    EinzelBerichtAnmelden(l, b, *this);
    MonatsUebersichtenAnmelden(l, b, *this);
    DiagrammeAnmelden(l, b, *this);
    KontenAnmelden(l, b, *this);
    ImportAnmelden(l, b, *this, *this);
    Global::programmAnmelden();
}

void frmMain::aufbauen()
{
    setWindowTitle(QStringLiteral("Kassolo"));

    // The order counts here. The commands supply the month and year fields, flaecheAufbauen()
    // makes the area that becomes the parent of the frames, and summenAufbauen() hands its fields
    // to frames that must already exist.
    m_befehle = new Hauptbefehle(*this);
    cboMonat = m_befehle->monatsfeld();
    txtJahr = m_befehle->jahresfeld();
    flaecheAufbauen();
    for (Art art : Summen::alleArten)
        rahmenAufbauen(art);
    summenAufbauen();
    // The frames show the sums of the done-marked categories while "Auswahl" is pressed.
    connect(m_befehle, &Hauptbefehle::nurAuswahlGeaendert, this, [this](bool an) {
        for (KategorieRahmen* r : m_rahmen)
            r->nurAuswahlSetzen(an);
    });

    sbPanel1 = Formbau::neu<QLabel>(this, QStringLiteral("sbStatusBar"), {});
    statusBar()->addWidget(sbPanel1, 1);
    resize(900, 600);
    Barrierefrei::namenSetzen(this);
}

// The area of the three frames with the tab strip of the views and the balance line.
void frmMain::flaecheAufbauen()
{
    m_flaeche = new QWidget(this);
    // The frames are laid out for the size the client area really has: at the first
    // showing (where no window manager maximizes the window it keeps its normal size), at
    // every change of size and after a change of the window's state.
    struct GroesseFolgen : QObject {
        frmMain* f;
        GroesseFolgen(frmMain* fenster) : QObject(fenster), f(fenster) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
                f->layoutAnwenden();
            return QObject::eventFilter(o, e);
        }
    };
    // The window owns the filter as its parent. The filter only watches: the events still reach
    // the area, since the base class lets them pass. Both events can arrive while the window is
    // still being built, which layoutAnwenden() allows for.
    m_flaeche->installEventFilter(new GroesseFolgen(this));
    m_flaeche->setObjectName(QStringLiteral("Arbeitsflaeche"));
    auto* mitte = new QWidget(this);
    auto* spalten = new QVBoxLayout(mitte);
    spalten->setContentsMargins(0, 0, 0, 0);
    spalten->setSpacing(2);
    spalten->addWidget(m_flaeche, 1);
    setCentralWidget(mitte);

    TabStrip = Formbau::neu<QTabBar>(m_flaeche, QStringLiteral("TabStrip"), {});
    TabStrip->setAccessibleName(QStringLiteral("Ansicht"));
    // The order of the tabs is the number of the view: ansicht() returns the index plus one,
    // layoutAnwenden() switches on it, and TabStrip_Click() subtracts 3 to get the kind. A tab put
    // in between would shift all of these.
    for (const char* t : {"ALLE", "ALLE Horizontal", "EINNAHMEN", "FIXE  KOSTEN", "SONSTIGE  KOSTEN"})
        TabStrip->addTab(QString::fromUtf8(t));
    TabStrip->setExpanding(false);
    TabStrip->move(px(25), 0);
    // TabStrip_Click() reads the view from the current tab, so the tab is switched first. A press
    // beside the tabs delivers -1, which setCurrentIndex() ignores; the view in force is then
    // simply laid out again.
    connect(TabStrip, &QTabBar::tabBarClicked, this, [this](int i) {
        TabStrip->setCurrentIndex(i);
        TabStrip_Click();
    });
    txtJahr2 = Formbau::neu<QLineEdit>(m_flaeche, QStringLiteral("txtJahr2"), {}, QStringLiteral("Saldo"));
    txtJahr2->setReadOnly(true);
    txtJahr2->setFocusPolicy(Qt::NoFocus);
    txtJahr2->setAccessibleName(QStringLiteral("Saldo des Monats"));
    txtJahr2->setMinimumWidth(330);
}

// The frame of one kind, and what it asks of the window.
void frmMain::rahmenAufbauen(Art art)
{
    auto* r = new KategorieRahmen(*m_offen, art, m_fensterliste, m_kontowahl, *this, m_flaeche);
    // The numeric value of the kind is the index of its frame, and the arrays of the month's sums
    // and of the computed rectangles are indexed the same way.
    m_rahmen[size_t(art)] = r;
    connect(r, &KategorieRahmen::fehler, this, &frmMain::fehler);
    connect(r, &KategorieRahmen::saldoNoetig, this, &frmMain::SaldoAnzeigen);
    connect(r, &KategorieRahmen::summenNoetig, this, &frmMain::summenNeuBerechnen);
    connect(r, &KategorieRahmen::kontextMenue, this, [this, art](const QPoint& global) {
        // Noted before the menu opens, so that the kind is known by the time a command is chosen
        // from it.
        m_genannteArt = art;
        m_befehle->kontextMenue(global);
    });
    connect(r, &KategorieRahmen::zeileGewaehlt, this, [this](int zeile) { m_gewaehlteZeile = zeile; });
    connect(r, &KategorieRahmen::drucken, this, [this, art] { m_befehle->kontoDrucken(art); });
}

// The month sums and the balance of the selected month, in a row below the frames.
void frmMain::summenAufbauen()
{
    QWidget* mitte = centralWidget();
    auto* summen = new QWidget(mitte);
    auto* zeile = new QHBoxLayout(summen);
    zeile->setContentsMargins(6, 0, 6, 0);
    auto feld = [&](const char* name, const char* beschriftung) {
        auto* t = Formbau::neu<QLineEdit>(summen, QLatin1String(name), {}, QStringLiteral("0"));
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(130);
        Formbau::zeile(zeile, QString::fromUtf8(beschriftung), t);
        return t;
    };
    // The fields are handed out in the order of the kinds: income, fixed costs, other costs. The
    // balance belongs to no frame and stays with the window.
    m_rahmen[0]->summenFeldSetzen(feld("txtSumEin", "Einnahmen:"));
    m_rahmen[1]->summenFeldSetzen(feld("txtSumFix", "Fixe Kosten:"));
    m_rahmen[2]->summenFeldSetzen(feld("txtSumSonst", "Sonstige Kosten:"));
    txtSaldo = feld("txtSaldo", "Saldo:");
    zeile->addStretch();
    qobject_cast<QBoxLayout*>(mitte->layout())->addWidget(summen);
}

int frmMain::ansicht() const { return TabStrip->currentIndex() + 1; }

void frmMain::fehler(const QString& text)
{
    // While an EineMeldungJeFehler object lives, texts are gathered instead of shown, and a text
    // already in the list is dropped. A fault that strikes all three frames in the same words thus
    // gives one dialog instead of three.
    if (m_meldungenSammeln > 0) {
        if (!m_gesammelteMeldungen.contains(text))
            m_gesammelteMeldungen << text;
        return;
    }
    Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), text);
}

frmMain::EineMeldungJeFehler::EineMeldungJeFehler(frmMain* f) : m_f(f) { ++m_f->m_meldungenSammeln; }

frmMain::EineMeldungJeFehler::~EineMeldungJeFehler()
{
    // Guards may nest; with two alive the inner one only lowers the count from 2 to 1 and leaves
    // the texts to the outer. When the count reaches 0, fehler() shows dialogs again. The list is
    // emptied before the loop, so a guard opened meanwhile starts with a fresh one.
    if (--m_f->m_meldungenSammeln > 0)
        return;
    const QStringList texte = std::exchange(m_f->m_gesammelteMeldungen, {});
    for (const QString& t : texte)
        m_f->fehler(t);
}

void frmMain::platzLesen()
{
    const auto e = Programm::einstellungen();
    e->beginGroup(QStringLiteral("Settings"));
    const int links = e->value(QStringLiteral("MainLeft"), 1000).toInt();
    const int oben = e->value(QStringLiteral("MainTop"), 1000).toInt();
    const int breite = e->value(QStringLiteral("MainWidth"), 12000).toInt();
    const int hoehe = e->value(QStringLiteral("MainHeight"), 8500).toInt();
    // The stored place is in twips. After conversion the window is at least 200 by 150 pixels,
    // whatever the settings contain.
    QRect platz(px(links), px(oben), qMax(px(breite), 200), qMax(px(hoehe), 150));
    // A place that lies off every screen is moved onto the primary one.
    bool sichtbar = false;
    // The test leaves out 40 pixels at the right and bottom, so a window of which only such a
    // strip would show counts as off the screen. At x -1000 and 1030 wide, 30 pixels would be
    // visible on a screen starting at 0; the shortened rectangle ends left of it.
    for (QScreen* s : QGuiApplication::screens())
        sichtbar = sichtbar || s->availableGeometry().intersects(platz.adjusted(0, 0, -40, -40));
    if (!sichtbar)
        if (QScreen* s = QGuiApplication::primaryScreen())
            platz.moveTopLeft(s->availableGeometry().topLeft());
    setGeometry(platz);
    // The normal geometry is set first, so the window has a size to return to when the user leaves
    // the maximized state.
    if (platz.width() <= 800)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::platzSchreiben()
{
    // A minimized window writes nothing, and the place stored earlier stays valid for the next
    // start.
    if (isMinimized())
        return;
    const QRect r = geometry();
    const auto e = Programm::einstellungen();
    e->beginGroup(QStringLiteral("Settings"));
    e->setValue(QStringLiteral("MainLeft"), QString::number(r.x() * Twips::proPixel));
    e->setValue(QStringLiteral("MainTop"), QString::number(r.y() * Twips::proPixel));
    e->setValue(QStringLiteral("MainWidth"), QString::number(r.width() * Twips::proPixel));
    e->setValue(QStringLiteral("MainHeight"), QString::number(r.height() * Twips::proPixel));
}

void frmMain::LocalSettings()
{
    // The country code the decimal key of the amount fields depends on (41: the full stop).
    switch (QLocale::system().territory()) {
    case QLocale::Switzerland: m_offen->darstellung().landCode = 41; break;
    case QLocale::Germany: m_offen->darstellung().landCode = 49; break;
    case QLocale::Austria: m_offen->darstellung().landCode = 43; break;
    case QLocale::Liechtenstein: m_offen->darstellung().landCode = 23; break;
    // For other countries the code already in the display settings stays.
    default: break;
    }
}

void frmMain::OptDesignLesen()
{
    using namespace Global;
    Darstellung& d = m_offen->darstellung();
    const QString pfad = gDatenPfad + QStringLiteral("OptDesign.txt");
    if (FileExists(pfad)) {
        // The first record holds header colour, header font colour and design, in that order. Each
        // field is taken over only if it converts to a number; otherwise the setting in force
        // stays. The defaults written below must keep the same order.
        const Satz s = SatzDatei::ersterSatz(pfad);
        bool ok = false;
        int v = int(s.ganzzahl(0, &ok));
        if (ok)
            d.kopfFarbe = v;
        v = int(s.ganzzahl(1, &ok));
        if (ok)
            d.kopfSchrift = v;
        v = int(s.ganzzahl(2, &ok));
        if (ok)
            d.design = v;
        return;
    }
    // The defaults hold for this book all the same; a file that cannot be made now is
    // made at a later loading, and a choice in the options box tells its own failure.
    (void)SatzDatei::schreiben(pfad, {{16777215, 8388608, 3}});
    d.kopfFarbe = 16777215;
    d.kopfSchrift = 8388608;
    d.design = 3;
}

bool frmMain::optionSchreiben(const QString& feld, const QVariant& wert)
{
    QString meldung;
    if (m_offen->optionSchreiben(feld, wert, &meldung))
        return true;
    fehler(meldung);
    return false;
}

bool frmMain::laden(const QString& datei, QString* meldung)
{
    using namespace Global;
    QStringList fehlerListe;
    // Only a failed opening returns false, with its text in meldung for the caller to show. What
    // goes wrong after this point is reported here, and the loading still counts as done.
    if (!m_offen->oeffnen(gDatenPfad + datei, meldung, &fehlerListe))
        return false;
    // Lives until the function returns, so the messages come up after the frames are filled and
    // laid out, not in the middle of loading.
    const EineMeldungJeFehler eineMeldung(this);
    ImLaden = true;
    platzLesen();
    LocalSettings();
    for (const QString& f : fehlerListe)
        fehler(f);

    // The options are the display settings every window of the book reads.
    if (const auto o = m_offen->optionenLesen()) {
        optionenUebernehmen(m_offen->darstellung(), *o);
        m_befehle->sicherungBeimBeendenSetzen(o->sicherungBeenden);
    } else {
        fehler(QStringLiteral("Die Tabelle Optionen enthält keine Zeile."));
    }
    cboMonat->setCurrentIndex(QDate::currentDate().month() - 1);
    // The done-marks selection starts off with every load.
    m_befehle->auswahlLoesen();
    txtJahr->setText(QString::number(m_offen->jahr()));
    OptDesignLesen();
    ImLaden = false;

    for (KategorieRahmen* r : m_rahmen)
        r->einrichten(ansicht());
    SortierSpaltenAnwenden();

    for (KategorieRahmen* r : m_rahmen)
        r->filterLaden();
    layoutAnwenden();
    Barrierefrei::namenSetzen(this);
    return true;
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Aktiviert)
        return;
    // The year sums walk and check every row of the book, and the grids show them only in
    // the views with the full columns: they wait until the window is on the screen.
    if (!m_vorDemErstenBild) {
        // Two deferred calls start here, and either may run first. If Form_Activate() does, it
        // sees this flag and leaves the year sums to the callback. If the callback does, it clears
        // the flag and returns, and Form_Activate() computes them itself. Whichever comes second
        // does the work, so it is done once.
        m_vorDemErstenBild = true;
        Formbau::nachDemErstenBild(this, [this] {
            m_vorDemErstenBild = false;
            if (!Aktiviert)
                return;
            const EineMeldungJeFehler eineMeldung(this);
            jahrSummen();
        });
    }
    QTimer::singleShot(0, this, &frmMain::Form_Activate);
}

void frmMain::jahrSummen()
{
    for (KategorieRahmen* r : m_rahmen)
        r->jahrSumme();
}

void frmMain::Form_Activate()
{
    // More than one showing may have queued this call before the first ran; the flag, set only
    // after the sums and the balance are done, turns the later ones away. Without an open book
    // nothing happens and the flag stays unset.
    if (Aktiviert || !buch())
        return;
    const EineMeldungJeFehler eineMeldung(this);
    // Must be known before the sums are stored and shown, since saldoSpeichern() and SaldoZeigen()
    // both depend on this switch.
    if (const RecordSet* o = m_offen->optionen(); o->recordCount() > 0)
        m_befehle->saldoBisSetzen(o->text(QStringLiteral("Freiytxt")) == QLatin1String("SaldoBis"));
    Summen::Monatsstand stand;
    stand.monat = monat();
    for (KategorieRahmen* r : m_rahmen)
        stand.summen[size_t(r->art())] = r->monatsSummeZeigen();
    if (!m_vorDemErstenBild)
        jahrSummen();
    SaldenLesen();
    MonatSpeichern(stand);
    SaldoZeigen();
    Aktiviert = true;
    // An empty book without filters shows how categories are made.
    bool leer = true;
    // A frame whose filter is on does not count as empty, as the filter may be what hides its
    // rows.
    for (KategorieRahmen* r : m_rahmen)
        leer = leer && r->kategorien()->recordCount() == 0 && !r->filterAn();
    if (leer)
        fensterZeigen(QStringLiteral("frmHilfeKontoAnlegen"));
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutAnwenden();
}

int frmMain::tabOben() const { return TabStrip->sizeHint().height() + 2; }

void frmMain::rahmenSetzen(Art art, const Ansichten::Anordnung& a)
{
    const Ansichten::Rechteck& t = a.rahmen[size_t(art)];
    // Twips of the views are relative to the window's client area, where the frames
    // start at 975; here that line is just below the row of tabs.
    if (t.breite >= 0 && t.hoehe >= 0)
        rahmen(art).setGeometry(px(t.links), tabOben() + px(t.oben - 975), px(t.breite), px(t.hoehe));
}

void frmMain::knameBreiten(Art quelle, const QStringList& spalten, int rand)
{
    // The column widths of one frame are the measure for all three, which gives their name columns
    // a common basis.
    const double s = rahmen(quelle).spaltenBreite(spalten);
    for (KategorieRahmen* r : m_rahmen)
        r->knameBreite(s, rand);
}

void frmMain::AnsichtAlle()
{
    // The views calculate in twips, so the pixel sizes of the widgets are multiplied by proPixel
    // here, and px() turns the results back when they are applied.
    const double tw = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double ch = (m_flaeche->height() - tabOben()) * Twips::proPixel - 50;
    const Ansichten::Anordnung a = Ansichten::alle(tw, ch);
    for (KategorieRahmen* r : m_rahmen)
        rahmenSetzen(r->art(), a);
    for (KategorieRahmen* r : m_rahmen) {
        r->platzieren(a.gridOben, a.gridBreite, a.gridHoehe, false);
        r->ansichtSpalten(false);
    }
    // Comes after ansichtSpalten(), because the name column gets what the columns of this view
    // leave over.
    knameBreiten(Art::Fix, {QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("0")}, 50);
}

namespace {
// The columns beside the name in the views that show a kind in full.
const QStringList& ausfuehrlicheSpalten()
{
    static const QStringList spalten = {
        QStringLiteral("0"),      QStringLiteral("2"),         QStringLiteral("Termin"),
        QStringLiteral("Steuer"), QStringLiteral("SummeJahr"), QStringLiteral("Durchschnitt"),
        QStringLiteral("Budget"), QStringLiteral("20"),        QStringLiteral("34")};
    return spalten;
}
} // namespace

void frmMain::AnsichtHorizontal()
{
    const double tw = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double ch = (m_flaeche->height() - tabOben()) * Twips::proPixel - 50;
    const Ansichten::Anordnung a = Ansichten::horizontal(tw, ch);
    for (KategorieRahmen* r : m_rahmen)
        rahmenSetzen(r->art(), a);
    for (KategorieRahmen* r : m_rahmen) {
        r->platzieren(a.gridOben, a.gridBreite, a.gridHoehe, true);
        r->ansichtSpalten(true);
    }
    knameBreiten(Art::Sonst, ausfuehrlicheSpalten(), 55);
}

void frmMain::NurArt(Art art)
{
    // Changes only the layout of this one frame. Resizing runs through here as well, so showing
    // and hiding frames is left to TabStrip_Click(). The height goes in whole, because einzeln()
    // takes off the 50 twips itself.
    const double breite = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double hoehe = (m_flaeche->height() - tabOben()) * Twips::proPixel;
    const Ansichten::Anordnung a = Ansichten::einzeln(breite, hoehe);
    KategorieRahmen& r = rahmen(art);
    rahmenSetzen(art, a);
    r.platzieren(a.gridOben, a.gridBreite, a.gridHoehe, true);
    r.ansichtSpalten(true);
    r.knameBreite(r.spaltenBreite(ausfuehrlicheSpalten()), 55);
}

void frmMain::layoutAnwenden()
{
    // Size events can arrive before the tab strip and the frames are built; the area exists by the
    // time TabStrip is set, so the tests must keep this order.
    if (!TabStrip || !m_rahmen[2] || isMinimized() || m_flaeche->width() <= 0)
        return;
    TabStrip->resize(m_flaeche->width() - px(50), TabStrip->sizeHint().height());
    const QRect letzter = TabStrip->tabRect(TabStrip->count() - 1);
    // The balance field fills the space right of the last tab but never gets narrower than 330
    // pixels. With the strip at x 2, the last tab ending at 500 and an area of 1200, it starts at
    // 506 and is 688 wide.
    txtJahr2->setGeometry(TabStrip->x() + letzter.right() + 4, TabStrip->y() + 1,
                          qMax(330, m_flaeche->width() - (TabStrip->x() + letzter.right() + 10)), letzter.height() - 2);
    switch (ansicht()) {
    case 1: AnsichtAlle(); break;
    case 2: AnsichtHorizontal(); break;
    case 3: NurArt(Art::Ein); break;
    case 4: NurArt(Art::Fix); break;
    case 5: NurArt(Art::Sonst); break;
    }
}

void frmMain::TabStrip_Click()
{
    const int i = ansicht();
    if (i == 1 || i == 2) {
        // The frames are laid out before they are shown, so none appears at the place of the
        // former view.
        i == 1 ? AnsichtAlle() : AnsichtHorizontal();
        for (KategorieRahmen* r : m_rahmen)
            r->show();
        if (i == 2)
            for (KategorieRahmen* r : m_rahmen)
                r->durchschnittFuss();
        return;
    }
    // Tabs 3 to 5 stand for the kinds 0 to 2; tab 4, for example, gives 1, the fixed costs.
    const Art art = Art(i - 3);
    NurArt(art);
    rahmen(art).raise();
    for (KategorieRahmen* r : m_rahmen)
        r->setVisible(r->art() == art);
    rahmen(art).durchschnittFuss();
}

// ---- month change ----

void frmMain::cboMonat_Click()
{
    // The flag is used up by the first call: that call only clears it, and the next one switches
    // the month in full.
    if (ImLaden) {
        ImLaden = false;
        return;
    }
    // The grids stay hidden while columns and filters change, so the steps in between are not
    // seen. There must be no early return before the loop that shows them again.
    for (KategorieRahmen* r : m_rahmen)
        r->grid()->hide();
    for (KategorieRahmen* r : m_rahmen)
        r->monatSpalten(ansicht());
    for (KategorieRahmen* r : m_rahmen)
        r->filterAnwenden();
    MonatSummenAktualisieren();
    for (KategorieRahmen* r : m_rahmen)
        r->grid()->show();
}

// ---- sums ----

void frmMain::summenNeuBerechnen()
{
    if (!buch())
        return;
    // The array starts at 0 and the months at 1: March is read from werte[2]. A failure is
    // reported, and the refresh below still runs.
    std::array<Summen::Monatswerte, 12> werte{};
    QString meldung;
    if (!Summen::summenNeuBerechnen(*buch(), &werte, &meldung))
        fehler(meldung);
    const int m = monat();
    if (m >= 1 && m <= 12) {
        const Summen::Monatswerte& w = werte[size_t(m - 1)];
        rahmen(Art::Ein).summeZeigen(w.ein);
        rahmen(Art::Fix).summeZeigen(w.fix);
        rahmen(Art::Sonst).summeZeigen(w.sonst);
    }
    for (KategorieRahmen* r : m_rahmen)
        r->filterAnwenden();
    // The sums record set is queried again to pick up what the calculation has just written.
    if (!m_offen->summen()->requery())
        fehler(m_offen->summen()->letzterFehler());
    SaldenLesen();
}

void frmMain::SaldenLesen()
{
    if (!buch())
        return;
    const auto s = Summen::salden(*buch());
    // MonatsSalden is indexed by the month itself, so January moves from s[0] to entry 1, and
    // SaldoZeigen() can add up from 1 to the selected month.
    for (int m = 1; m <= 12; ++m)
        MonatsSalden[size_t(m)] = s[size_t(m - 1)];
}

Geld frmMain::saldo() const
{
    // Uses the sums the frames hold now, not the book. Income of 2000 with fixed costs of 1200 and
    // other costs of 300 gives 500.
    return rahmen(Art::Ein).summe() - (rahmen(Art::Fix).summe() + rahmen(Art::Sonst).summe());
}

// The extended balance display keeps the running balance, so the month's balance is stored.
bool frmMain::saldoSpeichern() const { return m_befehle->saldoBis() && buch() && monat() >= 1 && monat() <= 12; }

void frmMain::SaldoAnzeigen()
{
    // Storing comes first, because SaldoZeigen() reads the stored balances again for the running
    // total.
    if (saldoSpeichern()) {
        QString meldung;
        if (!Summen::saldoSpeichern(*buch(), monat(), saldo(), &meldung))
            fehler(meldung);
    }
    SaldoZeigen();
}

void frmMain::MonatSpeichern(Summen::Monatsstand stand)
{
    if (!buch())
        return;
    // stand is a copy of the caller's; its balance is filled in only when the extended display
    // needs it stored.
    if (saldoSpeichern())
        stand.saldo = saldo();
    QString meldung;
    if (!Summen::monatSpeichern(*buch(), stand, &meldung))
        fehler(meldung);
}

void frmMain::SaldoZeigen()
{
    const int monat = this->monat();
    const Geld saldo = this->saldo();
    txtSaldo->setText(saldo.text());
    Geld laufend;
    const bool erweitert = m_befehle->saldoBis();
    if (erweitert && buch() && monat >= 1 && monat <= 12) {
        if (!m_offen->summen()->requery())
            fehler(m_offen->summen()->letzterFehler());
        SaldenLesen();
        // The running balance goes from January up to and including the selected month: balances
        // of 100, -30 and 50 give 120 for March.
        for (int m = 1; m <= monat; ++m)
            laufend += MonatsSalden[size_t(m)];
    }
    const Summen::SaldoAnzeige a = Summen::saldoAnzeige(monat, saldo, erweitert, laufend);
    sbPanel1->setText(a.statusText);
    txtJahr2->setText(a.jahr2Text);
    txtJahr2->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: white; font-weight: bold; }").arg(a.jahr2Farbe.name()));
}

void frmMain::MonatSummenAktualisieren()
{
    const EineMeldungJeFehler eineMeldung(this);
    Summen::Monatsstand stand;
    stand.monat = monat();
    // Must precede MonatSpeichern() and SaldoZeigen(), as both derive the balance from the sums
    // set in the frames here.
    for (KategorieRahmen* r : m_rahmen)
        stand.summen[size_t(r->art())] = r->monatsSummeZeigen();
    MonatSpeichern(stand);
    SaldoZeigen();
}

void frmMain::AuswahlZuruecksetzen()
{
    if (!nurAuswahl())
        return;
    m_befehle->auswahlLoesen();
    MonatSummenAktualisieren();
}

// ---- order ----

void frmMain::vonHandSortieren()
{
    // The mode outlasts the book: laden() applies the sort columns again to the next one opened.
    m_sortierModus = true;
    SortierSpaltenAnwenden();
}

void frmMain::SortierSpaltenAnwenden()
{
    if (!m_sortierModus)
        return;
    for (KategorieRahmen* r : m_rahmen)
        r->sortierSpalten();
}

void frmMain::entladen()
{
    // A cell still being edited is committed while the book is open; after schliessen() its value
    // could no longer be written.
    for (KategorieRahmen* r : m_rahmen)
        r->grid()->commitEdit();
    m_offen->schliessen();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    platzSchreiben();
    entladen();
    // The backup copy is made of the closed book.
    if (!m_wechsel && m_befehle->sicherungBeimBeenden())
        Hauptstarts::SicherungBeimBeenden(this, m_offen->datei());
    QApplication::restoreOverrideCursor();
    QMainWindow::closeEvent(e);
    // A book switch loads the window again; otherwise the program ends.
    if (!m_wechsel)
        Programm::beenden();
}

void frmMain::buchGeaendert()
{
    // Several writes in one turn of the event loop lead to one recalculation: the first starts the
    // timer, the rest find the flag set.
    if (m_buchNachrechnen)
        return;
    m_buchNachrechnen = true;
    QTimer::singleShot(0, this, &frmMain::nachBuchAenderungRechnen);
}

void frmMain::nachBuchAenderungRechnen()
{
    // While a dialog over the main window is open, the command that opened it recomputes as
    // soon as it closes (once, however often the dialog wrote); look again after that.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        // The flag stays set while waiting, so further writes start no second calculation. The
        // queued connection runs after the dialog is gone, and the check above then finds any
        // other dialog still open.
        connect(modal, &QObject::destroyed, this, &frmMain::nachBuchAenderungRechnen, Qt::QueuedConnection);
        return;
    }
    m_buchNachrechnen = false;
    // If no change is outstanding any more, for instance because the command behind the dialog has
    // already recomputed, nothing is done twice.
    if (!buch() || !m_offen->aenderungNehmen())
        return;
    summenNeuBerechnen();
    for (KategorieRahmen* r : m_rahmen) {
        r->jahrSumme();
        r->monatFuss();
        r->durchschnittFuss();
    }
    SaldoAnzeigen();
}

// ---- the faces ----

void frmMain::monatSetzen(int monat)
{
    // Takes months from 1 to 12, while the list counts from 0. If the month is already selected
    // nothing is recomputed, unlike monatIndexSetzen(), which runs the change even for the same
    // index.
    if (cboMonat && cboMonat->currentIndex() != monat - 1) {
        cboMonat->setCurrentIndex(monat - 1);
        cboMonat_Click();
    }
}

int frmMain::monatIndex() const { return cboMonat->currentIndex(); }
// Gives 0 both without a month field and with nothing selected in it; the range checks from 1 to
// 12 in the callers rely on that.
int frmMain::monat() const { return cboMonat ? cboMonat->currentIndex() + 1 : 0; }
bool frmMain::nullFilter(Art art) const { return rahmen(art).filterAn(); }
void frmMain::nullFilterUmschalten(Art art) { rahmen(art).umschalten(); }
QString frmMain::summeText(Art art) const { return rahmen(art).summeText(); }
QString frmMain::statusText() const { return sbPanel1 ? sbPanel1->text() : QString(); }
bool frmMain::erweiterterSaldo() const { return m_befehle && m_befehle->saldoBis(); }
bool frmMain::nurAuswahl() const { return m_befehle && m_befehle->nurAuswahl(); }
bool frmMain::kontenVorhanden() { return m_befehle->zeilenPruefung(Hauptbefehle::Pruefung::Alle); }

bool frmMain::fensterZeigen(const QString& name) { return instanz()->m_fensterliste.zeigen(name); }

void frmMain::monatIndexSetzen(int index)
{
    if (index < 0 || index > 11)
        return;
    cboMonat->setCurrentIndex(index);
    cboMonat_Click();
}

void frmMain::schliessen()
{
    // The flag tells closeEvent() that a book switch is under way, so that it makes no backup and
    // does not end the program. Clearing it right afterwards works because close() delivers the
    // event before it returns.
    m_wechsel = true;
    close();
    m_wechsel = false;
}

void frmMain::zeigen(Anlass anlass)
{
    using namespace Global;
    show();
    // After an import the title is the book alone and the year stands beside the tab strip
    // until the balance is shown again.
    if (anlass == Anlass::Import) {
        setWindowTitle(m_offen->datei());
        txtJahr2->setText(QString::number(m_offen->jahr()));
    } else {
        setWindowTitle(m_offen->datei() + QStringLiteral("   ") + gDatenPfad);
    }
    update();
}

void frmMain::neuNummerieren()
{
    for (KategorieRahmen* r : m_rahmen)
        r->neuSortieren();
    // The month's sums shown are those of the book now open.
    MonatSummenAktualisieren();
}

} // namespace kassolo
