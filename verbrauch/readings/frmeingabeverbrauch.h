#pragma once
// The meter-reading window of one meter: the twelve months of its billing year as rows
// with the typed reading, the option that marks a meter change in that month and the
// consumption as last computed. One design for the five meters; the form names
// frmEingabeVerbrauchS (day tariff), ...NS (night tariff), ...W (water), ...AbW (waste
// water) and frmEingabeVerbrauch (gas) are instances of it. The window works on the
// open year it is given; the computation and the side file are Ablesung's.
#include "jahr/medien.h"

#include <QDialog>
#include <QRadioButton>
#include <array>

class ZahlFeld;
class BildKnopf;
class QGroupBox;
class QLabel;
class QPushButton;

namespace verbrauch {

class Verbrauchsjahr;

// An option of the meter-change column: a released mouse button, whichever it is,
// asks for the new meter's start reading.
class WechselOption : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
signals:
    void losgelassen();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmEingabeVerbrauch : public QDialog
{
    Q_OBJECT
public:
    // Builds and loads the window of the meter over the open year.
    frmEingabeVerbrauch(Verbrauchsjahr& jahr, Zaehler zaehler, QWidget* parent = nullptr);

    // The form name of a meter's window ("frmEingabeVerbrauchS", ...).
    static QString formName(Zaehler z);
    // The day-tariff window with example readings and a meter change in June, as the
    // help picture shows it (no database behind it).
    static QPixmap beispielBild(QRect* anfStand = nullptr, QRect* option = nullptr, QRect* altLetzter = nullptr,
                                QRect* neuErster = nullptr, QRect* uebernehmen = nullptr, QRect* verbrauch = nullptr);

    Zaehler zaehler() const { return m_zaehler; }

    void Form_Load();
    void MonateBeschriften();
    // The apply step; false (reported) when the rows could not be written.
    bool Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void optWechsel_Click(int index);
    void optWechsel_MouseUp(int index);
    void txtVerbrauch_KeyPress(int index, int zeichen);
    void WechselLesen();
    void WechselSchreiben();
    // The selected change row, 12 for none.
    int wechselZeile() const;

    bool mGeaendert = false;
    int mAktZeile = 0;

    QGroupBox* Frame1 = nullptr;
    QLabel* lblS = nullptr;
    ZahlFeld* txtAnfStand = nullptr;
    std::array<QLabel*, 12> lblMo{};
    std::array<ZahlFeld*, 12> txtVerbrauch{};
    QPushButton* Command3 = nullptr;
    QLabel* Label4 = nullptr;
    ZahlFeld* txtWechsel = nullptr;
    std::array<WechselOption*, 13> optWechsel{};
    QPushButton* Command4 = nullptr;
    std::array<QLabel*, 12> lblMoV{};
    std::array<QLabel*, 12> lblVerbrauch{};
    BildKnopf* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;

public slots:
    // Esc, the title bar's close button and Command2 all come here: after typed changes
    // the window asks whether to apply them first.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmEingabeVerbrauch(Zaehler zaehler, QWidget* parent);
    void aufbauen();
    void aufbauenMonate();
    void aufbauenKnoepfe(const QString& uebernehmen);
    void keinWechselZeigen();
    void aktuelleZeileFokussieren();

    Verbrauchsjahr* m_jahr = nullptr;
    Zaehler m_zaehler;
};

} // namespace verbrauch
