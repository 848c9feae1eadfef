#pragma once
// A picture that shows a user with an empty book the two ways to create a category.
// Shown without waiting; a click or a key closes it.
#include <QDialog>

class QLabel;

class frmHilfeKontoAnlegen : public QDialog
{
    Q_OBJECT
public:
    explicit frmHilfeKontoAnlegen(QWidget* parent = nullptr);
    QLabel* Picture1 = nullptr;

    // The picture, drawn by the program: a sketch of the main window with the menu path
    // and the context menu that create a category, and the note below.
    static QPixmap bild();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
