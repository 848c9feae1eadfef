#pragma once
// The itemized-statement window of one kind of category ("frmEinznwEin", "frmEinznwFix",
// "frmEinznwSonst"): the entries of one category and one month in an editable grid, with
// the category's amount, remark and done mark of the month; their sum is the category's
// month amount. A list switches the category, twelve buttons the month (and the main
// window's month with it); further views show the year of the category and all entries
// of the month; the shown table is printed or exported as HTML.
//
// The window holds data connections of its own on the open book and keeps the main
// window's connection of its kind in step after every write into a category row. The
// typing into the entry rows is EinznwEingabe's, the description list Beschreibungen's,
// printing and export EinznwDruck's.
#include "buch/buch.h"
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"
#include "itemized/einzelnachweise.h"
#include "itemized/einznwdruck.h"

#include <QDialog>
#include <array>

class BildKnopf;
class DatenGrid;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RecordSet;

namespace kassolo {

class Beschreibungen;
class EinznwEingabe;
class MonatsLeiste;

class frmEinznw : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // nr: the key of the category to show first; position: its row in the kind's list when
    // no category has that key; monat: 1..12.
    frmEinznw(Buch& buch, Art art, qint64 nr, int position, int monat, QWidget* parent = nullptr);
    ~frmEinznw() override;

    Art art() const { return m_art; }

    // ---- controls (names as the users' documentation knows them) ----
    QLabel* Label2 = nullptr;
    QLabel* lblKname = nullptr;     // "Kontoname:"
    QLabel* lblBetrag = nullptr;    // "Betrag:"
    QLabel* lblErledigt = nullptr;  // "Erledigt:"
    QLabel* lblBemerkung = nullptr; // "Bemerkung:"
    QLineEdit* txtKname = nullptr;
    QLineEdit* txtBetrag = nullptr;
    QCheckBox* chkErledigt = nullptr;
    QPlainTextEdit* txtBemerkung = nullptr;
    QLabel* lblStatus = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdDruckSeite = nullptr;
    QPushButton* cmdRechnen = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdPrintAuswahl = nullptr;
    BildKnopf* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* btnListeBeschr = nullptr;
    QPushButton* btnListDel = nullptr;
    QListWidget* lstBeschreibung = nullptr;
    DatenGrid* grdDetail = nullptr;
    FlexGrid* grdJahr = nullptr;
    QPushButton* Command2 = nullptr;
    MonatsLeiste* picStatBox = nullptr;
    std::array<QPushButton*, 13> cmdMonat{}; // 1 … 12; [0] unused
    QPushButton* cmdAlle = nullptr;
    BildKnopf* cmdClose = nullptr;
    QLineEdit* txtSumme = nullptr; // hidden holder of the month sum
    QTimer* Timer1 = nullptr;

    // The window's own data connections: the shown entries and the kind's categories.
    RecordSet* adoEinznw = nullptr;
    RecordSet* adoKategorie = nullptr;

    // ---- state ----
    int mMonat = 0;
    QString mMonatsName;
    bool mLaedt = false;
    bool mDruckAktiv = false;
    bool mBemerkungGetippt = false;
    QString mListenDatei;
    int mListeZeileBeiDruck = -2; // List1's current row when the mouse was pressed on it
    bool alleAnsicht() const { return m_alle; }
    bool jahresAnsicht() const;
    Geld summe() const { return m_summe; }

    // ---- what the window does, public so that tests drive it as a user would ----
    void aktivieren(); // the first activation: category, month, empty-month rule
    void Command2_Click();
    void cmdDelete_Click();
    void cmdRechnen_Click();
    void cmdMonat_Click(int monat);
    void cmdAlle_Click();
    void List1_Click();
    void Command1_Click();
    void cmdDruckSeite_Click();
    void cmdPrintAuswahl_Click();
    void cmdExport_Click();
    void Combo1_Click();
    void Image1_Click();
    void Timer1_Timer();
    void SummeBerechnen();
    // After the entries and the month amount were written (or refused, fehlerNummer told):
    // the sum, the amount and the main window's rows shown anew.
    void SummeUebernehmen(const Einzelnachweise::Eintragsergebnis& e, int fehlerNummer);
    // Writes remark and done mark of the shown month when changed.
    void FelderSpeichern();

signals:
    // The user switched to month 1..12; the main window shows that month too.
    void monatGewaehlt(int monat);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void aufbauen();
    void kopfAufbauen();
    void knoepfeAufbauen();
    void listenAufbauen();
    void tabelleAufbauen();
    void MonatTabelleOeffnen();
    void MonatFelderBinden();
    void SpaltenEinstellen();
    void leererMonat();
    void datumsListeSetzen(int monat);
    void titelSchreiben();
    void betragAnzeigen();
    EinznwDruck::GezeigteTabelle gezeigteTabelle() const;
    void hauptNeuLesen();
    void streifenLegen();
    [[nodiscard]] bool eingabeGespeichert();
    int kategorieZeile() const;
    qint64 kategorieNr() const;
    QString kname() const;

    Buch& m_buch;
    Art m_art;
    bool m_aktiviert = false;
    bool m_alle = false;
    bool m_felderLaden = false;
    int m_position; // the category's row to start on
    Geld m_summe;
    EinznwEingabe* m_eingabe = nullptr;
    Beschreibungen* m_beschreibungen = nullptr;
    std::array<bool, 6> m_vorJahr{}; // enabled states the year view put aside
};

} // namespace kassolo
