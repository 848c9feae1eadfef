#pragma once
// The price window of one meter (frmPreisJeKws, frmPreisJeKwsN, frmPreisJeKubikW,
// frmPreisJeKubikAbW, frmPreisJeKubikG): the stored price of each month of the billing
// year, a tick per month from which a new price holds, the new price typed once, and
// "&Übernehmen" writing price and month cost into the ticked rows.
#include "jahr/medien.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QAbstractButton;
class ZahlFeld;

namespace verbrauch {

class Verbrauchsjahr;

class frmPreisJeEinheit : public QDialog
{
    Q_OBJECT
public:
    frmPreisJeEinheit(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent = nullptr);

    // The form name of the meter's window ("frmPreisJeKws", ...).
    static QString formName(Zaehler z);

    void MonateBeschriften();
    void PreisUebertragen();

    QLabel* Label1 = nullptr; // title
    QLabel* Label2 = nullptr; // unit
    ZahlFeld* txtPreis = nullptr;
    std::array<QCheckBox*, 12> Check{};
    std::array<ZahlFeld*, 12> txtMonat{};
    QPushButton* cmdAbschlW2 = nullptr; // invert the ticks
    QPushButton* Command1 = nullptr;    // "&Übernehmen"
    QAbstractButton* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aufbauenKopf(QVBoxLayout* haupt);
    void aufbauenMonate(QVBoxLayout* haupt);
    void laden();
    void preisGeaendert();
    void umkehren();
    void Command1_Click();

    Verbrauchsjahr& m_jahr;
    Zaehler m_zaehler;
};

} // namespace verbrauch
