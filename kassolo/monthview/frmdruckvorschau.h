#pragma once
// The month overview "  Kassolo Monatsübersicht": the month table of the chosen month
// (MonatsUebersicht), or with "&Ausgaben zusammenfassen" the table in which fixed and
// other costs form one block; portrait or landscape layout; print and HTML export. The
// month picked here becomes the main window's month at once (monatGewaehlt). The two tables lie on top
// of each other; the combined one is seen exactly while the month table is hidden. The
// window writes nothing to the book and is made afresh at each opening.
#include "monthview/fensterteile.h"
#include "recordset.h"

#include <QDialog>

class FlexGrid;
class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

class frmDruckVorschau : public QDialog
{
    Q_OBJECT
public:
    // The load: the main window's month, the month table.
    frmDruckVorschau(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent = nullptr);

    // Handlers, public so that the main window's export and the tests drive them.
    void chkQuer_Click();
    // Exports the table shown; true when a file was written.
    bool Command5_Click();
    void cboMonat_Click();
    void Check2_Click() { AusgabenZusammenfassen(); }
    void mnuQerformat_Click();
    void MonatDrucken();

    void MonatTabelleFuellen();
    void AusgabenZusammenfassen();
    void HochformatEinstellen();
    void QuerformatEinstellen();

    // "Monat 3.html", or "Monat-2 3.html" for the combined table.
    QString dateiVorschlag() const;

    QMenuBar* menuLeiste = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuQerformat = nullptr;
    QAction* mnuExport = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMonat = nullptr;
    QPushButton* chkQuer = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Check2 = nullptr;
    QPushButton* Command1 = nullptr;
    QAbstractButton* cmdClose = nullptr;
    FlexGrid* grdDruckMonat = nullptr;
    FlexGrid* grdAusgaben = nullptr;

signals:
    // A month was picked (list index 0 to 11); the main window follows before the table
    // is filled again.
    void monatGewaehlt(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Buch& m_buch;
    MonatsFenster::Vorgaben m_vorgaben;
    bool m_laden = false;
    RecordSet m_summen;
};
