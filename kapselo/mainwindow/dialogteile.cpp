/*
 * Builds and styles the common parts of the dialogs and picks the folder they open with. The
 * helpers keep no state; two of them depend on what another part set up before, markieren() on the
 * style text from knopf() and wertBeschriftung() on the label's object name.
 */
#include "mainwindow/dialogteile.h"

#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QPushButton>

namespace kapselo {

namespace {
QString knopfStil(const char* farbe, double punkte)
{
    return QStringLiteral("QPushButton { background: %1; font-weight: bold; font-size: %2pt; "
                          "border: 1px solid #5a6c80; border-radius: 2px; padding: 2px; }")
        .arg(QLatin1String(farbe))
        .arg(punkte);
}
} // namespace

void Dialogteile::flaecheEinrichten(QWidget* dialog, int breiteTwips, int hoeheTwips)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(Twips::px(breiteTwips), Twips::px(hoeheTwips));
    dialog->setAutoFillBackground(true);
    QPalette p = dialog->palette();
    p.setColor(QPalette::Window, QColor(174, 205, 240));
    dialog->setPalette(p);
}

QLabel* Dialogteile::ueberschrift(QWidget* dialog, const Formbau::Platz& platz, const QString& text)
{
    auto* l = Formbau::neu<QLabel>(dialog, "Label1", platz, text);
    l->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 12pt; font-weight: bold; color: rgb(192, 0, 0); "
                                    "background: transparent;"));
    l->setWordWrap(true);
    return l;
}

QPushButton* Dialogteile::knopf(QWidget* dialog, const QString& name, const Formbau::Platz& platz, const QString& text,
                                double punkte)
{
    auto* k = Formbau::neu<QPushButton>(dialog, name, platz, text);
    k->setStyleSheet(knopfStil("#b7dbf5", punkte));
    // Buttons in a QDialog otherwise become the Enter button when focused; turned off, Enter goes
    // to the one the dialog sets as default.
    k->setAutoDefault(false);
    return k;
}

void Dialogteile::markieren(QPushButton* knopf)
{
    // Swaps the colour inside the style text, so it works on buttons from knopf() and the colour
    // must read the same in both places. A second call changes nothing.
    knopf->setStyleSheet(knopf->styleSheet().replace(QStringLiteral("#b7dbf5"), QStringLiteral("#c0ffc0")));
}

void Dialogteile::wertBeschriftung(QLabel* wert, const QString& beschriftung)
{
    auto* l = new QLabel(beschriftung, wert->parentWidget());
    // A value named "Label2" gets a caption named "Label2Beschriftung".
    l->setObjectName(wert->objectName() + QStringLiteral("Beschriftung"));
    l->setBuddy(wert);
    l->hide();
}

bool Dialogteile::anfangen(LaufwerkOrdnerWahl* wahl, QLabel* ueberschrift, const QString& letzter,
                           const QString& aufforderung)
{
    if (!letzter.isEmpty() && wahl->setzeOrdner(letzter))
        return true;
    // The folder is set before the heading, because a dialog may write the new folder into that
    // heading when it changes; the prompt must come last. On true the heading is left to the
    // caller.
    wahl->setzeOrdner(Plattform::homeOrdner());
    ueberschrift->setText(aufforderung);
    return false;
}

} // namespace kapselo
