#pragma once
// The delete window: removes a book file from the disk after a confirmation. Opened from
// the start window (no book is open) its list starts on the book chosen there; opened from
// the main window it refuses to delete the open book.
#include <QDialog>

class BildKnopf;
class LaufwerkOrdnerWahl;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kassolo {

class frmLoesche : public QDialog
{
    Q_OBJECT
public:
    // What the window takes from where it is opened.
    struct Aufruf {
        int startZeile = -1; // start window: the row of the book selected in its list, -1 for none
        QString offenesBuch; // main window: the file name of the book it has open, empty for none
    };
    static Aufruf vomStartfenster(int startZeile) { return {startZeile, {}}; }
    static Aufruf vomHauptfenster(const QString& offenesBuch) { return {-1, offenesBuch}; }

    explicit frmLoesche(const Aufruf& aufruf, QWidget* parent = nullptr);

    void Form_Activate();
    void cmdOK_Click();
    QString ordner() const;

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* lblFileName = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* cmdOK = nullptr;
    BildKnopf* cmdCancel = nullptr;

private:
    void File1_Click();
    void dateienLesen();
    LaufwerkOrdnerWahl* m_ordner = nullptr;
    const Aufruf m_aufruf;
};

} // namespace kassolo
