#pragma once
// What the month-overview windows share: places in twips, the month list, the window's
// size kept within the screen, and the sources of their tables taken from the main window.
#include "monthview/monatsuebersicht.h"
#include "datenbank/recordset.h"

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QWidget;

namespace kassolo {

class Buch;

namespace MonatsFenster {

constexpr int TwipsProPixel = 15;
inline int px(int twips) { return twips / TwipsProPixel; }
// Places a control; oben is counted below the window's menu bar (menuHoehe pixels).
void platz(QWidget* w, int links, int oben, int breite, int hoehe, int menuHoehe = 0);
// "Januar" … "Dezember", bold 9.75, white on black.
QComboBox* monatsListe(QWidget* eltern);
// The client size (pixels), cut to the available screen, and the window centred on it.
void groesseUndMitte(QDialog* fenster, int breite, int hoehe);

// Keeps the controls of the right-hand column (property "rechts": their offset from the
// column's left edge) at the window's right edge, when the screen is narrower than the
// designed window.
void rechteSpalteSetzen(QWidget* fenster);

// What a month window is given of the main window's screen by its opener: the month it
// shows (list index), the mark "Erweiterte Saldoanzeige Statusbar" and the status bar's
// balance text, read at each fill since it follows the month chosen in the window.
struct Vorgaben {
    int monatIndex = 0;
    bool erweitert = false;
    std::function<QString()> statusText;
};

// The sources of the book as they are now. summen is read afresh from the book, since the
// main window's month change has just stored the month's totals there.
MonatsUebersicht::Quellen quellen(Buch& buch, const Vorgaben& v, RecordSet& summen, const QString& monatsName);

// "Monatsübersicht vom  " + today as "dd mmmm, yyyy".
QString druckTitel();

} // namespace MonatsFenster

} // namespace kassolo
