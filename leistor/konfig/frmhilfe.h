#pragma once
// The help picture of the configuration: how a button gets its program, address or
// folder, its picture and the frames. It stands over the configuration window's top-left
// corner and closes on its button, a click or a key.
#include <QDialog>

class QLabel;
class QPushButton;

namespace leistor {

class frmHilfe : public QDialog
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* parent = nullptr);
    QLabel* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    static QPixmap bild();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace leistor
