#pragma once
// The month-amount dialog of one kind of category ("frmBearbeitenEin", "...Fix",
// "...Sonst"): the user picks a category, composes its new amount for the selected
// month (add, subtract, replace, clear) and books it into the category row. It works
// on the main window's record set of its kind; the list carries each row's nr, so a
// choice always reaches the row of the name chosen.
#include "buch/jahresbuch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QAbstractButton;
class RecordSet;

class frmBearbeiten : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    frmBearbeiten(Art art, QWidget* parent = nullptr);

    // Shows the dialog modally over the main window; with no category of the kind it
    // says so and is never shown.
    static void oeffnen(Art art);

    // The load: false (after the message) when the kind has no category.
    bool laden();
    // The activation: fills the list, preselects gAktKonto, shows its amount.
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
    RecordSet* rs() const;
    int zeileVonNr(qint64 nr) const;
    void KontoStandLesen();
    void EinznwPruefen(qint64 nr);
    void buchenFarbe(bool an);
    void zwSpLook(bool gruen);

    Art m_art;
    bool mLaden = false;
    bool mRechnerGestartet = false;
    bool m_gruen = false;
};
