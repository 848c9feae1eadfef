/*
 * Draws two kinds of button and the pictures that go on them. A picture name becomes a QIcon
 * around an engine that draws nothing until it is painted, then keeps its pixmap for later paints;
 * the style's own pictures are delayed in the same way by a second engine. One button paints
 * itself entirely and follows the mouse through a hover flag. The other leaves frame and focus
 * mark to the style and only arranges picture and caption. The title band at the end reuses the
 * coin picture and paints at fixed pixel positions below a given top.
 */
#include "oberflaeche/bildknopf.h"

#include "oberflaeche/barrierefrei.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <optional>

// The caption is kept in m_beschriftung and not passed to setText(), so text() stays empty and Qt
// has no caption to take a name from. The name is copied from the tool tip once; a later
// setToolTip() leaves it as it was.
BildKnopf::BildKnopf(const QString& symbol, const QString& tooltip, const QString& beschriftung, QWidget* parent)
    : QAbstractButton(parent), m_beschriftung(beschriftung)
{
    // Nothing is drawn yet, and an unknown name is not reported: it ends up as the coin.
    setIcon(Symbole::symbol(symbol));
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Only the captioned layout reads this size. Without a caption the picture fills the button
    // less 2 pixels on each side, which at the hinted 32 × 32 is 28 × 28 as well.
    setIconSize(QSize(28, 28));
}

// Both sizes are fixed and not measured from the caption. At 351 pixels wide the text area runs
// from x = 47 to 8 pixels before the right edge, so a caption has to fit into 296 pixels.
QSize BildKnopf::sizeHint() const
{
    if (m_beschriftung.isEmpty())
        return QSize(32, 32);
    return QSize(351, 37);
}

void BildKnopf::enterEvent(QEnterEvent* e)
{
    // paintEvent() reads the flag and nothing else tells it about the mouse, so each change needs
    // an update() to become visible.
    m_ueber = true;
    update();
    QAbstractButton::enterEvent(e);
}

void BildKnopf::leaveEvent(QEvent* e)
{
    m_ueber = false;
    update();
    QAbstractButton::leaveEvent(e);
}

// Paints everything without the style, in one of two layouts chosen by whether there is a caption.
// The hover look needs both the flag and an enabled button, so a disabled one does not react to
// the mouse.
void BildKnopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel line on pixel centres. On the whole coordinates
    // antialiasing would spread it over two rows, and the outer half would fall off the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool aktiv = isEnabled();
    if (!m_beschriftung.isEmpty()) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        const QColor oben = m_ueber && aktiv ? QColor(226, 238, 255) : QColor(246, 249, 255);
        const QColor unten = m_ueber && aktiv ? QColor(186, 208, 245) : QColor(214, 226, 246);
        g.setColorAt(0, oben);
        g.setColorAt(1, unten);
        p.setBrush(g);
        // In this layout the darker border is what shows that the button is held down.
        p.setPen(QPen(isDown() ? QColor(0, 0, 128) : QColor(120, 144, 190), 1));
        p.drawRoundedRect(r, 6, 6);
        // Centred by height only: a button 37 high with a 28-pixel picture starts it at y = (37 -
        // 28) / 2 = 4.
        const QRect bild(8, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
        icon().paint(&p, bild, Qt::AlignCenter, aktiv ? QIcon::Normal : QIcon::Disabled);
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 1);
        p.setFont(f);
        p.setPen(aktiv ? QColor(0, 0, 128) : QColor(150, 150, 150));
        // QRect::right() is the last column inside the picture, here 8 + 28 - 1 = 35, so the text
        // starts at 47.
        p.drawText(rect().adjusted(bild.right() + 12, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, m_beschriftung);
    } else {
        if (m_ueber && aktiv) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 128, 30));
            p.drawRoundedRect(r, 5, 5);
        }
        icon().paint(&p, rect().adjusted(2, 2, -2, -2), Qt::AlignCenter, aktiv ? QIcon::Normal : QIcon::Disabled);
    }
    // Drawn last so that it lies over background and picture. The brush must be cleared first: the
    // gradient or the hover tint may still be set and would fill the ring.
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 4, 4);
    }
}

namespace {
constexpr int kBildAbstand = 2; // between the picture and the caption below it
}

BildUeberTextKnopf::BildUeberTextKnopf(const QIcon& bild, const QString& text, QWidget* parent)
    : QPushButton(bild, text, parent)
{
}

// Gives the style the size of the contents, the wider of picture and caption by picture, gap and
// one text line, and lets it add its own frame and margins. paintEvent() counts the same gap and
// line height, so a change to one belongs in the other.
QSize BildUeberTextKnopf::sizeHint() const
{
    // The style may still change the font when it polishes the widget; measuring before that could
    // use the wrong one.
    ensurePolished();
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QFontMetrics fm = fontMetrics();
    // The caption is measured without its mnemonic marks, since "&" takes no room on the button.
    const QSize innen(qMax(iconSize().width(), fm.horizontalAdvance(Barrierefrei::ohneKuerzel(text()))),
                      iconSize().height() + kBildAbstand + fm.height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, innen, this);
}

// QPushButton's own painting would put the picture beside the text. So the style draws the bevel,
// without a label, and picture and caption are placed by hand in the contents rectangle it
// reports.
void BildUeberTextKnopf::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    QRect innen = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    // The contents move as the style wants for a pressed button. Shifting the rectangle before
    // anything is placed in it moves picture and caption together.
    if (isDown())
        innen.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    const QFontMetrics fm = fontMetrics();
    const QSize bildGroesse = iconSize();
    // Picture, gap and caption are centred as one block. With contents 60 high, a 32-pixel picture
    // and a 16-pixel line the top is (60 - 32 - 2 - 16) / 2 = 5 below theirs.
    const int oben = innen.top() + (innen.height() - bildGroesse.height() - kBildAbstand - fm.height()) / 2;
    const QRect bild(innen.left() + (innen.width() - bildGroesse.width()) / 2, oben, bildGroesse.width(),
                     bildGroesse.height());
    icon().paint(&p, bild, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    int ausrichtung = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    // Some styles underline the shortcut letter only at times. The extra flag then drops the line,
    // while "&" is still treated as a mark and not printed.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this))
        ausrichtung |= Qt::TextHideMnemonic;
    // bottom() is the last row of the picture, hence the + 1: a picture at 5 with height 32 ends
    // at row 36, and the caption starts at 39.
    const QRect zeile(innen.left(), bild.bottom() + 1 + kBildAbstand, innen.width(), fm.height());
    style()->drawItemText(&p, zeile, ausrichtung, opt.palette, isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect rahmen;
        rahmen.initFrom(this);
        rahmen.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, rahmen);
    }
}

namespace {

// Draws the named picture on a 32 × 32 grid of the painter.
void symbolZeichnen(QPainter& p, const QString& name)
{
    // The outline most branches begin with. A branch may leave pen, brush and font changed,
    // because the engine opens a new painter for each picture. Within a branch the order counts:
    // later shapes cover earlier ones.
    const QPen rand(QColor(40, 40, 60), 1.4);
    p.setPen(rand);
    if (name == QLatin1String("schliessen")) {
        p.setBrush(QColor(205, 60, 50));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else if (name == QLatin1String("starten")) {
        p.setBrush(QColor(60, 160, 70));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(12.5, 9), QPointF(23, 16), QPointF(12.5, 23)}));
    } else if (name == QLatin1String("anlegen")) {
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(6, 3, 18, 24));
        p.setBrush(QColor(60, 160, 70));
        // The badge is centred on (22.5, 22.5), where the two strokes of the plus cross.
        p.drawEllipse(QRectF(15, 15, 15, 15));
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22.5, 18.5), QPointF(22.5, 26.5));
        p.drawLine(QPointF(18.5, 22.5), QPointF(26.5, 22.5));
    } else if (name == QLatin1String("loeschen")) {
        p.setBrush(QColor(170, 180, 195));
        p.drawRect(QRectF(8, 10, 16, 19));
        p.drawRect(QRectF(6, 6, 20, 4));
        p.drawRect(QRectF(13, 3, 6, 3));
        p.drawLine(QPointF(12, 13), QPointF(12, 26));
        p.drawLine(QPointF(16, 13), QPointF(16, 26));
        p.drawLine(QPointF(20, 13), QPointF(20, 26));
    } else if (name == QLatin1String("umbenennen")) {
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(3, 8, 22, 16));
        p.setBrush(QColor(240, 190, 60));
        // The pencil is described upright around its own origin and then turned. Its tip at (0,
        // 14) lands near (11, 24) on the grid. restore() ends the turned coordinates.
        p.save();
        p.translate(21, 14);
        p.rotate(45);
        p.drawRect(QRectF(-3, -11, 6, 20));
        p.setBrush(QColor(60, 60, 60));
        p.drawPolygon(QPolygonF({QPointF(-3, 9), QPointF(3, 9), QPointF(0, 14)}));
        p.restore();
    } else if (name == QLatin1String("einkauf")) {
        p.setBrush(QColor(230, 150, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(28, 12), QPointF(24, 27), QPointF(8, 27)}));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the ellipse. It ends at y = 12, on the upper edge of the basket.
        p.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
    } else if (name == QLatin1String("verbrauch")) {
        p.setBrush(QColor(250, 210, 40));
        p.drawPolygon(QPolygonF(
            {QPointF(18, 2), QPointF(7, 18), QPointF(15, 18), QPointF(12, 30), QPointF(25, 12), QPointF(17, 12)}));
    } else if (name == QLatin1String("brief")) {
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(3, 8, 26, 17));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
    } else if (name == QLatin1String("sicherung")) {
        p.setBrush(QColor(70, 100, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(QColor(240, 240, 240));
        p.drawRect(QRectF(9, 4, 14, 9));
        p.drawRect(QRectF(8, 18, 16, 10));
    } else if (name == QLatin1String("passwort")) {
        p.setBrush(QColor(240, 190, 60));
        p.drawRoundedRect(QRectF(7, 14, 18, 14), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 60), 2.4));
        p.drawArc(QRectF(10, 5, 12, 16), 0, 180 * 16);
    } else if (name == QLatin1String("drucken")) {
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(150, 160, 175));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(9, 19, 14, 10));
    } else if (name == QLatin1String("jahr")) {
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(4, 6, 24, 22));
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(QPen(QColor(40, 40, 60), 1));
        // Three rows of four days stay inside the sheet: the last one reaches 23.5 + 3 = 26.5
        // across and 23.1 + 2.5 = 25.6 down, and the sheet ends at 28.
        for (int z = 0; z < 3; ++z)
            for (int s = 0; s < 4; ++s)
                p.drawRect(QRectF(7 + s * 5.5, 14.5 + z * 4.3, 3, 2.5));
    } else if (name == QLatin1String("bearbeiten")) {
        p.setBrush(QColor(235, 190, 60));
        p.drawEllipse(QRectF(2, 8, 20, 20));
        p.setBrush(QColor(60, 160, 70));
        p.drawRoundedRect(QRectF(16, 3, 13, 13), 2, 2);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 9.5), QPointF(26, 9.5));
    } else if (name == QLatin1String("rechner")) {
        p.setBrush(QColor(90, 100, 120));
        p.drawRoundedRect(QRectF(5, 1, 22, 30), 3, 3);
        p.setBrush(QColor(200, 230, 200));
        p.drawRect(QRectF(8, 4, 16, 7));
        p.setBrush(QColor(235, 235, 235));
        // The last key ends at 24 across and 29.4 down, within the case that ends at 27 and 31.
        for (int z = 0; z < 4; ++z)
            for (int s = 0; s < 3; ++s)
                p.drawRect(QRectF(8 + s * 6, 13.5 + z * 4.3, 4, 3));
    } else if (name == QLatin1String("hilfe")) {
        p.setPen(QPen(QColor(20, 40, 120), 1.4));
        p.setBrush(QColor(60, 110, 210));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        QFont f;
        f.setBold(true);
        // A size in pixels is measured in grid units and grows with the picture; a point size
        // would also depend on the resolution of the device.
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == QLatin1String("haken")) {
        p.setPen(QPen(QColor(20, 60, 170), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(12.5, 25), QPointF(27, 6)}));
    } else if (name == QLatin1String("tuer")) {
        // An open door with an arrow pointing out of it.
        p.setBrush(QColor(245, 245, 240));
        p.drawRect(QRectF(4, 3, 16, 26));
        p.setBrush(QColor(160, 110, 60));
        p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 6), QPointF(13, 31), QPointF(4, 29)}));
        p.setBrush(QColor(60, 40, 20));
        p.drawEllipse(QRectF(10, 16, 2, 2));
        p.setPen(QPen(QColor(60, 160, 70), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(16, 16), QPointF(29, 16));
        p.drawPolyline(QPolygonF({QPointF(24, 11), QPointF(29, 16), QPointF(24, 21)}));
    } else { // "muenze": a coin with the euro sign
        // Any name not matched above ends here too, so a misspelt one shows the coin and raises no
        // error.
        p.setBrush(QColor(235, 190, 60));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        QFont f;
        f.setBold(true);
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(QColor(120, 80, 0));
        p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QString(QChar(0x20AC)));
    }
}

// Draws a picture only when it is first shown, at the size it is shown in. Drawing the
// pictures that hold a letter needs the font database, whose first loading is the
// largest single cost of starting a program; a window made but not yet painted does not
// pay for it.
class SymbolEngine : public QIconEngine
{
public:
    explicit SymbolEngine(QString name) : m_name(std::move(name)) {}

    // Asks for the picture in device pixels, so that it stays sharp on a scaled screen: 28 × 28 at
    // a ratio of 2 is drawn as 56 × 56. The ratio is set on a copy, which leaves the kept pixmap
    // unchanged for other callers.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap bild = pixmap(rect.size() * dpr, mode, state);
        bild.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, bild);
    }

    // Returns a square pixmap with the shorter side of the size asked for, drawn once per side
    // length. Only the disabled look is derived anew on each call.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // A side of 0 would give a null pixmap, on which no painter can work.
        const int seite = qMax(1, qMin(size.width(), size.height()));
        QPixmap& bild = m_bilder[seite];
        // operator[] inserts a null pixmap for a side not met before, which is the sign that it
        // still has to be drawn. The reference lets the drawing below fill the entry itself.
        if (bild.isNull()) {
            bild = QPixmap(seite, seite);
            bild.fill(Qt::transparent);
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            // Maps the 32 × 32 grid to the real size: a side of 64 scales by 2, one of 16 by 0.5.
            p.scale(seite / 32.0, seite / 32.0);
            symbolZeichnen(p, m_name);
        }
        // Normal, active and selected share one picture; the style greys it for the disabled mode.
        if (mode != QIcon::Disabled)
            return bild;
        QStyleOption opt;
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, bild, &opt);
    }

    // QIcon places a picture by this answer before it paints. Answering with a square keeps the
    // square pixmap from being stretched: for 40 × 28 it is 28 × 28.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int seite = qMin(size.width(), size.height());
        return QSize(seite, seite);
    }

    // The copy starts without pictures and draws its own when needed; the name is enough to do so.
    QIconEngine* clone() const override { return new SymbolEngine(m_name); }

private:
    QString m_name;
    // Drawn pictures by side length in pixels. Entries are not dropped while the engine lives.
    QHash<int, QPixmap> m_bilder;
};

// The style's picture, asked for when it is first needed.
class StilEngine : public QIconEngine
{
public:
    explicit StilEngine(QStyle::StandardPixmap art) : m_art(art) {}

    // Like the other calls of this engine, it goes through bild(), so whichever comes first
    // fetches the picture, even a mere question about sizes.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        bild().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return bild().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return bild().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return bild().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return bild().availableSizes(mode, state);
    }
    // A picture already fetched is handed on, so the copy need not ask the style again. One not
    // yet fetched stays open in both, and each asks for itself.
    QIconEngine* clone() const override
    {
        auto* e = new StilEngine(m_art);
        e->m_bild = m_bild;
        return e;
    }

private:
    // Asks the application's style once and keeps the answer, even an empty icon; a style set
    // later does not change it.
    const QIcon& bild()
    {
        if (!m_bild)
            m_bild = QApplication::style()->standardIcon(m_art);
        return *m_bild;
    }

    QStyle::StandardPixmap m_art;
    std::optional<QIcon> m_bild;
};

} // namespace

// The QIcon owns the engine and deletes it with its last copy.
QIcon Symbole::symbol(const QString& name) { return QIcon(new SymbolEngine(name)); }

QIcon Symbole::stil(QStyle::StandardPixmap art) { return QIcon(new StilEngine(art)); }

// Leaves its pen and font set on the painter, so a caller that draws on must set its own. All
// heights count from oben; the band is 94 high, which leaves the 80-pixel coin 7 above and below.
void Symbole::titelbandMalen(QPainter& p, int breite, int oben, const QString& titel, const QString& unterzeile)
{
    QLinearGradient band(0, 0, breite, 0);
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(90, 130, 210));
    p.fillRect(QRect(0, oben, breite, 94), band);
    symbol(QStringLiteral("muenze")).paint(&p, QRect(26, oben + 7, 80, 80));
    QFont gross(QStringLiteral("Sans Serif"));
    // Pixel sizes keep the text in proportion to the band, whose height is fixed in pixels too.
    gross.setPixelSize(46);
    gross.setBold(true);
    p.setFont(gross);
    p.setPen(Qt::white);
    // The box starts at 126 and is 146 narrower than the band, which leaves 20 pixels free at the
    // right: with breite 600 it ends at 580.
    p.drawText(QRect(126, oben + 4, breite - 146, 60), Qt::AlignLeft | Qt::AlignVCenter, titel);
    QFont klein(QStringLiteral("Sans Serif"));
    klein.setPixelSize(16);
    p.setFont(klein);
    p.drawText(QRect(130, oben + 58, breite - 146, 26), Qt::AlignLeft | Qt::AlignVCenter, unterzeile);
}
