#pragma once
// The month-amount dialog of one kind of category ("frmBearbeitenEin", "...Fix",
// "...Sonst"): the user picks a category, composes its new amount for the selected
// month (add, subtract, replace, clear) and books it into the category row. It works
// on the book's record set of its kind; the list carries each row's nr, so a
// choice always reaches the row of the name chosen.
#include "buch/jahresbuch.h"

#include "oberflaeche/formbau.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QAbstractButton;
class RecordSet;

namespace kassolo {

class Buch;

class frmBearbeiten : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // aktKonto: the key of the category to preselect; kontoPos: its row when that key is
    // not found.
    // monat: the main window's month, 1 to 12, whose amounts the dialog edits.
    frmBearbeiten(Buch& buch, Art art, int monat, const QString& aktKonto, int kontoPos, QWidget* parent = nullptr);
    // The choice the dialog leaves for the next command: the key it started on ("1" when
    // the one given was none) and the row of the category it found.
    QString aktKonto() const { return m_aktKonto; }
    int kontoPos() const { return m_kontoPos; }

    // The load: false (after the message) when the kind has no category.
    bool laden();
    // The activation: fills the list, preselects the category given, shows its amount.
    void aktivieren();

    // Handlers, public so that tests can drive them as a user would.
    void lstAuswahl_Click();
    void operation(int nummer); // 0 add, 1 subtract, 2 replace, 3 clear
    void cmdBuchen_Click();
    void imgZwSp_Bewegung();
    void imgZwSp_Click();
    void Picture2_Click();
    void Image1_Click();
    // The category row of the selected entry (-1 without one).
    int gewaehlteZeile() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QListWidget* lstAuswahl = nullptr;
    QLineEdit* txtKtoStand = nullptr;
    QLineEdit* txtEingabe = nullptr;
    QToolButton* imgZwSp = nullptr;
    QPushButton* cmdAddieren = nullptr;
    QPushButton* cmdSubtrahieren = nullptr;
    QPushButton* cmdErsetzen = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdBuchen = nullptr;
    QAbstractButton* Picture2 = nullptr;
    QAbstractButton* Image1 = nullptr;
    QAbstractButton* Command2 = nullptr;
    QTimer* Timer = nullptr;

    bool zwSpGruen() const { return m_gruen; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void eingabenAufbauen();
    void knoepfeAufbauen();
    QLabel* blauesEtikett(const char* name, const QString& text, const Formbau::Platz& p, QWidget* feld = nullptr);
    QFont fettSchrift() const;
    RecordSet* rs() const;
    int zeileVonNr(qint64 nr) const;
    void KontoStandLesen();
    void EinznwPruefen(qint64 nr);
    void buchenFarbe(bool an);
    void zwSpLook(bool gruen);

    Buch& m_buch;
    Art m_art;
    int m_monat;
    QString m_aktKonto;
    int m_kontoPos;
    bool mLaden = false;
    bool mRechnerGestartet = false;
    bool m_gruen = false;
};

} // namespace kassolo
