#pragma once
// The month overview of the done-marked categories ("  Kassolo Monatsübersicht"): the
// table of MonatsUebersicht::erledigtTabelleFuellen for the month picked here, which
// becomes the main window's month at once (and stays so after closing: monatGewaehlt); a box adds the
// month sums of the categories not marked; print and HTML export. Nothing is written to
// the book; the window is made afresh at each opening.
#include "monthview/monatsrahmen.h"

class QCheckBox;

namespace kassolo {

class frmAnsichtSumErl : public MonatsRahmen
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

    QCheckBox* chkNotAuswahl = nullptr;

private:
    void spalteAufbauen(int menuHoehe);
};

} // namespace kassolo
