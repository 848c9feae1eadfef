/*
 * Restores and stores the main window's rectangle through QSettings. Reading starts from the
 * defaults and replaces only the figures that can be used, so one damaged entry costs nothing but
 * itself. Writing stores the figures as given; the minimum width is applied at the next reading.
 */
#include "mainwindow/fensterplatz.h"

#include <QSettings>

namespace warlino {

namespace {
const QString Gruppe = QStringLiteral("Settings");

void zahlLesen(const QVariant& wert, int* ziel)
{
    bool ok = false;
    // The number goes through text, so an entry kept as a string and one kept as an integer read
    // alike.
    const int z = wert.toString().trimmed().toInt(&ok);
    if (wert.isValid() && ok)
        *ziel = z;
}
} // namespace

Fensterplatz::Platz Fensterplatz::ausWerten(const QVariant& links, const QVariant& oben, const QVariant& breite,
                                            const QVariant& hoehe)
{
    Platz p;
    zahlLesen(links, &p.links);
    zahlLesen(oben, &p.oben);
    zahlLesen(breite, &p.breite);
    zahlLesen(hoehe, &p.hoehe);
    p.breite = qMax(p.breite, MindestBreite);
    return p;
}

Fensterplatz::Platz Fensterplatz::lesen(QSettings& e)
{
    e.beginGroup(Gruppe);
    const Platz p = ausWerten(e.value(QStringLiteral("MainLeft")), e.value(QStringLiteral("MainTop")),
                              e.value(QStringLiteral("MainWidth")), e.value(QStringLiteral("MainHeight")));
    e.endGroup();
    return p;
}

void Fensterplatz::schreiben(QSettings& e, const Platz& p)
{
    e.beginGroup(Gruppe);
    e.setValue(QStringLiteral("MainLeft"), QString::number(p.links));
    e.setValue(QStringLiteral("MainTop"), QString::number(p.oben));
    e.setValue(QStringLiteral("MainWidth"), QString::number(p.breite));
    e.setValue(QStringLiteral("MainHeight"), QString::number(p.hoehe));
    e.endGroup();
}

QRect Fensterplatz::aufBildschirm(const QRect& platz, const QList<QRect>& bildschirme)
{
    if (bildschirme.isEmpty())
        return platz;
    // The right and bottom 40 pixels do not count: 800 wide at x = -770, the tested part ends at
    // -11, left of a screen starting at 0, and the window is moved; at x = -700 it ends at 59 and
    // stays.
    for (const QRect& b : bildschirme)
        if (b.intersects(platz.adjusted(0, 0, -40, -40)))
            return platz;
    QRect r = platz;
    r.moveTopLeft(bildschirme.first().topLeft());
    return r;
}

} // namespace warlino
