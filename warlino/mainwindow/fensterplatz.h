#pragma once
// The main window's place between two runs, in twips as decimal texts under
// "Settings": MainLeft, MainTop, MainWidth, MainHeight. Both editions share it.
#include <QList>
#include <QRect>
#include <QVariant>

class QSettings;

namespace warlino {

namespace Fensterplatz {

struct Platz {
    int links = 1000;
    int oben = 1000;
    int breite = 12000;
    int hoehe = 8280;
};
// Narrower than this the article grid and the commands beside it do not fit.
constexpr int MindestBreite = 12000;

// The stored values: one that is missing or no number keeps its default; the width is at
// least MindestBreite, the height has no minimum.
Platz ausWerten(const QVariant& links, const QVariant& oben, const QVariant& breite, const QVariant& hoehe);
Platz lesen(QSettings& einstellungen);
void schreiben(QSettings& einstellungen, const Platz& platz);

// A place (pixels) that lies off every screen is moved to the top left of the first one;
// a place that shows at least a corner of the window stays.
QRect aufBildschirm(const QRect& platz, const QList<QRect>& bildschirme);

} // namespace Fensterplatz

} // namespace warlino
