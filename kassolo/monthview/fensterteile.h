#pragma once
// What the month-overview windows share: places in twips, the month list, the window's
// size kept within the screen, and the sources of their tables taken from the main window.
#include "monthview/monatsuebersicht.h"
#include "recordset.h"

#include <QString>

class QComboBox;
class QDialog;
class QWidget;
class frmMain;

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

// The sources as the main window holds them now. summen is read afresh from the book,
// since the main window's month change has just stored the month's totals there.
MonatsUebersicht::Quellen quellen(frmMain* f, RecordSet& summen, const QString& monatsName);

// "Monatsübersicht vom  " + today as "dd mmmm, yyyy".
QString druckTitel();

} // namespace MonatsFenster
