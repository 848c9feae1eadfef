#include "mainwindow/frmmain.h"

#include "accounts/anmeldung.h"
#include "categories/anmeldung.h"
#include "charts/anmeldung.h"
#include "import/anmeldung.h"
#include "itemized/anmeldung.h"
#include "itemreport/anmeldung.h"
#include "monthview/anmeldung.h"
#include "yearview/anmeldung.h"

#include "barrierefrei.h"
#include "bildknopf.h"
#include "buch/global.h"
#include "buch/startlogik.h"
#include "dialoge.h"
#include "farben.h"
#include "formbau.h"
#include "mainwindow/ansichten.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/gridseinstellen.h"
#include "mainwindow/hauptstarts.h"
#include "monate.h"
#include "plattform.h"
#include "satzdatei.h"
#include "startwindow/buchwechselmenue.h"
#include "startwindow/frmpasswort.h"
#include "sums/summen.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <utility>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using Art = Jahresbuch::Art;

namespace {
using Twips::px;
int index(Art art) { return int(art); }
const char* kFilterAus = "Alle Zeilen mit Betrag  0,00  ausblenden";
const char* kFilterAn = "Zeilen mit Betrag  0,00  anzeigen";
const char* kFlags[3] = {"Freixjn", "Freiyjn", "Freizjn"};
} // namespace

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
    m_offen = new Buch(this);
    adoEinnahmen = m_offen->einnahmen();
    adoFixekosten = m_offen->fixekosten();
    adoSonstkosten = m_offen->sonstkosten();
    adoSummen = m_offen->summen();
    adoOptionen = m_offen->optionen();
    // A dialog that wrote categories has them read again; a pending edit in the grid goes first.
    connect(m_offen, &Buch::vorNeuLesen, this, [this](Art art) { grid(art)->commitEdit(); });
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

RecordSet* frmMain::ado(Art art) const
{
    return art == Art::Ein ? adoEinnahmen : art == Art::Fix ? adoFixekosten : adoSonstkosten;
}
DatenGrid* frmMain::grid(Art art) const { return art == Art::Ein ? grdEin : art == Art::Fix ? grdFix : grdSonst; }
QToolButton* frmMain::chkNull(Art art) const
{
    return art == Art::Ein ? chkNullEin : art == Art::Fix ? chkNullFix : chkNullSonst;
}
QLineEdit* frmMain::txtSum(Art art) const
{
    return art == Art::Ein ? txtSumEin : art == Art::Fix ? txtSumFix : txtSumSonst;
}

void frmMain::aufbauen()
{
    setWindowTitle(QStringLiteral("Kassolo"));

    menueAufbauen();
    werkzeugleisteAufbauen();
    flaecheAufbauen();
    for (Art art : Summen::alleArten)
        rahmenAufbauen(art);
    grdEin->setRecordSet(adoEinnahmen);
    grdFix->setRecordSet(adoFixekosten);
    grdSonst->setRecordSet(adoSonstkosten);
    gridEreignisseVerbinden();
    for (Art art : Summen::alleArten) {
        const auto& b = befehle[size_t(index(art))];
        connect(b[0], &QAbstractButton::clicked, this, [this, art] { KontoNeu(art); });
        connect(b[1], &QAbstractButton::clicked, this, [this, art] { KontoLoeschen(art); });
        connect(b[2], &QAbstractButton::clicked, this, [this, art] { KontoBearbeiten(art); });
        connect(b[3], &QAbstractButton::clicked, this, [this, art] { KontoJahr(art); });
        connect(b[4], &QAbstractButton::clicked, this, [this, art] { KontoUmbenennen(art); });
        connect(b[5], &QAbstractButton::clicked, this, [this, art] { KontoDrucken(art); });
    }
    summenAufbauen();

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
    for (const char* t : {"ALLE", "ALLE Horizontal", "EINNAHMEN", "FIXE  KOSTEN", "SONSTIGE  KOSTEN"})
        TabStrip->addTab(QString::fromUtf8(t));
    TabStrip->setExpanding(false);
    TabStrip->move(px(25), 0);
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

// The frame of one kind: its six command buttons, the 0,00 filter and its grid.
void frmMain::rahmenAufbauen(Art art)
{
    const int k = index(art);
    const char* titel[3] = {"EINNAHMEN", "FIXE KOSTEN", "SONSTIGE KOSTEN"};
    const char* artName[3] = {"Ein", "Fix", "Sonst"};
    const char* druckTipp[3] = {"Konto Einnahmen drucken", "Konto Fixe Kosten drucken",
                                "Konto sonstige Kosten drucken"};
    const char* druckName[3] = {"Command7", "Command8", "Command9"};
    auto* rahmen = new QFrame(m_flaeche);
    rahmen->setFrameStyle(QFrame::Box | QFrame::Sunken);
    rahmen->setObjectName(QStringLiteral("Frame%1").arg(k + 1));
    const QString a = QLatin1String(artName[k]);
    const struct {
        const char* symbol;
        QString name;
        QString tipp;
    } knoepfe[6] = {
        {"anlegen", QStringLiteral("cmd%1Hinzufügen").arg(a), QStringLiteral("Neues Konto hinzufügen")},
        {"loeschen", QStringLiteral("cmd%1Löschen").arg(a), QStringLiteral("Konto löschen")},
        {"bearbeiten", QStringLiteral("cmdBearb%1").arg(a), QStringLiteral("Konto bearbeiten")},
        {"jahr", QStringLiteral("cmdJahr%1").arg(a), QStringLiteral("Jahresübersicht zum Konto")},
        {"umbenennen", QStringLiteral("cmdEdit%1").arg(a), QStringLiteral("Kontoname ändern")},
        {"drucken", QLatin1String(druckName[k]), QLatin1String(druckTipp[k])},
    };
    const int links[6] = {120, 660, 1200, 1740, 2280, 2820};
    for (int b = 0; b < 6; ++b) {
        auto* knopf = new BildKnopf(QLatin1String(knoepfe[b].symbol), knoepfe[b].tipp, QString(), rahmen);
        knopf->setObjectName(knoepfe[b].name);
        knopf->setGeometry(px(links[b]), px(180), px(535), px(500));
        befehle[size_t(k)][size_t(b)] = knopf;
    }
    auto* filter = new QToolButton(rahmen);
    filter->setObjectName(QStringLiteral("chkNull%1").arg(a));
    filter->setText(QStringLiteral("0,00"));
    filter->setCheckable(true);
    filter->setToolTip(QLatin1String(kFilterAus));
    filter->setAccessibleName(QStringLiteral("0,00 %1").arg(QLatin1String(titel[k])));
    filter->setGeometry(px(3360), px(180), px(535), px(500));
    auto* g = Formbau::neu<DatenGrid>(rahmen, QStringLiteral("grd%1").arg(a), {});
    g->setTitel(QLatin1String(titel[k]));
    g->move(px(60), px(700));
    connect(filter, &QToolButton::clicked, this, [this, art] { chkNull_Click(art); });
    (art == Art::Ein ? Frame1 : art == Art::Fix ? Frame2 : Frame3) = rahmen;
    (art == Art::Ein ? chkNullEin : art == Art::Fix ? chkNullFix : chkNullSonst) = filter;
    (art == Art::Ein ? grdEin : art == Art::Fix ? grdFix : grdSonst) = g;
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
    txtSumEin = feld("txtSumEin", "Einnahmen:");
    txtSumFix = feld("txtSumFix", "Fixe Kosten:");
    txtSumSonst = feld("txtSumSonst", "Sonstige Kosten:");
    txtSaldo = feld("txtSaldo", "Saldo:");
    zeile->addStretch();
    qobject_cast<QBoxLayout*>(mitte->layout())->addWidget(summen);
}

int frmMain::ansicht() const { return TabStrip->currentIndex() + 1; }

void frmMain::fehler(const QString& text)
{
    if (m_meldungenSammeln > 0) {
        if (!m_gesammelteMeldungen.contains(text))
            m_gesammelteMeldungen << text;
        return;
    }
    Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), text);
}

frmMain::EineMeldungJeFehler::EineMeldungJeFehler(frmMain* f) : m_f(f), m_anfang(f->m_gesammelteMeldungen.size())
{
    ++m_f->m_meldungenSammeln;
}

bool frmMain::EineMeldungJeFehler::gemeldet() const { return m_f->m_gesammelteMeldungen.size() > m_anfang; }

frmMain::EineMeldungJeFehler::~EineMeldungJeFehler()
{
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
    QRect platz(px(links), px(oben), qMax(px(breite), 200), qMax(px(hoehe), 150));
    // A place that lies off every screen is moved onto the primary one.
    bool sichtbar = false;
    for (QScreen* s : QGuiApplication::screens())
        sichtbar = sichtbar || s->availableGeometry().intersects(platz.adjusted(0, 0, -40, -40));
    if (!sichtbar)
        if (QScreen* s = QGuiApplication::primaryScreen())
            platz.moveTopLeft(s->availableGeometry().topLeft());
    setGeometry(platz);
    if (platz.width() <= 800)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::platzSchreiben()
{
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
    case QLocale::Switzerland: Global::gLandCode = 41; break;
    case QLocale::Germany: Global::gLandCode = 49; break;
    case QLocale::Austria: Global::gLandCode = 43; break;
    case QLocale::Liechtenstein: Global::gLandCode = 23; break;
    default: break;
    }
}

void frmMain::OptDesignLesen()
{
    using namespace Global;
    const QString pfad = gDatenPfad + QStringLiteral("OptDesign.txt");
    if (FileExists(pfad)) {
        const Satz s = SatzDatei::ersterSatz(pfad);
        bool ok = false;
        int v = int(s.ganzzahl(0, &ok));
        if (ok)
            gKopfFarbe = v;
        v = int(s.ganzzahl(1, &ok));
        if (ok)
            gKopfSchrift = v;
        v = int(s.ganzzahl(2, &ok));
        if (ok)
            gDesign = v;
        return;
    }
    SatzDatei::schreiben(pfad, {{16777215, 8388608, 3}});
    gKopfFarbe = 16777215;
    gKopfSchrift = 8388608;
    gDesign = 3;
}

bool frmMain::optionsFlag(const QString& feld, bool* ok) const
{
    const bool da = adoOptionen->recordCount() > 0 && adoOptionen->feldIndex(feld) >= 0;
    if (ok)
        *ok = da;
    return da && adoOptionen->flag(0, feld);
}

bool frmMain::optionSchreiben(const QString& feld, const QVariant& wert)
{
    if (adoOptionen->recordCount() == 0 || !adoOptionen->schreibeFeld(0, feld, wert)) {
        fehler(QStringLiteral("Die Einstellung %1 konnte nicht gespeichert werden.").arg(feld));
        return false;
    }
    return true;
}

bool frmMain::laden(QString* meldung)
{
    using namespace Global;
    QStringList fehlerListe;
    if (!m_offen->oeffnen(gDatenPfad + gBuchDatei, meldung, &fehlerListe))
        return false;
    const EineMeldungJeFehler eineMeldung(this);
    ImLaden = true;
    platzLesen();
    LocalSettings();
    for (const QString& f : fehlerListe)
        fehler(f);

    // The options are the run's display settings, which every window reads.
    if (const auto o = m_offen->optionenLesen()) {
        gSchriftName = o->schriftName;
        gSchriftFett = o->schriftFett;
        gSchriftGroesse = o->schriftGroesse;
        gFarbe1 = o->farbe1;
        gFarbe2 = o->farbe2;
        mnuSichCopy->setChecked(o->sicherungBeenden);
        gMusik = o->musik;
    } else {
        fehler(QStringLiteral("Die Tabelle Optionen enthält keine Zeile."));
    }
    gJahr = Startlogik::jahrAusDateiname(gBuchDatei);
    gMonat = QDate::currentDate().month();
    // The done-marks selection starts off with every load, together with its button.
    gNurAuswahl = false;
    tbAuswahl->setChecked(false);
    txtJahr->setText(QString::number(gJahr));
    OptDesignLesen();
    cboMonat->setCurrentIndex(gMonat - 1);
    ImLaden = false;

    for (Art art : Summen::alleArten) {
        GridsEinstellen::spaltenEinrichten(grid(art));
        GridsEinstellen::gridEinstellen(grid(art), ansicht());
    }
    SortierSpaltenAnwenden();

    for (Art art : Summen::alleArten) {
        // A flag that cannot be read means "off".
        const bool an = optionsFlag(QLatin1String(kFlags[index(art)]));
        (art == Art::Ein ? NullEin : art == Art::Fix ? NullFix : NullSonst) = an;
        chkNull(art)->setChecked(an);
        chkNull(art)->setToolTip(QLatin1String(an ? kFilterAn : kFilterAus));
        if (an)
            NullFilter(art);
    }
    layoutAnwenden();
    Barrierefrei::namenSetzen(this);
    return true;
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!Aktiviert)
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
}

void frmMain::Form_Activate()
{
    if (Aktiviert || !buch())
        return;
    const EineMeldungJeFehler eineMeldung(this);
    if (adoOptionen->recordCount() > 0)
        mnuSaldoBis->setChecked(adoOptionen->text(QStringLiteral("Freiytxt")) == QLatin1String("SaldoBis"));
    Summen::Monatsstand stand;
    stand.monat = Global::gMonat;
    for (Art art : Summen::alleArten)
        stand.summen[size_t(art)] = MonatSummeZeigen(art);
    for (Art art : Summen::alleArten)
        JahrSumme(art);
    SaldenLesen();
    MonatSpeichern(stand);
    SaldoZeigen();
    Aktiviert = true;
    // An empty book without filters shows how categories are made.
    bool leer = true;
    for (Art art : Summen::alleArten)
        leer = leer && ado(art)->recordCount() == 0 && !chkNull(art)->isChecked();
    if (leer)
        fensterZeigen(QStringLiteral("frmHilfeKontoAnlegen"));
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutAnwenden();
}

int frmMain::tabOben() const { return TabStrip->sizeHint().height() + 2; }

void frmMain::rahmenSetzen(QFrame* rahmen, const QRect& t)
{
    // Twips of the views are relative to the window's client area, where the frames
    // start at 975; here that line is just below the row of tabs.
    if (t.width() >= 0 && t.height() >= 0)
        rahmen->setGeometry(px(t.x()), tabOben() + px(t.y() - 975), px(t.width()), px(t.height()));
}

void frmMain::gridPlatzieren(Art art, int obenTwips, int breiteTwips, int hoeheTwips, bool vorne)
{
    DatenGrid* g = grid(art);
    g->move(px(60), px(obenTwips));
    g->resize(breiteTwips >= 0 ? px(breiteTwips) : g->width(), hoeheTwips >= 0 ? px(hoeheTwips) : g->height());
    if (vorne)
        g->raise();
    else
        g->lower();
}

void frmMain::knameBreiten(Art quelle, const QStringList& spalten, int rand)
{
    DatenGrid* q = grid(quelle);
    double s = 0;
    for (const QString& sp : spalten) {
        bool zahl = false;
        const int pos = sp.toInt(&zahl);
        s += zahl ? q->breite(pos) : q->breite(sp);
    }
    for (Art art : Summen::alleArten) {
        DatenGrid* g = grid(art);
        const int b = Ansichten::knameBreite(g->width() * Twips::proPixel, g->datensatzmarkierungBreite(),
                                             Ansichten::naechste(s), rand);
        if (b >= 0)
            g->setBreite(1, b);
    }
}

void frmMain::AnsichtAlle()
{
    const double tw = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double ch = (m_flaeche->height() - tabOben()) * Twips::proPixel - 50;
    const Ansichten::Anordnung a = Ansichten::alle(tw, ch);
    QFrame* rahmen[3] = {Frame1, Frame2, Frame3};
    for (int k = 0; k < 3; ++k)
        rahmenSetzen(rahmen[k], QRect(a.rahmen[k].links, a.rahmen[k].oben, a.rahmen[k].breite, a.rahmen[k].hoehe));
    for (Art art : Summen::alleArten) {
        gridPlatzieren(art, a.gridOben, a.gridBreite, a.gridHoehe, false);
        for (const char* f : {"Termin", "Steuer", "SummeJahr", "Durchschnitt", "Budget"})
            grid(art)->setSichtbar(QLatin1String(f), false);
        for (int m = 1; m <= 12; ++m)
            grid(art)->setSichtbar(Jahresbuch::bemerkungFeld(m), false);
    }
    knameBreiten(Art::Fix, {QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("0")}, 50);
}

void frmMain::AnsichtHorizontal()
{
    const double tw = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double ch = (m_flaeche->height() - tabOben()) * Twips::proPixel - 50;
    const Ansichten::Anordnung a = Ansichten::horizontal(tw, ch);
    QFrame* rahmen[3] = {Frame1, Frame2, Frame3};
    for (int k = 0; k < 3; ++k)
        rahmenSetzen(rahmen[k], QRect(a.rahmen[k].links, a.rahmen[k].oben, a.rahmen[k].breite, a.rahmen[k].hoehe));
    for (Art art : Summen::alleArten) {
        gridPlatzieren(art, a.gridOben, a.gridBreite, a.gridHoehe, true);
        for (const char* f : {"Termin", "Steuer", "SummeJahr", "Durchschnitt", "Budget"})
            grid(art)->setSichtbar(QLatin1String(f), true);
        for (int m = 1; m <= 12; ++m)
            grid(art)->setSichtbar(Jahresbuch::bemerkungFeld(m), m == Global::gMonat);
    }
    knameBreiten(Art::Sonst,
                 {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Termin"), QStringLiteral("Steuer"),
                  QStringLiteral("SummeJahr"), QStringLiteral("Durchschnitt"), QStringLiteral("Budget"),
                  QStringLiteral("20"), QStringLiteral("34")},
                 55);
}

void frmMain::NurArt(Art art)
{
    const double breite = TabStrip->parentWidget()->width() * Twips::proPixel - 50;
    const double hoehe = (m_flaeche->height() - tabOben()) * Twips::proPixel;
    const Ansichten::Anordnung a = Ansichten::einzeln(breite, hoehe);
    QFrame* rahmen[3] = {Frame1, Frame2, Frame3};
    const auto& r = a.rahmen[index(art)];
    rahmenSetzen(rahmen[index(art)], QRect(r.links, r.oben, r.breite, r.hoehe));
    DatenGrid* g = grid(art);
    gridPlatzieren(art, a.gridOben, a.gridBreite, a.gridHoehe, true);
    for (const char* f : {"Termin", "Steuer", "SummeJahr", "Durchschnitt", "Budget"})
        g->setSichtbar(QLatin1String(f), true);
    for (int m = 1; m <= 12; ++m)
        g->setSichtbar(Jahresbuch::bemerkungFeld(m), m == Global::gMonat);
    double s = 0;
    for (const QString& sp : {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Termin"),
                              QStringLiteral("Steuer"), QStringLiteral("SummeJahr"), QStringLiteral("Durchschnitt"),
                              QStringLiteral("Budget"), QStringLiteral("20"), QStringLiteral("34")}) {
        bool zahl = false;
        const int pos = sp.toInt(&zahl);
        s += zahl ? g->breite(pos) : g->breite(sp);
    }
    const int b = Ansichten::knameBreite(g->width() * Twips::proPixel, g->datensatzmarkierungBreite(),
                                         Ansichten::naechste(s), 55);
    if (b >= 0)
        g->setBreite(1, b);
}

void frmMain::layoutAnwenden()
{
    if (!TabStrip || !Frame1 || !Frame2 || !Frame3 || isMinimized() || m_flaeche->width() <= 0)
        return;
    TabStrip->resize(m_flaeche->width() - px(50), TabStrip->sizeHint().height());
    const QRect letzter = TabStrip->tabRect(TabStrip->count() - 1);
    txtJahr2->setGeometry(TabStrip->x() + letzter.right() + 4, TabStrip->y() + 1,
                          qMax(330, m_flaeche->width() - (TabStrip->x() + letzter.right() + 10)), letzter.height() - 2);
    switch (ansicht()) {
    case 1: AnsichtAlle(); break;
    case 2: AnsichtHorizontal(); break;
    case 3: NurEinnahmen(); break;
    case 4: NurFixeKosten(); break;
    case 5: NurSonstigeKosten(); break;
    }
}

void frmMain::TabStrip_Click()
{
    const int i = ansicht();
    QFrame* rahmen[3] = {Frame1, Frame2, Frame3};
    if (i == 1 || i == 2) {
        i == 1 ? AnsichtAlle() : AnsichtHorizontal();
        for (QFrame* r : rahmen)
            r->show();
        if (i == 2)
            for (Art art : Summen::alleArten)
                DurchschnittFuss(art);
        return;
    }
    const Art art = Art(i - 3);
    NurArt(art);
    rahmen[index(art)]->raise();
    for (int k = 0; k < 3; ++k)
        rahmen[k]->setVisible(k == index(art));
    DurchschnittFuss(art);
}

// ---- month change and the 0,00 filters ----

void frmMain::cboMonat_Click()
{
    if (ImLaden) {
        ImLaden = false;
        return;
    }
    Global::gMonat = cboMonat->currentIndex() + 1;
    for (Art art : Summen::alleArten)
        grid(art)->hide();
    for (Art art : Summen::alleArten)
        GridsEinstellen::monatSpalten(grid(art), ansicht());
    for (Art art : Summen::alleArten)
        if (chkNull(art)->isChecked())
            NullFilter(art);
    MonatSummenAktualisieren();
    for (Art art : Summen::alleArten)
        grid(art)->show();
}

void frmMain::chkNull_Click(Art art)
{
    if (ImLaden)
        return;
    const bool an = chkNull(art)->isChecked();
    if (!optionSchreiben(QLatin1String(kFlags[index(art)]), an))
        return;
    (art == Art::Ein ? NullEin : art == Art::Fix ? NullFix : NullSonst) = an;
    chkNull(art)->setToolTip(QLatin1String(an ? kFilterAn : kFilterAus));
    const QString quelle = an ? Summen::filterQuelle(art, Global::gMonat) : Summen::volleQuelle(art);
    if (!ado(art)->setRecordSource(quelle))
        fehler(ado(art)->letzterFehler());
}

void frmMain::NullFilter(Art art)
{
    if (!chkNull(art)->isChecked())
        return;
    const QString quelle = Summen::filterQuelle(art, Global::gMonat);
    const bool ok = !quelle.isEmpty() ? ado(art)->setRecordSource(quelle) : ado(art)->requery();
    if (!ok)
        fehler(ado(art)->letzterFehler());
}

// ---- sums ----

Geld frmMain::MonatSummeZeigen(Art art)
{
    RecordSet* rs = ado(art);
    const int monat = Global::gMonat;
    // A filter hides only rows without an amount in the month, so the total is complete.
    const Geld gesamt = Summen::monatsSumme(*rs, monat, false);
    // The done-marks selection changes what the window shows; Summen keeps the full totals.
    const Geld angezeigt = Global::gNurAuswahl ? Summen::monatsSumme(*rs, monat, true) : gesamt;
    m_monatsSumme[size_t(index(art))] = angezeigt;
    txtSum(art)->setText(angezeigt.text());
    MonatFuss(art);
    rs->moveFirst();
    return gesamt;
}

void frmMain::MonatSumme(Art art)
{
    const Geld gesamt = MonatSummeZeigen(art);
    if (buch()) {
        QString meldung;
        if (!Summen::monatsSummeSpeichern(*buch(), art, Global::gMonat, gesamt, &meldung))
            fehler(meldung);
    }
}

void frmMain::MonatFuss(Art art)
{
    if (Global::gMonat >= 1 && Global::gMonat <= 12)
        grid(art)->setFussText(Jahresbuch::euroFeld(Global::gMonat), txtSum(art)->text());
}

void frmMain::JahrSumme(Art art)
{
    QString meldung;
    if (!Summen::jahrSummen(*ado(art), &meldung))
        fehler(meldung);
    grid(art)->show();
}

void frmMain::DurchschnittFuss(Art art)
{
    grid(art)->setFussText(QStringLiteral("Durchschnitt"), Summen::durchschnittSumme(*ado(art)).text());
}

void frmMain::SummenNeuBerechnen()
{
    if (!buch())
        return;
    std::array<Summen::Monatswerte, 12> werte{};
    QString meldung;
    if (!Summen::summenNeuBerechnen(*buch(), &werte, &meldung))
        fehler(meldung);
    const int m = Global::gMonat;
    if (m >= 1 && m <= 12) {
        const Summen::Monatswerte& w = werte[size_t(m - 1)];
        m_monatsSumme = {w.ein, w.fix, w.sonst};
        txtSumEin->setText(w.ein.text());
        txtSumFix->setText(w.fix.text());
        txtSumSonst->setText(w.sonst.text());
    }
    for (Art art : Summen::alleArten)
        if (chkNull(art)->isChecked())
            NullFilter(art);
    if (!adoSummen->requery())
        fehler(adoSummen->letzterFehler());
    SaldenLesen();
}

void frmMain::SaldenLesen()
{
    if (!buch())
        return;
    const auto s = Summen::salden(*buch());
    for (int m = 1; m <= 12; ++m)
        MonatsSalden[size_t(m)] = s[size_t(m - 1)];
}

Geld frmMain::saldo() const { return m_monatsSumme[0] - (m_monatsSumme[1] + m_monatsSumme[2]); }

// The extended balance display keeps the running balance, so the month's balance is stored.
bool frmMain::saldoSpeichern() const
{
    return mnuSaldoBis->isChecked() && buch() && Global::gMonat >= 1 && Global::gMonat <= 12;
}

void frmMain::SaldoAnzeigen()
{
    if (saldoSpeichern()) {
        QString meldung;
        if (!Summen::saldoSpeichern(*buch(), Global::gMonat, saldo(), &meldung))
            fehler(meldung);
    }
    SaldoZeigen();
}

void frmMain::MonatSpeichern(Summen::Monatsstand stand)
{
    if (!buch())
        return;
    if (saldoSpeichern())
        stand.saldo = saldo();
    QString meldung;
    if (!Summen::monatSpeichern(*buch(), stand, &meldung))
        fehler(meldung);
}

void frmMain::SaldoZeigen()
{
    const int monat = Global::gMonat;
    const Geld saldo = this->saldo();
    txtSaldo->setText(saldo.text());
    Geld laufend;
    const bool erweitert = mnuSaldoBis->isChecked();
    if (erweitert && buch() && monat >= 1 && monat <= 12) {
        if (!adoSummen->requery())
            fehler(adoSummen->letzterFehler());
        SaldenLesen();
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
    stand.monat = Global::gMonat;
    for (Art art : Summen::alleArten)
        stand.summen[size_t(art)] = MonatSummeZeigen(art);
    MonatSpeichern(stand);
    SaldoZeigen();
}

void frmMain::AuswahlZuruecksetzen()
{
    if (!Global::gNurAuswahl)
        return;
    Global::gNurAuswahl = false;
    if (tbAuswahl)
        tbAuswahl->setChecked(false);
    MonatSummenAktualisieren();
}

void frmMain::mnuSaldoBis_Click()
{
    // QAction has already toggled the mark; it stays only when the option was saved.
    const bool an = mnuSaldoBis->isChecked();
    if (!optionSchreiben(QStringLiteral("Freiytxt"), an ? QStringLiteral("SaldoBis") : QString(QLatin1String("")))) {
        mnuSaldoBis->setChecked(!an);
        return;
    }
    SaldoAnzeigen();
}

void frmMain::NeuSortieren(Art art)
{
    if (!buch() || ado(art)->recordCount() == 0)
        return;
    QString meldung;
    if (!Summen::neuNummerieren(*buch(), art, &meldung))
        fehler(meldung);
    // Numbers are given over the whole table; the grid shows its filter again.
    if (chkNull(art)->isChecked())
        NullFilter(art);
    else if (!ado(art)->requery())
        fehler(ado(art)->letzterFehler());
}

void frmMain::entladen()
{
    for (Art art : Summen::alleArten)
        grid(art)->commitEdit();
    m_offen->schliessen();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    platzSchreiben();
    entladen();
    // The backup copy is made of the closed book.
    if (!Global::gOhneSicherung && mnuSichCopy->isChecked())
        Hauptstarts::SicherungBeimBeenden(this);
    QApplication::restoreOverrideCursor();
    QMainWindow::closeEvent(e);
    // A book switch or an import loads the window again; otherwise the program ends.
    if (!Global::gNeuLaden)
        Programm::beenden();
}

// ---- category commands ----

namespace {
const char* kKurz[3] = {"Ein", "Fix", "Sonst"};
QString fensterName(const char* stamm, Art art) { return QLatin1String(stamm) + QLatin1String(kKurz[int(art)]); }
} // namespace

bool frmMain::kontoVorhanden(Art art, bool bearbeitenText)
{
    if (grid(art)->zeilenAnzahl() > 0)
        return true;
    // The delete and rename commands and the editors word the message slightly apart.
    QString erster;
    QString zweiter;
    switch (art) {
    case Art::Ein:
        erster = QStringLiteral("Es ist kein Konto Einnahmen zum Bearbeiten vorhanden ");
        zweiter = QStringLiteral(" legen Sie erst ein Konto Einnahmen an!");
        break;
    case Art::Fix:
        erster = bearbeitenText ? QStringLiteral("Es ist kein Konto fixe Kosten zum Bearbeiten vorhanden ")
                                : QStringLiteral("Es ist kein Konto Fixe Kosten zum Bearbeiten vorhanden ");
        zweiter = bearbeitenText ? QStringLiteral(" legen Sie erst ein Konto fixe Kosten an!")
                                 : QStringLiteral(" legen Sie erst ein Konto Fixe Kosten an!");
        break;
    case Art::Sonst:
        erster = bearbeitenText ? QStringLiteral("Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden ")
                                : QStringLiteral("Es ist kein Konto Sonstige Ausgaben zum Bearbeiten vorhanden ");
        zweiter = bearbeitenText ? QStringLiteral(" legen Sie erst ein Konto sonstige Kosten an!")
                                 : QStringLiteral(" legen Sie erst ein Konto Sonstige Ausgaben an!");
        break;
    }
    Dialoge::meldung(this, erster + QLatin1Char('\r') + zweiter, Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins,
                     QStringLiteral("Kassolo"));
    return false;
}

void frmMain::ueberAlleZeilen(Art art, const QString& fenster, const std::function<void()>& nachFilter)
{
    if (!chkNull(art)->isChecked()) {
        fensterZeigen(fenster);
        return;
    }
    if (!ado(art)->setRecordSource(Summen::volleQuelle(art)))
        fehler(ado(art)->letzterFehler());
    fensterZeigen(fenster);
    NullFilter(art);
    if (nachFilter)
        nachFilter();
}

void frmMain::buchGeaendert()
{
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
        connect(modal, &QObject::destroyed, this, &frmMain::nachBuchAenderungRechnen, Qt::QueuedConnection);
        return;
    }
    m_buchNachrechnen = false;
    if (!Global::gGeaendert || !buch())
        return;
    Global::gGeaendert = false;
    SummenNeuBerechnen();
    for (Art art : Summen::alleArten) {
        JahrSumme(art);
        MonatFuss(art);
        DurchschnittFuss(art);
    }
    SaldoAnzeigen();
}

void frmMain::nachAenderungRechnen(Art art)
{
    if (!Global::gGeaendert)
        return;
    Global::gGeaendert = false;
    SummenNeuBerechnen();
    JahrSumme(art);
    MonatFuss(art);
    DurchschnittFuss(art);
    SaldoAnzeigen();
}

void frmMain::HinweisNullKonto()
{
    Global::gNeuKontoNull = false;
    Dialoge::meldung(
        this,
        QStringLiteral("Sie haben ein neues Konto mit Betrag 0,00 Euro eingerichtet. \r\n"
                       "Da Sie den Button [0,00] aktiviert haben, wird dieses Konto aktuell nicht angezeigt.\r\n"
                       "Durch aktivierten der Schaltfläche  [0,00]  werden Konten mit Kontostand 0,00 ausgeblendet"),
        Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis"));
}

void frmMain::KontoNeu(Art art)
{
    ueberAlleZeilen(art, fensterName("frmNeu", art), [this] {
        if (Global::gNeuKontoNull)
            HinweisNullKonto();
    });
    Global::gNeuKontoNull = false;
    if (!ado(art)->requery())
        fehler(ado(art)->letzterFehler());
    nachAenderungRechnen(art);
}

void frmMain::KontoLoeschen(Art art)
{
    if (!kontoVorhanden(art, false))
        return;
    RecordSet* rs = ado(art);
    if (rs->absolutePosition() >= 0)
        Global::gAktKonto = rs->text(QStringLiteral("Kname"));
    const char* namen[3] = {"frmLoeschEinn", "frmLoeschFix", "frmLoeschSonst"};
    ueberAlleZeilen(art, QLatin1String(namen[int(art)]));
    nachAenderungRechnen(art);
    grid(art)->neuZeichnen();
}

void frmMain::KontoBearbeiten(Art art)
{
    if (!kontoVorhanden(art, true))
        return;
    RecordSet* rs = ado(art);
    if (rs->absolutePosition() <= 0)
        rs->moveFirst();
    if (rs->absolutePosition() >= 0)
        Global::gAktKonto = rs->value(QStringLiteral("nr")).toString();
    ueberAlleZeilen(art, fensterName("frmBearbeiten", art));
    if (Global::gGeaendert) {
        Global::gGeaendert = false;
        JahrSumme(art);
        MonatSumme(art);
        DurchschnittFuss(art);
        SaldoAnzeigen();
    }
}

void frmMain::KontoJahr(Art art)
{
    if (!kontoVorhanden(art, true))
        return;
    RecordSet* rs = ado(art);
    if (rs->absolutePosition() >= 0)
        Global::gAktKonto = rs->value(QStringLiteral("nr")).toString();
    ueberAlleZeilen(art, fensterName("frmJahr", art));
    nachAenderungRechnen(art);
}

void frmMain::KontoUmbenennen(Art art)
{
    if (!kontoVorhanden(art, false))
        return;
    RecordSet* rs = ado(art);
    const int position = rs->absolutePosition();
    Global::gKontoPos = position;
    const char* namen[3] = {"frmKtoEinEdit", "frmKtoFixEdit", "frmKtoEditSonst"};
    fensterZeigen(QLatin1String(namen[int(art)]));
    if (position >= 0)
        rs->setAbsolutePosition(position);
}

void frmMain::KontoDrucken(Art art)
{
    const char* namen[3] = {"mnuDruEin", "mnuDruFix", "mnuDruSon"};
    if (auto* a = findChild<QAction*>(QLatin1String(namen[int(art)])))
        a->trigger();
}

// ---- the faces ----

void frmMain::monatSetzen(int monat)
{
    if (cboMonat && cboMonat->currentIndex() != monat - 1) {
        cboMonat->setCurrentIndex(monat - 1);
        cboMonat_Click();
    } else if (cboMonat) {
        Global::gMonat = monat;
    }
}

int frmMain::monatIndex() const { return cboMonat->currentIndex(); }
bool frmMain::nullFilter(Art art) const { return chkNull(art)->isChecked(); }
void frmMain::nullFilterUmschalten(Art art) { chkNull(art)->click(); }
QString frmMain::summeText(Art art) const { return txtSum(art)->text(); }
QString frmMain::statusText() const { return sbPanel1 ? sbPanel1->text() : QString(); }
bool frmMain::erweiterterSaldo() const { return mnuSaldoBis && mnuSaldoBis->isChecked(); }

void frmMain::schliessen() { close(); }

void frmMain::zeigen(Anlass anlass)
{
    using namespace Global;
    show();
    // After an import the title is the book alone and the year stands beside the tab strip
    // until the balance is shown again.
    if (anlass == Anlass::Import) {
        setWindowTitle(gBuchDatei);
        txtJahr2->setText(QString::number(gJahr));
    } else {
        setWindowTitle(gBuchDatei + QStringLiteral("   ") + gDatenPfad);
    }
    update();
}

void frmMain::neuNummerieren()
{
    for (Art art : Summen::alleArten)
        NeuSortieren(art);
    // The month's sums shown are those of the book now open.
    MonatSummenAktualisieren();
}
