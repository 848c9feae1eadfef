#pragma once
// The month overview of the done-marked categories ("  Kassolo Monatsübersicht"): the
// table of MonatsUebersicht::erledigtTabelleFuellen for the month picked here, which
// becomes the main window's month at once (and stays so after closing: monatGewaehlt); a box adds the
// month sums of the categories not marked; print and HTML export. Nothing is written to
// the book; the window is made afresh at each opening.
#include "monthview/fensterteile.h"
#include "recordset.h"

#include <QDialog>

class FlexGrid;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

class frmAnsichtSumErl : public QDialog
{
    Q_OBJECT
public:
    frmAnsichtSumErl(Buch& buch, MonatsFenster::Vorgaben vorgaben, QWidget* parent = nullptr);

    void cboMonat_Click();
    void chkNotAuswahl_Click();
    bool Command5_Click();
    void MonatsansichtDrucken();
    void SpaltenFormatieren();
    // False (after the message) when nothing of the month is done-marked.
    bool ErledigtTabelleFuellen();
    // "Übersicht Monat März ausgewaehlte Konten.html"
    QString dateiVorschlag() const;

    QMenuBar* menuLeiste = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExport = nullptr;
    FlexGrid* grdDruckMonat = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMonat = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* chkNotAuswahl = nullptr;
    QAbstractButton* cmdClose = nullptr;

signals:
    // A month was picked (list index 0 to 11); the main window follows before the table
    // is filled again.
    void monatGewaehlt(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Buch& m_buch;
    MonatsFenster::Vorgaben m_vorgaben;
    bool m_laden = false;
    RecordSet m_summen;
};
