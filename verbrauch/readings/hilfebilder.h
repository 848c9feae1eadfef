#pragma once
// The two help pictures of Riduruzid, drawn by the program: the main window on its tab
// "Strom" and the day-tariff reading window with a meter change, each with example
// values and framed callouts that point at the controls they explain. A picture window
// holds nothing but its picture, opens centred and as large as it, and closes on a
// click or on a key that types a character (Enter and Escape included); arrow and
// function keys leave it open. Callers show it modally.
#include <QDialog>

class QLabel;

class HilfeBildFenster : public QDialog
{
    Q_OBJECT
public:
    QLabel* Picture1 = nullptr;

protected:
    HilfeBildFenster(const QPixmap& bild, const QString& name, const QString& beschreibung, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The annotated main window.
class frmHilfe : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* parent = nullptr);
    static QPixmap bild();
};

// The annotated day-tariff reading window with a meter change in June.
class frmHilfeZaehlerWechs : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfeZaehlerWechs(QWidget* parent = nullptr);
    static QPixmap bild();
};
