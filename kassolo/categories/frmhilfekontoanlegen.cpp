/*
 * Paints a help picture with QPainter and hands it to the base class HilfeBildFenster for display.
 * bild() works back to front: the sketched main window, then the opened menus on top of it, then
 * the note and two arrows that point into the menus. All coordinates are fixed pixels that depend
 * on each other. The painter keeps pen, brush and font between steps, so a step may draw with what
 * an earlier one set, as the grid's text does with the menu bar's black pen.
 */
#include "categories/frmhilfekontoanlegen.h"

#include <QPainter>
#include <QPainterPath>

namespace kassolo {

// bild() runs as an argument of the base constructor, before the object exists; that works because
// it is static and reads no member.
frmHilfeKontoAnlegen::frmHilfeKontoAnlegen(QWidget* parent)
    : HilfeBildFenster(bild(), QStringLiteral("frmHilfeKontoAnlegen"), QStringLiteral("Hilfe Konten anlegen"), parent,
                       QStringLiteral("  Hilfe Konten anlegen"))
{
}

QPixmap frmHilfeKontoAnlegen::bild()
{
    QPixmap p(643, 518);
    p.fill(Qt::white);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    QFont f = m.font();
    // Sized in pixels, as the text must fit rows of 18 to 24 pixels; a point size would grow with
    // the screen's resolution.
    f.setPixelSize(12);
    m.setFont(f);

    // Window frame, menu bar and toolbar.
    m.setPen(QColor(90, 90, 90));
    m.setBrush(QColor(236, 236, 236));
    m.drawRect(10, 10, 622, 330);
    m.setBrush(QColor(0, 0, 128));
    m.drawRect(10, 10, 622, 20);
    m.setPen(Qt::white);
    m.drawText(QRect(16, 10, 300, 20), Qt::AlignVCenter, QStringLiteral("Kassolo 2025"));
    m.setPen(Qt::black);
    int x = 18;
    for (const QString& menue : {QStringLiteral("Kassolo"), QStringLiteral("Konto"), QStringLiteral("Ansicht"),
                                 QStringLiteral("Optionen"), QStringLiteral("Hilfe")}) {
        m.drawText(QRect(x, 32, 70, 18), Qt::AlignVCenter, menue);
        x += 70;
    }
    m.setBrush(QColor(250, 250, 250));
    m.drawRect(14, 52, 614, 24);
    m.drawText(QRect(24, 52, 200, 24), Qt::AlignVCenter, QStringLiteral("Monat:  Januar"));

    // The income grid with a few example categories.
    m.setBrush(Qt::white);
    m.drawRect(14, 84, 300, 240);
    m.setBrush(QColor(200, 210, 235));
    m.drawRect(14, 84, 300, 20);
    m.drawText(QRect(20, 84, 150, 20), Qt::AlignVCenter, QStringLiteral("Einnahmen"));
    m.drawText(QRect(200, 84, 100, 20), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Januar"));
    const QStringList beispiele = {QStringLiteral("Gehalt"), QStringLiteral("Kindergeld"), QStringLiteral("Zinsen")};
    const QStringList betraege = {QStringLiteral("2.000,00"), QStringLiteral("250,00"), QStringLiteral("1,25")};
    for (int i = 0; i < beispiele.size(); ++i) {
        m.drawText(QRect(20, 106 + 20 * i, 150, 20), Qt::AlignVCenter, beispiele.at(i));
        m.drawText(QRect(200, 106 + 20 * i, 100, 20), Qt::AlignVCenter | Qt::AlignRight, betraege.at(i));
    }

    // The menu path Konto > EINNAHMEN > Neues Konto anlegen.
    auto menueKasten = [&m](QRect r, const QStringList& eintraege, int markiert) {
        m.setPen(QColor(90, 90, 90));
        m.setBrush(QColor(248, 248, 248));
        m.drawRect(r);
        for (int i = 0; i < eintraege.size(); ++i) {
            // A row is 20 pixels high and starts 2 below the top edge, so a box takes 20 per entry
            // plus 6: 66 for three, 86 for four. One pixel is left free at each side to keep the
            // highlight off the frame.
            const QRect zeile(r.left() + 1, r.top() + 2 + 20 * i, r.width() - 2, 20);
            if (i == markiert) {
                m.setPen(Qt::NoPen);
                m.setBrush(QColor(0, 0, 128));
                m.drawRect(zeile);
                m.setPen(Qt::white);
            } else {
                m.setPen(Qt::black);
            }
            m.drawText(zeile.adjusted(8, 0, 0, 0), Qt::AlignVCenter, eintraege.at(i));
        }
    };
    menueKasten(QRect(86, 50, 130, 66),
                {QStringLiteral("EINNAHMEN"), QStringLiteral("FIXE KOSTEN"), QStringLiteral("SONSTIGE KOSTEN")}, 0);
    menueKasten(
        QRect(216, 50, 170, 66),
        {QStringLiteral("Neues Konto anlegen"), QStringLiteral("Konto löschen"), QStringLiteral("Konto umbenennen")},
        0);
    // The context menu over the income grid.
    menueKasten(QRect(150, 190, 180, 86),
                {QStringLiteral("Neues Konto anlegen"), QStringLiteral("Löschen Konto"),
                 QStringLiteral("Umbenennen Konto"), QStringLiteral("Bemerkungen zum Konto")},
                0);

    // The note and its arrows.
    const QRect notiz(40, 380, 563, 120);
    m.setPen(QPen(QColor(0, 0, 160), 2));
    m.setBrush(QColor(235, 242, 255));
    m.drawRect(notiz);
    QFont fett = f;
    fett.setPixelSize(15);
    fett.setBold(true);
    m.setFont(fett);
    m.drawText(
        notiz.adjusted(14, 8, -14, -8), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QStringLiteral("Es sind noch keine Konten vorhanden. Bitte legen Sie zuerst Ihre Konten an, zum Beispiel "
                       "mit einem Rechtsklick in die Tabelle und der Wahl von \u201ENeues Konto anlegen\u201C im "
                       "Menü, das sich öffnet, oder über das Menü Konto."));
    auto pfeil = [&m](QPointF von, QPointF nach) {
        m.setPen(QPen(QColor(200, 0, 0), 3));
        m.drawLine(von, nach);
        // l runs from the tip back to the start. setLength and setAngle keep a line's first point,
        // so both barbs begin at the tip and spread 25 degrees to either side of the shaft.
        const QLineF l(nach, von);
        QLineF a = l;
        a.setLength(14);
        a.setAngle(l.angle() + 25);
        QLineF b = l;
        b.setLength(14);
        b.setAngle(l.angle() - 25);
        m.drawLine(a);
        m.drawLine(b);
    };
    // Both arrows start at the note's top edge, y 380, and end beside a highlighted entry. The
    // first stops 4 pixels right of the submenu (216 + 170 = 386), at y 64 in the row from 52 to
    // 72. Moving a menu box means moving its arrow too.
    pfeil(QPointF(470, 380), QPointF(390, 64));
    pfeil(QPointF(110, 380), QPointF(147, 204));
    return p;
}

} // namespace kassolo
