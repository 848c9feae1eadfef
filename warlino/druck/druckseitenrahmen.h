#pragma once
// The print page of the main window: the page of all registers (Druckseite) in a grid,
// beside it "Drucken" (the printer dialog, then the page under a dated document name),
// "Export HTML", "Ohne Farbe" and the button that closes the list. The window brings it
// to the front with "Alle Drucken" (zeigen), and leaves it with a click on a tab.
#include "druck/druckseite.h"

#include <QFrame>
#include <functional>

class BildKnopf;
class FlexGrid;
class QCheckBox;
class QPushButton;

namespace warlino {

class Einkaufsliste;

class Druckseitenrahmen : public QFrame
{
    Q_OBJECT
public:
    // angaben: what the page needs of the window when it is built (captions, order, month);
    // datenOrdner: where the HTML file goes.
    Druckseitenrahmen(Einkaufsliste& liste, std::function<Druckseite::Angaben()> angaben,
                      std::function<QString()> datenOrdner, QWidget* parent = nullptr);

    // Builds the page in colour (the box "Ohne Farbe" cleared) or without colour.
    void DruckseiteErstellen(bool OhneFarbe);
    // "Alle Drucken": the page in colour.
    void zeigen() { DruckseiteErstellen(false); }

    FlexGrid* grdDruck;
    BildKnopf* cmdDrucken;
    QPushButton* Command4;
    QCheckBox* Check1;
    QCheckBox* Check2;
    BildKnopf* Command8;

signals:
    // Command8 or Esc while the page is shown: the list is to be closed.
    void schliessen();

private:
    void drucken();
    Einkaufsliste& m_liste;
    std::function<Druckseite::Angaben()> m_angaben;
    std::function<QString()> m_datenOrdner;
};

} // namespace warlino
