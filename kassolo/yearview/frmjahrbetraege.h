#pragma once
// The twelve-amount editor of one kind of category ("frmJahrEin", "frmJahrFix",
// "frmJahrSonst"): the twelve month amounts of a category, each written as soon as the
// user leaves its box, the ">>>" copy of a month into the ticked later months, the year
// sum and the average. It works on the book's record set of its kind, which the main
// window's command lets hold every category while the editor is open; the main window
// recomputes its sums after it has closed when the editor wrote an amount.
#include "buch/jahresbuch.h"
#include "yearview/jahresbetraege.h"

#include "oberflaeche/formbau.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RecordSet;

namespace kassolo {

class Buch;

class frmJahrBetraege : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // Works on the book's categories of the kind; starts on the category with key aktKonto
    // (the first one when there is none such).
    frmJahrBetraege(Buch& buch, Art art, const QString& aktKonto, QWidget* parent = nullptr);
    ~frmJahrBetraege() override;
    // The row of the category the activation started on, which the dialog leaves for the
    // next command; none before an activation with categories.
    std::optional<int> kontoPos() const { return m_kontoPos; }
    // The message of an empty kind (two lines joined by a carriage return).
    static QString keinKontoText(Art art);

    // The activation: fills the list, finds the category given, loads its amounts.
    // False (after the message) when the kind has no category.
    bool aktivieren();

    // Handlers, public so that tests can drive them as a user would.
    void lstAuswahl_Click();
    // Commits the amount box of month n when it was edited (its LostFocus).
    void txtEuro_LostFocus(int monat);
    void cmdAlle_Click(int monat);
    void cmdMarkieren_Click();
    void Picture2_Click();
    void Image1_Click();

    const JahresBetraege& betraege() const { return *m_betraege; }

    // Controls; the month arrays are indexed 1..12 (index 0 unused, cmdAlle up to 11).
    QListWidget* lstAuswahl = nullptr;
    std::array<QLabel*, 4> lblLabels{};
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 13> Label{};
    std::array<QLineEdit*, 13> txtFields{};
    std::array<QLineEdit*, 13> txtEuro{};
    std::array<QPushButton*, 12> cmdAlle{};
    std::array<QCheckBox*, 13> Check2{};
    QPushButton* cmdMarkieren = nullptr;
    QLineEdit* txtSu = nullptr;
    QLineEdit* txtDurchschnitt = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QPushButton* Command1 = nullptr;
    QAbstractButton* Picture2 = nullptr;
    QAbstractButton* Command2 = nullptr;
    QAbstractButton* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void monateAufbauen();
    void ergebnisseAufbauen();
    void hilfeAufbauen();
    QLabel* blauesEtikett(QWidget* eltern, const QString& name, const QString& text, const Formbau::Platz& p,
                          QWidget* feld = nullptr);
    RecordSet* rs() const;
    void boxenZeigen();
    void summenZeigen();
    void hakenZeigen();
    void offeneEingabeUebernehmen();
    void ergebnisMelden(JahresBetraege::Ergebnis ergebnis, const QString& eingabe);
    void buchungsTon();
    int monatVon(QObject* o) const;

    Buch& m_buch;
    Art m_art;
    QString m_aktKonto;
    std::optional<int> m_kontoPos;
    std::unique_ptr<JahresBetraege> m_betraege;
    bool mLaden = false;
    bool mBetragGeaendert = false;
    bool mRechnerGestartet = false;
    bool m_aktiviert = false;
    int m_bearbeiteterMonat = 0; // the box whose edit is not committed yet
};

} // namespace kassolo
