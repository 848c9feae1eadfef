/*
 * Starts the program with a callback that creates the start window, connects its signals and shows
 * it.
 */
#include "jahr/module1.h"
#include "startwindow/frmverbrstart.h"

#include "mainwindow/startwechsel.h"

int main(int argc, char** argv)
{
    using namespace verbrauch;
    return Programm::ausfuehren(argc, argv, Module1::identitaet(), [] {
        auto* start = new frmVerbrStart;
        StartfensterVerbinden(*start);
        start->show();
    });
}
