#pragma once
// The page of a document: paper size, margins and how HTML carries the page style
// (frmPageDlg), and the header and footer distances with "first page different"
// (frmHeaderProperties). Nothing changes in the document until the user confirms.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TextSteuerung;

namespace scribolo {

class frmPageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmPageDlg(TextSteuerung& tx, QWidget* eltern = nullptr);

    QComboBox* cboPaperSize = nullptr;
    QLineEdit* txtPaperWidth = nullptr;
    QLineEdit* txtPaperHeight = nullptr;
    QLineEdit* txtLeftMargin = nullptr;
    QLineEdit* txtTopMargin = nullptr;
    QLineEdit* txtRightMargin = nullptr;
    QLineEdit* txtBottomMargin = nullptr;
    QRadioButton* optStylesheetOptions[4] = {};
    QLineEdit* txtStylesheetFile = nullptr;
    QLabel* lblStylesheetFile = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    bool CheckValues() const;
    void SelectPaperSize();

private:
    void btnOK_Click();
    void stilOption(int index);
    int twips(const QLineEdit* feld) const;
    TextSteuerung& m_tx;
};

class frmHeaderProperties : public QDialog
{
    Q_OBJECT
public:
    explicit frmHeaderProperties(TextSteuerung& tx, QWidget* eltern = nullptr);

    QLineEdit* txtHeader = nullptr;
    QLineEdit* txtFooter = nullptr;
    QCheckBox* chkFirstPageDifferent = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A distance field's value: the number it begins with, whole millimetres from 0 to 100.
    static int millimeter(const QString& text);

private:
    void cmdOK_Click();
    TextSteuerung& m_tx;
};

} // namespace scribolo
