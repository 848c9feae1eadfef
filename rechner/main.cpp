#include "mainwindow/calculator.h"

#include "programm.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {Rechenwerk::Titel, {}, {}, {}}, [] {
        auto* fenster = new Calculator;
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
    });
}
