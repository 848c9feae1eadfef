#pragma once
// The numeric field of the reading windows: a line edit that takes whole numbers (the
// meter readings) or a decimal number (the new meter's start reading, "812,5" or
// "812.5"), shows them in German digits without thousands separators, and reports every
// key that types a character before it takes it, so the window can mark itself changed,
// answer a comma and move on with Enter. An empty field is the value 0.
#include <QLineEdit>

class AblesungsFeld : public QLineEdit
{
    Q_OBJECT
public:
    enum class Art { Ganzzahl, Dezimal };
    explicit AblesungsFeld(Art art = Art::Ganzzahl, QWidget* parent = nullptr);

    double wert() const;
    void setzeWert(double wert);

signals:
    // The character code of a typed key (13 for Enter, 44 for the comma), before the
    // field takes it. A whole-number field then drops the comma and any other non-digit.
    void taste(int zeichen);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Art m_art;
};
