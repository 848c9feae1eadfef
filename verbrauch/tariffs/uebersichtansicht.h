#pragma once
// The contents of the main window's two statement tabs, each a widget the main window
// puts into its tab frame: the cost statement with "&Drucken" and "&Export HTML"
// (Frame4, tab "Übersicht") and the listing of the chosen meters with its five check
// boxes, the refresh button, "&Drucken" and "&Export HTML" (fraDrucke, tab "Drucken").
// Each asks the main window for its current values through the function it was given
// when it builds; printing and export use the table as the last build left it.
#include "tariffs/eingaben.h"

#include <QWidget>
#include <functional>

class FlexGrid;
class FlexTabelle;
class QCheckBox;
class QPushButton;

namespace verbrauch {

class Verbrauchsjahr;

using EingabenQuelle = std::function<UebersichtEingaben()>;

class UebersichtAnsicht : public QWidget
{
    Q_OBJECT
public:
    UebersichtAnsicht(Verbrauchsjahr& jahr, EingabenQuelle eingaben, QWidget* parent = nullptr);

    // Rebuilds the statement and places the grid and the buttons.
    void UebersichtErstellen();
    void cmdDrucken_Click();
    void cmdExpHtml_Click();

    FlexGrid* grdDruck = nullptr;
    QPushButton* cmdDrucken = nullptr;
    QPushButton* cmdExpHtml = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void anordnen();
    Verbrauchsjahr& m_jahr;
    EingabenQuelle m_eingaben;
    int m_aktMonat = 1;
};

class AuswahlAnsicht : public QWidget
{
    Q_OBJECT
public:
    AuswahlAnsicht(Verbrauchsjahr& jahr, EingabenQuelle eingaben, QWidget* parent = nullptr);

    // Rebuilds the listing from the ticked meters.
    void AuswahlTabelleErstellen();
    void cmdTabelle_Click();
    void Command11_Click(); // print
    void Command10_Click(); // HTML export

    QCheckBox* chkStrom = nullptr;
    QCheckBox* chkStromNS = nullptr;
    QCheckBox* chkWasser = nullptr;
    QCheckBox* chkAbwasser = nullptr;
    QCheckBox* chkGas = nullptr;
    QPushButton* cmdTabelle = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command10 = nullptr;
    FlexGrid* grdDruckAlle = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void auswahlGeaendert();
    void anordnen();
    Verbrauchsjahr& m_jahr;
    EingabenQuelle m_eingaben;
    int m_aktMonat = 1;
};

namespace Uebersicht {
// Writes the table as an HTML file at pfad; on success tells where it went and opens
// it, on failure says so and opens nothing. The wait cursor shows meanwhile.
bool exportieren(QWidget* besitzer, const FlexTabelle& t, const QString& pfad);
} // namespace Uebersicht

} // namespace verbrauch
