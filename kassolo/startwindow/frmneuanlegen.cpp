/*
 * Turns a click on a radio button into a stored value that outlives the dialog's return code. Each
 * visible option writes m_wahl when it is switched on, and the ways of ending the dialog decide
 * only whether that value is kept. Ending with Accepted leaves m_wahl as it is, which is still
 * Wahl::Keine if no option was clicked, so wahl() has to be read and not just the result of the
 * dialog.
 */
#include "startwindow/frmneuanlegen.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kassolo {

frmNeuAnlegen::frmNeuAnlegen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNeuAnlegen"));
    setWindowTitle(QStringLiteral("Kassolo anlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* aussen = new QVBoxLayout(this);
    auto* rahmen =
        Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {}, QStringLiteral("Treffen Sie eine Auswahl"));
    auto* spalte = new QVBoxLayout(rahmen);
    auto* gruppe = new QButtonGroup(this);
    const QString texte[3] = {QString(), QStringLiteral("Neues Jahr anlegen"),
                              QStringLiteral("weiteres Kassolo für dieses Jahr anlegen")};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = Formbau::neu<QRadioButton>(rahmen, QStringLiteral("Option1_%1").arg(i), {}, texte[i]);
        gruppe->addButton(Option1[i], i);
        if (i > 0)
            spalte->addWidget(Option1[i]);
    }
    Option1[0]->setVisible(false);
    Option1[0]->setAccessibleName(QStringLiteral("Keine Auswahl"));
    // The button group is exclusive, so checking this one leaves both visible options unmarked and
    // the first click on either emits toggled(true).
    Option1[0]->setChecked(true);
    aussen->addWidget(rahmen);

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {}, QStringLiteral("&Abbrechen"));
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {}, QStringLiteral("&Auswahl übernehmen"));
    Command2->setDefault(true);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Command2);
    knoepfe->addWidget(Command1);
    aussen->addLayout(knoepfe);
    setFixedSize(sizeHint());

    // Changing the option emits toggled for both buttons, with false for the one that loses its
    // mark; only the true signal may write m_wahl.
    connect(Option1[1], &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_wahl = Wahl::NeuesJahr;
    });
    connect(Option1[2], &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_wahl = Wahl::WeiteresBuch;
    });
    connect(Command1, &QPushButton::clicked, this, &frmNeuAnlegen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    Barrierefrei::namenSetzen(this);
}

void frmNeuAnlegen::Command1_Click()
{
    m_wahl = Wahl::Keine;
    // Calls done() directly because reject() is overridden here and would end with Accepted.
    done(QDialog::Rejected);
}

void frmNeuAnlegen::keyPressEvent(QKeyEvent* e)
{
    // QDialog answers Escape with reject(), which here keeps the choice; going through Command1
    // makes Escape cancel instead.
    if (e->key() == Qt::Key_Escape) {
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kassolo
