/*
 * Draws and drives one button of the bar, and paints the pictures the bar brings along. A press of
 * whatever mouse button, the menu key, Shift+F10 and a screen reader's action on the menu button
 * all end in the one signal gedrueckt, which carries a mouse button and a screen position. The
 * accessible interface comes from a factory that the first constructed button installs; it asks
 * the button for its menu and visibility at each call and stores nothing itself. The pictures are
 * drawn on a grid of 32 by 32 units and scaled to the wanted size.
 */
#include "mainwindow/leistenknopf.h"

#include "leiste/knoepfe.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace leistor {

namespace {
// The menu button for a screen reader: a button with a menu, the menu its child. A popup
// menu stands in no window of the program (Qt lists no popup among the application's
// windows), so only this way leads a screen reader from the bar to it.
class MenueknopfZugang : public QAccessibleWidget
{
public:
    explicit MenueknopfZugang(Leistenknopf* knopf) : QAccessibleWidget(knopf, QAccessible::ButtonMenu) {}

    int childCount() const override { return menue() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && menue() ? QAccessible::queryAccessibleInterface(menue()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        // Qt expects -1 for an interface that is no child. With the button hidden menue() is null,
        // so even the menu itself gets -1, in step with childCount() and child().
        return kind && menue() && kind->object() == menue() ? 0 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expanded = menue() && menue()->isVisible();
        // A button without a menu, or on a hidden bar, thus reports collapsed and not expanded.
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override
    {
        // Both actions send the same signal as a left press, so no second way of opening the menu
        // is needed; the remaining actions stay with Qt.
        if (aktion == showMenuAction() || aktion == pressAction())
            static_cast<Leistenknopf*>(widget())->menueOeffnen();
        else
            QAccessibleWidget::doAction(aktion);
    }

private:
    // Only the bar on the screen shows the menu.
    QMenu* menue() const
    {
        // The cast holds because the constructor takes nothing but a Leistenknopf.
        auto* knopf = static_cast<Leistenknopf*>(widget());
        return knopf->isVisible() ? knopf->menue() : nullptr;
    }
};

QAccessibleInterface* zugang(const QString& klasse, QObject* objekt)
{
    // Qt asks once per class of the object's ancestry, by the qualified name.
    auto* knopf = klasse == QLatin1String(Leistenknopf::staticMetaObject.className())
                      ? qobject_cast<Leistenknopf*>(objekt)
                      : nullptr;
    // On nullptr Qt goes on asking for the base classes, so the other buttons end up with Qt's
    // usual interface.
    return knopf && knopf->nummer() == Knopfbelegung::Menue ? new MenueknopfZugang(knopf) : nullptr;
}
} // namespace

Leistenknopf::Leistenknopf(int nummer, bool gestreckt, bool gedruecktZeigen, QWidget* parent)
    : QAbstractButton(parent), m_nummer(nummer), m_gestreckt(gestreckt), m_gedruecktZeigen(gedruecktZeigen)
{
    // Before any button is asked for its interface.
    static const bool eingerichtet = (QAccessible::installFactory(zugang), true);
    Q_UNUSED(eingerichtet);
    // Tab reaches the button, but a mouse click does not take the focus away from where it is.
    setFocusPolicy(Qt::TabFocus);
}

// The button does not own the menu. The QPointer turns null when the menu is deleted, so a screen
// reader then finds a button without a child.
void Leistenknopf::setzeMenue(QMenu* menue) { m_menue = menue; }

QMenu* Leistenknopf::menue() const { return m_menue; }

// The point (0, height()) is the lower left corner, turned into screen coordinates.
void Leistenknopf::menueOeffnen() { emit gedrueckt(Qt::LeftButton, mapToGlobal(QPoint(0, height()))); }

void Leistenknopf::setzeBild(const QPixmap& bild)
{
    m_bild = bild;
    update();
}

void Leistenknopf::setzeRahmen(bool rahmen)
{
    m_rahmen = rahmen;
    update();
}

void Leistenknopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // isDown() is kept by QAbstractButton, which is why mousePressEvent has to pass the left press
    // on to it.
    const bool unten = m_gedruecktZeigen && isDown();
    const QRect r = rect();
    if (!m_bild.isNull()) {
        if (m_gestreckt) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(r, m_bild);
        } else {
            // Centres by the size in layout units, not in raw pixels: a picture of 64 pixels with
            // a device ratio of 2 counts as 32 and starts at x = 4 on a button 40 wide.
            const QSize g = m_bild.deviceIndependentSize().toSize();
            QPoint ort((r.width() - g.width()) / 2, (r.height() - g.height()) / 2);
            if (unten)
                ort += QPoint(1, 1);
            p.drawPixmap(ort, m_bild);
        }
    }
    // Dark lines at the top and left with light ones at the bottom and right make the button look
    // sunken; while pressed they take the place of the frame.
    if (unten) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    } else if (m_rahmen) {
        p.setPen(palette().color(QPalette::WindowText));
        // drawRect draws its right and bottom lines one pixel beyond the given size. On a button
        // 40 wide the lines fall on columns 0 and 39; unadjusted, the right one would be cut off.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // One pixel inside the frame, columns 1 and 38 of 40, so both stay visible.
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

void Leistenknopf::mousePressEvent(QMouseEvent* e)
{
    // Sent at the press, not at the release. Buttons other than the left one stop here and never
    // make the button look pressed.
    emit gedrueckt(e->button(), e->globalPosition().toPoint());
    if (e->button() == Qt::LeftButton)
        QAbstractButton::mousePressEvent(e);
}

void Leistenknopf::keyPressEvent(QKeyEvent* e)
{
    // Reported as a right press at the button's centre, since a key has no mouse position.
    // Shift+F10 also counts with further modifiers held.
    if (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() & Qt::ShiftModifier)) {
        emit gedrueckt(Qt::RightButton, mapToGlobal(rect().center()));
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

QPixmap Leistenbilder::bild(Art art, int pixel)
{
    QPixmap bild(pixel, pixel);
    // A new pixmap has undefined content, so it is cleared before the first stroke.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // For 48 pixels the factor is 1.5, and the plate from 3 to 29 covers 4.5 to 43.5.
    p.scale(pixel / 32.0, pixel / 32.0);
    switch (art) {
    case Art::Menue:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x5d, 0x9e));
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
        p.setBrush(Qt::white);
        for (double y : {9.0, 15.0, 21.0})
            p.drawRect(QRectF(8, y, 16, 3));
        break;
    // The braces are needed: without them the later case labels would jump over the initialisation
    // of the path, which C++ forbids.
    case Art::Ordner: {
        p.setPen(QPen(QColor(0x8a, 0x62, 0x10), 1.2));
        p.setBrush(QColor(0xf2, 0xc1, 0x4e));
        QPainterPath reiter;
        reiter.moveTo(3, 8);
        reiter.lineTo(12, 8);
        reiter.lineTo(15, 11);
        reiter.lineTo(29, 11);
        reiter.lineTo(29, 26);
        reiter.lineTo(3, 26);
        reiter.closeSubpath();
        p.drawPath(reiter);
        p.setBrush(QColor(0xf8, 0xd8, 0x7a));
        p.drawRect(QRectF(3, 14, 26, 12));
        break;
    }
    case Art::Web:
        p.setPen(QPen(QColor(0x1d, 0x5f, 0x8c), 1.6));
        p.setBrush(QColor(0x9f, 0xd4, 0xf2));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(10, 4, 12, 24));
        p.drawLine(QPointF(4, 16), QPointF(28, 16));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        break;
    case Art::Ende:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc0, 0x2b, 0x2b));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    case Art::Platzhalter:
        p.setPen(QPen(QColor(0x90, 0x98, 0xa4), 1.4, Qt::DashLine));
        p.setBrush(QColor(0xee, 0xf0, 0xf3));
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 3, 3);
        break;
    }
    return bild;
}

} // namespace leistor
