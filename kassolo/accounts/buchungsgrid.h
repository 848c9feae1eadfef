#pragma once
// The bookings of the account window ("grdKo"): its columns, fonts and colours, the date
// and amount cells edited as German texts (an amount column takes no typing while the
// row's other amount is not 0), the key filter and tips, and its look on paper for the
// two prints. A typed date or amount is handed to the window (wertEingegeben), which
// checks and stores it.
#include "buch/buch.h"
#include "tabellen/datengrid.h"

#include <QList>

class Datenbank;
class QKeyEvent;
class RecordSet;

namespace kassolo {

class BuchungsGrid : public DatenGrid
{
    Q_OBJECT
public:
    explicit BuchungsGrid(QWidget* eltern);

    // Shows buchungen and sets the columns up.
    void einrichten(RecordSet* buchungen, const Darstellung& darstellung);
    // The row whose other amount is not 0 takes no typing in this amount column.
    bool betragGesperrt(int zeile, int spalte) const;
    // A booking of today at the end, its date the current cell; a failure is reported.
    void zeileAnfuegen(Datenbank& konto);
    // The keys of the grid's own: Delete empties an amount (a typed 0), Tab, Right and
    // Enter go on from the spending column to the date of the next row. True when taken.
    bool tasteSteuern(const QKeyEvent* k);
    // The preview of every row, or of the rows picked (none: every row), with the footer.
    void drucken(QWidget* eltern, const QString& fusszeile);
    void auswahlDrucken(QWidget* eltern, const QString& fusszeile, const QList<int>& zeilen);

signals:
    void wertEingegeben(int zeile, int spalte, const QString& text);

private:
    void schriftenEinrichten();
    void zellenEinrichten();

    RecordSet* m_buchungen = nullptr;
    Darstellung m_darstellung;
};

} // namespace kassolo
