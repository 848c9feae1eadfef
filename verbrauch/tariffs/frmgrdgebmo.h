#pragma once
// The window of the monthly base fees of one meter (frmGrdGebMo, frmGrdGebMoW,
// frmGrdGebMoAW, frmGrdGebMoG): twelve fees of the billing year from the side file;
// "&Übernehmen" stores their positive sum as the yearly fee in the settings row and the
// twelve fees in the side file. The main window then shows the new yearly fee from the
// settings row and recomputes the medium.
#include "jahr/medien.h"

#include <QDialog>
#include <array>

class QVBoxLayout;
class QAbstractButton;
class QLabel;
class QPushButton;
class ZahlFeld;

namespace verbrauch {

class Verbrauchsjahr;

class frmGrdGebMo : public QDialog
{
    Q_OBJECT
public:
    // zaehler: TagStrom (electricity), Wasser, Abwasser or Gas.
    frmGrdGebMo(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent = nullptr);

    static QString formName(Zaehler z);

    void MonateBeschriften();
    void GebuehrenLesen();
    bool GebuehrenSchreiben();

    std::array<QLabel*, 12> lblMo{};
    std::array<ZahlFeld*, 12> txtVerbrauch{};
    QPushButton* Command1 = nullptr;
    QAbstractButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauenKoepfe(QVBoxLayout* haupt);
    void aufbauenMonate(QVBoxLayout* haupt);
    void Command1_Click();

    Verbrauchsjahr& m_jahr;
    Zaehler m_zaehler;
};

} // namespace verbrauch
