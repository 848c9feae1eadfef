/*
 * Lays out the chart buttons above a button for comparing two years, and reports clicks without
 * opening a window here. A local table drives the chart buttons: each row names the member to
 * fill, the object name, the caption and the window name that diagramm carries when the button is
 * clicked.
 */
#include "mainwindow/diagrammseite.h"

#include "oberflaeche/formbau.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace verbrauch {

DiagrammSeite::DiagrammSeite(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Frame5"));
    auto* g = new QGridLayout(this);
    g->addWidget(Formbau::neu<QLabel>(this, QString(), {}, QStringLiteral("Auswahl Diagramm")), 0, 0, Qt::AlignTop);
    struct Knopf {
        QPushButton** ziel;
        const char* name;
        const char* text;
        const char* fenster;
    };
    const Knopf knoepfe[] = {
        {&cmdStrom, "cmdStrom", "Ansicht &Strom", "frmDiagrammStrom"},
        {&cmdNachtstrom, "cmdNachtstrom", "Ansicht &Nachtstrom", "frmDiagrammNachtstrom"},
        {&cmdWasser, "cmdWasser", "Ansicht &Wasser", "frmDiagrammWasser"},
        {&cmdAbwasser, "cmdAbwasser", "Ansicht  &Abwasser", "frmDiagrammAbwasser"},
        {&cmdWasAbw, "cmdWasAbw", "Ansicht Wasser und A&bwasser", "frmDiagrammWW"},
        {&cmdGas, "cmdGas", "Ansicht &Gas", "frmDiagrammGas"},
    };
    int r = 0;
    for (const Knopf& k : knoepfe) {
        *k.ziel = Formbau::neu<QPushButton>(this, QLatin1String(k.name), {}, QString::fromUtf8(k.text));
        g->addWidget(*k.ziel, r++, 1);
        // The lambda needs its own copy of the name, since k and the table are gone once the
        // constructor returns.
        const QString fenster = QLatin1String(k.fenster);
        connect(*k.ziel, &QPushButton::clicked, this, [this, fenster] { emit diagramm(fenster); });
    }
    // r is now 6, the first row after the charts: it becomes the gap, row 7 holds the comparison
    // and the empty row 8 takes the spare height.
    g->setRowMinimumHeight(r, 24); // the comparison stands apart from the charts
    g->addWidget(Formbau::neu<QLabel>(this, QString(), {}, QStringLiteral("Vergleich  2 verschiedene Jahre")), r + 1,
                 0);
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {},
                                         QStringLiteral("Zusätzliche Datenbank (z.B.: Vorjahr) öffnen"));
    g->addWidget(Command1, r + 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(r + 2, 1);
    connect(Command1, &QPushButton::clicked, this, &DiagrammSeite::vergleich);
}

} // namespace verbrauch
