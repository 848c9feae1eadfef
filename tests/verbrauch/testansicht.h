#pragma once
// A stand-in for Riduruzid's main window where a test registers a subsystem's windows
// alone: the tab, the statement's values and the parent are what the test sets.
#include "mainwindow/hauptansicht.h"
#include "tariffs/eingaben.h"

namespace verbrauch {

struct TestAnsicht : Hauptansicht {
    int reiter = 0;
    UebersichtEingaben eingaben;
    QWidget* eltern = nullptr;

    int gewaehlterReiter() const override { return reiter; }
    UebersichtEingaben uebersichtEingaben() const override { return eingaben; }
    QWidget* fenster() override { return eltern; }
};

} // namespace verbrauch
