#pragma once
// The hint the main window shows instead of creating books: books are made in the start
// window. Any click or key closes it.
#include <QDialog>

class QLabel;
class BildKnopf;

namespace kassolo {

class frmNeuBenutzer : public QDialog
{
    Q_OBJECT
public:
    explicit frmNeuBenutzer(QWidget* parent = nullptr);
    // "NeuesJahr": the texts for a new year; any other text: those for a further book.
    QString Tag;
    void Form_Activate();

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    BildKnopf* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace kassolo
