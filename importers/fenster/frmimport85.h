#pragma once
// Altovan's only window: short instructions, the import of a version-8 household book
// into a new book and a cancel button. The program that hands the import over names the
// folder for the new book in "importx.txt"; without it the window never comes up.
// Closing the window ends Altovan.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace importer {

class frmImport85 : public QDialog
{
    Q_OBJECT
public:
    // zielOrdner: where the new book is made, as the hand-over file names it.
    explicit frmImport85(const QString& zielOrdner, QWidget* eltern = nullptr);

    // Altovan's start: reads the hand-over file and shows the window, which deletes itself
    // when closed. Without a hand-over file the user is told and nullptr comes back; with
    // a file that names no folder nullptr comes back without a word. The caller ends the
    // program then.
    static frmImport85* oeffnen();

    const QString& zielOrdner() const { return m_zielOrdner; }

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The import: the old book chosen, recognised, named, made. Success closes the window;
    // a cancel, a refusal or a failure leaves it waiting for the next try.
    void Command1_Click();

private:
    QString m_zielOrdner;
};

} // namespace importer
