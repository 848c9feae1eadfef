/*
 * Paints the help page in code as one pixmap and shows it in a label that fills a frameless
 * dialog. The window takes its size from that pixmap, so picture and window cannot differ. Since
 * the label covers the whole area, mouse presses reach it first, and an event filter passes them
 * on to accept(). The button, the key handler and the dialog's own press handler end in accept()
 * too.
 */
#include "konfig/frmhilfe.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace leistor {

QPixmap frmHilfe::bild()
{
    QPixmap bild(684, 432);
    bild.fill(QColor(0xfb, 0xfb, 0xf4));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x5d, 0x9e), 2));
    // A 2-pixel pen is centred on the outline, so the rectangle is inset by 1: its right edge at
    // 683 paints 682 to 684 and nothing is cut off.
    p.drawRect(QRectF(1, 1, 682, 430));
    QFont titel;
    titel.setPixelSize(20);
    titel.setBold(true);
    p.setFont(titel);
    p.drawText(QRect(24, 16, 636, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("So richten Sie die Programm-Bar ein"));
    const QStringList schritte{
        QStringLiteral("Wählen Sie rechts den Button der Programm-Bar, den Sie belegen möchten."),
        QStringLiteral("Explorer: wählen Sie links den Ordner, den der Dateimanager öffnen soll."),
        QStringLiteral("Internet: tragen Sie oben die Internetadresse ein (www.beispiel.de)."),
        QStringLiteral("Schalter 4 bis 16: wählen Sie links das Programm in der Dateiliste."),
        QStringLiteral("Ein eigenes Bild: [Icon´s suchen] oder das Bild des Programms übernehmen."),
        QStringLiteral("Klicken Sie auf [Einstellungen Übernehmen] und bestätigen Sie mit OK."),
        QStringLiteral("[Butons mit Rahmen] zeichnet Rahmen um die großen Symbole."),
        QStringLiteral("[Autostart aktivieren] startet die Bar bei jeder Anmeldung.")};
    QFont text;
    text.setPixelSize(14);
    p.setFont(text);
    // Steps are 40 pixels apart: the first starts at 64, the eighth at 344 and ends at 370, inside
    // the height of 432. A longer list needs a taller pixmap.
    int y = 64;
    for (int i = 0; i < schritte.size(); ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x5d, 0x9e));
        p.drawEllipse(QRectF(24, y + 2, 22, 22));
        p.setPen(Qt::white);
        p.drawText(QRectF(24, y + 2, 22, 22), Qt::AlignCenter, QString::number(i + 1));
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRect(58, y, 600, 26), Qt::AlignLeft | Qt::AlignVCenter, schritte[i]);
        y += 40;
    }
    return bild;
}

frmHilfe::frmHilfe(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(QStringLiteral("Hilfe"));
    const QPixmap b = bild();
    setFixedSize(b.size());
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(b);
    Picture1->setGeometry(0, 0, b.width(), b.height());
    Picture1->setAccessibleName(QStringLiteral("Hilfe zur Konfiguration der Programm-Bar"));
    Picture1->installEventFilter(this);
    // Created after Picture1, which puts the button above the picture in the stacking order; the
    // other way round it would be covered.
    Command1 = Formbau::neu<QPushButton>(this, "Command1", {8100, 5940, 2055, 405}, QStringLiteral("Schließen"));
    QFont fett = Command1->font();
    fett.setBold(true);
    Command1->setFont(fett);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    Barrierefrei::namenSetzen(this);
}

void frmHilfe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The parent may be nested, hence window(). Without a parent the dialog stays where Qt places
    // it.
    if (parentWidget())
        move(parentWidget()->window()->geometry().topLeft());
}

void frmHilfe::mousePressEvent(QMouseEvent*) { accept(); }

// The base handler is not called, so Escape accepts here instead of rejecting.
void frmHilfe::keyPressEvent(QKeyEvent*) { accept(); }

bool frmHilfe::eventFilter(QObject* o, QEvent* e)
{
    if (o == Picture1 && e->type() == QEvent::MouseButtonPress) {
        // Returning true keeps the press from travelling on to mousePressEvent, which would accept
        // a second time.
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace leistor
