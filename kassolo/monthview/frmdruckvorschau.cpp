#include "monthview/frmdruckvorschau.h"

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

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>

using namespace MonatsFenster;

namespace {
// The captions need more room in today's fonts than in the old dialog font: the column
// of controls on the right is wider by kMehr twips.
constexpr int kMehr = 750;
constexpr int kKnopfBreite = 1800 + kMehr;
} // namespace

namespace {
const QString kQuer = QStringLiteral("Umschalten &Querformat");
const QString kHoch = QStringLiteral("Umschalten &Hochformat");
const QString kTippQuer = QStringLiteral("Umschalten auf &Querformat");
const QString kTippHoch = QStringLiteral("Umschalten auf &Hochformat");

FlexGrid* tabellenGrid(QWidget* eltern, const char* name, const QString& text)
{
    auto* g = new FlexGrid(eltern);
    g->setObjectName(QLatin1String(name));
    g->tabellenAnsicht()->setAccessibleName(text);
    g->setAuswahlZeigen(false); // selected cells are never drawn highlighted
    return g;
}
} // namespace

frmDruckVorschau::frmDruckVorschau(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_vorgaben(std::move(vorgaben))
{
    setObjectName(QStringLiteral("frmDruckVorschau"));
    setWindowTitle(QStringLiteral("  Kassolo Monatsübersicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Symbole::symbol(QStringLiteral("muenze")));

    menuLeiste = new QMenuBar(this);
    QMenu* druck = menuLeiste->addMenu(QStringLiteral("&Druckoptionen"));
    druck->setObjectName(QStringLiteral("mnuDruck"));
    mnuPrint = druck->addAction(QStringLiteral("&Monatsansicht Drucken"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuQerformat = druck->addAction(QStringLiteral("&Umschalten auf Querformat"));
    mnuQerformat->setObjectName(QStringLiteral("mnuQerformat"));
    mnuQerformat->setCheckable(true);
    mnuQerformat->setVisible(false);
    mnuQerformat->setEnabled(false);
    druck->addSeparator()->setObjectName(QStringLiteral("sepExport"));
    mnuExport = druck->addAction(QStringLiteral("&Export HTML"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    const int m = menuLeiste->sizeHint().height();
    menuLeiste->setGeometry(0, 0, px(11880), m);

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

    auto knopf = [&](const char* name, const QString& text, int oben, int breite, const QString& tipp) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QLatin1String(name));
        k->setFont(fett);
        k->setAutoDefault(false);
        if (!tipp.isEmpty())
            k->setToolTip(tipp);
        platz(k, 9960, oben, breite, 795, m);
        return k;
    };
    chkQuer = knopf("chkQuer", kQuer, 900, kKnopfBreite, kTippQuer);
    chkQuer->setCheckable(true);
    Command5 = knopf("Command5", QStringLiteral("&Export HTML"), 1740, kKnopfBreite, QString());
    Check2 = knopf("Check2", QStringLiteral("&Ausgaben zusammenfassen"), 2580, kKnopfBreite,
                   QStringLiteral("Fixe Kosten und sonstige Kosten zu Ausgaben zusammenfassen."));
    Check2->setCheckable(true);
    Command1 =
        knopf("Command1", QStringLiteral("&Drucken"), 3420, kKnopfBreite + 15, QStringLiteral("Drucke Monatsansicht"));
    Command1->setIcon(Symbole::symbol(QStringLiteral("drucken")));
    cmdClose = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    platz(cmdClose, 11280 + kMehr, 7500, 555, 555, m);

    // The combined table lies behind the month table, at its place.
    grdAusgaben = tabellenGrid(this, "grdAusgaben", QStringLiteral("Monatsübersicht mit zusammengefassten Ausgaben"));
    grdDruckMonat = tabellenGrid(this, "grdDruckMonat", QStringLiteral("Monatsübersicht"));
    for (FlexGrid* g : {grdAusgaben, grdDruckMonat})
        platz(g, 180, 120, 9580, 7145, m);
    grdDruckMonat->raise();

    connect(cboMonat, &QComboBox::activated, this, [this] { cboMonat_Click(); });
    connect(chkQuer, &QPushButton::clicked, this, [this] { chkQuer_Click(); });
    connect(Check2, &QPushButton::clicked, this, [this] { Check2_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(mnuExport, &QAction::triggered, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MonatDrucken(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { MonatDrucken(); });
    connect(mnuQerformat, &QAction::triggered, this, [this] { mnuQerformat_Click(); });
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() >= px(9900))
            w->setProperty("rechts", w->x() - px(9960));
    Barrierefrei::namenSetzen(this);
    groesseUndMitte(this, px(11880 + kMehr), m + px(8100));

    // The load: the main window's month, then the month table.
    m_laden = true;
    cboMonat->setCurrentIndex(m_vorgaben.monatIndex);
    Global::gMonatIndex = cboMonat->currentIndex();
    MonatTabelleFuellen();
    m_laden = false;
}

void frmDruckVorschau::MonatTabelleFuellen()
{
    Check2->setChecked(false);
    MonatsUebersicht::monatTabelleFuellen(
        *grdDruckMonat->tabelle(), quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), Global::gMonatIndex);
    grdDruckMonat->show();
}

void frmDruckVorschau::AusgabenZusammenfassen()
{
    if (!Check2->isChecked()) {
        MonatTabelleFuellen();
        return;
    }
    grdDruckMonat->hide();
    MonatsUebersicht::ausgabenTabelleFuellen(
        *grdAusgaben->tabelle(), quellen(m_buch, m_vorgaben, m_summen, cboMonat->currentText()), Global::gMonatIndex);
}

void frmDruckVorschau::HochformatEinstellen()
{
    MonatsUebersicht::hochformatEinstellen(*grdDruckMonat->tabelle(), *grdAusgaben->tabelle());
}

void frmDruckVorschau::QuerformatEinstellen()
{
    MonatsUebersicht::querformatEinstellen(*grdDruckMonat->tabelle(), *grdAusgaben->tabelle());
}

void frmDruckVorschau::cboMonat_Click()
{
    if (m_laden)
        return;
    Global::gMonatIndex = cboMonat->currentIndex();
    // The main window takes the month first: its filters, sums and balance line.
    emit monatGewaehlt(Global::gMonatIndex);
    if (Check2->isChecked())
        AusgabenZusammenfassen();
    else
        MonatTabelleFuellen();
}

void frmDruckVorschau::chkQuer_Click()
{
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
    e.randLinksRechts = e.querformat ? 900 : 600;
    e.randObenUnten = 330;
    e.druckerDialog = true;
    const FlexGrid* g = Check2->isChecked() ? grdAusgaben : grdDruckMonat;
    // A cancelled dialog prints nothing; a failed print has been reported by the print.
    TabellenDruck::drucken(this, *g->tabelle(), e);
}

QString frmDruckVorschau::dateiVorschlag() const
{
    return (Check2->isChecked() ? QStringLiteral("Monat-2 ") : QStringLiteral("Monat ")) +
           QString::number(Global::gMonatIndex + 1) + QStringLiteral(".html");
}

bool frmDruckVorschau::Command5_Click()
{
    const FlexGrid* g = Check2->isChecked() ? grdAusgaben : grdDruckMonat;
    return HtmlExport::speichernUndOeffnen(this, FlexTabelleHtml(*g->tabelle()), dateiVorschlag());
}

void frmDruckVorschau::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    HochformatEinstellen();
}

void frmDruckVorschau::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized() || !Command5)
        return;
    // The grids take the room left of the buttons.
    const int m = menuLeiste->height();
    menuLeiste->resize(width(), m);
    rechteSpalteSetzen(this);
    const int hoehe = std::max(50, height() - m - px(955));
    const int breite = std::max(50, width() - px(kKnopfBreite + 500));
    for (FlexGrid* g : {grdAusgaben, grdDruckMonat})
        g->setGeometry(px(180), m + px(120), breite, hoehe);
}
