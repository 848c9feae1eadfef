#include "textsteuerung/textsteuerung.h"

#include "oberflaeche/dialoge.h"
#include "drucken/seitenmaler.h"
#include "textmodell/tabellengrenzen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/zwischenablage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMetaMethod>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

using namespace TextEigenschaft;

namespace {

qreal E(int twips) { return Textdokument::einheiten(twips); }

// The characters of a part laid out between two reports while a file is opened.
constexpr int kAuslegeSchritt = 100000;

} // namespace

// ---------------------------------------------------------------------------------------

TextSteuerung::TextSteuerung(QWidget* eltern) : TextSteuerung(nullptr, eltern) {}

TextSteuerung::TextSteuerung(Textdokument* dok, QWidget* eltern) : QTextEdit(eltern)
{
    m_dok = dok ? dok : new Textdokument(this);
    aufbauen();
}

TextSteuerung::~TextSteuerung() = default;

void TextSteuerung::aufbauen()
{
    zugangAnmelden();
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(m_geo.textBreite());
    setCursorWidth(2);
    viewport()->setCursor(Qt::IBeamCursor);
    // QTextEdit maps its inner control 1:1 onto the window. Pages, zoom and the header
    // bands need a mapping of their own, so the control's size, repaint and visibility
    // requests come here instead.
    for (QObject* kind : children())
        if (kind->inherits("QWidgetTextControl"))
            m_steuer = kind;
    if (m_steuer) {
        disconnect(m_steuer, SIGNAL(documentSizeChanged(QSizeF)), this, SLOT(_q_adjustScrollbars()));
        disconnect(m_steuer, SIGNAL(updateRequest(QRectF)), this, SLOT(_q_repaintContents(QRectF)));
        disconnect(m_steuer, SIGNAL(visibilityRequest(QRectF)), this, SLOT(_q_ensureVisible(QRectF)));
        connect(m_steuer, SIGNAL(documentSizeChanged(QSizeF)), this, SLOT(steuerGroesse()));
        connect(m_steuer, SIGNAL(updateRequest(QRectF)), this, SLOT(steuerAktualisieren(QRectF)));
        connect(m_steuer, SIGNAL(visibilityRequest(QRectF)), this, SLOT(steuerSichtbar(QRectF)));
    }
    connect(m_dok, &Textdokument::teileErsetzt, this, &TextSteuerung::teileErneuert);
    connect(m_dok, &Textdokument::seiteGeaendert, this, [this] {
        // The document gave its parts their new page already; QTextEdit's wrap width is
        // brought in line when it takes a part (a new width here would lay the part out
        // again, without pages).
        m_dok->seiteEinstellen(document());
        if (m_teil != 16 && !m_dok->teil(m_teil))
            HeaderFooterActivate(16);
        // A page dialog changes several values in a row: the pages are counted once after.
        bildlaufPlanen();
        viewport()->update();
    });
    connect(m_dok, &Textdokument::geaendert, this, [this] {
        if (m_teil != 16)
            viewport()->update();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &TextSteuerung::caretBewegt);
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this] { emit formatGeaendert(); });
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TextSteuerung::ansichtGeaendert);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TextSteuerung::ansichtGeaendert);
    m_blinker.setInterval(qMax(200, QApplication::cursorFlashTime() / 2));
    connect(&m_blinker, &QTimer::timeout, this, &TextSteuerung::blinken);
    teilZeigen(16);
}

void TextSteuerung::teilZeigen(int code)
{
    QTextDocument* d = m_dok->teil(code);
    if (!d)
        return;
    for (const QMetaObject::Connection& v : std::as_const(m_teilVerbindungen))
        disconnect(v);
    m_teilVerbindungen.clear();
    m_teil = code == 0 ? 16 : code;
    // The sizes the part's layout reports meanwhile are not counted: the pages are counted
    // once below, when it is laid out for its page.
    m_teilWechsel = true;
    teilNehmen(d);
    m_teilVerbindungen << connect(d, &QTextDocument::contentsChange, this,
                                  [this](int, int weg, int dazu) { m_undo.aenderung(weg, dazu); });
    m_teilVerbindungen << connect(d, &QTextDocument::contentsChanged, this, [this, d] { m_undo.abgleichen(d); });
    m_teilVerbindungen << connect(d, &QTextDocument::undoAvailable, this, [this, d] { m_undo.abgleichen(d); });
    m_undo.neuerTeil(d->availableUndoSteps());
    bool gestoppt = false;
    if (m_auslegen) {
        // The pages are counted below, which lays out the whole part: a long one is laid out
        // here in steps that tell how far it has come. Stopped, the rest is left to Qt, which
        // lays it out between events; its first step has the pages counted.
        QAbstractTextDocumentLayout* layout = d->documentLayout();
        const int zeichen = d->characterCount();
        for (int pos = 0; pos < zeichen && !gestoppt;) {
            const QTextBlock bis = d->findBlock(qMin(pos + kAuslegeSchritt, zeichen - 1));
            layout->blockBoundingRect(bis);
            pos = qMax(pos + 1, bis.position() + bis.length());
            gestoppt = !m_auslegen(qMin(pos, zeichen), zeichen);
        }
    }
    m_teilWechsel = false;
    if (!gestoppt)
        bildlaufAnpassen();
    viewport()->update();
}

// QTextEdit lays out a document it takes anew, without pages and as wide as its wrap width;
// the part gets its page back at once. Meanwhile the part is not laid out at all: it is
// laid out once, for its page, when it is enabled again.
void TextSteuerung::teilNehmen(QTextDocument* d)
{
    if (document() == d) {
        m_dok->seiteEinstellen(d);
        return;
    }
    const bool auslegen = d->isLayoutEnabled();
    d->setLayoutEnabled(false);
    setDocument(d);
    if (lineWrapColumnOrWidth() != m_geo.textBreite())
        setLineWrapColumnOrWidth(m_geo.textBreite());
    m_dok->seiteEinstellen(d);
    d->setLayoutEnabled(auslegen);
}

void TextSteuerung::teileErneuert()
{
    const int alt = m_teil;
    m_teil = 16;
    m_bilder.setObjectCurrent(0);
    teilZeigen(16);
    if (alt != 16)
        emit kopfFussVerlassen(alt);
    emit formatGeaendert();
}

// ---- geometry ----

qreal TextSteuerung::seitenLinksImFenster() const { return m_geo.seitenLinks() - horizontalScrollBar()->value(); }
qreal TextSteuerung::pixelProTwip() const { return m_geo.skala() / Textdokument::twipsProEinheit(); }

// ---- the inner control's requests ----

void TextSteuerung::steuerGroesse()
{
    if (!m_teilWechsel)
        bildlaufAnpassen();
}

void TextSteuerung::steuerAktualisieren(const QRectF& r) { bereichAktualisieren(r); }

void TextSteuerung::steuerSichtbar(const QRectF& r) { sichtbarMachen(r); }

void TextSteuerung::bildlaufPlanen()
{
    if (m_bildlaufGeplant)
        return;
    m_bildlaufGeplant = true;
    QTimer::singleShot(0, this, [this] {
        m_bildlaufGeplant = false;
        bildlaufAnpassen();
    });
}

void TextSteuerung::bildlaufAnpassen()
{
    const int n = m_dok->seitenZahl();
    if (n != m_seitenZahl) {
        m_seitenZahl = n;
        emit seitenZahlGeaendert(n);
    }
    const qreal s = m_geo.skala();
    const qreal breite = E(m_dok->seite().breite) * s + 2 * m_geo.seitenRand();
    const qreal hoehe = 2 * m_geo.seitenRand() + n * E(m_dok->seite().hoehe) * s + (n - 1) * m_geo.seitenAbstand();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    v->setRange(0, qMax(0, int(std::ceil(hoehe)) - viewport()->height()));
    v->setPageStep(qMax(1, viewport()->height()));
    v->setSingleStep(qMax(1, int(20 * m_zoom / 100)));
    h->setRange(0, qMax(0, int(std::ceil(breite)) - viewport()->width()));
    h->setPageStep(qMax(1, viewport()->width()));
    h->setSingleStep(20);
    // Set only when it changes: the caret's paragraph is measured again for it.
    const int caretBreite = qMax(1, qRound((overwriteMode() ? 6.0 : 1.5) / s));
    if (cursorWidth() != caretBreite)
        setCursorWidth(caretBreite);
    viewport()->update();
    emit ansichtGeaendert();
}

void TextSteuerung::bereichAktualisieren(const QRectF& r)
{
    if (r.isEmpty() || m_teil != 16) {
        viewport()->update();
        return;
    }
    const QPointF a = m_geo.ausTeil(r.topLeft());
    const QPointF b = m_geo.ausTeil(r.bottomRight());
    if (b.y() < a.y()) { // spans a page break
        viewport()->update();
        return;
    }
    // The layout reports "everything from here on" with a rectangle reaching far below the
    // page; only its part on the screen is repainted, and the margin must not overflow.
    const QRectF sichtbar = QRectF(a, b).normalized().intersected(QRectF(viewport()->rect()));
    if (!sichtbar.isEmpty())
        viewport()->update(sichtbar.toAlignedRect().adjusted(-4, -4, 4, 4));
}

void TextSteuerung::sichtbarMachen(const QRectF& r)
{
    const QRectF f = QRectF(m_geo.ausTeil(r.topLeft()), m_geo.ausTeil(r.bottomRight())).normalized();
    const QRect sicht = viewport()->rect();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    if (f.top() < sicht.top())
        v->setValue(v->value() + int(std::floor(f.top())) - 10);
    else if (f.bottom() > sicht.bottom())
        v->setValue(v->value() + int(std::ceil(f.bottom() - sicht.bottom())) + 10);
    if (f.left() < sicht.left())
        h->setValue(h->value() + int(std::floor(f.left())) - 10);
    else if (f.right() > sicht.right())
        h->setValue(h->value() + int(std::ceil(f.right() - sicht.right())) + 10);
}

// ---- painting ----

void TextSteuerung::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QRect r = e->rect();
    p.fillRect(r, m_ansicht == 0 ? QColor(Qt::white) : QColor(128, 128, 128));
    Seitenmaler::Bildschirm bs;
    bs.steuerzeichen = m_steuerzeichen;
    bs.rasterlinien = m_raster;
    bs.teil = m_teil;
    bs.objekt = m_bilder.festesBild();
    bs.kopfFuss = m_ansicht != 0;
    const bool caret =
        hasFocus() && m_blinkAn && (!isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard));
    bs.kontext.cursorPosition = caret ? textCursor().position() : -1;
    if (textCursor().hasSelection()) {
        QAbstractTextDocumentLayout::Selection auswahl;
        auswahl.cursor = textCursor();
        auswahl.format.setBackground(palette().brush(QPalette::Highlight));
        auswahl.format.setForeground(palette().brush(QPalette::HighlightedText));
        bs.kontext.selections << auswahl;
    }
    for (const ExtraSelection& x : extraSelections()) {
        QAbstractTextDocumentLayout::Selection auswahl;
        auswahl.cursor = x.cursor;
        auswahl.format = x.format;
        bs.kontext.selections << auswahl;
    }
    const qreal s = m_geo.skala();
    const qreal breite = E(m_dok->seite().breite) * s;
    const qreal hoehe = E(m_dok->seite().hoehe) * s;
    const int erste = m_geo.seiteUnter(QPointF(0, r.top())) - 1;
    // A header or footer is edited on one page; the others show it without caret.
    const QAbstractTextDocumentLayout::PaintContext bearbeitet = bs.kontext;
    for (int i = erste; i < m_geo.seiten(); ++i) {
        const QPointF o(m_geo.seitenLinks() - horizontalScrollBar()->value(),
                        m_geo.seitenOben(i) - verticalScrollBar()->value());
        if (o.y() > r.bottom())
            break;
        if (o.y() + hoehe < r.top())
            continue;
        const QRectF blatt(o, QSizeF(breite, hoehe));
        if (m_ansicht != 0)
            p.fillRect(blatt.translated(3, 3), QColor(60, 60, 60));
        bs.ausschnitt = QRectF((QRectF(r).topLeft() - o) / s, QRectF(r).size() / s);
        bs.kontext = m_teil == 16 || i + 1 == m_teilSeite ? bearbeitet : QAbstractTextDocumentLayout::PaintContext();
        p.save();
        p.translate(o);
        Seitenmaler::seiteMalen(p, *m_dok, i + 1, s, &bs);
        p.restore();
        p.save();
        if (m_ansicht != 0) {
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(blatt);
        } else if (i + 1 < m_geo.seiten()) {
            p.setPen(QPen(QColor(128, 128, 128), 0, Qt::DashLine));
            p.drawLine(blatt.bottomLeft(), blatt.bottomRight());
        }
        p.restore();
    }
}

void TextSteuerung::resizeEvent(QResizeEvent* e)
{
    // Not QTextEdit's: it would lay the text out to the window's width.
    QAbstractScrollArea::resizeEvent(e);
    bildlaufAnpassen();
}

void TextSteuerung::blinken()
{
    m_blinkAn = !m_blinkAn;
    const QRectF r =
        QRectF(cursorRect(textCursor())).translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    bereichAktualisieren(r.adjusted(-2, -2, 2, 2));
}

void TextSteuerung::focusInEvent(QFocusEvent* e)
{
    QTextEdit::focusInEvent(e);
    m_blinkAn = true;
    m_blinker.start();
    viewport()->update();
}

void TextSteuerung::focusOutEvent(QFocusEvent* e)
{
    QTextEdit::focusOutEvent(e);
    m_blinker.stop();
    viewport()->update();
}

void TextSteuerung::caretBewegt()
{
    m_felder.merken(TextInhalt::feldAn(textCursor()));
    m_blinkAn = true;
    if (hasFocus())
        m_blinker.start();
    emit formatGeaendert();
    if (isSignalConnected(QMetaMethod::fromSignal(&TextSteuerung::caretGeaendert)))
        emit caretGeaendert(CaretPos());
}

// ---- clipboard ----

QMimeData* TextSteuerung::createMimeDataFromSelection() const
{
    return Zwischenablage::ausAuswahl(*m_dok, textCursor());
}

bool TextSteuerung::canInsertFromMimeData(const QMimeData* q) const { return Zwischenablage::lesbar(q); }

void TextSteuerung::insertFromMimeData(const QMimeData* q)
{
    QTextCursor c = textCursor();
    Textdokument quelle;
    // Tables that would take the document past what a reader opens are pasted as the
    // plain text, as is HTML whose tables are too large for any document.
    const bool formatiert = Zwischenablage::lesen(q, quelle, [&](const Textdokument& gelesen) {
        return Tabellengrenzen::einfuegbar(*m_dok, c, gelesen, QString(), nullptr);
    });
    const QString text = formatiert ? QString() : q->text();
    // What is pasted joins the paragraphs at the caret, which must stay short enough to be
    // laid out without stopping the window for minutes.
    const qsizetype laengster = Zwischenablage::laengsterNachEinfuegen(
        c, formatiert ? Zwischenablage::absatzLaengen(quelle.koerper()) : Zwischenablage::zeilenLaengen(text));
    QString meldung;
    if (!Textdokument::einfuegbar(laengster, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    alsArt(1, [&] {
        if (formatiert)
            Textformate::einfuegen(*m_dok, c, quelle);
        else if (!text.isEmpty())
            TextInhalt::einfuegen(c, text);
    });
    setTextCursor(c);
    ensureCursorVisible();
}

// ---- undo ----

int TextSteuerung::UndoKind() const { return m_undo.undoArt(); }
int TextSteuerung::RedoKind() const { return m_undo.redoArt() ? m_undo.redoArt() + 9 : 0; }
bool TextSteuerung::CanUndo() const { return document()->isUndoAvailable(); }
bool TextSteuerung::CanRedo() const { return document()->isRedoAvailable(); }
void TextSteuerung::Undo()
{
    m_undo.imVorgang(1, document(), [this] { undo(); });
}

void TextSteuerung::Redo()
{
    m_undo.imVorgang(2, document(), [this] { redo(); });
}

void TextSteuerung::Clip(int art)
{
    switch (art) {
    case 1: alsArt(2, [this] { cut(); }); break;
    case 2: copy(); break;
    case 3: alsArt(1, [this] { paste(); }); break;
    case 4:
        alsArt(2, [this] {
            QTextCursor c = textCursor();
            c.removeSelectedText();
            setTextCursor(c);
        });
        break;
    default: break;
    }
}

bool TextSteuerung::CanCopy() const { return textCursor().hasSelection(); }
bool TextSteuerung::CanPaste() const { return canPaste(); }

// ---- view ----

void TextSteuerung::setViewMode(int art)
{
    art = qBound(0, art, 2);
    if (art == m_ansicht)
        return;
    if (art == 0 && m_teil != 16)
        HeaderFooterActivate(16);
    m_ansicht = art;
    bildlaufAnpassen();
    ensureCursorVisible();
}

void TextSteuerung::setZoomFactor(double prozent)
{
    prozent = qBound(10.0, prozent, 400.0);
    if (qFuzzyCompare(prozent, m_zoom))
        return;
    const int oben = ScrollPosY();
    m_zoom = prozent;
    bildlaufAnpassen();
    setScrollPosY(oben);
}

void TextSteuerung::setControlChars(bool an)
{
    m_steuerzeichen = an;
    viewport()->update();
}

void TextSteuerung::setTableGridLines(bool an)
{
    m_raster = an;
    viewport()->update();
}

void TextSteuerung::setMousePointer(int art)
{
    m_mauszeiger = art;
    viewport()->setCursor(art == 11 ? Qt::WaitCursor : art == 12 ? Qt::CrossCursor : Qt::IBeamCursor);
}

int TextSteuerung::ScrollPosY() const
{
    const int teil = m_teil;
    const_cast<TextSteuerung*>(this)->m_teil = 16;
    const int y = Textdokument::twips(m_geo.zuTeil(QPointF(0, 0)).y());
    const_cast<TextSteuerung*>(this)->m_teil = teil;
    return qMax(0, y);
}

void TextSteuerung::setScrollPosY(int twips)
{
    const qreal h = E(m_dok->seite().hoehe);
    const qreal y = E(twips);
    const int index = qBound(0, int(y / h), m_geo.seiten() - 1);
    verticalScrollBar()->setValue(qRound(m_geo.seitenOben(index) + (y - index * h) * m_geo.skala()));
}

void TextSteuerung::setOverwrite(bool an)
{
    if (an == overwriteMode())
        return;
    setOverwriteMode(an);
    bildlaufAnpassen();
    emit ueberschreibenGeaendert(an);
}

// ---- headers and footers ----

bool TextSteuerung::HeaderFooterActivate(int code)
{
    if (code == 0 || code == 16) {
        if (m_teil != 16) {
            const int alt = m_teil;
            teilZeigen(16);
            emit kopfFussVerlassen(alt);
        }
        return true;
    }
    if (code != 1 && code != 2 && code != 4 && code != 8)
        return false;
    if (!m_dok->teil(code)) {
        const int normal = code == 2 ? 1 : code == 8 ? 4 : 0;
        if (!normal || !m_dok->teil(normal))
            return false;
        code = normal;
    }
    if (m_ansicht == 0) {
        m_ansicht = 2;
        bildlaufAnpassen();
    }
    // Edited on the page in view, or on the page that shows this part.
    const bool ersteEigene = m_dok->kopfFussMenge() & (Textdokument::KopfErsteSeite | Textdokument::FussErsteSeite);
    if (!m_klickSeite)
        m_teilSeite = m_geo.seiteUnter(QPointF(0, viewport()->height() / 2.0));
    m_klickSeite = false;
    if (code == 2 || code == 8)
        m_teilSeite = 1;
    else if (ersteEigene && m_teilSeite == 1)
        m_teilSeite = qMin(2, m_geo.seiten());
    const int alt = m_teil;
    if (alt == code)
        return true;
    teilZeigen(code);
    if (alt != 16)
        emit kopfFussVerlassen(alt);
    emit kopfFussAktiviert(code);
    sichtbarMachen(
        QRectF(cursorRect(textCursor())).translated(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    return true;
}

int TextSteuerung::HeaderFooter() const { return m_dok->kopfFussMenge(); }

void TextSteuerung::setHeaderFooter(int menge)
{
    if (m_teil != 16 && !(menge & m_teil))
        HeaderFooterActivate(16);
    m_dok->setzeKopfFussMenge(menge);
    viewport()->update();
}

int TextSteuerung::HeaderFooterPosition(int code) const { return m_dok->kopfFussAbstand(code); }
void TextSteuerung::setHeaderFooterPosition(int code, int twips) { m_dok->setzeKopfFussAbstand(code, twips); }
