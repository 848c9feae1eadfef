#pragma once
// The column choice "  Auswahl  Spalten ": a kind's whole category table (every category,
// whatever the main window filters) in a grid of 43 columns of which the main window's
// month is shown, nine boxes that show or hide the optional columns, and the print
// preview with "Kassolo  " and the date above and the month's sum of the kind below.
// One window for the three kinds; the main window opens it as "frmSpaltenAuswahl",
// "frmSpaltenAuswahlFix" or "frmSpaltenAuswahlSonst".
//
// The grid's record set is detached: what the user types into a cell changes only what
// is previewed and printed, never the book, whose sums and itemized statements would
// otherwise no longer agree with its amounts.
#include "buch/buch.h"
#include "buch/jahresbuch.h"

#include <QDialog>
#include <array>
#include <optional>

class DatenGrid;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class RecordSet;

namespace kassolo {

class Buch;

class frmSpaltenAuswahl : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // fussSumme: the main window's month sum of the group its command named, printed in
    // the footer; none when the command named no group. nurAuswahl: the main window counts
    // the done-marked categories only, which the footer says.
    frmSpaltenAuswahl(Buch& buch, Art art, int monat, std::optional<QString> fussSumme, bool nurAuswahl,
                      QWidget* parent = nullptr);

    // The 43 fields in their fixed order: lfdnr, Kname, the twelve amounts, Durchschnitt,
    // SummeJahr, Termin, the twelve done marks, Steuer, Budget, the twelve remarks.
    static const QStringList& felder();

    // The column layout and the month rule (the month given), and the two month toggles.
    void SpaltenEinstellen();
    void MonatSpaltenZeigen();
    void ErledigtSpalteUmschalten();
    void BemerkungSpalteUmschalten();
    // Activation: every column accepts input.
    void aktivieren();

    void Check1_Click(int index);
    void Command2_Click(); // the print preview
    // "Kassolo  " + today as "dddd, d mmmm yyyy".
    static QString kopfzeile();
    // The footer label and the month sum given at opening; empty without one.
    QString fusszeile() const;
    // The captions of the visible columns, left to right.
    QStringList sichtbareUeberschriften() const;

    Art art() const { return m_art; }
    DatenGrid* grid = nullptr; // grdEin, grdFix or grdSonst
    RecordSet* ado = nullptr;  // adoEinnahmen, adoFixekosten or adoSonstkosten
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 9> Check1{};
    QPushButton* Command2 = nullptr;
    QAbstractButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void breiteAnpassen(const QString& feld);
    Art m_art;
    int m_monat;
    Darstellung m_darstellung;
    std::optional<QString> m_fussSumme;
    bool m_nurAuswahl;
};

} // namespace kassolo
