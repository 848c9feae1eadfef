#pragma once
// Switching the open book without a restart: the books of the data folder; "Öffnen"
// closes the main window (without the exit backup and without ending the program) and
// loads it again on the chosen book. No password is asked.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kassolo {

class Buchwechsel;

class frmOeffnen : public QDialog
{
    Q_OBJECT
public:
    // haupt: the main window that is loaded again on the chosen book.
    explicit frmOeffnen(Buchwechsel& haupt, QWidget* parent = nullptr);

    QLabel* lblFileName = nullptr;
    QListWidget* filFiles = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    Buchwechsel& m_haupt;

private slots:
    void filFiles_Click();
    void cmdOK_Click();
};

} // namespace kassolo
