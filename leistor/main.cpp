#include "mainwindow/leistenlauf.h"

#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Leistor"), QStringLiteral(LEISTOR_VERSION), {}, {}}, [] {
        // Only the bar ends the program; a size switch hides one bar before it shows the other.
        QApplication::setQuitOnLastWindowClosed(false);
        auto* lauf = new leistor::Leistenlauf;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [lauf] { delete lauf; });
        const QString prog = Plattform::programmOrdner();
        QString meldung;
        if (!lauf->starten(prog, Plattform::homeOrdner(), Plattform::istPortabel(prog, Plattform::laufwerke()),
                           &meldung)) {
            Dialoge::meldung(nullptr, meldung);
            Programm::beenden();
        }
    });
}
