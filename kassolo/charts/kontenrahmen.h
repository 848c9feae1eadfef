#pragma once
// The chart frame of the category and year charts: the suite's chart frame with the bar
// texts' panel (one for all these windows: on/off, position, rotation, distance and, in
// the year windows, names or amounts), the chart-type and view clicks these windows have,
// and the text values of their settings files. The windows derive from it and build
// their chart in their constructor.
#include "diagramme/diagrammrahmen.h"

#include <QVector>
#include <array>
#include <memory>

class Datenbank;
class QButtonGroup;
class QGroupBox;
class QMenu;

namespace kassolo {

class KontenRahmen : public DiagrammRahmen
{
    Q_OBJECT
public:
    // What differs between the windows in the panel and the clicks.
    struct Form {
        enum class Panel { Monat, Jahr, SumFix } panel = Panel::Monat;
        bool textSchalterTitel = false;  // the on/off switch names what it will do next
        bool schattenBeiAnsicht = false; // the view click enables "&Schatten"
        bool auswahlTyp = false;         // pie keeps the texts shown; labels enabled in either view
        bool jahrAnsicht = false;        // own view click: fixed 10/10/10 or flat, controls untouched
        int optionenLinks = 4380;        // "Optionen Text Balken" or "Text Position"
        int optionenBreite = 4350;
        int textLinks = 0; // "Optionen Text" (year windows)
        int textBreite = 2175;
    };

    // hauptfenster: the main window while it is shown; the window then takes its size and
    // place, otherwise its design size.
    KontenRahmen(const DiagrammVariante& variante, const Form& form, QWidget* parent = nullptr,
                 QWidget* hauptfenster = nullptr);
    ~KontenRahmen() override;

    const Form& form() const { return m_f; }

    void lblChartType_Click(int index) override;
    void opt3D_Click(int index) override;

    // The bar-text panel, as the user's clicks do.
    void chkTextOnOff_Click();
    void optLabel_Click(int index);
    void optDrehen_Click(int index);
    void UpDown4_Change();
    void lblAbstand_Change();
    void Option2_Click(int index);
    // Shows the distance; its change handler runs when it changes.
    void abstandAnzeigen(int abstand);
    int abstand() const { return m_abstand; }

    QMenu* schattenMenue() const;

    QGroupBox* frOptionen = nullptr;
    QGroupBox* frText = nullptr; // year windows
    QPushButton* chkTextOnOff = nullptr;
    QVector<QPushButton*> optLabel;
    QVector<QPushButton*> optDrehen;
    std::array<QPushButton*, 2> Option2{}; // year windows: names, amounts
    QScrollBar* UpDown4 = nullptr;
    QLabel* lblAbstand = nullptr; // "Label1" in the year windows

    // The window takes the main window's size and place, or its design size without one.
    void groesseWieHauptfenster();

protected:
    int wertLesen(DiagrEinst::Wert wert) const override;
    bool wertAnwenden(DiagrEinst::Wert wert, int zahl) override;
    void aktivieren() override;
    // Frame look of the toolbox row: bold captions in dark blue.
    static void rahmenStil(QGroupBox* g);

private:
    QWidget* m_hauptfenster;
    void panelAufbauen();
    QStringList panelTeileAufbauen();
    void monatsPanelAufbauen(const QStringList& drehungen);
    void jahresPanelAufbauen(const QStringList& drehungen);

    Form m_f;
    int m_abstand = 10; // as lblAbstand shows it
    QButtonGroup* m_gruppeText = nullptr;
    QButtonGroup* m_gruppePosition = nullptr;
};

} // namespace kassolo
