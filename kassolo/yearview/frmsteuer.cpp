/*
 * Shows the table of tax-deductible costs in a window of fixed size. The constructor builds the
 * controls, fills the grid's table once through SteuerTabelle and then fits grid, window and
 * buttons to it; the fit runs again at the first showing. Print and HTML export later read that
 * same table and do not go back to the book.
 */
#include "yearview/frmsteuer.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"
#include "grundwerte/twips.h"
#include "yearview/steuertabelle.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace kassolo {

namespace {

// Sets only the size; fensterAnpassen gives the position. Auto-default is off so that Enter in the
// dialog does not press the button.
QPushButton* knopf(const QString& text, const char* name, int breiteTwips, QWidget* eltern)
{
    auto* k = Formbau::neu<QPushButton>(eltern, QLatin1String(name), {}, text);
    QFont f = k->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    k->setFont(f);
    k->setAutoDefault(false);
    k->resize(Twips::px(breiteTwips), Twips::px(555));
    return k;
}
} // namespace

frmSteuer::frmSteuer(Buch& buch, QWidget* parent) : QDialog(parent), m_buch(buch)
{
    setObjectName(QStringLiteral("frmSteuer"));
    setWindowTitle(QStringLiteral("Steuerabzugfähige  Kosten"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    VSFlexGrid1 = Formbau::neu<FlexGrid>(this, QStringLiteral("VSFlexGrid1"), {});
    VSFlexGrid1->tabellenAnsicht()->setAccessibleName(QStringLiteral("Steuerabzugfähige Kosten"));
    Command5 = knopf(QStringLiteral("&Export HTML"), "Command5", 1980, this);
    Command1 = knopf(QStringLiteral("&Drucken"), "Command1", 1815, this);
    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());
    Command2->resize(Twips::px(555), Twips::px(555));

    connect(Command1, &QPushButton::clicked, this, &frmSteuer::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmSteuer::Command5_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // The fill comes before the fit, which reads the row count and the column widths.
    fuellen();
    fensterAnpassen();
    // Sized and placed once more at the first showing, after the dialog's own show handling.
    Formbau::erstesZeigen(this, [this] { fensterAnpassen(); });
    Barrierefrei::namenSetzen(this);
}

void frmSteuer::fuellen()
{
    // The book the main window holds open; while it has let go of it, the book's file.
    std::shared_ptr<Datenbank> buch = m_buch.datenbank();
    // With neither an open database nor a file name, buch stays null and is handed on like that. A
    // database opened here is held by the local pointer, which lets go of it on return.
    if (!buch && !m_buch.datei().isEmpty()) {
        QString meldung;
        buch = Jahresbuch::oeffnen(Global::gDatenPfad + m_buch.datei(), &meldung);
    }
    SteuerTabelle::fuellen(*VSFlexGrid1->tabelle(), buch);
}

// Works in pixels from the table's twips: first the grid within the screen's limits, then the
// window around it, then the buttons along the lower edge. It depends only on the table, the
// buttons and the screen, so it can be repeated.
void frmSteuer::fensterAnpassen()
{
    const FlexTabelle& t = *VSFlexGrid1->tabelle();
    QRect schirm(0, 0, 1024, 768);
    if (QScreen* s = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
        schirm = s->availableGeometry();
    // Room for the window frame, which is not known before the window is shown.
    const int rahmenBreite = 16;
    const int rahmenHoehe = 40;
    const int knopfHoehe = Command1->height();
    const int abstand = 4;

    int breite = Twips::px(t.gesamtBreite() + 100);
    // Takes the height of the first row for all rows: 20 rows of 255 twips give 5100, with the 400
    // extra 5500 twips.
    int hoehe = Twips::px(t.zeilenHoehe(0) * t.zeilen() + 400);
    // The window never leaves the screen; the grid scrolls instead.
    const int maxBreite = schirm.width() - rahmenBreite - 2 * abstand;
    // On the fallback screen with buttons 37 pixels high, 768 - 40 - 37 - 12 leaves 679 pixels for
    // the grid.
    const int maxHoehe = schirm.height() - rahmenHoehe - knopfHoehe - 3 * abstand;
    // The lower bound is applied last and wins over the screen limit, so the grid keeps at least
    // 200 by 80 pixels.
    breite = std::max(200, std::min(breite, maxBreite));
    hoehe = std::max(80, std::min(hoehe, maxHoehe));
    VSFlexGrid1->setGeometry(0, 0, breite, hoehe);

    // A narrow table must not push the buttons over each other. The four gaps are the two outer
    // edges and the spaces between the three buttons.
    const int innenBreite =
        std::max(breite + abstand, Command5->width() + Command1->width() + Command2->width() + 4 * abstand);
    const int innenHoehe = hoehe + knopfHoehe + 2 * abstand;
    setFixedSize(innenBreite, innenHoehe);
    const int knopfOben = innenHoehe - knopfHoehe - abstand;
    Command5->move(abstand, knopfOben);
    Command1->move(Command5->x() + Command5->width() + abstand, knopfOben);
    Command2->move(innenBreite - Command2->width() - abstand, knopfOben);
    // Centres the window including the assumed frame: an inner width of 800 on a 1024 screen gives
    // (1024 - 800 - 16) / 2 = 104 pixels on the left.
    move(schirm.x() + (schirm.width() - innenBreite - rahmenBreite) / 2,
         schirm.y() + (schirm.height() - innenHoehe - rahmenHoehe) / 2);
}

void frmSteuer::Command1_Click()
{
    TabellenDruck::Einstellungen e;
    // The title depends on today's date, while the proposed file name of the export depends on the
    // book's year.
    e.titel = SteuerTabelle::druckTitel(QDate::currentDate());
    e.querformat = true;
    e.randLinksRechts = 640;
    e.randObenUnten = 640;
    e.druckerDialog = true;
    TabellenDruck::drucken(this, *VSFlexGrid1->tabelle(), e);
}

void frmSteuer::Command5_Click()
{
    HtmlExport::speichernUndOeffnen(this, FlexTabelleHtml(*VSFlexGrid1->tabelle()),
                                    SteuerTabelle::dateiName(m_buch.jahr()));
}

} // namespace kassolo
