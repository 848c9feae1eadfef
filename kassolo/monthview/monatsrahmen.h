#pragma once
// The frame both month-overview windows are built on: the window over the book, the menu
// "&Druckoptionen", "Auswahl Monat" with the month list, the close button, the right-hand
// column kept at the window's right edge with the tables beside it, and the month picked
// in the list passed on to the main window. Each window adds its own buttons and tables.
#include "monthview/fensterteile.h"
#include "datenbank/recordset.h"

#include <QDialog>
#include <QList>
#include <functional>

class FlexGrid;
class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace kassolo {

class Buch;

class MonatsRahmen : public QDialog
{
    Q_OBJECT
public:
    QMenuBar* menuLeiste = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExport = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboMonat = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1 = nullptr;
    QAbstractButton* cmdClose = nullptr;
    FlexGrid* grdDruckMonat = nullptr;

signals:
    // A month was picked (list index 0 to 11); the main window follows before the table
    // is filled again.
    void monatGewaehlt(int index);

protected:
    // The captions need more room in today's fonts than in the old dialog font: the column
    // of controls on the right is wider by kMehr twips.
    static constexpr int kMehr = 750;
    static constexpr int kKnopfBreite = 1800 + kMehr;

    MonatsRahmen(Buch& buch, MonatsFenster::Vorgaben vorgaben, const QString& name, QWidget* parent);
    // The menu bar with "&Druckoptionen": print, the entries weitere adds, export; its height.
    int menueAufbauen(const std::function<void(QMenu*)>& weitere = {});
    // "Auswahl Monat" and the month list at the top of the right-hand column.
    void monatsWahlAufbauen(int menuHoehe);
    void schliessenAufbauen(int menuHoehe);
    // The right-hand column marked to follow the right edge, the names set, the size cut
    // to the screen and the window centred.
    void fertigstellen(int menuHoehe);
    // The month picked in the list becomes the window's month and the main window's; false
    // while the window is loading.
    bool monatUebernehmen();
    // Bold, 8.25 points: the captions of the right-hand column.
    QFont spaltenSchrift() const;
    void resizeEvent(QResizeEvent* e) override;

    Buch& m_buch;
    MonatsFenster::Vorgaben m_vorgaben;
    bool m_laden = false;
    // The month the window shows, 0 (January) to 11, as its list had it last.
    int m_monatIndex = 0;
    RecordSet m_summen;
    // The tables laid out left of the column, all at the same place.
    QList<FlexGrid*> m_tabellen;
};

} // namespace kassolo
