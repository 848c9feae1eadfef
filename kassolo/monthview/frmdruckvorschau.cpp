/*
 * Shows one month in two stacked grids, the plain month table on top and the table with combined
 * costs behind it. Check2 is the state that ties them together: it decides which grid is printed
 * or exported and how the file is named, and MonatTabelleFuellen clears it whenever the plain
 * table returns. Fills take fresh sources from the book for m_monatIndex. The layout is a separate
 * step, set when the window is shown or when landscape is switched, so code that uses the window
 * unshown has to call chkQuer_Click itself.
 */
#include "monthview/frmdruckvorschau.h"

#include "monthview/fensterteile.h"
#include "monthview/monatsuebersicht.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "tabellen/tabellendruck.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>

namespace kassolo {

using namespace MonatsFenster;

namespace {
// The captions name the layout a click leads to, not the present one: in landscape the button
// offers Hochformat.
const QString kQuer = QStringLiteral("Umschalten &Querformat");
const QString kHoch = QStringLiteral("Umschalten &Hochformat");
const QString kTippQuer = QStringLiteral("Umschalten auf &Querformat");
const QString kTippHoch = QStringLiteral("Umschalten auf &Hochformat");

FlexGrid* tabellenGrid(QWidget* eltern, const char* name, const QString& text)
{
    auto* g = Formbau::neu<FlexGrid>(eltern, QLatin1String(name), {});
    g->tabellenAnsicht()->setAccessibleName(text);
    g->setAuswahlZeigen(false); // selected cells are never drawn highlighted
    return g;
}
} // namespace

frmDruckVorschau::frmDruckVorschau(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent)
    : MonatsRahmen(buch, std::move(vorgaben), QStringLiteral("frmDruckVorschau"), parent)
{
    // The callback adds its entry to the print menu while the menu is being built. It must have
    // run before the connects below, which need mnuQerformat.
    const int m = menueAufbauen([this](QMenu* druck) {
        mnuQerformat = druck->addAction(QStringLiteral("&Umschalten auf Querformat"));
        mnuQerformat->setObjectName(QStringLiteral("mnuQerformat"));
        mnuQerformat->setCheckable(true);
        mnuQerformat->setVisible(false);
        mnuQerformat->setEnabled(false);
    });
    monatsWahlAufbauen(m);
    knoepfeAufbauen(m);
    schliessenAufbauen(m);

    // The combined table lies behind the month table, at its place.
    grdAusgaben = tabellenGrid(this, "grdAusgaben", QStringLiteral("Monatsübersicht mit zusammengefassten Ausgaben"));
    grdDruckMonat = tabellenGrid(this, "grdDruckMonat", QStringLiteral("Monatsübersicht"));
    m_tabellen = {grdAusgaben, grdDruckMonat};
    for (FlexGrid* g : m_tabellen)
        platz(g, 180, 120, 9580, 7145, m);
    // Brings the month table to the front; from then on hiding or showing it is enough to switch
    // between the two tables.
    grdDruckMonat->raise();

    // activated and clicked follow user actions only. setCurrentIndex and setChecked in this class
    // therefore do not run the handlers, which would otherwise fill the tables again.
    connect(cboMonat, &QComboBox::activated, this, [this] { cboMonat_Click(); });
    connect(chkQuer, &QPushButton::clicked, this, [this] { chkQuer_Click(); });
    connect(Check2, &QPushButton::clicked, this, [this] { Check2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(mnuExport, &QAction::triggered, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MonatDrucken(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { MonatDrucken(); });
    connect(mnuQerformat, &QAction::triggered, this, [this] { mnuQerformat_Click(); });
    fertigstellen(m);

    // The load: the main window's month, then the month table.
    m_laden = true;
    cboMonat->setCurrentIndex(m_vorgaben.monatIndex);
    m_monatIndex = cboMonat->currentIndex();
    // Needs Check2 and both grids, so it comes after all controls are built.
    MonatTabelleFuellen();
    m_laden = false;
}

// Landscape, export, the combined table and print, in the right-hand column.
void frmDruckVorschau::knoepfeAufbauen(int m)
{
    const QFont fett = spaltenSchrift();
    // Builds one button of the column. All are 795 twips high, 53 pixels, and the tops lie 840
    // twips apart, 56 pixels, which leaves a gap of 3 pixels.
    auto knopf = [&](const char* name, const QString& text, int oben, int breite, const QString& tipp) {
        auto* k = Formbau::neu<QPushButton>(this, QLatin1String(name), {}, text);
        k->setFont(fett);
        k->setAutoDefault(false);
        // An empty text means the button gets no tool tip.
        if (!tipp.isEmpty())
            k->setToolTip(tipp);
        platz(k, 9960, oben, breite, 795, m);
        return k;
    };
    chkQuer = knopf("chkQuer", kQuer, 900, kKnopfBreite, kTippQuer);
    // A checkable button toggles before it emits clicked, so the handler already reads the new
    // state.
    chkQuer->setCheckable(true);
    Command5 = knopf("Command5", QStringLiteral("&Export HTML"), 1740, kKnopfBreite, QString());
    Check2 = knopf("Check2", QStringLiteral("&Ausgaben zusammenfassen"), 2580, kKnopfBreite,
                   QStringLiteral("Fixe Kosten und sonstige Kosten zu Ausgaben zusammenfassen."));
    Check2->setCheckable(true);
    Command1 =
        knopf("Command1", QStringLiteral("&Drucken"), 3420, kKnopfBreite + 15, QStringLiteral("Drucke Monatsansicht"));
    Command1->setIcon(Symbole::symbol(QStringLiteral("drucken")));
}

void frmDruckVorschau::MonatTabelleFuellen()
{
    // Going back to the plain table always clears the box, so that print, export and file name,
    // which ask Check2, match the table in front. setChecked emits no clicked, so this does not
    // call back into AusgabenZusammenfassen.
    Check2->setChecked(false);
    MonatsUebersicht::monatTabelleFuellen(*grdDruckMonat->tabelle(),
                                          quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), m_monatIndex);
    grdDruckMonat->show();
}

void frmDruckVorschau::AusgabenZusammenfassen()
{
    // An unticked box means back to the plain table.
    if (!Check2->isChecked()) {
        MonatTabelleFuellen();
        return;
    }
    // Uncovers the combined table lying behind; MonatTabelleFuellen covers it again with show().
    grdDruckMonat->hide();
    MonatsUebersicht::ausgabenTabelleFuellen(
        *grdAusgaben->tabelle(), quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), m_monatIndex);
}

void frmDruckVorschau::HochformatEinstellen()
{
    // Both tables are passed on, whichever of them is in front.
    MonatsUebersicht::hochformatEinstellen(*grdDruckMonat->tabelle(), *grdAusgaben->tabelle());
}

void frmDruckVorschau::QuerformatEinstellen()
{
    MonatsUebersicht::querformatEinstellen(*grdDruckMonat->tabelle(), *grdAusgaben->tabelle());
}

void frmDruckVorschau::cboMonat_Click()
{
    // The main window takes the month first: its filters, sums and balance line.
    if (!monatUebernehmen())
        return;
    // The combined view is kept over a change of month. MonatTabelleFuellen alone would clear the
    // tick and switch back to the plain table.
    if (Check2->isChecked())
        AusgabenZusammenfassen();
    else
        MonatTabelleFuellen();
}

void frmDruckVorschau::chkQuer_Click()
{
    // Switching the layout returns to the plain month table, even if the combined one was in
    // front, and fills it before the layout is applied.
    MonatTabelleFuellen();
    const bool quer = chkQuer->isChecked();
    chkQuer->setToolTip(quer ? kTippHoch : kTippQuer);
    chkQuer->setText(quer ? kHoch : kQuer);
    if (quer)
        QuerformatEinstellen();
    else
        HochformatEinstellen();
}

void frmDruckVorschau::mnuQerformat_Click()
{
    // The action has already toggled its mark: set now means it had none.
    if (mnuQerformat->isChecked()) {
        QuerformatEinstellen();
        mnuQerformat->setText(kTippHoch);
    } else {
        HochformatEinstellen();
        mnuQerformat->setText(kQuer);
    }
}

void frmDruckVorschau::MonatDrucken()
{
    TabellenDruck::Einstellungen e;
    e.titel = druckTitel();
    e.querformat = chkQuer->isChecked();
    // The side margins depend on the orientation, 900 in landscape and 600 in portrait; the upper
    // and lower ones are 330 in both.
    e.randLinksRechts = e.querformat ? 900 : 600;
    e.randObenUnten = 330;
    e.druckerDialog = true;
    // The same test as in Command5_Click and dateiVorschlag; the three must stay alike so that the
    // table in front is the one put out under its proper name.
    const FlexGrid* g = Check2->isChecked() ? grdAusgaben : grdDruckMonat;
    // A cancelled dialog prints nothing; a failed print has been reported by the print.
    TabellenDruck::drucken(this, *g->tabelle(), e);
}

QString frmDruckVorschau::dateiVorschlag() const
{
    // The list index counts from 0, the file name from 1: index 11 gives "Monat 12.html", or
    // "Monat-2 12.html" with the box ticked.
    return (Check2->isChecked() ? QStringLiteral("Monat-2 ") : QStringLiteral("Monat ")) +
           QString::number(m_monatIndex + 1) + QStringLiteral(".html");
}

bool frmDruckVorschau::Command5_Click()
{
    const FlexGrid* g = Check2->isChecked() ? grdAusgaben : grdDruckMonat;
    return HtmlExport::speichernUndOeffnen(this, FlexTabelleHtml(*g->tabelle()), dateiVorschlag());
}

void frmDruckVorschau::showEvent(QShowEvent* e)
{
    // The base class handles the event first; then the portrait layout is applied to the tables
    // the constructor has already filled.
    QDialog::showEvent(e);
    HochformatEinstellen();
}

} // namespace kassolo
