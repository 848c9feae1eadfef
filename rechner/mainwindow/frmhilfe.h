#pragma once
// The key map of the calculator: what each menu command and key does, beside a picture
// of the opened menu. Everything in it is static; only "Schließen" does something.
#include <QDialog>

class QLabel;
class QPushButton;

namespace rechner {

class frmHilfe : public QDialog
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* eltern = nullptr);

    QLabel* Picture1 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void zeilenBauen();
    void teilungsstrich(QLabel* taste);
};

} // namespace rechner
