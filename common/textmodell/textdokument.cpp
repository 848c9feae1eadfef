/*
 * Holds a text document as up to five QTextDocuments, the body and four headers and footers, with
 * the pictures, styles and page they share. Readers build a part with rohesTeil and hand it to
 * teilErsetzen, which bounds its measures, sizes it and connects it; uebernehmen moves a whole
 * document into another. The page lives in the body's root frame, so undo covers it, and each
 * change of the body leads through seiteAnwenden, which resizes the parts when the page differs.
 * Two drawers registered with the layouts measure and paint fields and pictures.
 */
#include "textmodell/textdokument.h"

#include "textmodell/rasterbild.h"
#include "textmodell/textinhalt.h"
#include "grundwerte/zahl.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

// The resolution Qt lays text out in when no paint device is set (the primary screen's
// logical resolution, 96 on nearly every system). Exported by Qt Gui for its own modules.
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

using namespace TextEigenschaft;

// A format with every length, size and width of Qt's own properties finite and within the
// largest page (a number of none is 0); false when nothing had to change.
bool formatBegrenzen(QTextFormat& f)
{
    // MassHoechstens is in twips, the properties of a format are in layout units.
    const double grenze = Textdokument::einheiten(Textdokument::MassHoechstens);
    const auto begrenzt = [grenze](double w) { return w == w ? qBound(-grenze, w, grenze) : 0.0; };
    bool geaendert = false;
    if (f.isImageFormat()) {
        // A picture larger than the bound keeps its shape.
        const QTextImageFormat bild = f.toImageFormat();
        // Handled before the loop below, which would cut each side alone and distort the picture.
        // The smaller factor serves both sides: with a bound of 1000, a picture of 4000 by 2000 is
        // scaled by 0.25 to 1000 by 500.
        const double b = bild.width(), h = bild.height();
        if (b == b && h == h && (b > grenze || h > grenze)) {
            const double faktor = qMin(b > grenze ? grenze / b : 1.0, h > grenze ? grenze / h : 1.0);
            for (int eigenschaft : {int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight)})
                if (f.hasProperty(eigenschaft))
                    f.setProperty(eigenschaft, f.doubleProperty(eigenschaft) * faktor);
            geaendert = true;
        }
    }
    // A copy, as the loop changes f while it goes through the properties.
    const QMap<int, QVariant> eigenschaften = f.properties();
    for (auto it = eigenschaften.cbegin(); it != eigenschaften.cend(); ++it) {
        // Keys from UserProperty on belong to the program, not to Qt's layout.
        if (it.key() >= QTextFormat::UserProperty)
            continue;
        if (it.key() == QTextFormat::FontPointSize) {
            // Sizes as the RTF reader takes them: at most 1638 points, none below.
            const double w = it.value().toDouble();
            // Written as "not greater" so that NaN is caught too. The size is removed rather than
            // set to a minimum, and the text takes the default font's size.
            if (!(w > 0)) {
                f.clearProperty(it.key());
                geaendert = true;
            } else if (w > 1638) {
                f.setProperty(it.key(), 1638.0);
                geaendert = true;
            }
        } else if (it.value().typeId() == QMetaType::Double) {
            const double w = it.value().toDouble();
            if (begrenzt(w) != w || w != w) {
                f.setProperty(it.key(), begrenzt(w));
                geaendert = true;
            }
        } else if (it.value().typeId() == qMetaTypeId<QTextLength>()) {
            const QTextLength l = it.value().value<QTextLength>();
            const double w = l.rawValue();
            // A percentage has its own range of 0 to 100; the other kinds are bounded like plain
            // lengths.
            const double neu =
                l.type() == QTextLength::PercentageLength ? (w == w ? qBound(0.0, w, 100.0) : 0.0) : begrenzt(w);
            if (neu != w || w != w) {
                f.setProperty(it.key(), QTextLength(l.type(), neu));
                geaendert = true;
            }
        } else if (it.value().typeId() == qMetaTypeId<QList<QTextLength>>()) {
            QList<QTextLength> liste = it.value().value<QList<QTextLength>>();
            // Each length of a list, such as a table's column widths, is put into an empty format
            // under an ordinary key, so that the call to itself applies the rule for single
            // lengths.
            QTextFormat probe;
            bool anders = false;
            for (QTextLength& l : liste) {
                probe.setProperty(1, l);
                if (formatBegrenzen(probe)) {
                    l = probe.lengthProperty(1);
                    anders = true;
                }
            }
            if (anders) {
                f.setProperty(it.key(), liste);
                geaendert = true;
            }
        }
    }
    return geaendert;
}

// Every length of a part read from a file, whichever reader made it: Qt's HTML reader takes
// a cell padding of 1e300 as it comes, and its layout then never ends.
void masseBegrenzen(QTextDocument* doc)
{
    // Goes through all frames by a list of open ones, nested tables included; text inside them is
    // reached by the loop over the blocks further down.
    QList<QTextFrame*> rahmen{doc->rootFrame()};
    while (!rahmen.isEmpty()) {
        QTextFrame* f = rahmen.takeLast();
        rahmen.append(f->childFrames());
        QTextFormat ff = f->frameFormat();
        // Formats are set only where something changed, which spares a large document needless
        // rewriting.
        if (formatBegrenzen(ff))
            f->setFrameFormat(ff.toFrameFormat());
        if (auto* t = qobject_cast<QTextTable*>(f))
            for (int z = 0; z < t->rows(); ++z)
                for (int sp = 0; sp < t->columns(); ++sp) {
                    QTextTableCell zelle = t->cellAt(z, sp);
                    // cellAt gives a merged cell for every position it covers. It is handled at
                    // its own row and column only: for a cell at column 1 spanning two columns,
                    // column 2 is skipped.
                    if (zelle.row() != z || zelle.column() != sp)
                        continue;
                    QTextFormat zf = zelle.format();
                    if (formatBegrenzen(zf))
                        zelle.setFormat(zf.toCharFormat());
                }
    }
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextFormat bf = b.blockFormat();
        if (formatBegrenzen(bf)) {
            QTextCursor c(b);
            c.setBlockFormat(bf.toBlockFormat());
        }
        // The changes are gathered first and made after the loop, because setting a character
        // format can split or join the fragments the iterator stands on.
        QList<QPair<QPair<int, int>, QTextCharFormat>> zeichen;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFormat cf = it.fragment().charFormat();
            if (formatBegrenzen(cf))
                zeichen.append({{it.fragment().position(), it.fragment().length()}, cf.toCharFormat()});
        }
        for (const auto& z : zeichen) {
            QTextCursor c(doc);
            c.setPosition(z.first.first);
            c.setPosition(z.first.first + z.first.second, QTextCursor::KeepAnchor);
            // Replaces the whole format, which loses nothing because z.second is a full copy with
            // only its measures altered.
            c.setCharFormat(z.second);
        }
    }
}

// A part loads nothing by a name it holds. Qt's own loader would read any local file the
// name of a picture or a style sheet leads to, a relative one from the folder the program
// runs in; a part's pictures come only from the document's store.
class TeilOhneLaden : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

// The font every new document starts with.
QFont grundschrift()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// What the format leaves open comes from the part's default font, as for ordinary text.
QFont schriftVon(const QTextFormat& format, const QTextDocument* doc)
{
    return format.toCharFormat().font().resolve(doc->defaultFont());
}

} // namespace

// Draws a field: its text in the field character's font and colour; a page-number field
// shows the number of the page it is painted on.
QTextLine zeileSetzen(QTextLayout& layout)
{
    // The text stays on a single line however long it is, measured with design metrics like the
    // parts themselves. The returned line refers to the layout's data, so the layout must outlive
    // it.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine zeile = layout.createLine();
    layout.endLayout();
    return zeile;
}

class FeldZeichner : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // As a child of the document the drawer is deleted with it, so m_dok can't dangle.
    explicit FeldZeichner(Textdokument* dok) : QObject(dok), m_dok(dok) {}

    QString anzeige(const QTextDocument* doc, const QTextFormat& f, qreal y) const
    {
        if (f.intProperty(FeldTyp) != Textdokument::FeldSeitenzahl)
            return f.stringProperty(FeldText);
        // In the body, the height of the painted field tells its page. A header or footer is one
        // part painted on many pages, so its number comes from the last setzeMalSeite, which has
        // to be called before painting.
        const int seite = doc == m_dok->koerper() ? m_dok->seiteVonY(y) : m_dok->malSeite();
        return QString::number(seite);
    }

    // The field stands on the baseline like the text around it: its box is as high as
    // the font's ascent (Qt puts the bottom of an inline object on the baseline), and its
    // text is laid out exactly as text of that format would be.
    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& f) override
    {
        // The body's number depends on where the field ends up, which isn't settled while its size
        // is being asked for, so two digits are reserved. In the other parts the number is known
        // and measured itself.
        QString text = f.stringProperty(FeldText);
        if (f.intProperty(FeldTyp) == Textdokument::FeldSeitenzahl)
            text = doc == m_dok->koerper() ? QStringLiteral("99") : QString::number(m_dok->malSeite());
        QTextLayout layout(text, schriftVon(f, doc));
        const QTextLine zeile = zeileSetzen(layout);
        return QSizeF(zeile.naturalTextWidth(), zeile.ascent());
    }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& f) override
    {
        const QTextCharFormat zf = f.toCharFormat();
        QTextLayout layout(anzeige(doc, f, rect.center().y()), schriftVon(f, doc));
        const QTextLine zeile = zeileSetzen(layout);
        p->save();
        // A field without a colour of its own is painted black, whatever pen the painter arrives
        // with.
        p->setPen(zf.hasProperty(QTextFormat::ForegroundBrush) ? zf.foreground().color() : QColor(Qt::black));
        // The lower edge of the box is the baseline, while draw() takes the top of the line, one
        // ascent higher.
        layout.draw(p, QPointF(rect.left(), rect.bottom() - zeile.ascent()));
        p->restore();
    }

private:
    Textdokument* m_dok;
};

// Draws inline images from the document's image store, or a grey box for an image kept
// out of the document.
class BildZeichner : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit BildZeichner(Textdokument* dok) : QObject(dok), m_dok(dok) {}

    // Both sides given are taken as they are. With one side given, the other follows from the
    // picture's shape: 200 by 100 pixels at width 50 gives a height of 25. With neither, the
    // picture's own size counts, or a 96 unit square when there is no decoded picture.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& f) override
    {
        const QTextImageFormat bf = f.toImageFormat();
        qreal b = bf.width();
        qreal h = bf.height();
        if (b > 0 && h > 0)
            return QSizeF(b, h);
        const Textdokument::Bild* bild = m_dok->bild(bf.name());
        QSizeF natur(96, 96);
        // Pixels are taken as 96 to the inch and converted to layout units: at a layout resolution
        // of 120, 96 pixels become 120 units.
        if (bild && !bild->bild.isNull())
            natur = QSizeF(bild->bild.size()) * (qt_defaultDpiY() / 96.0);
        if (b > 0)
            return QSizeF(b, b * natur.height() / qMax<qreal>(1, natur.width()));
        if (h > 0)
            return QSizeF(h * natur.width() / qMax<qreal>(1, natur.height()), h);
        return natur;
    }

    void drawObject(QPainter* p, const QRectF& rect, QTextDocument*, int, const QTextFormat& f) override
    {
        const QTextImageFormat bf = f.toImageFormat();
        const Textdokument::Bild* bild = m_dok->bild(bf.name());
        if (!bild || bild->bild.isNull() || bf.intProperty(BildSpeicherart) == 1) {
            p->fillRect(rect, QColor(192, 192, 192));
            return;
        }
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(rect, bild->bild);
        p->restore();
    }

private:
    Textdokument* m_dok;
};

Textdokument::Textdokument(QObject* eltern) : QObject(eltern)
{
    // The drawers come first, since neuesTeil registers them with the layouts of the body.
    m_feldZeichner = new FeldZeichner(this);
    m_bildZeichner = new BildZeichner(this);
    m_koerper = neuesTeil();
    seiteSchreiben(m_koerper, Seite());
    // Otherwise undo could take back the initial page and leave the root frame without one.
    m_koerper->clearUndoRedoStacks();
    seiteEinstellen(m_koerper);
}

Textdokument::~Textdokument() = default;

// Layout units are dots of Qt's default resolution, so at 96 per inch one unit is 1440 / 96 = 15
// twips. The value is worked out on the first call and kept from then on.
double Textdokument::twipsProEinheit()
{
    static const double wert = 1440.0 / qMax(1, qt_defaultDpiY());
    return wert;
}

// Gives a part the settings all parts share, making one when none is passed. The part has no
// parent and no drawers yet: the caller owns it until teilErsetzen or neuesTeil takes it over.
QTextDocument* Textdokument::rohesTeil(QTextDocument* doc)
{
    if (!doc)
        doc = new TeilOhneLaden;
    // What a reader builds is no step the user could undo.
    doc->setUndoRedoEnabled(false);
    doc->setUseDesignMetrics(true);
    doc->setDefaultFont(grundschrift());
    // The page margins are kept in the root frame and the page width, so Qt's own document margin
    // would come on top of them.
    doc->setDocumentMargin(0);
    QTextOption option = doc->defaultTextOption();
    // A default tab stop every inch (1440 twips) and a quarter of an inch for each indent level.
    option.setTabStopDistance(einheiten(1440));
    doc->setDefaultTextOption(option);
    doc->setIndentWidth(einheiten(360));
    return doc;
}

// An empty part ready for use, owned by this object and with undo switched on. The caller still
// sets the page size.
QTextDocument* Textdokument::neuesTeil()
{
    QTextDocument* doc = rohesTeil();
    doc->setParent(this);
    doc->setUndoRedoEnabled(true);
    zeichnerAnmelden(doc);
    anschliessen(doc);
    return doc;
}

// The drawers go to the part's layout when it has one, and to each layout it gets later:
// Qt makes the layout on first use and lays out at once what the part holds, so a part
// read from a file is laid out when it is shown, not while it is read.
void Textdokument::zeichnerAnmelden(QTextDocument* doc)
{
    const auto anmelden = [this](QAbstractTextDocumentLayout* layout) {
        layout->registerHandler(FeldObjekt, m_feldZeichner);
        layout->registerHandler(QTextFormat::ImageObject, m_bildZeichner);
    };
    // A part can come here more than once; dropping the old connection keeps the drawers from
    // being registered repeatedly.
    disconnect(doc, &QTextDocument::documentLayoutChanged, this, nullptr);
    connect(doc, &QTextDocument::documentLayoutChanged, this, [doc, anmelden] { anmelden(doc->documentLayout()); });
    // documentLayout() would create a layout, which is just what is to be put off, so an existing
    // one is looked for among the children instead.
    if (auto* layout = doc->findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly))
        anmelden(layout);
}

// Takes ownership of doc; an unknown code deletes it. Whether a header or footer is in use isn't
// changed here, that is for setzeKopfFussMenge.
void Textdokument::teilErsetzen(int code, QTextDocument* doc)
{
    QTextDocument** platz = nullptr;
    switch (code) {
    case 0:
    case Haupttext: platz = &m_koerper; break;
    case Kopf: platz = &m_teile[0]; break;
    case KopfErsteSeite: platz = &m_teile[1]; break;
    case Fuss: platz = &m_teile[2]; break;
    case FussErsteSeite: platz = &m_teile[3]; break;
    default: delete doc; return;
    }
    // Must come before any layout, which these measures could keep from ending.
    masseBegrenzen(doc);
    TextInhalt::haltbarMachen(doc);
    QTextDocument* alt = *platz;
    // seite() reads from m_koerper, so this has to happen while the old body still stands there.
    if (platz == &m_koerper)
        seiteSchreiben(doc, seite()); // the page read so far goes with the new body
    doc->setParent(this);
    // Undo goes on only after the preparations above, so that none of them becomes a step.
    doc->setUndoRedoEnabled(true);
    doc->clearUndoRedoStacks();
    // The page size before the layout: the layout comes with the drawers and lays out
    // what it is given at once, so a size set after it would lay out everything again.
    *platz = doc;
    seiteEinstellen(doc);
    zeichnerAnmelden(doc);
    anschliessen(doc);
    if (alt) {
        // Disconnected first, so that a late signal from the old part can't mark the document as
        // changed. deleteLater leaves it alive until control is back in the event loop.
        disconnect(alt, nullptr, this, nullptr);
        alt->deleteLater();
    }
}

void Textdokument::anschliessen(QTextDocument* doc)
{
    connect(doc, &QTextDocument::contentsChanged, this, [this, doc] {
        m_veraendert = true;
        if (doc == m_koerper)
            seiteAnwenden(); // undo and redo may have changed the page
        emit geaendert();
    });
}

// A header or footer switched off gives nullptr although its part still exists; its text is back
// when it is switched on again.
QTextDocument* Textdokument::teil(int code) const
{
    switch (code) {
    case 0:
    case Haupttext: return m_koerper;
    case Kopf: return (m_kopfFussMenge & Kopf) ? m_teile[0] : nullptr;
    case KopfErsteSeite: return (m_kopfFussMenge & KopfErsteSeite) ? m_teile[1] : nullptr;
    case Fuss: return (m_kopfFussMenge & Fuss) ? m_teile[2] : nullptr;
    case FussErsteSeite: return (m_kopfFussMenge & FussErsteSeite) ? m_teile[3] : nullptr;
    default: return nullptr;
    }
}

// Compares pointers only, so a header that is switched off still gives its code; 0 means no part
// of this document.
int Textdokument::teilCode(const QTextDocument* doc) const
{
    if (!doc)
        return 0;
    if (doc == m_koerper)
        return Haupttext;
    static const int codes[4] = {Kopf, KopfErsteSeite, Fuss, FussErsteSeite};
    for (int i = 0; i < 4; ++i)
        if (m_teile[i] == doc)
            return codes[i];
    return 0;
}

void Textdokument::setzeKopfFussMenge(int menge)
{
    // Bit i stands for m_teile[i]: a value of 5 asks for the parts 0 and 2. Higher bits are
    // dropped.
    menge &= 15;
    // Parts are made when first needed and not removed when their bit goes. This runs before the
    // comparison below, so a part missing for a bit already set is made up for.
    for (int i = 0; i < 4; ++i)
        if ((menge & (1 << i)) && !m_teile[i]) {
            m_teile[i] = neuesTeil();
            seiteEinstellen(m_teile[i]);
        }
    if (menge == m_kopfFussMenge)
        return;
    m_kopfFussMenge = menge;
    m_veraendert = true;
    emit seiteGeaendert();
}

int Textdokument::kopfFussAbstand(int code) const
{
    return (code == Fuss || code == FussErsteSeite) ? m_abstandFuss : m_abstandKopf;
}

void Textdokument::setzeKopfFussAbstand(int code, int twips)
{
    int& ziel = (code == Fuss || code == FussErsteSeite) ? m_abstandFuss : m_abstandKopf;
    // A negative distance counts as 0, and an unchanged one neither marks the document nor sends a
    // signal.
    twips = qMax(0, twips);
    if (ziel == twips)
        return;
    ziel = twips;
    m_veraendert = true;
    emit seiteGeaendert();
}

QTextDocument* Textdokument::kopfFussFuerSeite(bool kopf, int seite) const
{
    const int normal = kopf ? Kopf : Fuss;
    const int erste = kopf ? KopfErsteSeite : FussErsteSeite;
    // With a first-page part of either kind, page 1 shows only the first-page parts.
    const bool ersteAnders = m_kopfFussMenge & (KopfErsteSeite | FussErsteSeite);
    // With a first-page header alone, page 1 therefore has no footer: teil(FussErsteSeite) gives
    // nullptr.
    if (seite == 1 && ersteAnders)
        return teil(erste);
    return teil(normal);
}

Textdokument::Seite Textdokument::seite() const
{
    const QTextFrameFormat f = m_koerper->rootFrame()->frameFormat();
    Seite s;
    // A root frame that never had a page written to it gives the defaults of Seite.
    if (!f.hasProperty(SeiteBreite))
        return s;
    s.breite = f.intProperty(SeiteBreite);
    s.hoehe = f.intProperty(SeiteHoehe);
    s.links = f.intProperty(SeiteLinks);
    s.oben = f.intProperty(SeiteOben);
    s.rechts = f.intProperty(SeiteRechts);
    s.unten = f.intProperty(SeiteUnten);
    return s;
}

// Stores the page in twips as properties of the root frame, from where seite() reads it. As a
// format change it can be undone along with the text.
void Textdokument::seiteSchreiben(QTextDocument* koerper, const Seite& s)
{
    QTextFrameFormat f = koerper->rootFrame()->frameFormat();
    f.setProperty(SeiteBreite, s.breite);
    f.setProperty(SeiteHoehe, s.hoehe);
    f.setProperty(SeiteLinks, s.links);
    f.setProperty(SeiteOben, s.oben);
    f.setProperty(SeiteRechts, s.rechts);
    f.setProperty(SeiteUnten, s.unten);
    // The side margins are taken off the page width in seiteEinstellen, so the frame has none. Top
    // and bottom stay frame margins, because the body is paginated at the full page height.
    f.setLeftMargin(0);
    f.setRightMargin(0);
    f.setTopMargin(einheiten(s.oben));
    f.setBottomMargin(einheiten(s.unten));
    f.setPadding(0);
    f.setBorder(0);
    koerper->rootFrame()->setFrameFormat(f);
}

void Textdokument::setzeSeite(const Seite& s)
{
    constexpr qint64 grenze = MassHoechstens;
    const auto begrenzt = [](int wert) { return qBound(qint64(0), qint64(wert), qint64(MassHoechstens)); };
    // Counted in 64 bits: two margins near the bound add up beyond an int.
    const auto seitePassen = [&](int seite, int& vorn, int& hinten, qint64 textRaum) {
        qint64 a = begrenzt(vorn);
        qint64 b = begrenzt(hinten);
        // A page too short for its margins and the least text is lengthened: 1000 with margins of
        // 600 and 500 and 300 for text becomes 1400. If the bound were 1200, the rear margin would
        // give way first and become 300, the front one staying at 600; the front shrinks only once
        // the rear is at 0.
        const qint64 laenge = qMin(grenze, qMax(a + b + textRaum, qint64(seite)));
        if (a + b + textRaum > laenge) {
            b = qMax<qint64>(0, laenge - textRaum - a);
            a = laenge - textRaum - b;
        }
        vorn = int(a);
        hinten = int(b);
        return int(laenge);
    };
    Seite neu = s;
    neu.breite = seitePassen(s.breite, neu.links, neu.rechts, TextBreiteMindestens);
    neu.hoehe = seitePassen(s.hoehe, neu.oben, neu.unten, TextHoeheMindestens);
    // Compared after the bounding, so a request that comes to the same page makes no undo step.
    if (neu == seite())
        return;
    // The margins (in the body's root frame) and the size of the page change together: the
    // body is laid out once, for both.
    const bool auslegen = m_koerper->isLayoutEnabled();
    m_koerper->setLayoutEnabled(false);
    seiteSchreiben(m_koerper, neu);
    m_veraendert = true;
    // If the change signal has already applied the page, this call finds it in m_seiteAngewandt
    // and does nothing.
    seiteAnwenden();
    m_koerper->setLayoutEnabled(auslegen);
}

void Textdokument::seiteAnwenden()
{
    const Seite s = seite();
    // Each edit of the body leads here, and this test keeps it from resizing the parts.
    if (s == m_seiteAngewandt)
        return;
    // Noted before the parts are resized, so that a signal leading back here ends at the test
    // above.
    m_seiteAngewandt = s;
    seiteEinstellen(m_koerper);
    for (QTextDocument* t : m_teile)
        if (t)
            seiteEinstellen(t);
    emit seiteGeaendert();
}

void Textdokument::seiteEinstellen(QTextDocument* doc) const
{
    const Seite s = seite();
    // The text width is the page less its side margins: 12000 with 1500 on either side leaves 9000
    // twips. A height of -1 leaves headers and footers unpaginated.
    const QSizeF groesse(einheiten(s.breite - s.links - s.rechts), doc == m_koerper ? einheiten(s.hoehe) : qreal(-1));
    // Setting a page size lays the part out again, so an equal one is skipped.
    if (doc->pageSize() != groesse)
        doc->setPageSize(groesse);
}

int Textdokument::seitenZahl() const { return qMax(1, m_koerper->pageCount()); }

int Textdokument::laengsterAbsatz() const
{
    int laengster = 0;
    // Headers and footers count even when switched off, as their text is still there. length()
    // includes the paragraph's end mark, hence the 1 taken off.
    for (const QTextDocument* t : {m_koerper, m_teile[0], m_teile[1], m_teile[2], m_teile[3]})
        for (QTextBlock b = t ? t->begin() : QTextBlock(); b.isValid(); b = b.next())
            laengster = qMax(laengster, b.length() - 1);
    return laengster;
}

// Asked with the length the paragraph would reach; exactly AbsatzHoechstens characters still fit.
// auslegbar applies the same bound to the paragraphs already there.
bool Textdokument::einfuegbar(qsizetype laenge, QString* meldung)
{
    if (laenge <= AbsatzHoechstens)
        return true;
    if (meldung)
        *meldung = tr("Der Text würde einen Absatz von %1 Zeichen ergeben. Absätze mit mehr als %2 Zeichen kann die "
                      "Textverarbeitung nicht darstellen, ohne minutenlang stillzustehen; er wurde nicht eingefügt.")
                       .arg(Zahl::text(double(laenge), Zahl::fest(0)), Zahl::text(AbsatzHoechstens, Zahl::fest(0)));
    return false;
}

bool Textdokument::auslegbar(QString* meldung) const
{
    const int laengster = laengsterAbsatz();
    if (laengster <= AbsatzHoechstens)
        return true;
    if (meldung)
        *meldung = tr("Die Datei enthält einen Absatz von %1 Zeichen. Absätze mit mehr als %2 Zeichen kann die "
                      "Textverarbeitung nicht darstellen, ohne minutenlang stillzustehen. Teilen Sie den Absatz mit "
                      "einem anderen Programm in mehrere auf; die Datei bleibt unverändert.")
                       .arg(Zahl::text(laengster, Zahl::fest(0)), Zahl::text(AbsatzHoechstens, Zahl::fest(0)));
    return false;
}

int Textdokument::seiteVonY(qreal y) const
{
    const qreal h = einheiten(seite().hoehe);
    // With pages 1000 units high, y = 999 is on page 1 and y = 1000 on page 2. A position above
    // the first page counts as page 1.
    return qMax(1, int(y / h) + 1);
}

void Textdokument::setzeMalSeite(int seite)
{
    if (seite == m_malSeite)
        return;
    // Going from 9 to 10 needs more room, from 10 to 11 does not; in that case the new number is
    // simply painted into the old box.
    const bool breiteAnders = QString::number(seite).size() != QString::number(m_malSeite).size();
    m_malSeite = seite;
    if (!breiteAnders)
        return;
    // The parts with page numbers are laid out again for the new number's width; quietly,
    // as this happens while painting.
    for (QTextDocument* t : m_teile) {
        if (!t)
            continue;
        // Parts without a page number look the same on every page and are spared the layout.
        bool hatSeitenzahl = false;
        for (QTextBlock b = t->begin(); b.isValid() && !hatSeitenzahl; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().intProperty(FeldTyp) == FeldSeitenzahl &&
                    it.fragment().charFormat().objectType() == FeldObjekt) {
                    hatSeitenzahl = true;
                    break;
                }
        if (!hatSeitenzahl)
            continue;
        // The blocked signals would ask the views for a repaint in the middle of painting.
        // documentSize() makes the layout finish here, while they are still blocked.
        const QSignalBlocker still(t->documentLayout());
        t->markContentsDirty(0, t->characterCount());
        t->documentLayout()->documentSize();
    }
}

// ---- images ----

QString Textdokument::bildAufnehmen(const QString& datei, QString* meldung)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        if (meldung)
            *meldung = tr("Die Bilddatei %1 kann nicht geöffnet werden.").arg(datei);
        return QString();
    }
    return bildAufnehmenDaten(f.readAll(), meldung);
}

QString Textdokument::bildAufnehmenDaten(const QByteArray& daten, QString* meldung, const QString& name,
                                         const char* format)
{
    // The caller's format wins over the one the bytes show. The bytes are kept along with the
    // decoded picture.
    const QImage bild = Rasterbild::bildLesen(daten, format ? format : Rasterbild::bildFormat(daten));
    if (bild.isNull()) {
        if (meldung)
            *meldung = tr("Das Bild kann nicht gelesen werden: kein bekanntes Bildformat.");
        return QString();
    }
    // The same picture inserted twice is kept once.
    const QString schluessel =
        name.isEmpty()
            ? QStringLiteral("bild-") +
                  QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha1).toHex().left(16))
            : name;
    if (!m_bilder.contains(schluessel))
        m_bilder.insert(schluessel, Bild{daten, bild});
    return schluessel;
}

void Textdokument::bildSetzen(const QString& name, const QByteArray& daten)
{
    if (name.isEmpty())
        return;
    // Bytes that can't be decoded are stored too, with a null image: they aren't lost, and
    // BildZeichner shows a grey box.
    m_bilder.insert(name, Bild{daten, Rasterbild::bildLesen(daten)});
}

// The pointer leads into m_bilder, so it shouldn't be kept beyond the next change to the store.
const Textdokument::Bild* Textdokument::bild(const QString& name) const
{
    auto it = m_bilder.constFind(name);
    return it == m_bilder.constEnd() ? nullptr : &it.value();
}

// The natural size in twips, one inch square when there is no decoded picture. 600 pixels at 300
// dots per inch give 600 * 1440 / 300 = 2880.
QSize Textdokument::bildGroesse(const QString& name, int hoechstensBreit) const
{
    const Bild* b = bild(name);
    if (!b || b->bild.isNull())
        return QSize(1440, 1440);
    // Dots per metre times 0.0254 are dots per inch; a picture that states none counts as 96.
    const double dpiX = b->bild.dotsPerMeterX() > 0 ? b->bild.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = b->bild.dotsPerMeterY() > 0 ? b->bild.dotsPerMeterY() * 0.0254 : 96.0;
    double breite = b->bild.width() * 1440.0 / dpiX;
    double hoehe = b->bild.height() * 1440.0 / dpiY;
    if (hoechstensBreit > 0 && breite > hoechstensBreit) {
        // The height first, as it needs the old width: 2880 by 1440 with at most 1440 becomes 1440
        // by 720.
        hoehe = hoehe * hoechstensBreit / breite;
        breite = hoechstensBreit;
    }
    return QSize(qMax(1, qRound(breite)), qMax(1, qRound(hoehe)));
}

QString Textdokument::bildFormate()
{
    return QStringLiteral("PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|Windows-Bitmap (*.bmp)|*.bmp");
}

// The pointer leads into the list and holds only until a picture is added or removed. Changes made
// through it don't mark the document as changed.
Textdokument::FestesBild* Textdokument::festesBild(int id)
{
    for (FestesBild& b : m_festeBilder)
        if (b.id == id)
            return &b;
    return nullptr;
}

int Textdokument::festesBildHinzufuegen(FestesBild b)
{
    // A picture keeps the number it brings when that is positive and free, and gets a new one
    // otherwise, so festesBild finds just one for a number. The number in force is returned.
    if (b.id <= 0 || festesBild(b.id))
        b.id = neueId();
    idBeachten(b.id);
    m_festeBilder.append(b);
    m_veraendert = true;
    emit geaendert();
    return b.id;
}

bool Textdokument::festesBildEntfernen(int id)
{
    for (int i = 0; i < m_festeBilder.size(); ++i)
        if (m_festeBilder.at(i).id == id) {
            m_festeBilder.removeAt(i);
            m_veraendert = true;
            emit geaendert();
            return true;
        }
    return false;
}

// ---- styles ----

const Textdokument::Stil* Textdokument::stil(const QString& name) const
{
    for (const Stil& s : m_stile)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Textdokument::setzeStil(const Stil& s)
{
    // A style of the same name is replaced where it stands, so the order of the styles stays and a
    // name occurs once.
    for (Stil& vorhanden : m_stile)
        if (vorhanden.name == s.name) {
            vorhanden = s;
            m_veraendert = true;
            return;
        }
    m_stile.append(s);
    m_veraendert = true;
}

// ---- whole document ----

void Textdokument::uebernehmen(Textdokument& anderes)
{
    // The old parts are only remembered here: views may still show them until teileErsetzt has
    // been sent. anderes must be another object than this one, as its parts are taken away below.
    QTextDocument* alteTeile[5] = {m_koerper, m_teile[0], m_teile[1], m_teile[2], m_teile[3]};
    m_koerper = anderes.m_koerper;
    for (int i = 0; i < 4; ++i)
        m_teile[i] = anderes.m_teile[i];
    anderes.m_koerper = nullptr;
    for (QTextDocument*& t : anderes.m_teile)
        t = nullptr;
    m_kopfFussMenge = anderes.m_kopfFussMenge;
    m_abstandKopf = anderes.m_abstandKopf;
    m_abstandFuss = anderes.m_abstandFuss;
    m_htmlStil = anderes.m_htmlStil;
    m_stilDatei = anderes.m_stilDatei;
    m_bilder = std::move(anderes.m_bilder);
    m_festeBilder = std::move(anderes.m_festeBilder);
    m_stile = std::move(anderes.m_stile);
    m_letzteId = anderes.m_letzteId;
    for (QTextDocument* t : {m_koerper, m_teile[0], m_teile[1], m_teile[2], m_teile[3]}) {
        if (!t)
            continue;
        // The connections made in anschliessen and zeichnerAnmelden lead to anderes and are
        // replaced by ones to this object. The new parent keeps the part from being deleted along
        // with anderes.
        disconnect(t, nullptr, &anderes, nullptr);
        t->setParent(this);
        // Size before drawers, as in teilErsetzen, to avoid a second layout. seite() already reads
        // the new body here.
        seiteEinstellen(t);
        zeichnerAnmelden(t);
        anschliessen(t);
    }
    // All parts have just been sized for this page, so the next edit has nothing to apply.
    m_seiteAngewandt = seite();
    m_veraendert = false;
    // The views let go of the old parts before they are deleted.
    emit teileErsetzt();
    emit seiteGeaendert();
    for (QTextDocument* t : alteTeile)
        if (t) {
            disconnect(t, nullptr, this, nullptr);
            t->deleteLater();
        }
    // anderes gets an empty body, since seite() and other methods use m_koerper without asking
    // whether it is there.
    anderes.m_koerper = anderes.neuesTeil();
    seiteSchreiben(anderes.m_koerper, Seite());
    anderes.m_koerper->clearUndoRedoStacks();
    anderes.seiteEinstellen(anderes.m_koerper);
    anderes.m_kopfFussMenge = 0;
}

#include "textdokument.moc"
