/*
 * Shows a Diagramm in a widget and puts the same drawing into images, files, the clipboard and
 * print. A change signal only marks the drawing stale and queues one rebuild; methods that need a
 * current drawing call aufbauenWennNoetig() first and so do not wait for the event loop. Each
 * output then follows one path: choose a size, lay the inner view out at it, and render it with a
 * painter on the target.
 */
#include "diagramme/diagrammansicht.h"
#include "diagramme/diagrammbild.h"

#include "diagramme/diagramm.h"
#include "drucken/druckziel.h"
#include "dateien/ganzedatei.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Shared by all views of the process, since setDruckZiel() is static. Empty means the default
// printer.
QString g_druckZiel;
} // namespace

DiagrammAnsicht::DiagrammAnsicht(Diagramm* diagramm, QWidget* parent)
    : QWidget(parent), m_diagramm(diagramm), m_bild(new DiagrammBild(diagramm))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_bild);
    m_bild->setParent(this);
    setFocusPolicy(Qt::NoFocus);
    // Changes are gathered: the drawing is built again once per turn of the event loop,
    // or at once when a picture, a point's place or paper is asked for.
    connect(diagramm, &Diagramm::geaendert, this, [this] {
        // A rebuild is already queued, so ten changes in one turn still cost one build.
        if (m_veraltet)
            return;
        m_veraltet = true;
        // If something else rebuilds the drawing before this queued call arrives, the flag is
        // already cleared and the call does nothing.
        QMetaObject::invokeMethod(this, &DiagrammAnsicht::aufbauenWennNoetig, Qt::QueuedConnection);
    });
    neuAufbauen();
}

void DiagrammAnsicht::aufbauenWennNoetig() const
{
    if (m_veraltet)
        const_cast<DiagrammAnsicht*>(this)->neuAufbauen();
}

DiagrammAnsicht::~DiagrammAnsicht() = default;

void DiagrammAnsicht::neuAufbauen()
{
    m_veraltet = false;
    m_bild->aufbauen();
    m_bild->viewport()->update();
}

void DiagrammAnsicht::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

bool DiagrammAnsicht::punktPosition(int reihe, int punkt, QPointF* ort) const
{
    aufbauenWennNoetig();
    m_bild->groesseSetzen(size());
    QPointF o;
    if (!m_bild->position(reihe, punkt, &o))
        return false;
    *ort = m_bild->mapTo(this, m_bild->mapFromScene(o));
    return true;
}

QImage DiagrammAnsicht::bild(QSize groesse) const
{
    // An invalid size means the widget's own size, and a widget without any area yet uses the size
    // hint. The widget is resized for the drawing when the sizes differ and, if it had an area
    // before, put back afterwards.
    const QSize alt = size();
    const QSize gr = groesse.isValid() ? groesse : (alt.isEmpty() ? sizeHint() : alt);
    aufbauenWennNoetig();
    auto* self = const_cast<DiagrammAnsicht*>(this);
    if (gr != alt)
        self->resize(gr);
    m_bild->groesseSetzen(gr);
    QImage img(gr, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the widget is resized again and the image is
        // returned.
        QPainter p(&img);
        m_bild->render(&p);
    }
    if (gr != alt && !alt.isEmpty()) {
        self->resize(alt);
        m_bild->groesseSetzen(alt);
    }
    return img;
}

bool DiagrammAnsicht::speichern(const QString& pfad, Format format, QString* grund) const
{
    // Drawn into the temporary of a whole-file write: a failure keeps an older picture.
    GanzeDatei datei(pfad);
    if (!datei.ok()) {
        if (grund)
            *grund = datei.grund();
        return false;
    }
    aufbauenWennNoetig();
    const QSize gr = size().isEmpty() ? sizeHint() : size();
    // Stays false unless a format reports that its drawing was completed; only then is the file
    // finished below, otherwise the temporary is discarded.
    bool gemalt = false;
    switch (format) {
    case Format::Bmp: gemalt = bild(gr).save(datei.geraet(), "BMP"); break;
    case Format::Svg: {
        QSvgGenerator gen;
        gen.setOutputDevice(datei.geraet());
        gen.setSize(gr);
        gen.setViewBox(QRect(QPoint(0, 0), gr));
        gen.setTitle(QStringLiteral("Diagramm"));
        QPainter p;
        if (p.begin(&gen)) {
            m_bild->groesseSetzen(gr);
            m_bild->render(&p);
            // The result of end() counts, and it must come before the file is finished, because
            // the generator completes its output there.
            gemalt = p.end();
        }
        break;
    }
    case Format::Pdf: {
        QPdfWriter w(datei.geraet());
        // The orientation has to stand before the painter begins, since the page size read from
        // its viewport depends on it.
        w.setPageOrientation(gr.width() >= gr.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        w.setTitle(QStringLiteral("Diagramm"));
        QPainter p;
        if (p.begin(&w)) {
            const QRect seite = p.viewport();
            // The smaller factor serves both axes, which keeps the proportions: a chart of 773 x
            // 373 on a page of 7730 x 5000 has the factors 10 and about 13.4, and 10 is taken.
            const double massstab = std::min(seite.width() / double(gr.width()), seite.height() / double(gr.height()));
            p.scale(massstab, massstab);
            m_bild->groesseSetzen(gr);
            m_bild->render(&p);
            gemalt = p.end();
        }
        break;
    }
    }
    if (gemalt)
        return datei.abschliessen(grund);
    // A failed file has its own reason; if the file is still in order, the painting was what
    // failed.
    if (grund)
        *grund = datei.ok() ? QStringLiteral("Das Bild konnte nicht gezeichnet werden.") : datei.grund();
    datei.verwerfen();
    return false;
}

bool DiagrammAnsicht::kopieren() const
{
    QClipboard* c = QGuiApplication::clipboard();
    if (!c)
        return false;
    c->setImage(bild());
    return true;
}

void DiagrammAnsicht::setDruckZiel(const QString& pdfPfad) { g_druckZiel = pdfPfad; }

bool DiagrammAnsicht::drucken(Anpassung anpassung, QString* meldung) const
{
    QPrinter drucker(QPrinter::HighResolution);
    if (!g_druckZiel.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(g_druckZiel);
    } else {
        // Looked up afresh for each print, so a change of the default printer takes effect at the
        // next one.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (meldung)
                *meldung = QStringLiteral("Kein Drucker eingerichtet.");
            return false;
        }
        drucker.setPrinterName(info.printerName());
    }
    aufbauenWennNoetig();
    const QSize gr = size().isEmpty() ? sizeHint() : size();
    drucker.setPageOrientation(anpassung == Anpassung::Hoehe ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Asked once the target and orientation are set but before the painter begins, because begin()
    // starts the print job.
    if (!Druckziel::erlaubt(drucker, meldung))
        return false;
    QPainter p;
    if (!p.begin(&drucker)) {
        if (meldung)
            *meldung = QStringLiteral("Das Diagramm konnte nicht gedruckt werden.");
        return false;
    }
    const QRect seite = p.viewport();
    // Chart pixels count as 1/96 inch, so a printer with 1200 dots per inch gets the factor 12.5.
    const double eins = drucker.resolution() / 96.0;
    const double sx = seite.width() / double(gr.width());
    const double sy = seite.height() / double(gr.height());
    double mx = eins, my = eins;
    switch (anpassung) {
    case Anpassung::Keine: break;
    case Anpassung::Breite: mx = my = sx; break;
    case Anpassung::Hoehe: mx = my = sy; break;
    case Anpassung::Seite: mx = my = std::min(sx, sy); break;
    // The only fit with separate factors for the two axes; the chart's proportions give way to the
    // shape of the page.
    case Anpassung::Maximal:
        mx = sx;
        my = sy;
        break;
    }
    p.scale(mx, my);
    m_bild->groesseSetzen(gr);
    m_bild->render(&p);
    const bool ok = p.end();
    // Printing can still fail at the end, so the message is also set here and not only when the
    // start fails.
    if (!ok && meldung)
        *meldung = QStringLiteral("Das Diagramm konnte nicht gedruckt werden.");
    return ok;
}

// Its meta-object code stays in this object: a program without charts links none of the chart
// classes, and so neither Qt Charts nor Qt Svg.
#include "moc_diagrammansicht.cpp"
