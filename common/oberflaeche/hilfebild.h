#pragma once
// A window that holds nothing but a picture the program draws to explain one of its
// windows. It is exactly as large as the picture and closes on a click or on a key that
// types a character (Enter and Escape included); arrow and function keys leave it open.
// The programs derive their help pictures from it and draw the picture themselves.
#include <QDialog>

class QLabel;

class HilfeBildFenster : public QDialog
{
    Q_OBJECT
public:
    QLabel* Picture1 = nullptr;

protected:
    // Without a title: a frameless picture that opens in the middle of the screen and is
    // shown modally. With a title: a window with a title bar, which Qt places over its
    // parent, shown without waiting or modally as the caller chooses. beschreibung is
    // what a screen reader says of the picture.
    HilfeBildFenster(const QPixmap& bild, const QString& name, const QString& beschreibung, QWidget* parent,
                     const QString& titel = QString());
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
