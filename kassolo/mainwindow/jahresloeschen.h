#pragma once
// The year-wide clearing commands of the main window's menu "&Konto": the question, the
// book's clearing (Buch::jahrLeeren) and the main window showing what is left.
#include "buch/jahresbuch.h"

namespace kassolo {

class frmMain;

namespace Jahresloeschen {
// Each asks first; Cancel changes nothing.
void kontenLoeschen(frmMain* f, Jahresbuch::Art art);   // all categories of a kind with their entries
void betraegeLoeschen(frmMain* f, Jahresbuch::Art art); // all month amounts of a kind
void erledigtLoeschen(frmMain* f, Jahresbuch::Art art); // all done marks of a kind
void einzelnachweiseLoeschen(frmMain* f);               // the itemized entries of all kinds
} // namespace Jahresloeschen

} // namespace kassolo
