#include "drucken/seitenmaler.h"

#include "drucken/druckziel.h"
#include "dateien/ganzedatei.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace TextEigenschaft;

namespace {

QString g_druckZiel;

qreal E(int twips) { return Textdokument::einheiten(twips); }

// Text is black on white paper whatever the desktop's colours; a selection keeps the
// desktop's highlight.
QPalette papierFarben()
{
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    return p;
}

// The highest top of the paragraphs that begin the cells covering row z of a table. It
// never goes up from one row to the next, since every row has a cell that ends above the
// next row.
qreal zeilenOben(const QTextDocument* doc, const QTextTable* t, int z)
{
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    qreal oben = qInf();
    for (int s = 0; s < t->columns(); ++s)
        oben = qMin(oben, layout->blockBoundingRect(doc->findBlock(t->cellAt(z, s).firstPosition())).top());
    return oben;
}

// The top of the paragraph that begins the cell covering row z in the first column: never
// above zeilenOben(z), never going up from one row to the next either, and one paragraph
// to ask for where a binary search over the rows asks often.
qreal ersteSpalteOben(const QTextDocument* doc, const QTextTable* t, int z)
{
    return doc->documentLayout()->blockBoundingRect(doc->findBlock(t->cellAt(z, 0).firstPosition())).top();
}

// The first row of t for which unten(z) holds, or t->rows(); unten must hold for every row
// after one it holds for.
template <class F> int ersteZeile(const QTextTable* t, F unten)
{
    int von = 0;
    for (int bis = t->rows(); von < bis;) {
        const int mitte = von + (bis - von) / 2;
        if (unten(mitte))
            bis = mitte;
        else
            von = mitte + 1;
    }
    return von;
}

// The table b lies in, the outermost of nested ones; nullptr outside tables.
QTextTable* aeussereTabelle(const QTextBlock& b)
{
    QTextTable* aussen = nullptr;
    for (QTextFrame* f = QTextCursor(b).currentFrame(); f; f = f->parentFrame())
        if (auto* t = qobject_cast<QTextTable*>(f))
            aussen = t;
    return aussen;
}

// The blocks whose rectangle reaches into a band of a document, or nearly. The walk begins
// at the band's top; where it enters a table, it goes on at the first cell of the row at
// the band's top (or of the row where a cell covering it began), so that a band deep in a
// long table is not reached over all its rows.
template <class F> void bloeckeIn(const QTextDocument* doc, const QRectF& streifen, F f)
{
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // A paragraph's frame lines and marks reach a little beyond its rectangle.
    const QRectF band = streifen.adjusted(0, -E(240), 0, E(240));
    const int start = layout->hitTest(QPointF(band.left() + 1, band.top()), Qt::FuzzyHit);
    QTextTable* zuletzt = nullptr;
    for (QTextBlock b = doc->findBlock(qMax(0, start)); b.isValid(); b = b.next()) {
        QTextTable* t = aeussereTabelle(b);
        if (t && t != zuletzt) {
            zuletzt = t;
            // The last row whose first cell begins above the band, and back to where each cell
            // covering it began, until a row whose cells all begin in it: what ends above
            // that row ends above the band.
            int z = qMax(0, ersteZeile(t, [&](int z) { return ersteSpalteOben(doc, t, z) >= band.top(); }) - 1);
            for (int frueher = z;; z = frueher) {
                for (int s = 0; s < t->columns(); ++s)
                    frueher = qMin(frueher, t->cellAt(z, s).row());
                if (frueher == z)
                    break;
            }
            const int pos = t->cellAt(z, 0).firstPosition();
            if (pos != b.position())
                b = doc->findBlock(pos);
        }
        const QRectF r = layout->blockBoundingRect(b);
        // In a table a later block may lie higher, in the next cell of a row that a taller
        // cell began: the walk ends at a cell of a row that begins below the band.
        if (r.top() > band.bottom()) {
            if (!t || zeilenOben(doc, t, t->cellAt(b.position()).row()) > band.bottom())
                break;
            continue;
        }
        if (r.bottom() >= band.top())
            f(b, r);
    }
}

bool gleicherRahmen(const QTextBlock& a, const QTextBlock& b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    const QTextBlockFormat fa = a.blockFormat();
    const QTextBlockFormat fb = b.blockFormat();
    return (fa.intProperty(Rahmen) & Textdokument::RahmenVerbunden) &&
           fa.intProperty(Rahmen) == fb.intProperty(Rahmen) && fa.property(RahmenBreite) == fb.property(RahmenBreite) &&
           fa.property(RahmenAbstand) == fb.property(RahmenAbstand) &&
           qFuzzyCompare(fa.leftMargin(), fb.leftMargin()) && qFuzzyCompare(fa.rightMargin(), fb.rightMargin());
}

void linie(QPainter& p, QPointF a, QPointF b, bool doppelt, qreal breite, bool senkrecht)
{
    if (!doppelt) {
        p.drawLine(a, b);
        return;
    }
    const QPointF versatz = senkrecht ? QPointF(breite, 0) : QPointF(0, breite);
    p.drawLine(a - versatz, b - versatz);
    p.drawLine(a + versatz, b + versatz);
}

// Paragraph frames: lines on the chosen sides around the paragraph's text, at the distance
// set to the left and right; connected frames of equal paragraphs close into one box.
void rahmenMalen(QPainter& p, const QTextDocument* doc, const QRectF& band)
{
    bloeckeIn(doc, band, [&](const QTextBlock& b, const QRectF& r) {
        const QTextBlockFormat f = b.blockFormat();
        const int bits = f.intProperty(Rahmen);
        if (!(bits & 31))
            return;
        const qreal breite = E(f.hasProperty(RahmenBreite) ? f.intProperty(RahmenBreite) : 20);
        const qreal abstand = E(f.intProperty(RahmenAbstand));
        const bool doppelt = bits & Textdokument::RahmenDoppelt;
        const bool mitVorigem = gleicherRahmen(b, b.previous());
        const bool mitNaechstem = gleicherRahmen(b, b.next());
        const qreal links = r.left() + f.leftMargin() - abstand;
        const qreal rechts = r.right() - f.rightMargin() + abstand;
        // Above and below, the distance is taken from the paragraph's own spacing: the
        // lines never reach into the paragraphs around it.
        const qreal oben = mitVorigem ? r.top() : r.top() + qMax<qreal>(0, f.topMargin() - abstand);
        const qreal unten = mitNaechstem ? r.bottom() : r.bottom() - qMax<qreal>(0, f.bottomMargin() - abstand);
        p.save();
        QPen stift(Qt::black, doppelt ? breite / 2 : breite);
        stift.setCapStyle(Qt::SquareCap);
        p.setPen(stift);
        if (bits & Textdokument::RahmenLinks)
            linie(p, {links, oben}, {links, unten}, doppelt, breite, true);
        if (bits & Textdokument::RahmenRechts)
            linie(p, {rechts, oben}, {rechts, unten}, doppelt, breite, true);
        if ((bits & Textdokument::RahmenOben) && !mitVorigem)
            linie(p, {links, oben}, {rechts, oben}, doppelt, breite, false);
        if ((bits & Textdokument::RahmenUnten) && !mitNaechstem)
            linie(p, {links, unten}, {rechts, unten}, doppelt, breite, false);
        if (bits & Textdokument::RahmenTabs)
            for (const QTextOption::Tab& t : f.tabPositions()) {
                const qreal x = r.left() + f.leftMargin() + t.position;
                if (x < rechts)
                    linie(p, {x, oben}, {x, unten}, doppelt, breite, true);
            }
        p.restore();
    });
}

// Dotted lines around the cells of tables that have no border of their own, each row's at
// the top of its cells. Only the rows whose line reaches the band are looked at, so a paint
// costs what it shows however long the table is; the lines start where they always do, so
// their dots stay in step.
void rasterMalen(QPainter& p, const QTextDocument* doc, const QRectF& band)
{
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // A line just outside the band still reaches into it with its smoothed edge.
    const qreal rand = 2 / qMax<qreal>(1e-3, qAbs(p.deviceTransform().m22()));
    QPen stift(QColor(128, 128, 128), 0, Qt::DotLine);
    p.save();
    p.setPen(stift);
    for (QTextTable* t : TextInhalt::tabellen(doc)) {
        const QRectF fr = layout->frameBoundingRect(t);
        if (t->format().border() > 0)
            continue;
        const qreal polster = t->format().cellPadding();
        const auto linie = [&](int z) { return qMin(fr.bottom(), zeilenOben(doc, t, z) - polster); };
        // The first line may lie a little above the table's frame.
        const qreal oben = t->rows() > 0 ? linie(0) : fr.bottom();
        if (qMin(oben, fr.top()) > band.bottom() + rand || fr.bottom() < band.top() - rand)
            continue;
        QList<qreal> xs;
        for (int s = 0; s < t->columns(); ++s)
            xs << layout->blockBoundingRect(doc->findBlock(t->cellAt(0, s).firstPosition())).left() - polster;
        xs << fr.right();
        for (qreal x : xs)
            p.drawLine(QPointF(x, oben), QPointF(x, fr.bottom()));
        // The rows before the first whose first cell reaches the band have their lines above it.
        const int erste = ersteZeile(
            t, [&](int z) { return qMin(fr.bottom(), ersteSpalteOben(doc, t, z) - polster) >= band.top() - rand; });
        for (int z = erste; z < t->rows(); ++z) {
            const qreal y = linie(z);
            if (y > band.bottom() + rand)
                break;
            p.drawLine(QPointF(xs.first(), y), QPointF(xs.last(), y));
        }
        p.drawLine(QPointF(xs.first(), fr.bottom()), QPointF(xs.last(), fr.bottom()));
    }
    p.restore();
}

// Paragraph marks, blanks and tabs, as the screen shows them on request.
void steuerzeichenMalen(QPainter& p, const QTextDocument* doc, const QRectF& band)
{
    p.save();
    p.setPen(QColor(70, 90, 200));
    bloeckeIn(doc, band, [&](const QTextBlock& b, const QRectF& r) {
        QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() == 0)
            return;
        const QString text = b.text();
        QFont schrift = b.charFormat().font().resolve(doc->defaultFont());
        p.setFont(schrift);
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            const qreal grund = r.top() + l.y() + l.ascent();
            for (int k = l.textStart(); k < l.textStart() + l.textLength() && k < text.size(); ++k) {
                const QChar z = text.at(k);
                if (z != QLatin1Char(' ') && z != QLatin1Char('\t'))
                    continue;
                const qreal x1 = r.left() + l.cursorToX(k);
                const qreal x2 = r.left() + l.cursorToX(k + 1);
                const QString zeichen = z == QLatin1Char(' ') ? QStringLiteral("\u00B7") : QStringLiteral("\u2192");
                const qreal w = p.fontMetrics().horizontalAdvance(zeichen);
                p.drawText(QPointF((x1 + x2 - w) / 2, grund), zeichen);
            }
        }
        const QTextLine letzte = tl->lineAt(tl->lineCount() - 1);
        const qreal x = r.left() + letzte.cursorToX(letzte.textStart() + letzte.textLength());
        p.drawText(QPointF(x + 1, r.top() + letzte.y() + letzte.ascent()), QStringLiteral("\u00B6"));
    });
    p.restore();
}

// The band given to Qt's own painting. Qt looks for the first row of a table to paint
// among the rows that begin below the band's top; in the last row it finds none and paints
// the whole table, so that a caret blinking there cost a table's paint each time. The band
// then begins at the row before, which the painter's clip keeps off the page.
QRectF qtBand(const QTextDocument* doc, const QRectF& band)
{
    QRectF qt = band;
    for (QTextTable* t : TextInhalt::tabellen(doc)) {
        if (t->rows() < 2)
            continue;
        const QRectF fr = doc->documentLayout()->frameBoundingRect(t);
        if (fr.bottom() < band.top() || fr.top() > band.bottom())
            continue;
        const qreal vorletzte = zeilenOben(doc, t, t->rows() - 2);
        if (vorletzte < band.top())
            qt.setTop(qMin(qt.top(), vorletzte));
    }
    return qt;
}

void teilMalen(QPainter& p, const QTextDocument* doc, const QRectF& band, bool blass, const Seitenmaler::Bildschirm* bs,
               bool bearbeitet)
{
    p.save();
    p.setClipRect(band, Qt::IntersectClip);
    if (blass)
        p.setOpacity(0.45);
    QAbstractTextDocumentLayout::PaintContext ctx;
    if (bs && bearbeitet)
        ctx = bs->kontext;
    ctx.palette = papierFarben();
    if (!(bs && bearbeitet))
        ctx.cursorPosition = -1;
    ctx.clip = qtBand(doc, band);
    doc->documentLayout()->draw(&p, ctx);
    rahmenMalen(p, doc, band);
    if (bs && bs->rasterlinien)
        rasterMalen(p, doc, band);
    if (bs && bs->steuerzeichen)
        steuerzeichenMalen(p, doc, band);
    p.restore();
}

} // namespace

namespace Seitenmaler {

void seiteMalen(QPainter& p, Textdokument& dok, int seite, qreal skala, const Bildschirm* bs)
{
    const Textdokument::Seite s = dok.seite();
    const qreal breite = E(s.breite);
    const qreal hoehe = E(s.hoehe);
    const qreal links = E(s.links); // layout x 0 is the left margin
    const int teil = bs ? bs->teil : Textdokument::Haupttext;
    p.save();
    p.scale(skala, skala);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, breite, hoehe), Qt::white);
    p.setClipRect(QRectF(0, 0, breite, hoehe), Qt::IntersectClip);

    const QRectF ausschnitt = bs && !bs->ausschnitt.isEmpty() ? bs->ausschnitt : QRectF(0, 0, breite, hoehe);
    dok.setzeMalSeite(seite);
    for (bool kopf : {true, false}) {
        const QTextDocument* d = dok.kopfFussFuerSeite(kopf, seite);
        if (!d || (bs && !bs->kopfFuss))
            continue;
        const qreal h = d->documentLayout()->documentSize().height();
        const qreal y =
            kopf ? E(dok.kopfFussAbstand(Textdokument::Kopf)) : hoehe - E(dok.kopfFussAbstand(Textdokument::Fuss)) - h;
        const bool bearbeitet = dok.teilCode(d) == teil;
        p.save();
        p.translate(links, y);
        const QRectF band = QRectF(-links, 0, breite, h) & ausschnitt.translated(-links, -y);
        if (!band.isEmpty())
            teilMalen(p, d, band, bs && !bearbeitet, bs, bearbeitet);
        p.restore();
    }

    p.save();
    p.translate(links, -(seite - 1) * hoehe);
    const bool koerperBearbeitet = teil == Textdokument::Haupttext;
    const QRectF band =
        ausschnitt.translated(-links, (seite - 1) * hoehe) & QRectF(-links, (seite - 1) * hoehe, breite, hoehe);
    if (!band.isEmpty())
        teilMalen(p, dok.koerper(), band, bs && !koerperBearbeitet, bs, koerperBearbeitet);
    p.restore();

    for (const Textdokument::FestesBild& b : dok.festeBilder()) {
        if (b.seite != seite)
            continue;
        const QRectF r(E(b.x), E(b.y), E(b.breite), E(b.hoehe));
        const Textdokument::Bild* bild = dok.bild(b.name);
        if (bild && !bild->bild.isNull() && b.speicherart == 0) {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(r, bild->bild);
            p.restore();
        } else {
            p.fillRect(r, QColor(192, 192, 192));
        }
        if (bs && bs->objekt == b.id) {
            p.save();
            p.setPen(QPen(Qt::black, 0, Qt::DashLine));
            p.drawRect(r);
            p.restore();
        }
    }
    p.restore();
}

qreal skala(const QPaintDevice* geraet, double zoomProzent)
{
    const double layoutDpi = 1440.0 / Textdokument::twipsProEinheit();
    const double dpi = geraet ? geraet->logicalDpiX() : layoutDpi;
    return qreal(zoomProzent / 100.0 * dpi / layoutDpi);
}

void seiteMalenZoom(QPainter& p, Textdokument& dok, int seite, double zoomProzent)
{
    seiteMalen(p, dok, seite, skala(p.device(), zoomProzent));
}

static QPageLayout seitenLayout(const Textdokument& dok)
{
    const Textdokument::Seite s = dok.seite();
    const bool quer = s.breite > s.hoehe;
    const QSizeF punkte(qMin(s.breite, s.hoehe) / 20.0, qMax(s.breite, s.hoehe) / 20.0);
    return QPageLayout(QPageSize(punkte, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       quer ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool drucken(QPrinter& drucker, Textdokument& dok, const QString& name, int von, int bis, int kopien, QString* meldung)
{
    Druckauftrag auftrag(drucker, name);
    return auftrag.seiten(dok, von, bis, kopien, meldung) && auftrag.beenden(meldung);
}

Druckauftrag::Druckauftrag(QPrinter& drucker, const QString& name) : m_drucker(drucker), m_name(name) {}

Druckauftrag::~Druckauftrag() { beenden(); }

bool Druckauftrag::seiten(Textdokument& dok, int von, int bis, int kopien, QString* meldung)
{
    if (m_gescheitert) {
        if (meldung)
            *meldung = QObject::tr("Der Druck wurde vom Drucker abgebrochen.");
        return false;
    }
    von = qMax(1, von);
    bis = qMin(dok.seitenZahl(), bis);
    if (bis < von)
        return true;
    kopien = qMax(1, kopien);
    const QPageLayout layout = seitenLayout(dok);
    const bool neuesBlatt = m_maler != nullptr;
    if (!m_maler) {
        // Another job still running on this printer (a serial-letter run in its pause)
        // keeps its settings.
        if (m_drucker.paintingActive()) {
            m_gescheitert = true;
            if (meldung)
                *meldung = QObject::tr("Der Drucker druckt noch einen anderen Auftrag. Versuchen Sie es danach "
                                       "noch einmal.");
            return false;
        }
        if (!g_druckZiel.isEmpty()) {
            m_drucker.setOutputFormat(QPrinter::PdfFormat);
            m_drucker.setOutputFileName(g_druckZiel);
        }
        QString verweigert;
        if (!Druckziel::erlaubt(m_drucker, &verweigert)) {
            m_gescheitert = true;
            if (meldung)
                *meldung = verweigert;
            return false;
        }
        m_drucker.setDocName(m_name);
        m_drucker.setFullPage(true);
        m_drucker.setPageLayout(layout);
        m_maler = std::make_unique<QPainter>();
        if (!m_maler->begin(&m_drucker)) {
            m_maler.reset();
            m_gescheitert = true;
            if (meldung)
                *meldung = QObject::tr("Der Drucker konnte nicht angesprochen werden.");
            return false;
        }
    }
    // A page of another size takes effect on the next sheet.
    if (neuesBlatt && !m_drucker.pageLayout().isEquivalentTo(layout))
        m_drucker.setPageLayout(layout);
    const qreal sk = skala(&m_drucker, 100);
    bool erste = !neuesBlatt;
    for (int k = 0; k < kopien; ++k)
        for (int n = von; n <= bis; ++n) {
            if (!erste && !m_drucker.newPage()) {
                m_maler->end();
                m_maler.reset();
                m_gescheitert = true;
                if (meldung)
                    *meldung = QObject::tr("Der Druck wurde vom Drucker abgebrochen.");
                return false;
            }
            erste = false;
            seiteMalen(*m_maler, dok, n, sk);
        }
    return true;
}

bool Druckauftrag::beenden(QString* meldung)
{
    if (!m_maler)
        return !m_gescheitert;
    const bool ok = m_maler->end() && m_drucker.printerState() != QPrinter::Error;
    m_maler.reset();
    m_gescheitert = !ok;
    if (!ok && meldung)
        *meldung = QObject::tr("Beim Drucken ist ein Fehler aufgetreten.");
    return ok;
}

bool pdfSchreiben(Textdokument& dok, const QString& pfad, QString* meldung)
{
    GanzeDatei datei(pfad);
    const auto scheitern = [&](const QString& text) {
        datei.verwerfen();
        if (meldung)
            *meldung = text;
        return false;
    };
    if (!datei.ok())
        return scheitern(QObject::tr("Die Datei %1 kann nicht geschrieben werden: %2").arg(pfad, datei.grund()));
    {
        QPdfWriter pdf(datei.geraet());
        pdf.setCreator(QStringLiteral("Textverarbeitung"));
        pdf.setResolution(1200);
        pdf.setPageLayout(seitenLayout(dok));
        QPainter p;
        if (!p.begin(&pdf))
            return scheitern(
                datei.ok() ? QObject::tr("Die PDF-Datei %1 kann nicht angelegt werden.").arg(pfad)
                           : QObject::tr("Die Datei %1 kann nicht geschrieben werden: %2").arg(pfad, datei.grund()));
        const qreal sk = skala(&pdf, 100);
        const int seiten = dok.seitenZahl();
        for (int n = 1; n <= seiten; ++n) {
            if (n > 1)
                pdf.newPage();
            seiteMalen(p, dok, n, sk);
        }
        p.end();
    }
    QString grund;
    if (!datei.abschliessen(&grund))
        return scheitern(QObject::tr("Die Datei %1 kann nicht geschrieben werden: %2").arg(pfad, grund));
    return true;
}

void setDruckZiel(const QString& pdfPfad) { g_druckZiel = pdfPfad; }

} // namespace Seitenmaler
