#pragma once
// What the bar's windows share for the whole run: the folders, the chosen size, the
// picture names of the buttons, the frame setting, the docking side and the button the
// configuration works on. Folders always end with "/".
#include <QString>
#include <array>

namespace leistor {

struct Leistenzustand {
    QString gProgPfad;  // the program folder
    QString gDatenPfad; // the data folder: every settings file lies here
    QString gIconPfad;  // gDatenPfad + "Icons/": the button pictures
    bool gPortabel = false;
    bool gKlein = false; // the small bar is the chosen size
    int gAnordnung = 0;  // row layout carried by minmax.lbr (0 none, 1 one row, 3 three rows)
    // Picture file names (no folder) of buttons 2 to 16, indexed by button number;
    // buttons 1 and 17 have none.
    std::array<QString, 17> gIcons;
    bool gRahmen = false;     // the large bar's buttons are drawn with a frame
    QString gAusrichtung;     // "o" top, "r" right, "l" left; empty until first docked
    bool gAusblenden = false; // a hide is pending for the bar's next activation
    int gAktSchalter = 0;     // the button whose picture the configuration works on (-1: none)
    int gSchalterNr = 0;      // the button last chosen in the configuration (0: none yet)
    QString gExeIcon;         // full path of the picture last taken from a program, or empty

    void zuruecksetzen() { *this = Leistenzustand(); }
};

} // namespace leistor
