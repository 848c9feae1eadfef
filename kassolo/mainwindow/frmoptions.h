#pragma once
// The options dialog: the grids' row and header colours, design and font, and sounds.
// The choices are stored in the book's options row (the header colours and the design in
// "OptDesign.txt") and applied to the grids handed over once stored.
#include "buch/buch.h"

#include <QDialog>
#include <array>

class DatenGrid;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace kassolo {

class frmOptions : public QDialog
{
    Q_OBJECT
public:
    // grids: the category grids the colours, the design and the font apply to.
    frmOptions(Buch& buch, const std::array<DatenGrid*, 3>& grids, QWidget* parent = nullptr);

    QTabBar* tbsOptions = nullptr;
    QPushButton* Label1 = nullptr; // cell background swatch
    QPushButton* Label2 = nullptr; // alternate cell background swatch
    QPushButton* cmdHeadFont = nullptr;
    QPushButton* cmdHeadBack = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* Option2[4] = {};
    QPushButton* Command2 = nullptr;
    QPushButton* cmdFarben = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QRadioButton* Option1[2] = {};
    QLabel* lblText = nullptr;
    QPushButton* cmdFontReset = nullptr;
    QPushButton* cmdSchrift = nullptr;
    QCheckBox* chkMusik = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The colour a swatch shows, as 0x00BBGGRR.
    static int farbeVon(const QPushButton* swatch);
    // Writes the header colours and the design into "OptDesign.txt"; a failure is reported
    // and false.
    bool OptDesignSchreiben();

private:
    Buch& m_buch;
    std::array<DatenGrid*, 3> m_grids;
    void Form_Load();
    void Form_Activate();
    void setzeFarbe(QPushButton* swatch, int farbe);
    void freigeben(QPushButton* knopf);
    void farbeWaehlen(QPushButton* swatch);
    void designGewaehlt(int i);
    // Writes fields of the book's options row; a failure is reported and false.
    bool optionenSchreiben(const QList<QPair<QString, QVariant>>& werte);
    void cmdFarben_Click();
    void cmdSchrift_Click();
    void cmdFontReset_Click();
    void chkMusik_Click();
    void schriftAufGrids(const QFont& f);
    QStackedWidget* m_seiten = nullptr;
    QFont m_beispiel;
};

} // namespace kassolo
