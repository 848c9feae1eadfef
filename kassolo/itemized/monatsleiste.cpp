/*
 * Lays out twelve month buttons, a button for all entries of a month and a close button in one
 * row, and turns their clicks into the bar's three signals. A click alone does not move the green
 * mark; that takes a call of markieren.
 */
#include "itemized/monatsleiste.h"

#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"

#include <QPushButton>

namespace kassolo {

MonatsLeiste::MonatsLeiste(QWidget* eltern) : QWidget(eltern)
{
    using Formbau::neu;
    setObjectName(QStringLiteral("picStatBox"));
    const QStringList kurz = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
                              QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                              QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                              QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    QFont monatsSchrift(QStringLiteral("Arial"));
    monatsSchrift.setPointSizeF(8.25);
    monatsSchrift.setBold(true);
    for (int i = 1; i <= 12; ++i) {
        // The month gives the place: January starts at 60, December at 60 + 780 * 11 = 8640 and
        // ends at 9375, just before cmdAlle at 9420.
        auto* m = neu<QPushButton>(this, QStringLiteral("cmdMonat_%1").arg(i), {60 + 780 * (i - 1), 0, 735, 555},
                                   kurz.at(i - 1));
        m->setFont(monatsSchrift);
        m->setAccessibleName(Monate::name(i));
        m->setAutoDefault(false);
        connect(m, &QPushButton::clicked, this, [this, i] { emit monatGewaehlt(i); });
        // Stored by month number, so slot 0 stays null and loops over the array must start at 1.
        monate[size_t(i)] = m;
    }
    alle = neu<QPushButton>(this, "cmdAlle", {9420, 0, 1800, 555}, QStringLiteral("Alle eines Monats"));
    alle->setToolTip(QStringLiteral("Alle Einzelnachweise des ausgewählten Monats"));
    alle->setAutoDefault(false);
    connect(alle, &QPushButton::clicked, this, &MonatsLeiste::alleGewaehlt);
    schliessen = neu<BildKnopf>(this, "cmdClose", {11340, 0, 555, 555}, QStringLiteral("schliessen"),
                                QStringLiteral("Fenster schließen"), QString());
    connect(schliessen, &QAbstractButton::clicked, this, &MonatsLeiste::schliessenGewaehlt);
}

void MonatsLeiste::markieren(int monat)
{
    const QString hellgruen = QStringLiteral("background-color: #C0FFC0;");
    // All buttons are set on each call, which also clears the previous mark. A value outside 0..12
    // leaves none marked.
    for (int i = 1; i <= 12; ++i)
        monate[size_t(i)]->setStyleSheet(i == monat ? hellgruen : QString());
    alle->setStyleSheet(monat == 0 ? hellgruen : QString());
}

} // namespace kassolo
