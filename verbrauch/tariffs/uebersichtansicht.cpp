/*
 * Two widgets show the yearly cost statement and the month listing in a grid, each with buttons
 * for printing and HTML export. A build fetches the current inputs through the callback, fills the
 * grid's table, applies it to the display and then places the controls, because the grid's width
 * follows from the column widths just set. Printing and exporting take the table as last built and
 * read no inputs again. The listing also has tick boxes whose changes take effect only through its
 * refresh button.
 */
#include "tariffs/uebersichtansicht.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"
#include "tariffs/uebersicht.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QTableView>

namespace verbrauch {

namespace {
// Qt stacks override cursors, so each set needs its own restore; tying the pair to a scope
// restores the cursor on every way out.
struct WarteZeiger {
    WarteZeiger() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WarteZeiger() { QApplication::restoreOverrideCursor(); }
};

// The margin applies to all four sides, 640 for the statement and 540 for the listing. The date in
// the title is that of the click, not of the build.
TabellenDruck::Einstellungen druckEinstellungen(int rand)
{
    TabellenDruck::Einstellungen e;
    e.titel = Uebersicht::druckTitel(QDate::currentDate());
    e.querformat = false;
    e.randLinksRechts = rand;
    e.randObenUnten = rand;
    e.druckerDialog = true;
    return e;
}
} // namespace

namespace Uebersicht {
bool exportieren(QWidget* besitzer, const FlexTabelle& t, const QString& pfad)
{
    return HtmlExport::schreibenUndOeffnen(besitzer, pfad, [&t](const QString& ziel, QString* grund) {
        // Set inside the callback, so the wait cursor covers just the conversion and the writing.
        // The table is captured by reference and must outlive the callback.
        WarteZeiger warten;
        return FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(t), ziel, grund);
    });
}
} // namespace Uebersicht

// ---- cost statement ----------------------------------------------------------------

UebersichtAnsicht::UebersichtAnsicht(Verbrauchsjahr& jahr, EingabenQuelle eingaben, QWidget* parent)
    : QWidget(parent), m_jahr(jahr), m_eingaben(std::move(eingaben))
{
    setObjectName(QStringLiteral("Frame4Inhalt"));
    grdDruck = Formbau::neu<FlexGrid>(this, QStringLiteral("grdDruck"), {});
    grdDruck->tabellenAnsicht()->setAccessibleName(QStringLiteral("Jahresübersicht"));
    // The column count is set before the first build, since a resize can already run anordnen,
    // which sums over the columns.
    grdDruck->tabelle()->setSpalten(8);
    cmdDrucken = Formbau::neu<QPushButton>(this, QStringLiteral("cmdDrucken"), {}, QStringLiteral("&Drucken"));
    cmdDrucken->setToolTip(QStringLiteral("Übersicht drucken"));
    cmdExpHtml = Formbau::neu<QPushButton>(this, QStringLiteral("cmdExpHtml"), {}, QStringLiteral("&Export HTML"));
    connect(cmdDrucken, &QPushButton::clicked, this, &UebersichtAnsicht::cmdDrucken_Click);
    connect(cmdExpHtml, &QPushButton::clicked, this, &UebersichtAnsicht::cmdExpHtml_Click);
    Barrierefrei::namenSetzen(this);
}

void UebersichtAnsicht::UebersichtErstellen()
{
    const UebersichtEingaben e = m_eingaben();
    m_aktMonat = e.aktMonat;
    // The qualification is needed: the member of the same name hides the free function inside the
    // class.
    verbrauch::UebersichtErstellen(*grdDruck->tabelle(), m_jahr, e);
    grdDruck->darstellungAnwenden();
    anordnen();
}

// All lengths are in twips. With columns adding up to 9400 the grid is 9715 wide and the buttons
// start at 155 + 9715 + 395 = 10265. The window's width plays no part; only the grid's height
// follows the window.
void UebersichtAnsicht::anordnen()
{
    const FlexTabelle& t = *grdDruck->tabelle();
    int breite = 315;
    for (int s = 0; s < t.spalten(); ++s)
        breite += t.spaltenBreite(s);
    // Without the lower bound of 0 a window under 1000 twips high would give a negative height.
    const int hoehe = std::max(0, Twips::twips(height()) - 1000);
    grdDruck->setGeometry(Twips::rechteck(155, 155, breite, hoehe));
    const int links = 155 + breite + 395;
    const int knopfHoehe = Twips::twips(cmdDrucken->sizeHint().height());
    cmdDrucken->setGeometry(Twips::rechteck(links, 215, 1555, knopfHoehe));
    cmdExpHtml->setGeometry(Twips::rechteck(links, knopfHoehe + 255, 1555, knopfHoehe));
}

void UebersichtAnsicht::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen();
}

void UebersichtAnsicht::cmdDrucken_Click()
{
    TabellenDruck::drucken(this, *grdDruck->tabelle(), druckEinstellungen(640));
}

void UebersichtAnsicht::cmdExpHtml_Click()
{
    // The month was stored by the last build, so the file name fits the exported content even if
    // the main window's month has changed since.
    Uebersicht::exportieren(this, *grdDruck->tabelle(), Uebersicht::exportPfad(m_jahr, m_aktMonat));
}

// ---- listing of the chosen meters ---------------------------------------------------

AuswahlAnsicht::AuswahlAnsicht(Verbrauchsjahr& jahr, EingabenQuelle eingaben, QWidget* parent)
    : QWidget(parent), m_jahr(jahr), m_eingaben(std::move(eingaben))
{
    setObjectName(QStringLiteral("fraDruckeInhalt"));
    grdDruckAlle = Formbau::neu<FlexGrid>(this, QStringLiteral("grdDruckAlle"), {});
    grdDruckAlle->tabellenAnsicht()->setAccessibleName(QStringLiteral("Monatsliste"));
    grdDruckAlle->tabelle()->setSpalten(6);
    // Every box starts ticked. QCheckBox::clicked does not fire for setChecked, so presetting the
    // tick does not light up the refresh button.
    auto kasten = [this](const char* name, const QString& text) {
        auto* c = Formbau::neu<QCheckBox>(this, QLatin1String(name), {}, text);
        c->setChecked(true);
        connect(c, &QCheckBox::clicked, this, &AuswahlAnsicht::auswahlGeaendert);
        return c;
    };
    chkStrom = kasten("chkStrom", QStringLiteral("Strom"));
    chkStromNS = kasten("chkStromNS", QStringLiteral("Nachtstrom"));
    chkWasser = kasten("chkWasser", QStringLiteral("Wasser"));
    chkAbwasser = kasten("chkAbwasser", QStringLiteral("Abwasser"));
    chkGas = kasten("chkGas", QStringLiteral("Gas"));
    cmdTabelle = Formbau::neu<QPushButton>(this, QStringLiteral("cmdTabelle"), {},
                                           QStringLiteral("Werte in Tabelle aktualisieren"));
    cmdTabelle->setEnabled(false);
    Command11 = Formbau::neu<QPushButton>(this, QStringLiteral("Command11"), {}, QStringLiteral("&Drucken"));
    Command11->setToolTip(QStringLiteral("Übersicht drucken"));
    Command10 = Formbau::neu<QPushButton>(this, QStringLiteral("Command10"), {}, QStringLiteral("&Export HTML"));
    connect(cmdTabelle, &QPushButton::clicked, this, &AuswahlAnsicht::cmdTabelle_Click);
    connect(Command11, &QPushButton::clicked, this, &AuswahlAnsicht::Command11_Click);
    connect(Command10, &QPushButton::clicked, this, &AuswahlAnsicht::Command10_Click);
    Barrierefrei::namenSetzen(this);
}

void AuswahlAnsicht::AuswahlTabelleErstellen()
{
    const UebersichtEingaben e = m_eingaben();
    m_aktMonat = e.aktMonat;
    // The order must match the block order of the listing: day, night, water, waste water, gas.
    // All entries are bool, so a swap would still compile and show the wrong meter.
    const ZaehlerAuswahl gewaehlt{chkStrom->isChecked(), chkStromNS->isChecked(), chkWasser->isChecked(),
                                  chkAbwasser->isChecked(), chkGas->isChecked()};
    verbrauch::AuswahlTabelleErstellen(*grdDruckAlle->tabelle(), m_jahr, e, gewaehlt);
    grdDruckAlle->darstellungAnwenden();
    anordnen();
}

// Runs on every click without comparing with the listing shown, so ticking a box off and on again
// also leaves the button enabled.
void AuswahlAnsicht::auswahlGeaendert()
{
    // A changed choice only lights up the refresh button; the listing stays as built.
    cmdTabelle->setEnabled(true);
    cmdTabelle->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
}

void AuswahlAnsicht::cmdTabelle_Click()
{
    AuswahlTabelleErstellen();
    // Reset after the rebuild, when the listing matches the boxes again; the empty style sheet
    // takes the green away.
    cmdTabelle->setEnabled(false);
    cmdTabelle->setStyleSheet(QString());
}

// Stacks the controls to the right of the grid with a running top position. With a button height
// of 400 the buttons stand at 215 and 735, the boxes from 1495 to 2815 in steps of 330, and the
// refresh button at 3265.
void AuswahlAnsicht::anordnen()
{
    const FlexTabelle& t = *grdDruckAlle->tabelle();
    int breite = 315;
    for (int s = 0; s < t.spalten(); ++s)
        breite += t.spaltenBreite(s);
    const int hoehe = std::max(0, Twips::twips(height()) - 1000);
    grdDruckAlle->setGeometry(Twips::rechteck(155, 155, breite, hoehe));
    const int links = 155 + breite + 255;
    const int knopfHoehe = Twips::twips(Command11->sizeHint().height());
    int oben = 215;
    for (QPushButton* k : {Command11, Command10}) {
        k->setGeometry(Twips::rechteck(links, oben, 1555, knopfHoehe));
        oben += knopfHoehe + 120;
    }
    oben += 240;
    for (QCheckBox* c : {chkStrom, chkStromNS, chkWasser, chkAbwasser, chkGas}) {
        c->setGeometry(Twips::rechteck(links, oben, 1800, 300));
        oben += 330;
    }
    oben += 120;
    // The refresh button keeps its whole caption where the font needs more than its width.
    const int tabelleBreite = std::max(1555, Twips::twips(cmdTabelle->sizeHint().width()));
    cmdTabelle->setGeometry(Twips::rechteck(links, oben, tabelleBreite, knopfHoehe));
}

void AuswahlAnsicht::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen();
}

void AuswahlAnsicht::Command11_Click()
{
    TabellenDruck::drucken(this, *grdDruckAlle->tabelle(), druckEinstellungen(540));
}

void AuswahlAnsicht::Command10_Click()
{
    // The listing has its own file name, so it does not overwrite the statement exported for the
    // same month.
    Uebersicht::exportieren(this, *grdDruckAlle->tabelle(), Uebersicht::listenExportPfad(m_jahr, m_aktMonat));
}

} // namespace verbrauch
