#pragma once
// Printing one register, or one market's articles of it, through the article grid's
// print preview: the grid's look is saved into the layout file "Wlo8Layout.grx" of the
// data folder, the user says whether only the ticked rows are printed, the grid is set up
// for paper (print widths, 10 pt, white headings and total column, no selection column),
// the preview shows the rows with the date above and the register's sum below, and the
// grid gets back its screen look, then the saved layout, and the register's list.
#include "artikel/artikeldatenbank.h"
#include "grundwerte/geld.h"

#include <QDate>
#include <QList>
#include <QString>

class DatenGrid;
class QWidget;

namespace warlino {

class Einkaufsliste;

namespace Registerdruck {

// The grid's widths on paper (twips) by column position, the selection column left out.
// Both editions give the printed columns 8630 twips; the plain one gives the market
// column's room to the article.
QList<int> druckBreiten(Artikeldatenbank::Edition edition);

inline const QString LayoutName = QStringLiteral("Wlo8Layout");
QString layoutPfad(const QString& datenOrdner);
// "Donnerstag, 17. Dezember 2026"
QString kopfzeile(const QDate& tag);
// "Bäcker  Summe  12,50"
QString fusszeile(const QString& registerName, Geld summe);

// Saves the grid's look into the layout file; a failure is shown and the print goes on.
void LayoutSpeichern(QWidget* fenster, const DatenGrid& grid, const QString& datenOrdner);
// Loads the saved look when the file holds it; otherwise nothing changes.
void LayoutLaden(DatenGrid& grid, const QString& datenOrdner);
// Sets the grid up for paper with these widths, shows the preview of the rows it holds,
// puts back the look it had before and then the saved layout. The page footer carries
// the register's name and the sum of the printed rows.
void DruckEinrichten(QWidget* fenster, DatenGrid& grid, const QList<int>& breiten, const QString& registerName,
                     Geld summe, const QString& datenOrdner);

struct Auftrag {
    int registerNr = 1;         // the selected tab; the help tab prints nothing
    QString registerName;       // its caption
    bool alleAnzeigen = true;   // the list given back: all articles or the ticked ones
    bool alphabetisch = false;  // the print by name
    bool marktDruck = false;    // only the articles of one market
    QString markt;              // the combo's text
    bool marktGewaehlt = false; // the text is an entry of the market list
};

// The whole print of a register (or of a market) as the buttons run it. The list given
// back is in hand order and, for a market print, keeps the market.
void drucken(QWidget* fenster, Einkaufsliste& liste, DatenGrid& grid, Artikeldatenbank::Edition edition,
             const Auftrag& auftrag, const QString& datenOrdner);

} // namespace Registerdruck

} // namespace warlino
