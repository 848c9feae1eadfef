#pragma once
// The bar along the bottom of the itemized window ("picStatBox"): a button per month,
// "Alle eines Monats" for all entries of the month, and close. The button of the view
// shown is light green.
#include <QWidget>
#include <array>

class BildKnopf;
class QPushButton;

namespace kassolo {

class MonatsLeiste : public QWidget
{
    Q_OBJECT
public:
    explicit MonatsLeiste(QWidget* eltern);

    // Month 1..12 light green, or with 0 the button of all entries of the month.
    void markieren(int monat);

    std::array<QPushButton*, 13> monate{}; // 1 … 12; [0] unused
    QPushButton* alle = nullptr;
    BildKnopf* schliessen = nullptr;

signals:
    void monatGewaehlt(int monat);
    void alleGewaehlt();
    void schliessenGewaehlt();
};

} // namespace kassolo
