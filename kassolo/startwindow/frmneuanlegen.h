#pragma once
// The small choice window before a book is created: a new year, or a further book of
// this year. Its result is wahl(): what the user chose last, none after "Abbrechen".
#include <QDialog>

class QRadioButton;
class QPushButton;

namespace kassolo {

class frmNeuAnlegen : public QDialog
{
    Q_OBJECT
public:
    explicit frmNeuAnlegen(QWidget* parent = nullptr);

    enum class Wahl { Keine, NeuesJahr, WeiteresBuch };
    Wahl wahl() const { return m_wahl; }

    // Option1[0] is hidden and holds the choice until the user makes one.
    QRadioButton* Option1[3] = {};
    QPushButton* Command1 = nullptr; // "&Abbrechen"
    QPushButton* Command2 = nullptr; // "&Auswahl übernehmen"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Closing by the title bar keeps the choice, as "Auswahl übernehmen" does.
    void reject() override { done(QDialog::Accepted); }

private:
    void Command1_Click();
    Wahl m_wahl = Wahl::Keine;
};

} // namespace kassolo
