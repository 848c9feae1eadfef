#pragma once
// Renames categories of one kind. The list shows the main window's rows of the kind in
// their order, each entry carrying its row's key; a new name is checked against every
// row of the table and written by key. Stays open for further renames.
#include "buch/buch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class BildKnopf;

namespace kassolo {

class frmKtoEdit : public QDialog
{
    Q_OBJECT
public:
    // kontoPos: the list position to preselect (the category last chosen in the main window).
    frmKtoEdit(Buch& buch, Jahresbuch::Art art, int kontoPos, QWidget* parent = nullptr);
    // The list position of the category renamed last, which the dialog leaves for the next command.
    int kontoPos() const { return m_kontoPos; }

    QLabel* lblLabels3 = nullptr;
    QLineEdit* txtKtoName = nullptr;
    QLabel* lblLabels2 = nullptr;
    QListWidget* lstAuswahl = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command2 = nullptr;

    void Command1_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void listeFuellen();
    void knopfAktiv(bool aktiv);
    Buch& m_buch;
    Jahresbuch::Art m_art;
    int m_kontoPos;
    bool m_stumm = true;
};

} // namespace kassolo
