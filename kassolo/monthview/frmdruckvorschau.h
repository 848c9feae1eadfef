#pragma once
// The month overview "  Kassolo Monatsübersicht": the month table of the chosen month
// (MonatsUebersicht), or with "&Ausgaben zusammenfassen" the table in which fixed and
// other costs form one block; portrait or landscape layout; print and HTML export. The
// month picked here becomes the main window's month at once (monatGewaehlt). The two tables lie on top
// of each other; the combined one is seen exactly while the month table is hidden. The
// window writes nothing to the book and is made afresh at each opening.
#include "monthview/monatsrahmen.h"

namespace kassolo {

class frmDruckVorschau : public MonatsRahmen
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

    QAction* mnuQerformat = nullptr;
    QPushButton* chkQuer = nullptr;
    QPushButton* Check2 = nullptr;
    FlexGrid* grdAusgaben = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void knoepfeAufbauen(int menuHoehe);
};

} // namespace kassolo
