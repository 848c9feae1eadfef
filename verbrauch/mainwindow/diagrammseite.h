#pragma once
// The main window's tab "Diagramm": a button per chart of the year, each opening the
// chart window on its medium, and apart from them the comparison with a second year.
#include <QWidget>

class QPushButton;

namespace verbrauch {

class DiagrammSeite : public QWidget
{
    Q_OBJECT
public:
    explicit DiagrammSeite(QWidget* eltern);

    QPushButton *cmdStrom = nullptr, *cmdNachtstrom = nullptr, *cmdWasser = nullptr, *cmdAbwasser = nullptr,
                *cmdWasAbw = nullptr, *cmdGas = nullptr, *Command1 = nullptr;

signals:
    // A chart button was pressed: the name of the chart window it opens.
    void diagramm(const QString& fenster);
    // "Zusätzliche Datenbank (z.B.: Vorjahr) öffnen".
    void vergleich();
};

} // namespace verbrauch
