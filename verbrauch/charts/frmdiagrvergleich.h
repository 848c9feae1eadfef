#pragma once
// "Diagramme Durorerirevaduzoduva" of the year comparison: one medium's months of the
// open year beside those of a second consumption database that the user picks while
// the window loads, January to December. Nothing of it is kept after closing.
#include "charts/jahresvergleich.h"
#include "charts/verbrdiagrammbasis.h"

#include <QIcon>
#include <array>

class QRadioButton;

namespace verbrauch {

class frmDiagrVergleich : public VerbrDiagrammBasis
{
    Q_OBJECT
public:
    using Wahl = Jahresvergleich::Wahl;
    explicit frmDiagrVergleich(Verbrauchsjahr& jahr, QWidget* parent = nullptr);
    ~frmDiagrVergleich() override;

    static const DiagrammVariante& variante();

    // Handlers, public so that tests drive them as a user would.
    void Option1_Click(int index);      // 1 Strom, 2 Gas, 3 Wasser, 4 Abwasser, 5 Nachtstrom
    void optChartType_Click(int index); // 0..6 and 8
    void opt3D_Click(int index);
    void mnuReverse_Click();
    void VergleichErstellen(Wahl w);

    const Jahresvergleich::Quelle& andere() const { return m_andere; }
    QString mAndereDatenbankName;
    int zeichnungen = 0; // builds so far; the first drawing counts one

    QGroupBox* frTypWahl = nullptr;              // "Diagramm Typ:"
    std::array<QRadioButton*, 9> optChartType{}; // no index 7
    QGroupBox* fra3D = nullptr;
    QGroupBox* frDaten = nullptr;
    QGroupBox* frOpt = nullptr;
    std::array<QRadioButton*, 6> Option1{}; // index 1..5
    QToolButton* lblColorInnen = nullptr;
    QToolButton* lblColorAussen = nullptr;
    QAction* mnuHilfe = nullptr;

protected:
    void aktivieren() override;

private:
    void menuesAnpassen();
    void typRahmenBauen();
    void auswahlRahmenBauen();
    void farbRahmenBauen();
    void AnderesJahrOeffnen();
    void ueberlappBild(bool sichtbar);
    void typNachKnopf(int index);
    int markierterVergleichsTyp() const;
    Jahresvergleich::Quelle m_offen;
    Jahresvergleich::Quelle m_andere;
    QIcon m_ueberlappSymbol;
};

} // namespace verbrauch
