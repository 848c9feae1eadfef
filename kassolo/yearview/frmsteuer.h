#pragma once
// The window of tax-deductible categories ("frmSteuer"): the categories of all kinds
// whose flag Steuer is set, with their month amounts, row sums and one total row, read
// afresh from the book at every opening; printed landscape and exported as HTML.
#include <QDialog>

class FlexGrid;
class QPushButton;
class QAbstractButton;

namespace kassolo {

class Buch;

class frmSteuer : public QDialog
{
    Q_OBJECT
public:
    // The table comes from buch; while it is let go of, from the book's file.
    explicit frmSteuer(Buch& buch, QWidget* parent = nullptr);

    // Handlers, public so that tests can drive them as a user would.
    void Command1_Click(); // print
    void Command5_Click(); // HTML export

    FlexGrid* VSFlexGrid1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    QAbstractButton* Command2 = nullptr;

private:
    void fuellen();
    // Sizes grid and window to the table within the available screen and places the buttons.
    void fensterAnpassen();
    Buch& m_buch;
};

} // namespace kassolo
