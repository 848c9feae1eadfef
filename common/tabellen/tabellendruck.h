#pragma once
// Printing of tables: a FlexTabelle straight to the printer (the printer dialog first,
// the title above the table on the first page and as the document name, orientation and
// margins in twips, columns scaled down to the page width, rows split over pages with the
// fixed rows repeated), and the print preview of a DatenGrid (Qt's
// preview with German texts and numbers, a page header and footer, column headings and
// footers repeated on every page, all rows or only the selected ones). Headings (the fixed
// rows, the grid's column heads) keep their line breaks and wrap into their columns, their
// row as tall as they need. Tests run both into a PDF file without a dialog (setDruckZiel).
#include <QList>
#include <QString>
#include <functional>

class FlexTabelle;
class DatenGrid;
class QPrinter;
class QWidget;

namespace TabellenDruck {

struct Einstellungen {
    QString titel; // document name and heading above the table
    bool querformat = false;
    int randLinksRechts = 640; // twips
    int randObenUnten = 640;   // twips
    bool druckerDialog = true;
};

// Prints the visible rows and columns of the table. False when the user cancelled the
// printer dialog or the printer failed (a German message was shown then; the program
// goes on). Hidden rows and columns are not printed.
bool drucken(QWidget* eltern, const FlexTabelle& tabelle, const Einstellungen& e);

struct VorschauEinstellungen {
    QString kopfzeile; // page header, empty: none
    QString fusszeile; // page footer; "\p" and "\P" become page and page count
    bool maximiert = false;
    int zoomProzent = 100;
    bool spaltenKoepfeWiederholen = false;
    bool fusszeilenWiederholen = false;
    bool titelWiederholen = false;
    bool nurGewaehlte = false; // only the rows in zeilen
    QList<int> zeilen;         // row numbers of the grid when nurGewaehlte
};

// Shows the print preview of the grid's rows (what the grid shows: visible columns in
// their order and widths, caption, headings, footer line, its colours) and returns when
// the user closes it; printing is started from inside the preview.
void vorschau(QWidget* eltern, const DatenGrid& grid, const VorschauEinstellungen& e);

// Tests and benchmarks: everything printed or previewed goes into this PDF file, with no
// dialog and no preview window; "" switches back to real printing.
void setDruckZiel(const QString& pdfPfad);
QString druckZiel();
// How many pages the last print or preview produced (for tests).
int letzteSeitenZahl();
// Tests: called with the grid and the settings as a preview begins, to see what is printed.
void setVorschauHook(std::function<void(const DatenGrid&, const VorschauEinstellungen&)> hook);

} // namespace TabellenDruck
