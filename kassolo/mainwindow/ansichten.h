#pragma once

namespace kassolo {

// The arithmetic of the main window's five views, in twips (1/1440 inch). The main
// window measures its tab area, asks these functions where frames, grids and the name
// column go, and places its controls. A size that would come out negative is reported
// as -1: the control keeps its former size.
namespace Ansichten {

struct Rechteck {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
};

// The whole number nearest to x, a half going to the even number.
int naechste(double x);

struct Anordnung {
    Rechteck rahmen[3];  // Frame1..Frame3, in window coordinates
    int gridOben = 0;    // inside its frame
    int gridBreite = -1; // -1: keep
    int gridHoehe = -1;
    bool gridVorne = false; // the grid covers the row of buttons
};

// "ALLE": the three frames side by side. TW = tab strip width, CH = its client height.
Anordnung alle(double tw, double ch);
// "ALLE Horizontal": one below the other.
Anordnung horizontal(double tw, double ch);
// A single-kind view: only frame `art` (0..2) is placed; the others are untouched.
Anordnung einzeln(double clientBreite, double clientHoehe);

// Width of the name column: the grid's width less the row-marker width R, less the
// other shown columns S and a margin; -1 when it would be negative.
int knameBreite(int gridBreite, int r, int s, int rand);

} // namespace Ansichten

} // namespace kassolo
