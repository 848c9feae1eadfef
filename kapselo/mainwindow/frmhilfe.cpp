#include "mainwindow/frmhilfe.h"

#include <QMenuBar>
#include <QPainter>

namespace kapselo {

namespace {
// Which margin a note stands in. Its line runs straight to the control; from above it
// goes through the menu bar, right of its menus, so that it crosses no text.
enum class Rand { Oben, Links, Rechts, Unten };

struct Vorlage {
    const char* control[2]; // object name of the control on page 1 and on page 2
    const char* text;
    Rand rand;
    bool obenBeschriftet = false; // its caption sits right on its top edge: the frame stays below it
};

// Texts broken into short lines, so that the margins stay narrow and the picture fits a
// screen of 1024 x 768.
const Vorlage kVorlagen[] = {
    {{"Btn1", "Btn11"},
     "Klick: Sicherung ausführen.\nNoch keine Sicherung: erst Quelle,\ndann Ziel wählen.",
     Rand::Oben},
    {{"picDelete1", "picDelete11"}, "Einstellungen der\nSicherung löschen", Rand::Oben},
    {{"imgPfadAnp1", "imgPfadAnp11"}, "Zielpfad der Sicherung\nanpassen", Rand::Oben},
    {{"Image1_3", "Image1_13"}, "Schaltfläche\nneu beschriften", Rand::Links},
    {{"List1", "List1"}, "Maus auf eine\nSchaltfläche: Quelle,\nZiel und Dateien\nder Sicherung", Rand::Rechts, true},
    {{"Shape1", "Shape1"}, "Fortschritt –\nEsc bricht ab", Rand::Rechts},
    {{"Command1", "Command1"}, "Gesicherte Dateien zurückschreiben", Rand::Unten},
};

constexpr int kAbstand = 16; // between a note and the page, and between two notes
constexpr int kInnen = 6;    // between a note's frame and its text

QFont notizSchrift(const QFont& basis)
{
    QFont f = basis;
    f.setPointSizeF(8.5);
    f.setBold(true);
    return f;
}

QSize kastenGroesse(const QFontMetrics& fm, const QString& text)
{
    return fm.boundingRect(QRect(0, 0, 400, 200), Qt::AlignLeft, text).size() + QSize(2 * kInnen, 2 * kInnen - 2);
}
} // namespace

frmHilfe::Anordnung frmHilfe::anordnen(QWidget* seite)
{
    const QFontMetrics fm(notizSchrift(seite->font()));
    const bool zwei = seite->objectName() == QLatin1String("frmSicherung2");
    struct Teil {
        const Vorlage* v;
        QRect ziel; // in the page
        QSize groesse;
    };
    QList<Teil> teile;
    int rand[4] = {0, 0, 0, 0};
    for (const Vorlage& v : kVorlagen) {
        auto* w = seite->findChild<QWidget*>(QLatin1String(v.control[zwei ? 1 : 0]));
        if (!w || !w->isVisible())
            continue;
        const Teil t{&v, QRect(w->mapTo(seite, QPoint(0, 0)), w->size()), kastenGroesse(fm, QString::fromUtf8(v.text))};
        teile.append(t);
        int& r = rand[int(v.rand)];
        const bool waagrecht = v.rand == Rand::Links || v.rand == Rand::Rechts;
        r = std::max(r, (waagrecht ? t.groesse.width() : t.groesse.height()) + 2 * kAbstand);
    }

    Anordnung a;
    a.seite = QRect(QPoint(rand[int(Rand::Links)], rand[int(Rand::Oben)]), seite->size());
    a.groesse = QSize(a.seite.right() + 1 + rand[int(Rand::Rechts)], a.seite.bottom() + 1 + rand[int(Rand::Unten)]);
    const auto* menue = seite->findChild<QMenuBar*>();
    const int knick = a.seite.top() + (menue ? menue->geometry().center().y() : 0);
    int frei = 0; // the first free x of the top margin
    for (const Teil& t : std::as_const(teile)) {
        const QRect ziel = t.ziel.translated(a.seite.topLeft());
        Notiz n{QString::fromUtf8(t.v->text),
                QRect(QPoint(), t.groesse),
                ziel,
                ziel.adjusted(-2, t.v->obenBeschriftet ? 2 : -2, 2, 2),
                {}};
        switch (t.v->rand) {
        case Rand::Oben: {
            // Over its control where the notes before it leave room, else right of them;
            // the line drops into the menu bar and runs along it to above the control.
            const int links = std::min(std::max(ziel.center().x() - t.groesse.width() / 2, frei),
                                       a.groesse.width() - kAbstand - t.groesse.width());
            n.kasten.moveTopLeft(QPoint(links, kAbstand));
            frei = n.kasten.right() + 1 + kAbstand;
            const int x = std::clamp(ziel.center().x(), n.kasten.left() + kInnen, n.kasten.right() - kInnen);
            n.weg << QPoint(x, n.kasten.bottom()) << QPoint(x, knick) << QPoint(ziel.center().x(), knick)
                  << QPoint(ziel.center().x(), ziel.top());
            break;
        }
        case Rand::Links:
            n.kasten.moveTopLeft(QPoint(kAbstand, ziel.center().y() - t.groesse.height() / 2));
            n.weg << QPoint(n.kasten.right(), ziel.center().y()) << QPoint(ziel.left(), ziel.center().y());
            break;
        case Rand::Rechts:
            n.kasten.moveTopLeft(QPoint(a.seite.right() + 1 + kAbstand, ziel.center().y() - t.groesse.height() / 2));
            n.weg << QPoint(n.kasten.left(), ziel.center().y()) << QPoint(ziel.right(), ziel.center().y());
            break;
        case Rand::Unten:
            n.kasten.moveTopLeft(QPoint(ziel.center().x() - t.groesse.width() / 2, a.seite.bottom() + 1 + kAbstand));
            n.weg << QPoint(ziel.center().x(), n.kasten.top()) << QPoint(ziel.center().x(), ziel.bottom());
            break;
        }
        a.notizen.append(n);
    }
    return a;
}

QPixmap frmHilfe::bild(QWidget* seite)
{
    const Anordnung a = anordnen(seite);
    const QPixmap seitenBild = seite->grab();
    const qreal dpr = seitenBild.devicePixelRatio();
    QPixmap b(a.groesse * dpr);
    b.setDevicePixelRatio(dpr);
    b.fill(QColor(236, 236, 236));
    QPainter p(&b);
    p.drawPixmap(a.seite.topLeft(), seitenBild);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRect(a.seite.adjusted(-1, -1, 0, 0));
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(notizSchrift(seite->font()));
    for (const Notiz& n : a.notizen) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(192, 0, 0), 2));
        p.drawPolyline(n.weg);
        p.drawRoundedRect(n.rahmen, 4, 4);
        p.setBrush(QColor(255, 255, 192));
        p.drawRect(n.kasten);
        p.setPen(Qt::black);
        p.drawText(n.kasten.adjusted(kInnen, kInnen - 1, -kInnen, -kInnen + 1), Qt::AlignLeft, n.text);
    }
    return b;
}

frmHilfe::frmHilfe(QWidget* seite)
    : HilfeBildFenster(bild(seite), QStringLiteral("frmHilfe"),
                       QStringLiteral("Hilfebild: das Fenster mit Erklärungen zu seinen Schaltflächen"), seite)
{
}

} // namespace kapselo
