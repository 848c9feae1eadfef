#pragma once
// The account window " Haushaltskasse oder Girokonto führen": the master data of one
// account file, its bookings in an editable grid, the balance, the running balance of a
// row and the sum of all accounts, the list of all account files to switch to another
// account, the month and purpose filters, printing, the HTML export and the CSV import.
//
// Every change of bookings ends in KontoStandBerechnen, which recomputes the balance in
// full: the stored balance (KontoStand, the balance file, the sum of all accounts) is
// the sum over all bookings; the shown balance is that of the rows shown. The grid of
// the bookings is a BuchungsGrid, the balances in the middle are Kontostaende, the master
// data's fields at the top left Kontostammdaten; the window stores the master data and
// keeps the filters and the typed bookings.
#include "accounts/buchungsgrid.h"
#include "accounts/konten.h"
#include "buch/buch.h"

#include <QDialog>
#include <functional>
#include <memory>

class BildKnopf;
class Datenbank;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class RecordSet;

namespace kassolo {

class Kontostaende;
class Kontostammdaten;

class frmKonten : public QDialog
{
    Q_OBJECT
public:
    // kontoPfad: the account file (a new one comes complete from Konten::anlegen); buch:
    // the open household book for the purpose lists (may be null); monat: the month, 1 to
    // 12, whose amounts those lists offer; darstellung: the book's display options.
    frmKonten(const QString& kontoPfad, std::shared_ptr<Datenbank> buch, QWidget* parent, int monat,
              const Darstellung& darstellung);
    // On January, in the font and row colours of buch's options row.
    frmKonten(const QString& kontoPfad, std::shared_ptr<Datenbank> buch, QWidget* parent = nullptr);
    ~frmKonten() override;

    // Shows the window modally over the main window (the chooser's hand-over); while the
    // book is let go of, the purpose lists come from its file.
    static void oeffnen(QWidget* parent, const QString& kontoPfad, const Buch& buch, int monat);

    // ---- controls ----
    QLineEdit* txtBank = nullptr;
    QLineEdit* txtKontNR = nullptr;
    QLineEdit* txtInhaber = nullptr;
    QLineEdit* txtBLZ = nullptr;
    QLabel* txtKtoName = nullptr;
    QLineEdit* txtKtoStand2 = nullptr; // hidden: the balance as plain number text
    QLabel* txtKtoStand = nullptr;
    QLabel* lblSummeKonten = nullptr;
    QLabel* txtSz = nullptr;
    QListWidget* filFiles = nullptr;
    BuchungsGrid* grdKo = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Einnahmen"
    QRadioButton* Option2 = nullptr; // "Fixe Kosten"
    QRadioButton* Option3 = nullptr; // "Sonstige Kosten"
    QComboBox* Combo1 = nullptr;     // month filter
    QPushButton* Command1 = nullptr; // "Monat Reset"
    QComboBox* Combo2 = nullptr;     // purpose filter
    QPushButton* Command2 = nullptr; // "Lesen"
    QPushButton* cmdClearFilter = nullptr;
    QPushButton* cmdNeueZeile = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRechnen = nullptr;
    QPushButton* Command5 = nullptr; // "Saldo aktuelle Zeile"
    QPushButton* cmdDrucken = nullptr;
    QPushButton* cmdPrintAuswahl = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* Command3 = nullptr; // CSV import
    BildKnopf* cmdSchliessen = nullptr;

    // ---- data ----
    std::shared_ptr<Datenbank> konto() const { return m_konto; }
    RecordSet* adoBuchungen = nullptr;
    RecordSet* adoStammDaten = nullptr;
    RecordSet* adoEinnahmen = nullptr;
    RecordSet* adoFixekosten = nullptr;
    RecordSet* adoSonstkosten = nullptr;

    // ---- state ----
    bool mLaden = false;
    bool mFilterAktiv = false;
    bool mOhneAktivierung = false;
    int mKontoIndex = 0;
    bool nurLesen() const { return m_nurLesen; }
    Geld gespeicherterStand() const;

    // ---- what the window does, public so that tests drive it as a user would ----
    void aktivieren();
    void KontoStandBerechnen();
    void SaldoZeileBerechnen();
    void KontenSchreiben();
    void SummeKontenBerechnen();
    void BuchungenNummerieren();
    void VerwendungListeFuellen();
    static int DayOfMonthCount(int monat, int jahr) { return Konten::DayOfMonthCount(monat, jahr); }
    void filFiles_Click();
    void cmdNeueZeile_Click();
    void cmdDelete_Click();
    void Combo1_Click(int index);
    void Command1_Click();
    void Combo2_Click(int index);
    void cmdClearFilter_Click();
    void Option_Click(int art); // 0 income, 1 fixed costs, 2 other costs
    void cmdDrucken_Click();
    void cmdPrintAuswahl_Click();
    void cmdExport_Click();
    void Command3_Click();
    void cmdSchliessen_Click();
    void anmerkungBearbeiten();

    // The grid's editing, as the cell editors hand it over.
    void wertSpeichern(int zeile, int spalte, const QString& text);
    void listeGewaehlt(int listenZeile);

    // The CSV window is shown by this function (tests replace it).
    static inline std::function<void(frmKonten*)> csvFensterHook;
    // The note window likewise: given purpose and note, returns true and the new note to store.
    static inline std::function<bool(frmKonten*, const QString&, QString*)> memoFensterHook;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // One builder per part of the form, called in the order the tab key walks them.
    void aufbauen();
    void stammdatenAufbauen();
    void staendeAufbauen();
    void auswahlAufbauen();
    void filterAufbauen();
    void knoepfeAufbauen();
    void gridEinrichten();
    void binden(const QString& pfad);
    void stammAnzeigen();
    void stammFeldSpeichern(const QString& feld, const QString& text);
    void stammFelderSpeichern();
    void stammSpeichern();
    // New amounts of one booking with the stored balance; a failure is reported and the
    // rows shown come from the file again.
    void betraegeSpeichern(int zeile, const QList<QPair<QString, QVariant>>& betraege);
    void gridTitel();
    void zumLetzten();

    std::shared_ptr<Datenbank> m_konto;
    std::shared_ptr<Datenbank> m_buch;
    int m_monat;
    Darstellung m_darstellung;
    QString m_pfad;
    bool m_nurLesen = false;
    int m_listenArt = 1;
    Kontostaende* m_staende = nullptr;
    Kontostammdaten* m_stamm = nullptr;
};

} // namespace kassolo
