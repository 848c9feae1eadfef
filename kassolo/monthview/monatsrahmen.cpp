/*
 * Builds a window's menu, month list and close button step by step and keeps them in place when it
 * is resized. menueAufbauen comes first, since the menu height it returns is the offset the other
 * building steps take. fertigstellen comes last, because it marks and names the child widgets that
 * exist by then. After that, resizeEvent moves the marked column and gives the tables the
 * remaining room.
 */
#include "monthview/monatsrahmen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "tabellen/flexgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>

namespace kassolo {

using namespace MonatsFenster;

MonatsRahmen::MonatsRahmen(Buch& buch, MonatsFenster::Vorgaben vorgaben, const QString& name, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_vorgaben(std::move(vorgaben))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("  Kassolo Monatsübersicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Symbole::symbol(QStringLiteral("muenze")));
}

int MonatsRahmen::menueAufbauen(const std::function<void(QMenu*)>& weitere)
{
    menuLeiste = new QMenuBar(this);
    QMenu* druck = menuLeiste->addMenu(QStringLiteral("&Druckoptionen"));
    druck->setObjectName(QStringLiteral("mnuDruck"));
    mnuPrint = druck->addAction(QStringLiteral("&Monatsansicht Drucken"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    // An empty function is skipped, as calling one would throw std::bad_function_call; added
    // entries land between printing and the separator.
    if (weitere)
        weitere(druck);
    druck->addSeparator()->setObjectName(QStringLiteral("sepExport"));
    mnuExport = druck->addAction(QStringLiteral("&Export HTML"));
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    const int m = menuLeiste->sizeHint().height();
    menuLeiste->setGeometry(0, 0, px(11880), m);
    return m;
}

QFont MonatsRahmen::spaltenSchrift() const
{
    QFont fett = font();
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    return fett;
}

void MonatsRahmen::monatsWahlAufbauen(int menuHoehe)
{
    Label1 = new QLabel(QStringLiteral("Auswahl Monat"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(spaltenSchrift());
    Label1->setAlignment(Qt::AlignCenter);
    platz(Label1, 9960, 120, kKnopfBreite, 255, menuHoehe);
    cboMonat = monatsListe(this);
    platz(cboMonat, 9960, 420, kKnopfBreite, 360, menuHoehe);
    Label1->setBuddy(cboMonat);
}

void MonatsRahmen::schliessenAufbauen(int menuHoehe)
{
    cmdClose = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    platz(cmdClose, 11280 + kMehr, 7500, 555, 555, menuHoehe);
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

void MonatsRahmen::fertigstellen(int menuHoehe)
{
    // Direct children from 9900 twips rightwards get their distance from 9960, the column's left
    // edge, as the property "rechts"; the slack of 60 also catches a control placed slightly
    // further left. A control created after this call carries no mark.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() >= px(9900))
            w->setProperty("rechts", w->x() - px(9960));
    Barrierefrei::namenSetzen(this);
    groesseUndMitte(this, px(11880 + kMehr), menuHoehe + px(8100));
}

bool MonatsRahmen::monatUebernehmen()
{
    // Filling the list while loading must not reach the main window as a choice of the user.
    if (m_laden)
        return false;
    m_monatIndex = cboMonat->currentIndex();
    emit monatGewaehlt(m_monatIndex);
    return true;
}

void MonatsRahmen::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Resize events can arrive before the derived window has created Command5. Nothing is laid out
    // until then, so menuLeiste must exist before Command5 does.
    if (isMinimized() || !Command5)
        return;
    // The tables take the room left of the buttons.
    const int m = menuLeiste->height();
    menuLeiste->resize(width(), m);
    rechteSpalteSetzen(this);
    // The floor of 50 pixels keeps the tables' size positive in a very small window.
    const int hoehe = std::max(50, height() - m - px(955));
    const int breite = std::max(50, width() - px(kKnopfBreite + 500));
    for (FlexGrid* g : m_tabellen)
        g->setGeometry(px(180), m + px(120), breite, hoehe);
}

} // namespace kassolo
