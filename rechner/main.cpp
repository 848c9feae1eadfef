/*
 * Runs the calculator as a program with one window, which deletes itself when closed.
 */
#include "mainwindow/calculator.h"

#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {rechner::Rechenwerk::Titel, {}, {}, {}}, [] {
        auto* fenster = new rechner::Calculator;
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
    });
}
