/*
 * Holds the measures of both bar sizes and computes from them where the window and its 17 buttons
 * go for a docking side. The lage function picks the size through leistenart and only returns
 * rectangles; moving the window and storing the new alignment is left to the caller.
 */
#include "leiste/leistenart.h"

namespace leistor {

const Leistenart& leistenart(Groesse groesse)
{
    static const Leistenart gross{480, 55, false, true, true, true, false, QStringLiteral("Programm - Bar")};
    static const Leistenart klein{360, 35, true, false, false, false, true, QStringLiteral("Programm-Bar")};
    return groesse == Groesse::Gross ? gross : klein;
}

std::optional<Leistenlage> Andocken::lage(Seite seite, Groesse groesse, const QRect& bildschirm, bool minimiert)
{
    if (minimiert)
        return std::nullopt;
    const Leistenart& art = leistenart(groesse);
    // The large bar has a step of 55 + 480 = 535 and a length of 9095. Button 17 begins at 8560
    // and ends at 9040, so the window keeps one gap after it.
    const int schritt = art.abstand + art.knopf;
    const int laenge = schritt * 17;
    Leistenlage l;
    for (int i = 1; i <= 17; ++i)
        l.knoepfe[i] = seite == Seite::Oben ? QRect(schritt * (i - 1), 0, art.knopf, art.knopf)
                                            : QRect(0, schritt * (i - 1), art.knopf, art.knopf);
    switch (seite) {
    case Seite::Oben:
        // Set off from the right edge, where a side bar would stand.
        l.fenster =
            QRect(bildschirm.left() + bildschirm.width() - 1500 - laenge, bildschirm.top() + 10, laenge, art.knopf);
        l.ausrichtung = QStringLiteral("o");
        break;
    case Seite::Rechts:
        l.fenster =
            QRect(bildschirm.left() + bildschirm.width() - art.knopf, bildschirm.top() + 1500, art.knopf, laenge);
        l.ausrichtung = QStringLiteral("r");
        break;
    case Seite::Links:
        l.fenster = QRect(bildschirm.left(), bildschirm.top() + 1500, art.knopf, laenge);
        l.ausrichtung = QStringLiteral("l");
        break;
    }
    return l;
}

} // namespace leistor
