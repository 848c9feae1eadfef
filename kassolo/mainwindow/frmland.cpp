/*
 * Builds a fixed-size white dialog that tells the user which currency and separator settings to
 * check. The constructor does all the work: headings, then a two-column table of text and sample
 * sign, then the close button, stacked in one vertical layout. The button ends the dialog through
 * accept().
 */
#include "mainwindow/frmland.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const char* kBlau = "color: #000080;";

QLabel* ueberschrift(QWidget* eltern, const QString& text)
{
    auto* l = Formbau::neu<QLabel>(eltern, QString(), {}, text);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QLatin1String(kBlau));
    l->setWordWrap(true);
    return l;
}
} // namespace

frmLand::frmLand(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLand"));
    setWindowTitle(QStringLiteral("   Länder - Einstellungen überprüfen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing only hides the dialog; the object lives on until its parent or its creator deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(Twips::px(9375), Twips::px(6315));

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ueberschrift(this, QStringLiteral("Das Kassolo funktioniert nur einwandfrei bei korrekten Länder "
                                                        "-Einstellungen.")));
    spalte->addWidget(
        ueberschrift(this, QStringLiteral("Überprüfen Sie ob alle Einstellungen den Vorgaben entspechen")));
    spalte->addWidget(ueberschrift(this, QStringLiteral("Sie können die Einstellungen unter Systemsteuerung / "
                                                        "Ländereinstellungern überprüfen und anpassen.")));
    spalte->addSpacing(12);

    struct Zeile {
        const char* text;
        const char* wert;
        int groesse;
    };
    // The texts hold the euro sign and umlauts, which is why the labels below decode them with
    // fromUtf8; Latin-1 decoding would garble them. The size is in points and applies to the
    // sample sign alone, so that a lone comma or full stop stays readable.
    const Zeile zeilen[] = {
        {"Nationale Währungseinheit: Standard ist €", "€", 18},
        {"Internationale Währungseinheit (max. 3 Stellen): EUR", "EUR", 18},
        {"Dezimal-Trennzeichen: Standard ist  ,  (Komma)", ",", 24},
        {"Tausender-Trennzeichen: Standard ist  .  (Punkt)", ".", 24},
    };
    auto* tabelle = new QGridLayout;
    int r = 0;
    for (const Zeile& z : zeilen) {
        auto* text = Formbau::neu<QLabel>(this, QString(), {}, QString::fromUtf8(z.text));
        auto* wert = Formbau::neu<QLabel>(this, QString(), {}, QString::fromUtf8(z.wert));
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(z.groesse);
        f.setBold(true);
        wert->setFont(f);
        wert->setStyleSheet(QLatin1String(kBlau));
        wert->setAlignment(Qt::AlignCenter);
        tabelle->addWidget(text, r, 0);
        tabelle->addWidget(wert, r, 1);
        ++r;
    }
    // Spare width goes to the text column, which keeps the sample signs together at the right
    // edge.
    tabelle->setColumnStretch(0, 1);
    spalte->addLayout(tabelle);
    spalte->addStretch();

    cmdSchliessen = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdSchliessen"), {}, QStringLiteral("schliessen"),
                                            QStringLiteral("Fenster schließen"), QString());
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdSchliessen);
    spalte->addLayout(unten);
    connect(cmdSchliessen, &QAbstractButton::clicked, this, &QDialog::accept);
    // Needs the size set by setFixedSize() above: the centre of the free screen area less half the
    // dialog gives its top left corner. Without a screen the position is left to the system.
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        move(bildschirm->availableGeometry().center() - rect().center());
    // Comes last, when the labels and the button exist as children of the dialog.
    Barrierefrei::namenSetzen(this);
}

} // namespace kassolo
