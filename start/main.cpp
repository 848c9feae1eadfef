/*
 * Runs the application with a single start window, created on the heap and deleted by Qt when
 * closed.
 */
#include "mainwindow/form1.h"

#include "grundwerte/plattform.h"
#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Start"), {}, {}, {}}, [] {
        auto* fenster = new cdmenue::Form1(Plattform::programmOrdner());
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
    });
}
