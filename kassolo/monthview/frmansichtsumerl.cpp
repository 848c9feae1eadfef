#include "monthview/frmansichtsumerl.h"

#include "monthview/fensterteile.h"
#include "monthview/monatsuebersicht.h"

#include "barrierefrei.h"
#include "bildknopf.h"
#include "buch/global.h"
#include "dialoge.h"
#include "flexgrid.h"
#include "flextabelle.h"
#include "mainwindow/htmlexport.h"
#include "tabellendruck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

using namespace MonatsFenster;

namespace {
// The captions need more room in today's fonts than in the old dialog font: the column
// of controls on the right is wider by kMehr twips.
constexpr int kMehr = 750;
constexpr int kKnopfBreite = 1800 + kMehr;
} // namespace

frmAnsichtSumErl::frmAnsichtSumErl(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_vorgaben(std::move(vorgaben))
{
    setObjectName(QStringLiteral("frmAnsichtSumErl"));
    setWindowTitle(QStringLiteral("  Kassolo Monatsübersicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Symbole::symbol(QStringLiteral("muenze")));

    menuLeiste = new QMenuBar(this);
    QMenu* druck = menuLeiste->addMenu(QStringLiteral("&Druckoptionen"));
    druck->setObjectName(QStringLiteral("mnuDruck"));
    mnuPrint = druck->addAction(QStringLiteral("&Monatsansicht Drucken"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    druck->addSeparator()->setObjectName(QStringLiteral("sepExport"));
    mnuExport = druck->addAction(QStringLiteral("&Export HTML"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    const int m = menuLeiste->sizeHint().height();
    menuLeiste->setGeometry(0, 0, px(11880), m);

    grdDruckMonat = new FlexGrid(this);
    grdDruckMonat->setObjectName(QStringLiteral("grdDruckMonat"));
    grdDruckMonat->tabellenAnsicht()->setAccessibleName(QStringLiteral("Monatsübersicht der erledigten Konten"));
    grdDruckMonat->setAuswahlZeigen(false);
    platz(grdDruckMonat, 180, 120, 9580, 7145, m);
    // Empty rows until the first build finds a done-marked category.
    FlexTabelle* t = grdDruckMonat->tabelle();
    t->setFesteZeilen(0);
    t->setSpalten(4);
    t->setZeilen(20);

    QFont fett = font();
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    Label1 = new QLabel(QStringLiteral("Auswahl Monat"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fett);
    Label1->setAlignment(Qt::AlignCenter);
    platz(Label1, 9960, 120, kKnopfBreite, 255, m);
    cboMonat = monatsListe(this);
    platz(cboMonat, 9960, 420, kKnopfBreite, 360, m);
    Label1->setBuddy(cboMonat);

    Command5 = new QPushButton(QStringLiteral("&Export HTML"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setFont(fett);
    Command5->setAutoDefault(false);
    platz(Command5, 9960, 2340, kKnopfBreite, 615, m);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(Symbole::symbol(QStringLiteral("drucken")));
    Command1->setIconSize(QSize(32, 32));
    Command1->setToolTip(QStringLiteral("Drucke Monatsansicht"));
    Command1->setAutoDefault(false);
    platz(Command1, 9960, 3000, kKnopfBreite + 15, 615, m);
    chkNotAuswahl = new QCheckBox(QStringLiteral("Summen der nicht ausgewählte Konten ebenfalls anzeigen"), this);
    chkNotAuswahl->setObjectName(QStringLiteral("chkNotAuswahl"));
    chkNotAuswahl->setFont(fett);
    chkNotAuswahl->setChecked(true);
    chkNotAuswahl->setStyleSheet(QStringLiteral("QCheckBox { spacing: 4px; }"));
    platz(chkNotAuswahl, 10020, 3960, kKnopfBreite - 45, 1335, m);
    // The long caption wraps in the box's narrow place.
    chkNotAuswahl->setText(QStringLiteral("Summen der nicht\nausgewählte Konten\nebenfalls anzeigen"));
    chkNotAuswahl->setAccessibleName(QStringLiteral("Summen der nicht ausgewählte Konten ebenfalls anzeigen"));
    cmdClose = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    platz(cmdClose, 11280 + kMehr, 7500, 555, 555, m);

    connect(cboMonat, &QComboBox::activated, this, [this] { cboMonat_Click(); });
    connect(chkNotAuswahl, &QCheckBox::clicked, this, [this] { chkNotAuswahl_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(mnuExport, &QAction::triggered, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MonatsansichtDrucken(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { MonatsansichtDrucken(); });
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() >= px(9900))
            w->setProperty("rechts", w->x() - px(9960));
    Barrierefrei::namenSetzen(this);
    groesseUndMitte(this, px(11880 + kMehr), m + px(8100));

    m_laden = true;
    cboMonat->setCurrentIndex(m_vorgaben.monatIndex);
    Global::gMonatIndex = cboMonat->currentIndex();
    SpaltenFormatieren();
    ErledigtTabelleFuellen();
    m_laden = false;
}

void frmAnsichtSumErl::SpaltenFormatieren() { MonatsUebersicht::spaltenFormatieren(*grdDruckMonat->tabelle()); }

bool frmAnsichtSumErl::ErledigtTabelleFuellen()
{
    const MonatsUebersicht::Anzahl a = MonatsUebersicht::erledigtTabelleFuellen(
        *grdDruckMonat->tabelle(), quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), Global::gMonatIndex,
        chkNotAuswahl->isChecked());
    if (a.summe() > 0)
        return true;
    Dialoge::meldung(this, QStringLiteral("Es wurden keine Konten über die Checkboxen Erledigt [Erl.] ausgewählt!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Drucke ausgewählte Konten"));
    return false;
}

void frmAnsichtSumErl::cboMonat_Click()
{
    if (m_laden)
        return;
    Global::gMonatIndex = cboMonat->currentIndex();
    emit monatGewaehlt(Global::gMonatIndex);
    grdDruckMonat->tabelle()->leeren();
    SpaltenFormatieren();
    ErledigtTabelleFuellen();
}

void frmAnsichtSumErl::chkNotAuswahl_Click() { ErledigtTabelleFuellen(); }

void frmAnsichtSumErl::MonatsansichtDrucken()
{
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

void frmAnsichtSumErl::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized() || !Command5)
        return;
    const int m = menuLeiste->height();
    menuLeiste->resize(width(), m);
    rechteSpalteSetzen(this);
    grdDruckMonat->setGeometry(px(180), m + px(120), std::max(50, width() - px(kKnopfBreite + 500)),
                               std::max(50, height() - m - px(955)));
}
