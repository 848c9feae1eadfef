/*
 * Shows one picture in a window of fixed size, in one of two forms chosen by whether the title is
 * empty. The constructor derives frame and modality from it, and showEvent the position. Mouse and
 * keys both close through accept, so Escape also ends with the result Accepted.
 */
#include "oberflaeche/hilfebild.h"

#include "oberflaeche/barrierefrei.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

HilfeBildFenster::HilfeBildFenster(const QPixmap& bild, const QString& name, const QString& beschreibung,
                                   QWidget* parent, const QString& titel)
    : QDialog(parent, titel.isEmpty() ? Qt::Dialog | Qt::FramelessWindowHint
                                      : Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(titel);
    setModal(titel.isEmpty());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(bild);
    Picture1->setGeometry(QRect(QPoint(0, 0), bild.size()));
    Picture1->setAccessibleName(beschreibung);
    Picture1->installEventFilter(this);
    // The title bar lies outside: the window's inside is exactly the picture.
    setFixedSize(bild.size());
    Barrierefrei::namenSetzen(this);
}

void HilfeBildFenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With a free screen area of 1920 x 1040 at 0,0 and a picture of 400 x 300, the centres
    // 959,519 and 199,149 put the corner at 760,370.
    if (windowTitle().isEmpty())
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
}

void HilfeBildFenster::mousePressEvent(QMouseEvent* e)
{
    QDialog::mousePressEvent(e);
    accept();
}

void HilfeBildFenster::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (!e->text().isEmpty() || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)
        accept();
    else
        e->accept(); // arrows and function keys leave the picture open
}

// Takes clicks on the label, which covers the whole window. Returning true ends the event here, so
// it cannot go on to mousePressEvent and accept a second time.
bool HilfeBildFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == Picture1 && e->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
