#pragma once
// One button of the bar: a picture (at its own size on the large bar, stretched to the
// button on the small one), the Tag it starts, its tooltip as its name. The large bar
// shows a press and may draw a frame round each button. A screen reader sees the menu
// button (button 1) as a button with a menu and the bar's menu as its child.
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

class QMenu;

namespace leistor {

class Leistenknopf : public QAbstractButton
{
    Q_OBJECT
public:
    Leistenknopf(int nummer, bool gestreckt, bool gedruecktZeigen, QWidget* parent);
    int nummer() const { return m_nummer; }
    QString tag;
    void setzeBild(const QPixmap& bild);
    QPixmap bild() const { return m_bild; }
    void setzeRahmen(bool rahmen);
    bool rahmen() const { return m_rahmen; }
    // The menu a screen reader finds below the button (the menu button's: the bar's menu).
    void setzeMenue(QMenu* menue);
    QMenu* menue() const;
    // Asks for the bar's menu below the button, as a press does (the menu button's action
    // for a screen reader).
    void menueOeffnen();

signals:
    // Any mouse button pressed on it, and the menu key or Shift+F10 on it.
    void gedrueckt(Qt::MouseButton taste, const QPoint& global);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_nummer;
    bool m_gestreckt;
    bool m_gedruecktZeigen;
    bool m_rahmen = false;
    QPixmap m_bild;
    QPointer<QMenu> m_menue;
};

// The pictures the bar brings along: the menu, the file manager, the web page, the end
// and the placeholder of a button without a picture of its own.
namespace Leistenbilder {
enum class Art { Menue, Ordner, Web, Ende, Platzhalter };
QPixmap bild(Art art, int pixel);
} // namespace Leistenbilder

} // namespace leistor
