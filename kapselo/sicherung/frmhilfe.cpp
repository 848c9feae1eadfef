/*
 * Makes the help picture by grabbing the page as it stands and painting notes over the grab. A
 * table ties each note to a control by object name; bild looks the control up on the page, works
 * out its rectangle and the note's place, and notizMalen draws the pair. The finished picture goes
 * to the base window, which shows it.
 */
#include "sicherung/frmhilfe.h"

#include <QPainter>
#include <QPainterPath>

namespace {
struct Notiz {
    const char* control; // object name of the control the note points at
    const char* text;
    QPoint ort; // top left of the note, in parts of a thousand of the picture
};

// Some notes stand here twice, under two control names and with the same place. Entries whose
// control is not found or not visible are passed over, so one table serves pages with different
// control names.
const Notiz kNotizen[] = {
    {"Btn1", "Klick: Sicherung ausführen.\nNoch keine Sicherung: erst Quelle,\ndann Ziel wählen.", {360, 40}},
    {"Btn11", "Klick: Sicherung ausführen.\nNoch keine Sicherung: erst Quelle,\ndann Ziel wählen.", {360, 40}},
    {"Image1_3", "Schaltfläche neu beschriften", {30, 300}},
    {"Image1_13", "Schaltfläche neu beschriften", {30, 300}},
    {"picDelete5", "Einstellungen der Sicherung löschen", {330, 430}},
    {"picDelete15", "Einstellungen der Sicherung löschen", {330, 430}},
    {"imgPfadAnp2", "Zielpfad der Sicherung anpassen", {600, 120}},
    {"imgPfadAnp12", "Zielpfad der Sicherung anpassen", {600, 120}},
    {"List1", "Maus auf eine Schaltfläche:\nQuelle, Ziel und Dateien\nder Sicherung", {640, 560}},
    {"Shape1", "Fortschritt – Esc bricht ab", {380, 690}},
    {"Command1", "Gesicherte Dateien zurückschreiben", {520, 820}},
};

// The order of drawing matters: the line runs from centre to centre, and the filled box painted
// after it covers its inner end.
void notizMalen(QPainter& p, const QRect& ziel, const QString& text, QPoint oben)
{
    const QFontMetrics fm(p.font());
    const QRect mass = fm.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft | Qt::TextWordWrap, text);
    // The 12 by 8 pixels added here are the margins of 6 and 4 on each side that the text is drawn
    // with below; change both together. A text of 150 by 40 gets a box of 162 by 48.
    const QRect kasten(oben, mass.size() + QSize(12, 8));
    p.setPen(QPen(QColor(192, 0, 0), 2));
    p.drawLine(kasten.center(), ziel.center());
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(kasten);
    p.setPen(Qt::black);
    p.drawText(kasten.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::TextWordWrap, text);
    // Without this the frame would be filled with the note's yellow and hide the control.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(192, 0, 0), 2));
    p.drawRoundedRect(ziel.adjusted(-3, -3, 3, 3), 4, 4);
}
} // namespace

QPixmap frmHilfe::bild(QWidget* seite)
{
    QPixmap b = seite->grab();
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QFont schrift = p.font();
    schrift.setPointSizeF(8.5);
    schrift.setBold(true);
    p.setFont(schrift);
    for (const Notiz& n : kNotizen) {
        auto* w = seite->findChild<QWidget*>(QLatin1String(n.control));
        if (!w || !w->isVisible())
            continue;
        // The control may sit inside a frame, so its corner is mapped to the page, whose
        // coordinates the picture shares.
        const QRect ziel(w->mapTo(seite, QPoint(0, 0)), w->size());
        // The grab counts device pixels, the painter logical ones. At a ratio of 2 and a width of
        // 1600, a place of 360 gives 360 * 1600 / 1000 / 2 = 288, which is 36 % of the 800 logical
        // pixels.
        notizMalen(p, ziel, QString::fromUtf8(n.text),
                   QPoint(n.ort.x() * b.width() / 1000 / int(b.devicePixelRatio()),
                          n.ort.y() * b.height() / 1000 / int(b.devicePixelRatio())));
    }
    return b;
}

// The picture is taken while the base is being initialised, before this window exists, which is
// why bild is static.
frmHilfe::frmHilfe(QWidget* seite)
    : HilfeBildFenster(bild(seite), QStringLiteral("frmHilfe"),
                       QStringLiteral("Hilfebild: das Fenster mit Erklärungen zu seinen Schaltflächen"), seite)
{
}
