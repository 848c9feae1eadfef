#pragma once
// The itemized-entries report ("frmDetailsPrint"): the entries of one category and one
// month in a read-only grid with their sum, chosen by kind, category and month; over that
// grid a table of many entries (the year of one kind, all entries of the year or of the
// month) with its "Summe" row; the table shown is printed whole or by its marked rows, or
// exported as HTML. The window only reads the book: the detail query runs on a data
// connection of its own, the category lists come from the book's connections as the main
// window has them now (with their 0,00 filters).
#include "itemreport/einzelbericht.h"

#include <QDialog>
#include <array>

class BildKnopf;
class DatenGrid;
class FlexGrid;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class RecordSet;

namespace kassolo {

class Buch;

class frmDetailsPrint : public QDialog
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    using Tabelle = EinzelBericht::Tabelle;

    // monat: the main window's month, where the report starts (January outside 1 to 12).
    frmDetailsPrint(Buch& buch, int monat, QWidget* parent = nullptr);
    ~frmDetailsPrint() override;

    // ---- controls (names as the users' documentation knows them) ----
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{}; // Einnahmen, Fixe Kosten, Sonstige Kosten
    QListWidget* List1 = nullptr;           // each entry carries its category's nr
    // The detail grid or the table laid over it; one of them is shown.
    QStackedWidget* stapel = nullptr;
    DatenGrid* grdDetail = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    QLineEdit* txtSumme = nullptr; // hidden holder of the detail sum
    QWidget* picStatBox = nullptr;
    std::array<QPushButton*, 13> cmdMonat{}; // 1 … 12; [0] unused
    BildKnopf* picBeenden = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrintAuswahl = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdJahrAlle = nullptr;
    QPushButton* cmdJahrClose = nullptr;

    // The detail query's own data connection on the open book.
    RecordSet* adoGridEinz = nullptr;

    // ---- state ----
    int mMonat = 0;
    QString mMonatsName;
    bool mBeimLaden = false;
    QString mTabellenTitel; // title of the table shown over the grid (print, export)
    QString mDruckTitel;    // title of the print of marked rows
    // The rows of the table over the grid, with their amounts as money.
    const EinzelBericht::Bericht& bericht() const { return m_bericht; }
    bool tabellenAnsicht() const;
    Art gewaehlteArt() const;
    // The key of the selected category, -1 when none.
    qint64 kategorieNr() const;
    // How many detail queries have run (each choice of the user runs one).
    int detailLadungen() const { return m_ladungen; }

    // ---- what the window does, public so that tests drive it as a user would ----
    void aktivieren(); // the first activation: first fixed-cost category, the month given
    void Option1_Click(int index);
    void List1_Click();
    void cmdMonat_Click(int monat);
    void DetailsLaden(Art art);
    void DetailsFixLaden() { DetailsLaden(Art::Fix); }
    void SummeEuroBerechnen();
    void tabelleZeigen(Tabelle t);
    void Command1_Click() { tabelleZeigen(Tabelle::SonstigeKosten); }
    void Command2_Click() { tabelleZeigen(Tabelle::FixeKosten); }
    void Command3_Click() { tabelleZeigen(Tabelle::Einnahmen); }
    void Command4_Click() { tabelleZeigen(Tabelle::Monat); }
    void cmdJahrAlle_Click() { tabelleZeigen(Tabelle::JahrAlle); }
    void cmdJahrClose_Click();
    void cmdPrint_Click();
    void cmdPrintAuswahl_Click();
    void cmdExport_Click();

private:
    Buch& m_buch;
    // One builder per part of the form, called in the order the tab key walks them.
    void aufbauen();
    void auswahlAufbauen();
    void knoepfeAufbauen();
    void jahresKnoepfeAufbauen();
    void tabelleAufbauen();
    void monatsLeisteAufbauen();
    void listeFuellen(Art art);
    void detailLeeren();
    void monatsKnoepfe();
    void auswahlSperren(bool gesperrt);

    EinzelBericht::Bericht m_bericht;
    bool m_aktiviert = false;
    bool m_imDruck = false;
    int m_ladungen = 0;
};

} // namespace kassolo
