#pragma once
// The dialog for a new category of one kind (frmNeuEin, frmNeuFix, frmNeuSonst): a name,
// one amount, the months in which it falls due, the tax flag and, for the cost kinds, a
// budget. "&Buchen" appends the category with its twelve-month plan to the main window's
// record set of the kind and leaves the dialog open for a further one.
#include "buch/buch.h"

#include <QDialog>
#include <array>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RecordSet;

namespace kassolo {

class frmNeu : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // monat: the month 1..12 the main window shows (a new category without an amount in it
    // is remembered for the hint about empty categories).
    frmNeu(Buch& buch, Art art, int monat, QWidget* parent = nullptr);
    Art art() const { return m_art; }
    // What the dialog leaves for the main window: the name of the category booked last
    // (none before "Buchen" got that far), and whether one of those booked has no amount
    // in the month.
    std::optional<QString> gebuchtesKonto() const { return m_gebucht; }
    bool ohneBetragImMonat() const { return m_ohneBetrag; }

    QLabel* lblKonto = nullptr;
    QComboBox* cboNeuKonto = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtNeuEuro = nullptr;
    QAbstractButton* Picture2 = nullptr; // calculator
    QAbstractButton* Image1 = nullptr;   // help page
    QLineEdit* txtDurchschnitt = nullptr;
    QGroupBox* Frame1 = nullptr;
    // Index 1 = January … 12 = December; index 0 stays empty.
    std::array<QCheckBox*, 13> Check1{};
    std::array<QLineEdit*, 13> txtFields{};
    std::array<QLineEdit*, 13> txtEuro{};
    QLabel* lblLabels2 = nullptr;
    // The names in use; each entry carries its row's nr (Qt::UserRole).
    QListWidget* cboKtoNamen = nullptr;
    QPushButton* Command4 = nullptr; // "Alle ein"
    QPushButton* Command3 = nullptr; // "Alle aus"
    QPushButton* Command1 = nullptr; // "Markierung umkehren"
    QCheckBox* chkSteuer = nullptr;
    QLineEdit* txtBudget = nullptr; // the cost kinds only
    QLabel* Label2 = nullptr;
    QPushButton* cmdNeuesKonto = nullptr;
    QPushButton* cmdBuchen = nullptr;
    QAbstractButton* Command2 = nullptr; // close

    void VorhandeneKontenLesen();
    void BenutzteNamenEntfernen();
    void cmdBuchen_Click();
    void cmdNeuesKonto_Click();
    // The suggestions of the name combo, in their order.
    QStringList vorschlagsListe() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void eingabenAufbauen();
    void faelligkeitenAufbauen();
    void knoepfeAufbauen();
    void beschriften(QWidget* w);
    void Form_Activate();
    void buchenFreigeben(bool an);
    void eingabeZuruecksetzen(bool nameLeeren);
    RecordSet* datensatz() const;

    Buch& m_buch;
    Art m_art;
    int m_monat;
    bool m_laden = true;    // a choice in the name combo is not handled while set
    bool m_rechner = false; // the next activation follows a calculator start
    std::optional<QString> m_gebucht;
    bool m_ohneBetrag = false;
};

} // namespace kassolo
