#pragma once
// The help pictures of the letters: a window of the program, drawn with sample entries,
// and callouts that explain its parts. Only Escape or a click closes them.
#include "oberflaeche/hilfebild.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

namespace scribolo {

namespace Hilfezeichnung {
// The window as it looks, scaled into the picture's size on a white ground, leaving
// `rand` pixels on each side for the callouts.
QPixmap fenster(QWidget& w, const QSize& groesse, int rand);
// A callout: a note in a box at kasten with an arrow to ziel.
void hinweis(QPainter& m, const QRect& kasten, const QString& text, const QPoint& ziel);
// Where a named control of w lies in a picture made by fenster().
QPoint stelle(QWidget& w, const QString& name, const QSize& groesse, int rand);
} // namespace Hilfezeichnung

// Closes on Escape and on a click; every other key leaves it open.
class HilfeNurEscape : public HilfeBildFenster
{
    Q_OBJECT
protected:
    using HilfeBildFenster::HilfeBildFenster;
    void keyPressEvent(QKeyEvent* e) override;
};

// The picture that explains the letter form.
class hilfe3 : public HilfeNurEscape
{
    Q_OBJECT
public:
    explicit hilfe3(QWidget* parent = nullptr);
    static QPixmap bild();
};

} // namespace scribolo
