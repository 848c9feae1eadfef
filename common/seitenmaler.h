#pragma once
// Paints the pages of a Textdokument: the sheet, the header and footer of that page with
// its page number, the page's share of the body, paragraph frames and the fixed images on
// top. The text control's page view, the print preview, the printer and PDF all paint
// through seiteMalen, so a page looks and breaks the same everywhere.
#include <QAbstractTextDocumentLayout>
#include <QString>

class QPainter;
class QPaintDevice;
class QPrinter;
class Textdokument;

namespace Seitenmaler {

// What only the screen shows on top of the printed page.
struct Bildschirm {
    bool steuerzeichen = false; // paragraph marks, blanks and tabs
    bool rasterlinien = false;  // dotted lines around the cells of borderless tables
    int teil = 16;              // the part being edited (16 the body); the others are paler
    int objekt = 0;             // a fixed image shown as selected
    bool kopfFuss = true;       // false: the body alone (the normal view)
    QRectF ausschnitt;          // what needs painting, in layout units of the page; empty: all
    // Caret and selections of the part being edited.
    QAbstractTextDocumentLayout::PaintContext kontext;
};

// Paints page `seite` (from 1) with its top-left corner at the painter's origin, at
// `skala` painter units per layout unit.
void seiteMalen(QPainter& p, Textdokument& dok, int seite, qreal skala, const Bildschirm* bildschirm = nullptr);
// Painter units per layout unit on a device at a zoom in percent (100: the real size).
qreal skala(const QPaintDevice* geraet, double zoomProzent);
// Page n at any zoom on any painter.
void seiteMalenZoom(QPainter& p, Textdokument& dok, int seite, double zoomProzent);

// Prints pages von to bis (clipped to the document), all of them `kopien` times in order
// (1, 2, 1, 2), each on its own sheet, as job `name`. False with a German *meldung when
// the printer fails.
bool drucken(QPrinter& drucker, Textdokument& dok, const QString& name, int von, int bis, int kopien,
             QString* meldung = nullptr);
// Writes every page into a PDF file (replaced as a whole only when it is complete).
bool pdfSchreiben(Textdokument& dok, const QString& pfad, QString* meldung = nullptr);

// Tests and benchmarks: drucken() goes into this PDF file instead of the printer; ""
// switches back.
void setDruckZiel(const QString& pdfPfad);

} // namespace Seitenmaler
