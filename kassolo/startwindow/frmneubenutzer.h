#pragma once
// The hint the main window shows instead of creating books: books are made in the start
// window. Any click or key closes it.
#include "startwindow/anlegemodus.h"

#include <QDialog>

class QLabel;
class BildKnopf;

namespace kassolo {

class frmNeuBenutzer : public QDialog
{
    Q_OBJECT
public:
    // modus: the texts for a new year, or those for a further book.
    explicit frmNeuBenutzer(Anlegemodus modus, QWidget* parent = nullptr);
    void Form_Activate();

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    BildKnopf* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const Anlegemodus m_modus;
};

} // namespace kassolo
