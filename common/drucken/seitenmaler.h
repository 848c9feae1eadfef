#pragma once
// Paints the pages of a Textdokument: the sheet, the header and footer of that page with
// its page number, the page's share of the body, paragraph frames and the fixed images on
// top. The text control's page view, the print preview, the printer and PDF all paint
// through seiteMalen, so a page looks and breaks the same everywhere.
#include <QAbstractTextDocumentLayout>
#include <QString>
#include <memory>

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

// One print job for the pages of several documents, one document after the other, each
// beginning on a sheet of its own: a printer that prints into a file keeps all of them.
// The job begins with its first page and ends with beenden() or when it goes.
class Druckauftrag
{
public:
    Druckauftrag(QPrinter& drucker, const QString& name);
    ~Druckauftrag();
    Druckauftrag(const Druckauftrag&) = delete;
    Druckauftrag& operator=(const Druckauftrag&) = delete;

    // As drucken() does, into this job. False with a German *meldung when the printer
    // fails; the job is over then.
    bool seiten(Textdokument& dok, int von, int bis, int kopien, QString* meldung = nullptr);
    // Hands the job to the printer. False with a German *meldung when it failed.
    bool beenden(QString* meldung = nullptr);

private:
    QPrinter& m_drucker;
    QString m_name;
    std::unique_ptr<QPainter> m_maler; // from the first page on
    bool m_gescheitert = false;
};
// Writes every page into a PDF file (replaced as a whole only when it is complete).
bool pdfSchreiben(Textdokument& dok, const QString& pfad, QString* meldung = nullptr);

// Tests and benchmarks: drucken() goes into this PDF file instead of the printer; ""
// switches back.
void setDruckZiel(const QString& pdfPfad);

} // namespace Seitenmaler
