#pragma once
// What Riduruzid's two chart windows share on top of the suite's chart frame: the text
// options ("Text ein / aus", rotation, size, distance), the 3-D angles 5, 6, 6, the
// overlap that sets 50 %, saving into the consumption folder with the overwrite question
// for a name that gained its extension, and the size text of the hidden menu entry.
#include "charts/verbrauchsdiagramm.h"
#include "diagramme/diagrammrahmen.h"

#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace verbrauch {

class Verbrauchsjahr;

class VerbrDiagrammBasis : public DiagrammRahmen
{
    Q_OBJECT
public:
    VerbrDiagrammBasis(const DiagrammVariante& variante, Verbrauchsjahr& jahr, QWidget* parent);
    ~VerbrDiagrammBasis() override;

    Verbrauchsjahr& jahr() const { return m_jahr; }

    // Handlers, public so that tests drive them as a user would.
    void chkTextOnOff_Click();
    void optDrehen_Click(int index); // 0: 90 degrees, 1: 270, 2: horizontal
    void List1_Click(int zeile);     // text size "7".."14"
    void List2_Click(int zeile);     // distance "0".."25"
    void mnuUeblap50_Click();
    void speichern(DiagrammAnsicht::Format format);

    // The text of the chart's size for the window.
    QString AbmessungenText() const;

    // The toolbox as the chart's value texts take it.
    VerbrauchsDiagramm::TextWahl textWahl() const { return m_text; }
    int drehung() const; // the rotation the toolbox shows, in degrees

    bool mAufbauAktiv = false;

    QGroupBox* frOptionen = nullptr;
    QPushButton* chkTextOnOff = nullptr;
    std::array<QPushButton*, 3> optDrehen{};
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QAction* mnuUeblap50 = nullptr;
    QAction* mnuLegende = nullptr;
    QAction* mnuReverse = nullptr;
    QAction* mnuDimensions = nullptr;

protected:
    // The text box with its controls at the given size (twips).
    void textRahmenBauen(const QString& titel);
    // The rotation and the shown-or-hidden state of the toolbox onto every value text.
    void texteNachToolbox();
    // Gives every value text the font face (the opening builds use "Arial").
    void schriftSetzen(const QString& schrift);
    // The view's angles after the frame's load: scroll bars 0, 6, 6 under "5", "6", "6".
    void winkelGrundstellung();
    // The angle spinners for a 2-D / 3-D click: all 0 when flat, else each one still at 0
    // gets its default (5, 6, 6).
    void winkelFuer3D(bool dreiD);
    // Chart type by the window's own numbering of the frame's types.
    void typSetzen(int typ, std::optional<bool> gestapelt);

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Verbrauchsjahr& m_jahr;
    VerbrauchsDiagramm::TextWahl m_text; // size and distance as the two lists show them
};

} // namespace verbrauch
