#pragma once
// The delete window: removes a book file from the disk after a confirmation. Opened from
// the start window it carries the mark "splash" (no book is open); opened from the main
// window it refuses to delete the open book.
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
    explicit frmLoesche(QWidget* parent = nullptr);

    QString Tag;         // "splash" when the start window opened it
    QString offenesBuch; // without the mark: the file name of the book the main window has open
    int startIndex = -1; // with the mark: the book selected in the start window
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
};

} // namespace kassolo
