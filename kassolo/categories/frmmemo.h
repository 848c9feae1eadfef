#pragma once
// The remark of a category for the selected month, or one remark for all twelve months.
// Works on the book's current row of its kind; the row is remembered by its key nr when
// the window opens.
#include "buch/buch.h"

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class BildKnopf;

namespace kassolo {

class frmMemo : public QDialog
{
    Q_OBJECT
public:
    // monat: the month 1..12 whose remark is shown and stored alone.
    frmMemo(Buch& buch, Jahresbuch::Art art, int monat, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1_0 = nullptr; // only the selected month
    QRadioButton* Option1_1 = nullptr; // all twelve months
    QPlainTextEdit* txtMemo = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;

    // Stores the text (Command1); the window closes only when the write succeeded.
    void Command1_Click();

private:
    void BemerkungLesen();
    void knopfFarbe(bool aktiv);
    void laengeBegrenzen();
    Buch& m_buch;
    Jahresbuch::Art m_art;
    int m_monat;
    qint64 m_nr = -1;
    bool m_hatZeile = false;
    bool m_laden = false;
};

} // namespace kassolo
