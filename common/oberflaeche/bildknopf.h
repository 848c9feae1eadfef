#pragma once
// A picture button: no border, a hand cursor, its picture (and, for the large start
// window buttons, a caption drawn into the picture). Its accessible name is its tool tip.
#include <QAbstractButton>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

class QPainter;

class BildKnopf : public QAbstractButton
{
    Q_OBJECT
public:
    // symbol: a name known to Symbole::symbol(); beschriftung: text drawn beside the picture.
    BildKnopf(const QString& symbol, const QString& tooltip, const QString& beschriftung = QString(),
              QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QString m_beschriftung;
    bool m_ueber = false;
};

// A push button with its picture centred above its caption, for a button two lines high
// whose caption would not fit beside the picture in the button's width.
class BildUeberTextKnopf : public QPushButton
{
    Q_OBJECT
public:
    BildUeberTextKnopf(const QIcon& bild, const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

namespace Symbole {
// The blue band with the coin, the program's name and its line below, across the
// painter's width at the given top.
void titelbandMalen(QPainter& p, int breite, int oben, const QString& titel, const QString& unterzeile);

// Pictures drawn by the program itself: "schliessen", "starten", "anlegen", "loeschen",
// "umbenennen", "drucken", "jahr", "bearbeiten", "rechner", "hilfe", "einkauf", "verbrauch", "brief", "sicherung",
// "muenze", "passwort". Each is drawn when it is first shown, at the size it is shown in.
QIcon symbol(const QString& name);

// A picture of the style's own set (QStyle::standardIcon), read when it is first shown:
// the style reads every size of it from its files at once, which a window being built
// need not wait for.
QIcon stil(QStyle::StandardPixmap art);
} // namespace Symbole
