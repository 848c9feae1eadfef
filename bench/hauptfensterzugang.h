#pragma once
// The one way a benchmark reaches Kassolo's main window: the window of the run, made when
// missing, and its end.
#include "mainwindow/frmmain.h"

using namespace kassolo;

inline frmMain* laufendesHauptfenster() { return frmMain::instanz(); }
inline void hauptfensterSchliessen() { delete frmMain::instanz(); }
