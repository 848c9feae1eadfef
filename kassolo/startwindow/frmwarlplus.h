#pragma once
// The choice between the two editions of the shopping list. Each showing is a new
// window, so the plain edition is always chosen when it opens.
#include <QDialog>

class BildKnopf;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kassolo {

class frmWarlPlus : public QDialog
{
    Q_OBJECT
public:
    explicit frmWarlPlus(QWidget* parent = nullptr);

    QRadioButton* Option1[2] = {nullptr, nullptr};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    BildKnopf* Image1 = nullptr;
    QLabel* Label1 = nullptr;

private slots:
    void Command1_Click();
    void Image1_Click();
};

} // namespace kassolo
