#pragma once
// The import window: brings a book of versions 5 to 7 into a new book of the same name
// (Command3), or appends the categories of another book of the current format to the open
// one (Command1). The work itself is Buchimport's; the window chooses the file, closes and
// reopens the main window's book around the change and reports the result.
#include <QDialog>

class BildKnopf;
class QPlainTextEdit;
class QPushButton;

namespace kassolo {

class Buchwechsel;

class frmImport : public QDialog
{
    Q_OBJECT
public:
    // wechsel: the main window, which lets go of its book and loads the new one.
    explicit frmImport(Buchwechsel& wechsel, QWidget* parent = nullptr);

    // "DatenHolenh" while the merge is to start as soon as the window shows.
    QString Tag;

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    BildKnopf* Command2 = nullptr;

    // The chosen book (full path) and the book that receives the data.
    QString mAltDatei;
    QString mNeuDatei;

    void Form_Activate();
    // Merge of a book of the current format into the open book.
    void Command1_Click();
    // Import of a book of versions 5 to 7 into a new book.
    void Command3_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Puts the main window back on the book it had, clears the flags and reports the error.
    void fehlschlag(const QString& vorherigesBuch, int nummer, const QString& beschreibung);
    // Opens the main window on the book datei as the imports leave it, numbering the
    // categories of each kind 1, 2, 3 ... when asked; false with a message.
    bool hauptfensterLaden(const QString& datei, QString* meldung, bool neuNummerieren);
    Buchwechsel& m_haupt;
};

} // namespace kassolo
