#pragma once
// The calculator's one window: display and keypad of the engine, the tape beside them,
// the memory label with the number found on the clipboard, the closing icon and the
// menu. Values travel to other programs only through the system clipboard (text): the
// operator keys, the copy command and the closing put the displayed value there, paste
// takes what the memory label shows. The window sees every key before the focused
// control, so the keys work wherever the focus is.
#include "rechnung/rechenstreifen.h"
#include "rechnung/rechenwerk.h"
#include "rechnung/tastatur.h"

#include <QMainWindow>
#include <array>

class BildKnopf;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class TextSteuerung;

namespace rechner {

class Calculator : public QMainWindow
{
    Q_OBJECT
public:
    explicit Calculator(QWidget* eltern = nullptr);

    Rechenwerk& werk() { return m_werk; }
    Rechenstreifen& streifen() { return m_streifen; }

    // The commands of the menu and of their keys.
    void aktivieren(); // reads the clipboard into the memory label
    void kopieren();
    void einfuegen();
    void listeLeeren();
    void listeUmschalten();
    void listeDrucken();
    void hilfeZeigen();

    QLabel* Readout = nullptr;
    QFrame* Shape3 = nullptr;
    std::array<QPushButton*, 10> Number{};
    // By index: "/", "+", "x", "-", "=".
    std::array<QPushButton*, 5> Operator{};
    QPushButton* Decimal = nullptr;
    QPushButton* Percent = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* txtMem1 = nullptr;
    BildKnopf* Image1 = nullptr;
    TextSteuerung* TXTextControl2 = nullptr;

    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuNoList = nullptr;
    QAction* mnuEnd = nullptr;
    QAction* mnuHelp = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void tastenBauen();
    void rechteSpalteBauen();
    void menueBauen();
    void streifenZeigen();
    void ausfuehren(const Tastatur::Deutung& d);
    void fokusGleich();
    void ablegen(const QString& wert);
    void groesseSetzen(int breiteTwips);
    void listeAnpassen(); // window width and caption after the mark

    // The tape first: the engine empties it while it is made.
    Rechenstreifen m_streifen;
    Rechenwerk m_werk{&m_streifen};
};

} // namespace rechner
