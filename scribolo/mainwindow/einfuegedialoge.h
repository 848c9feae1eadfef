#pragma once
// The small dialogs that insert into or format the active document: a table, the frame
// lines of paragraphs, the options of an image, a hyperlink; and the two windows that
// only look at it: the statistics and the font preview.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TextSteuerung;

namespace scribolo {

class frmTableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmTableDlg(TextSteuerung& tx, QWidget* eltern = nullptr);
    QComboBox* cboRows = nullptr;
    QComboBox* cboColumns = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOK_Click();
    TextSteuerung& m_tx;
};

class frmFramesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmFramesDlg(TextSteuerung& tx, QWidget* eltern = nullptr);
    QCheckBox* chkLeft = nullptr;
    QCheckBox* chkRight = nullptr;
    QCheckBox* chkTop = nullptr;
    QCheckBox* chkBottom = nullptr;
    QCheckBox* chkTabLines = nullptr;
    QCheckBox* chkConnectedFrames = nullptr;
    QCheckBox* chkDoubleLines = nullptr;
    QComboBox* cboLineWidth = nullptr;
    QComboBox* cboTextDistance = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdOK_Click();
    TextSteuerung& m_tx;
    int m_maske = 0;
};

class frmImageDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmImageDlg(TextSteuerung& tx, QWidget* eltern = nullptr);
    QRadioButton* optSaveToFile = nullptr;
    QRadioButton* optEmbed = nullptr;
    QComboBox* cboFileFormats = nullptr;
    QGroupBox* fraBorders = nullptr;
    QLineEdit* txtLeftBorder = nullptr;
    QLineEdit* txtTopBorder = nullptr;
    QLineEdit* txtRightBorder = nullptr;
    QLineEdit* txtBottomBorder = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void btnOK_Click();
    TextSteuerung& m_tx;
};

class frmHyperlink : public QDialog
{
    Q_OBJECT
public:
    explicit frmHyperlink(TextSteuerung& tx, QWidget* eltern = nullptr);
    QLineEdit* txtLinkedText = nullptr;
    QLineEdit* txtLinkTarget = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The address as it is kept: "http://" before one without a scheme; empty for a
    // scheme other than http, https and mailto.
    static QString adresse(const QString& eingabe);
    // Whether a link target may be opened: http, https and mailto only.
    static bool erlaubt(const QString& ziel);

private:
    void cmdOK_Click();
    TextSteuerung& m_tx;
};

class frmWordCount : public QDialog
{
    Q_OBJECT
public:
    explicit frmWordCount(TextSteuerung& tx, QWidget* eltern = nullptr);
    QLabel* lblPageCnt = nullptr;
    QLabel* lblWordCnt = nullptr;
    QLabel* lblCharNoSpCnt = nullptr;
    QLabel* lblCharCnt = nullptr;
    QLabel* lblParaCnt = nullptr;
    QLabel* lblLineCnt = nullptr;
    QPushButton* Command1 = nullptr;
};

class frmFonts : public QDialog
{
    Q_OBJECT
public:
    // ziel: the document "Schrift in Textverarbeitung übernehmen" sets the font of (the
    // active one when the window opens); none: the button does nothing.
    explicit frmFonts(TextSteuerung* ziel = nullptr, QWidget* eltern = nullptr);
    QListWidget* lstFonts = nullptr;
    QComboBox* Combo1 = nullptr;
    TextSteuerung* TXTextControl1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void beispiel();
};

} // namespace scribolo
