#pragma once
// Printing and HTML export of itemized statements: the year view (a FlexGrid) and the
// entries of a month (a DatenGrid), whole or the selected rows.
#include "tabellen/htmlexport.h"

#include <QString>
#include <functional>

class FlexGrid;
class DatenGrid;
class QWidget;

namespace kassolo {

namespace EinznwDruck {

// "Übersicht Einzelnachweise  Konto <k>   für das Jahr  <j>"
QString jahrTitel(const QString& kname, int jahr);
// Proposed export file names; path separators in the category name are replaced.
QString monatsDateiName(const QString& kname, const QString& monatName);
QString jahresDateiName(const QString& kname, int jahr);

// The whole year table (only with >= 2 rows); true when printed.
bool jahrDrucken(QWidget* eltern, FlexGrid& grid, const QString& titel);
// The selected rows; a message when none; every row and column visible again afterwards,
// the view as before, also when the printer fails.
void jahrAuswahlDrucken(QWidget* eltern, FlexGrid& grid, const QString& titel);
// The whole month table: widths 4000/900/1200 while printing, colours, preview, widths
// back, colours after.
void monatDrucken(QWidget* eltern, DatenGrid& grid);
// The selected rows, or all without a message.
void monatAuswahlDrucken(QWidget* eltern, DatenGrid& grid);
// Save dialog with the proposed name in the program's export folder (the data folder),
// writes via schreiben(path, reason), confirms and opens the file. True when a file was
// written.
bool exportieren(QWidget* eltern, const QString& vorschlag, const HtmlExport::Schreiber& schreiben);

// The table the itemized window shows: the month's entries, or the category's year while
// the year view is open.
struct GezeigteTabelle {
    DatenGrid& monat;
    FlexGrid& jahr;
    bool jahresAnsicht;
    QString kname;
    QString monatsName;
    int jahrZahl;
};
// The window's "Drucken Tabelle", "Drucken Auswahl" and "Exportieren Tabelle" on that table.
void tabelleDrucken(QWidget* eltern, const GezeigteTabelle& t);
void auswahlDrucken(QWidget* eltern, const GezeigteTabelle& t);
bool tabelleExportieren(QWidget* eltern, const GezeigteTabelle& t);

} // namespace EinznwDruck

} // namespace kassolo
