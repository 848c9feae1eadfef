/*
 * Builds a small dialog of fixed size that offers two programs and starts the chosen one. The
 * constructor creates the widgets, lays them out and connects their signals. The choice is held by
 * the radio buttons alone until Command1_Click reads it and passes a program name to
 * Programmstart::starten. Cancelling closes the dialog without starting anything, and the picture
 * and the text link open the same help page.
 */
#include "startwindow/frmwarlplus.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"
#include "startwindow/programmstart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kassolo {

frmWarlPlus::frmWarlPlus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarlPlus"));
    setWindowTitle(QStringLiteral(" Warlino auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Option1[0] = Formbau::neu<QRadioButton>(this, QStringLiteral("Option1_0"), {}, QStringLiteral("Warlino Standard"));
    // Command1_Click tests only Option1[0], so with neither button checked it would start
    // WarlinoPlus.
    Option1[0]->setChecked(true);
    Option1[1] = Formbau::neu<QRadioButton>(this, QStringLiteral("Option1_1"), {},
                                            QStringLiteral("Warlino PLUS  (Zusätzliche Spalte für Märkte)"));
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {}, QStringLiteral("Auswahl übernehmen"));
    Command1->setDefault(true);
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {}, QStringLiteral("&Abbrechen"));
    Image1 = Formbau::neu<BildKnopf>(this, QStringLiteral("Image1"), {}, QStringLiteral("einkauf"),
                                     QStringLiteral("Mehr Info"), QString());
    // A link, so that the help page can be reached with the keyboard too.
    Label1 = Formbau::neu<QLabel>(this, QStringLiteral("Label1"), {},
                                  QStringLiteral("<a href=\"hilfe\" style=\"color:#000080;\">Mehr Info</a>"));
    Label1->setAccessibleName(QStringLiteral("Mehr Info"));
    Label1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(10);
    spalte->addWidget(Option1[0]);
    spalte->addWidget(Option1[1]);
    auto* info = new QHBoxLayout;
    info->addWidget(Image1);
    info->addWidget(Label1);
    info->addStretch();
    spalte->addLayout(info);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    spalte->addLayout(knoepfe);
    // The size hint comes from the finished layout, so this has to follow the last widget added;
    // taken earlier it would fix the window too small.
    setFixedSize(sizeHint());

    connect(Command1, &QPushButton::clicked, this, &frmWarlPlus::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
    connect(Image1, &QAbstractButton::clicked, this, &frmWarlPlus::Image1_Click);
    // The signal carries the link's href, which the slot takes no parameter for and Qt therefore
    // drops: "hilfe" only makes the text a link and is not opened as an address.
    connect(Label1, &QLabel::linkActivated, this, &frmWarlPlus::Image1_Click);
    Barrierefrei::namenSetzen(this);
}

void frmWarlPlus::Command1_Click()
{
    // The extended edition is not looked for beforehand: when it is missing the window just closes.
    Programmstart::starten(Option1[0]->isChecked() ? Programmstart::Warlino : Programmstart::WarlinoPlus);
    accept();
}

// The parts are joined without a separator, so gProgPfad has to end with "/": "/opt/k/" gives
// "/opt/k/Hilfe/warlino.htm".
void frmWarlPlus::Image1_Click() { Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/warlino.htm")); }

} // namespace kassolo
