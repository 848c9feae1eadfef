#pragma once
// The word processor's info window: the product line, the version, and the two buttons
// of the old box ("&Systeminfo..." has no program to start here and says so).
#include <QDialog>

class QLabel;
class QPushButton;

namespace scribolo {

class frmInfo : public QDialog
{
    Q_OBJECT
public:
    explicit frmInfo(QWidget* eltern = nullptr);
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace scribolo
