/*
 * Shows the year table of the open book in a dialog and fits the window around it. The constructor
 * builds the controls and runs the first fill; each fill hands the record sets and sums of the
 * book to JahresTabelle, writes into the grid's table and ends with FensterAnpassen, which
 * measures that table. The width found there is kept in m_fensterBreite, from which aktivieren
 * sets the grid width at every showing and activation. Budget toggle and font size lead back into
 * the same fill, while print and HTML export read the grid's table as it stands, so they put out
 * what the window shows.
 */
#include "yearview/frmjahrtabelle.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"
#include "grundwerte/twips.h"
#include "yearview/jahrestabelle.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>

namespace kassolo {

namespace {

using Twips::px;

// Takes twips relative to the parent of the control, since setGeometry expects pixels.
void platz(QWidget* w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(px(links), px(oben), px(breite), px(hoehe));
}

// An empty art must be caught before the switch, which dereferences it. Sonst leaves the switch
// and takes the last return, so every path yields a name.
QString formName(std::optional<Jahresbuch::Art> art)
{
    if (!art)
        return QStringLiteral("frmJahr");
    switch (*art) {
    case Jahresbuch::Art::Ein: return QStringLiteral("frmJahrEinAlle");
    case Jahresbuch::Art::Fix: return QStringLiteral("frmJahrFixAlle");
    case Jahresbuch::Art::Sonst: break;
    }
    return QStringLiteral("frmJahrSonstAlle");
}

// The kind's words in the caption, the print title and the proposed file name.
QString artWorte(Jahresbuch::Art art)
{
    switch (art) {
    case Jahresbuch::Art::Ein: return QStringLiteral("Einnahmen");
    case Jahresbuch::Art::Fix: return QStringLiteral("Fixe Kosten");
    case Jahresbuch::Art::Sonst: break;
    }
    return QStringLiteral("Sonstige Kosten");
}

// The text names what the next click does, not the present state: "einblenden" stands there while
// the column is hidden.
const QString kBudgetEin = QStringLiteral("Spalte Budget einblenden");
const QString kBudgetAus = QStringLiteral("Spalte Budget ausblenden");

} // namespace

// The fill at the end needs the grid, Frame1 and cmdClose, because the fit reads their sizes and
// moves them. A new control that takes part in the fit has to be created before that call.
frmJahrTabelle::frmJahrTabelle(Buch& buch, std::optional<Art> art, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art)
{
    setObjectName(formName(art));
    setWindowTitle(art ? QStringLiteral("Jahresübersicht ") + artWorte(*art) : QStringLiteral("Jahresübersicht "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Symbole::symbol(QStringLiteral("jahr")));

    VSFlexGrid1 = Formbau::neu<FlexGrid>(this, QStringLiteral("VSFlexGrid1"), {});
    VSFlexGrid1->tabellenAnsicht()->setAccessibleName(windowTitle().trimmed());
    VSFlexGrid1->setAuswahlZeigen(false); // a read-only table: nothing is drawn selected

    Frame1 = Formbau::neu<QFrame>(this, QStringLiteral("Frame1"), {});
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Only the left edge and the size last: the fit moves the frame down to its row under the grid
    // and keeps its x.
    platz(Frame1, art ? 120 : 60, 0, 8175, 795);

    QFont fett = font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    auto knopf = [&](const char* name, const QString& text, int l, int b) {
        auto* k = Formbau::neu<QPushButton>(Frame1, QLatin1String(name), {}, text);
        k->setFont(fett);
        // Push buttons in a QDialog are auto-default otherwise, and Enter could then start an
        // export or a print.
        k->setAutoDefault(false);
        platz(k, l, 180, b, 555);
        return k;
    };
    Command5 = knopf("Command5", QStringLiteral("&Export HTML"), 120, 1620);
    Command1 = knopf("Command1", QStringLiteral("&Drucken"), 1800, 1245);
    Check1 = knopf("Check1", kBudgetEin, 3120, 3135);
    // A checkable button switches its state before it emits clicked, so Check1_Click already reads
    // the new state.
    Check1->setCheckable(true);

    Label2 = Formbau::neu<QLabel>(Frame1, QStringLiteral("Label2"), {}, QStringLiteral("Schriftgröße anpassen"));
    platz(Label2, 6300, 165, 2055, 210);
    // The caption needs more room in the fonts here than in the old dialog font.
    Label2->adjustSize();
    Label2->resize(std::max(Label2->width(), px(2055)), Label2->height());
    Combo1 = Formbau::neu<QComboBox>(Frame1, QStringLiteral("Combo1"), {});
    // The size is stored as item data beside its text, and Combo1_Click reads the data as a
    // number.
    for (int groesse = 6; groesse <= 12; ++groesse)
        Combo1->addItem(QString::number(groesse), groesse);
    Combo1->setCurrentText(QStringLiteral("8"));
    platz(Combo1, 6300, 375, 1695, 330);
    Label2->setBuddy(Combo1);

    // The label can have grown beyond its planned width. The frame follows it with 120 twips to
    // spare, or the text would be cut off at the frame's edge.
    Frame1->resize(std::max(Frame1->width(), Label2->geometry().right() + px(120)), Frame1->height());

    // A child of the window, not of Frame1, since the fit places it on its own.
    cmdClose = Formbau::neu<BildKnopf>(this, art ? QStringLiteral("Command2") : QStringLiteral("cmdClose"), {},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    cmdClose->setFixedSize(px(555), px(555));

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Check1, &QPushButton::clicked, this, [this] { Check1_Click(); });
    // activated comes only from a choice by the user, so setting the box from code does not refill
    // the table.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // Esc rejects the dialog like the close button.
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    Barrierefrei::namenSetzen(this);

    // The load: the table without the Budget column, which ends with the fit.
    TabelleFuellen();
}

// The one path of all fills. It takes the sums as the book holds them and recomputes nothing, so
// they must be current before the call. The fit has to follow, because the Budget column and the
// font change the table's size.
void frmJahrTabelle::fuellen(bool mitBudget)
{
    JahresTabelle::Quellen q;
    // The slot is the numeric value of the kind. All three kinds are handed over even for a
    // one-kind window; m_art goes along separately.
    for (Art a : {Art::Ein, Art::Fix, Art::Sonst})
        q.kategorien[size_t(a)] = m_buch.kategorien(a);
    q.summen = m_buch.summen();
    JahresTabelle::fuellen(*VSFlexGrid1->tabelle(), q, m_art, mitBudget);
    FensterAnpassen();
}

void frmJahrTabelle::TabelleFuellen() { fuellen(false); }

void frmJahrTabelle::TabelleMitBudgetFuellen() { fuellen(true); }

// Collects all measures in twips, lets JahresTabelle::fit compute the layout and turns the result
// back into pixels. It can run before the window is shown and again at any later fill.
void frmJahrTabelle::FensterAnpassen()
{
    const FlexTabelle& t = *VSFlexGrid1->tabelle();
    // The parent's screen comes first, so that the dialog opens on the monitor where the user
    // works.
    QScreen* bildschirm = parentWidget() ? parentWidget()->screen() : screen();
    if (!bildschirm)
        bildschirm = QGuiApplication::primaryScreen();
    const QRect verfuegbar = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);

    JahresTabelle::FitEingabe e;
    // Hidden columns take no room and must not widen the window.
    for (int s = 0; s < t.spalten(); ++s)
        if (!t.spalteVerborgen(s))
            e.spaltenSumme += t.spaltenBreite(s);
    e.zeilenHoehe = t.zeilenHoehe(0);
    e.zeilen = t.zeilen();
    e.rahmenHoehe = Frame1->height() * Twips::proPixel;
    e.knopfBreite = cmdClose->width() * Twips::proPixel;
    e.knopfHoehe = cmdClose->height() * Twips::proPixel;
    e.bildschirmBreite = verfuegbar.width() * Twips::proPixel;
    e.bildschirmHoehe = verfuegbar.height() * Twips::proPixel;
    // Room for the frame and the close button beside it, also for a table in a small font.
    e.mindestInnenBreite = (Frame1->geometry().right() + 1 + cmdClose->width()) * Twips::proPixel + 2 * 55;
    // The frame's real size is known once the window is shown.
    if (isVisible() && frameGeometry().size() != size()) {
        // Outer minus inner size: an outer width of 816 pixels around an inner one of 800 gives 16
        // pixels, passed on in twips. Before the first showing the preset values of FitEingabe
        // stay in force.
        e.dekorBreite = (frameGeometry().width() - width()) * Twips::proPixel;
        e.dekorHoehe = (frameGeometry().height() - height()) * Twips::proPixel;
    }
    const JahresTabelle::FitErgebnis r = JahresTabelle::fit(e);

    VSFlexGrid1->setGeometry(0, 0, px(r.gridBreite), px(r.gridHoehe));
    // The fit counts the window with its frame, but resize sets the inner size, so the frame is
    // taken off here. move, in contrast, places the outer corner.
    resize(px(r.fensterBreite - e.dekorBreite), px(r.fensterHoehe - e.dekorHoehe));
    // The computed position is relative to the available area, whose corner is not 0,0 beside a
    // taskbar or on a second monitor.
    move(verfuegbar.left() + px(r.fensterLinks), verfuegbar.top() + px(r.fensterOben));
    Frame1->move(Frame1->x(), px(r.rahmenOben));
    cmdClose->move(px(r.knopfLinks), px(r.knopfOben));
    m_fensterBreite = r.fensterBreite;
    // While the window is shown it stays the active one, so the grid takes at once the
    // width it gets at an activation.
    if (isVisible())
        aktivieren();
}

// The width is derived from the last fit and not from the current width, so repeated calls do not
// shrink the grid: 9000 twips give 8800 each time.
void frmJahrTabelle::aktivieren()
{
    if (m_fensterBreite > 0)
        VSFlexGrid1->resize(px(m_fensterBreite - 200), VSFlexGrid1->height());
    if (!m_art) {
        FlexTabelle* t = VSFlexGrid1->tabelle();
        // The second condition keeps the loop within a table that has fewer than 14 columns.
        for (int s = 1; s <= 13 && s < t->spalten(); ++s)
            t->setSpaltenAusrichtung(s, FlexTabelle::Rechts);
    }
}

// The fit in the constructor ran while the window was hidden and skipped aktivieren; this call
// makes up for it.
void frmJahrTabelle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    aktivieren();
}

void frmJahrTabelle::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The event comes when the window gains and when it loses activation; only the gain counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void frmJahrTabelle::Check1_Click()
{
    if (Check1->isChecked()) {
        TabelleMitBudgetFuellen();
        Check1->setText(kBudgetAus);
    } else {
        TabelleFuellen();
        Check1->setText(kBudgetEin);
    }
}

void frmJahrTabelle::Combo1_Click()
{
    const QVariant groesse = Combo1->currentData();
    FlexTabelle* t = VSFlexGrid1->tabelle();
    // The order matters: the table is emptied, then gets its font size, then is filled, so that
    // the fit measures rows and columns in the new size.
    t->leeren();
    if (groesse.isValid())
        t->setSchriftGroesse(groesse.toInt());
    // The table keeps the Budget column while the toggle says it is shown.
    fuellen(Check1->isChecked());
}

QString frmJahrTabelle::druckTitel() const
{
    if (!m_art)
        return QStringLiteral("Jahresübersicht  ") + QString::number(m_buch.jahr());
    const QString anfang = QStringLiteral("Jahresübersicht ") + artWorte(*m_art) + QStringLiteral("  ");
    // This kind carries the day of printing instead of the book's year: a 2023 book printed in
    // December 2025 shows the 2025 date.
    if (*m_art == Art::Sonst)
        return anfang + Monate::langesDatum(QDate::currentDate());
    return anfang + QString::number(m_buch.jahr());
}

// Unlike the print title, the name carries the book's year for every kind, so it does not change
// from day to day.
QString frmJahrTabelle::dateiVorschlag() const
{
    const QString jahr = QString::number(m_buch.jahr()) + QStringLiteral(".html");
    if (!m_art)
        return QStringLiteral("Jahr ") + jahr;
    return QStringLiteral("Jahr ") + artWorte(*m_art) + QLatin1Char(' ') + jahr;
}

void frmJahrTabelle::Command1_Click()
{
    TabellenDruck::Einstellungen e;
    e.titel = druckTitel();
    e.querformat = true;
    // The one-kind windows print with narrower side margins than the table of all kinds.
    e.randLinksRechts = m_art ? 440 : 640;
    e.randObenUnten = 640;
    e.druckerDialog = true;
    // A failed print has been reported by the print itself; the window stays as it is.
    TabellenDruck::drucken(this, *VSFlexGrid1->tabelle(), e);
}

void frmJahrTabelle::Command5_Click()
{
    HtmlExport::speichernUndOeffnen(this, FlexTabelleHtml(*VSFlexGrid1->tabelle()), dateiVorschlag());
}

} // namespace kassolo
