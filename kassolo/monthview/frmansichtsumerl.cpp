/*
 * Shows the month's done-marked categories in one grid and prints or exports that grid as it
 * stands. The constructor builds menu, grid and right-hand column, connects the handlers and then
 * does a first fill for the month handed over. Later fills come from a new month or from the box
 * for the unmarked categories, and go through ErledigtTabelleFuellen, which takes fresh sources
 * from the book. Print and export do not fill anything themselves, so they put out what the last
 * fill left in the grid.
 */
#include "monthview/frmansichtsumerl.h"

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

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace kassolo {

using namespace MonatsFenster;

frmAnsichtSumErl::frmAnsichtSumErl(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent)
    : MonatsRahmen(buch, std::move(vorgaben), QStringLiteral("frmAnsichtSumErl"), parent)
{
    // Height of the menu bar in pixels; platz adds it to the top of the controls so that they
    // start below the bar.
    const int m = menueAufbauen();

    grdDruckMonat = Formbau::neu<FlexGrid>(this, QStringLiteral("grdDruckMonat"), {});
    grdDruckMonat->tabellenAnsicht()->setAccessibleName(QStringLiteral("Monatsübersicht der erledigten Konten"));
    grdDruckMonat->setAuswahlZeigen(false);
    platz(grdDruckMonat, 180, 120, 9580, 7145, m);
    m_tabellen = {grdDruckMonat};
    // Empty rows until the first build finds a done-marked category.
    FlexTabelle* t = grdDruckMonat->tabelle();
    t->setFesteZeilen(0);
    t->setSpalten(4);
    t->setZeilen(20);

    // The controls must exist before the first fill further down, which reads the month's name
    // from cboMonat and the tick of chkNotAuswahl.
    monatsWahlAufbauen(m);
    spalteAufbauen(m);
    schliessenAufbauen(m);

    // QComboBox emits activated only for a choice by the user, so setCurrentIndex during the load
    // does not run this handler and the table is filled once.
    connect(cboMonat, &QComboBox::activated, this, [this] { cboMonat_Click(); });
    connect(chkNotAuswahl, &QCheckBox::clicked, this, [this] { chkNotAuswahl_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(mnuExport, &QAction::triggered, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MonatsansichtDrucken(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { MonatsansichtDrucken(); });
    fertigstellen(m);

    m_laden = true;
    cboMonat->setCurrentIndex(m_vorgaben.monatIndex);
    // Read back from the list, so that index and displayed month name agree even if the list did
    // not take the index handed over.
    m_monatIndex = cboMonat->currentIndex();
    SpaltenFormatieren();
    ErledigtTabelleFuellen();
    m_laden = false;
}

// Export, print and the box for the categories not marked, in the right-hand column.
void frmAnsichtSumErl::spalteAufbauen(int m)
{
    const QFont fett = spaltenSchrift();
    Command5 = Formbau::neu<QPushButton>(this, QStringLiteral("Command5"), {}, QStringLiteral("&Export HTML"));
    Command5->setFont(fett);
    Command5->setAutoDefault(false);
    // Twips become pixels by whole division by 15: left 9960 gives 664, top 2340 gives 156 and
    // height 615 gives 41.
    platz(Command5, 9960, 2340, kKnopfBreite, 615, m);
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {});
    Command1->setIcon(Symbole::symbol(QStringLiteral("drucken")));
    Command1->setIconSize(QSize(32, 32));
    Command1->setToolTip(QStringLiteral("Drucke Monatsansicht"));
    Command1->setAutoDefault(false);
    platz(Command1, 9960, 3000, kKnopfBreite + 15, 615, m);
    chkNotAuswahl = Formbau::neu<QCheckBox>(this, QStringLiteral("chkNotAuswahl"), {},
                                            QStringLiteral("Summen der nicht ausgewählte Konten ebenfalls anzeigen"));
    chkNotAuswahl->setFont(fett);
    // Ticked from the start, so the first fill already includes the sums of the categories not
    // marked.
    chkNotAuswahl->setChecked(true);
    chkNotAuswahl->setStyleSheet(QStringLiteral("QCheckBox { spacing: 4px; }"));
    platz(chkNotAuswahl, 10020, 3960, kKnopfBreite - 45, 1335, m);
    // The long caption wraps in the box's narrow place.
    chkNotAuswahl->setText(QStringLiteral("Summen der nicht\nausgewählte Konten\nebenfalls anzeigen"));
    // Set on its own because the visible caption now has line breaks in it; assistive tools get
    // the text in one line.
    chkNotAuswahl->setAccessibleName(QStringLiteral("Summen der nicht ausgewählte Konten ebenfalls anzeigen"));
}

void frmAnsichtSumErl::SpaltenFormatieren() { MonatsUebersicht::spaltenFormatieren(*grdDruckMonat->tabelle()); }

bool frmAnsichtSumErl::ErledigtTabelleFuellen()
{
    const MonatsUebersicht::Anzahl a = MonatsUebersicht::erledigtTabelleFuellen(
        *grdDruckMonat->tabelle(), quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), m_monatIndex,
        chkNotAuswahl->isChecked());
    // The count comes from the fill itself. With none found the message appears on every such
    // fill, also on the one in the constructor, before the window is on the screen.
    if (a.summe() > 0)
        return true;
    Dialoge::meldung(this, QStringLiteral("Es wurden keine Konten über die Checkboxen Erledigt [Erl.] ausgewählt!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Drucke ausgewählte Konten"));
    return false;
}

void frmAnsichtSumErl::cboMonat_Click()
{
    // False means there is no month to take over, and the table stays as it is.
    if (!monatUebernehmen())
        return;
    // A new month starts from an emptied table, so the columns have to be formatted again before
    // the fill.
    grdDruckMonat->tabelle()->leeren();
    SpaltenFormatieren();
    ErledigtTabelleFuellen();
}

// The month is unchanged here, so refilling is enough and the column format is left alone.
void frmAnsichtSumErl::chkNotAuswahl_Click() { ErledigtTabelleFuellen(); }

void frmAnsichtSumErl::MonatsansichtDrucken()
{
    // Always portrait with fixed margins; the title carries today's date, not the month shown.
    TabellenDruck::Einstellungen e;
    e.titel = druckTitel();
    e.querformat = false;
    e.randLinksRechts = 1000;
    e.randObenUnten = 500;
    e.druckerDialog = true;
    TabellenDruck::drucken(this, *grdDruckMonat->tabelle(), e);
}

QString frmAnsichtSumErl::dateiVorschlag() const
{
    return QStringLiteral("Übersicht Monat ") + cboMonat->currentText() + QStringLiteral(" ausgewaehlte Konten.html");
}

bool frmAnsichtSumErl::Command5_Click()
{
    return HtmlExport::speichernUndOeffnen(this, FlexTabelleHtml(*grdDruckMonat->tabelle()), dateiVorschlag());
}

} // namespace kassolo
