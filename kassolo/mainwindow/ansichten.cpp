/*
 * Computes where the three frames and the grid inside them go, for the side-by-side, stacked and
 * single views. The measurements come in as doubles, are rounded through naechste() and then
 * handled as whole twips. Grid sizes pass through nichtNegativ(), while frame sizes leave
 * unchecked and may be negative.
 */
#include "mainwindow/ansichten.h"

#include <cmath>

namespace kassolo {

int Ansichten::naechste(double x) { return int(std::nearbyint(x)); } // round half to even

namespace {
int nichtNegativ(int x) { return x < 0 ? -1 : x; }
} // namespace

// With tw 12000 and ch 6000 each frame is 3950 wide and 5950 high, the left edges lie at 0, 4000
// and 8000, and the grid gets 3800 by 5155.
Ansichten::Anordnung Ansichten::alle(double tw, double ch)
{
    Anordnung a;
    const int hoehe = naechste(ch) - 50;
    const int breite = naechste(tw) / 3 - 50;
    for (int i = 0; i < 3; ++i) {
        a.rahmen[i].hoehe = hoehe;
        a.rahmen[i].breite = breite;
        a.rahmen[i].oben = 975;
    }
    a.rahmen[0].links = 0;
    a.rahmen[1].links = breite + 50;
    a.rahmen[2].links = 2 * breite + 100;
    a.gridOben = 700;
    a.gridHoehe = nichtNegativ(hoehe - 795);
    a.gridBreite = nichtNegativ(naechste(breite - 150));
    a.gridVorne = false;
    return a;
}

Ansichten::Anordnung Ansichten::horizontal(double tw, double ch)
{
    Anordnung a;
    const int h = naechste(ch) / 3 + 25;
    const int breite = naechste(tw - 60);
    for (int i = 0; i < 3; ++i) {
        a.rahmen[i].hoehe = h;
        a.rahmen[i].breite = breite;
        a.rahmen[i].links = 30;
    }
    a.rahmen[0].oben = 975;
    a.rahmen[1].oben = h + 930;
    a.rahmen[2].oben = 2 * h + 975;
    a.gridOben = 20;
    a.gridHoehe = nichtNegativ(h - 50);
    a.gridBreite = nichtNegativ(naechste(breite - 150));
    a.gridVorne = true;
    return a;
}

Ansichten::Anordnung Ansichten::einzeln(double clientBreite, double clientHoehe)
{
    Anordnung a;
    const int breite = naechste(clientBreite);
    const int hoehe = naechste(clientHoehe) - 50;
    // The three frames get the same rectangle, so the caller can read it by any kind.
    for (int i = 0; i < 3; ++i)
        a.rahmen[i] = {30, 975, breite, hoehe};
    a.gridOben = 700;
    a.gridHoehe = nichtNegativ(hoehe - 795);
    a.gridBreite = nichtNegativ(breite - 150);
    a.gridVorne = true;
    return a;
}

int Ansichten::knameBreite(int gridBreite, int r, int s, int rand) { return nichtNegativ(gridBreite - (r + s + rand)); }

} // namespace kassolo
