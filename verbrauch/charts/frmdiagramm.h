#pragma once
// "Diagramme Durorerirevaduzoduva": the twelve monthly consumptions of one medium, or of
// water with waste water, over the medium's billing year from VerbrMonat of the open
// year. The main window fills VerbrMonat first and opens the window on a medium; the
// window keeps chart type and view in "DiagrEinst.txt" of the consumption folder.
#include "charts/verbrdiagrammbasis.h"

#include <array>

class QRadioButton;
class RecordSet;

namespace verbrauch {

class frmDiagramm : public VerbrDiagrammBasis
{
    Q_OBJECT
public:
    using Wahl = VerbrauchsDiagramm::Wahl;
    frmDiagramm(Verbrauchsjahr& jahr, Wahl medium, QWidget* parent = nullptr);
    ~frmDiagramm() override;

    // The frame's form entry for this window.
    static const DiagrammVariante& variante();

    // Handlers, public so that tests drive them as a user would.
    void Option1_Click(int index); // 1 Strom ... 6 Nachtstrom as in the settings file
    void lblChartType_Click(int index);
    void opt3D_Click(int index);
    void mnuEinAus_Click();
    // The data choice the window shows; 0 while none is chosen.
    int datenWahl() const;
    VerbrauchsDiagramm::Einstellung einstellung() const;
    void DiagrEinstLesen();
    void DiagrEinstSchreiben() override;

    RecordSet* adoVerbrMon = nullptr;
    QGroupBox* frDaten = nullptr;
    std::array<QRadioButton*, 7> Option1{}; // index 1..6
    QAction* mnuEinAus = nullptr;
    QAction* mnuProzent = nullptr;
    // How often a chart was built (the opening builds once).
    int aufbauten = 0;

protected:
    void aktivieren() override;

private:
    void legendeBauen();
    void datenRahmenBauen();
    void bauen(Wahl w);
    Wahl m_medium;
};

} // namespace verbrauch
