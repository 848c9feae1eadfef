#pragma once
// The read-only year tables of the open book: "frmJahr" (all kinds, "Jahresübersicht ")
// and "frmJahrEinAlle", "frmJahrFixAlle", "frmJahrSonstAlle" (one kind each). One window
// design: the table, and under it the HTML export, the print, the Budget toggle and the
// font size; a picture button (Esc) closes it. The tables come from JahresTabelle on the
// main window's record sets, which the opening command has switched to all categories
// after recomputing Summen. The window writes nothing to the book and is made afresh at
// each opening.
#include "buch/jahresbuch.h"

#include <QDialog>
#include <optional>

class FlexGrid;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace kassolo {

class Buch;

class frmJahrTabelle : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // art empty: all kinds ("frmJahr"); otherwise the one kind's window.
    frmJahrTabelle(Buch& buch, std::optional<Art> art, QWidget* parent = nullptr);

    // The fills (each ends with the fit) and the fit of grid and window to the table.
    void TabelleFuellen();
    void TabelleMitBudgetFuellen();
    void FensterAnpassen();

    // Handlers, public so that tests drive them as a user would.
    void Check1_Click();
    void Combo1_Click();
    void Command1_Click(); // print
    void Command5_Click(); // HTML export

    // "Jahresübersicht  2025", "Jahresübersicht Sonstige Kosten  16 Dezember, 2025", …
    QString druckTitel() const;
    // "Jahr 2025.html", "Jahr Fixe Kosten 2025.html", …
    QString dateiVorschlag() const;
    std::optional<Art> art() const { return m_art; }

    FlexGrid* VSFlexGrid1 = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    // Named "cmdClose" in frmJahr and "Command2" in the one-kind windows.
    QAbstractButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fuellen(bool mitBudget);
    void aktivieren();

    Buch& m_buch;
    std::optional<Art> m_art;
    int m_fensterBreite = 0; // twips, from the last fit
};

} // namespace kassolo
