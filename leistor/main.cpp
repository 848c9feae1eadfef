#include "bar/leistenlauf.h"

#include "dialoge.h"
#include "plattform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Plattform::speicherBehalten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Leistor"));
    QApplication::setApplicationVersion(QStringLiteral(LEISTOR_VERSION));
    Dialoge::setzeProgrammTitel(QStringLiteral("Leistor"));
    // Only the bar ends the program; a size switch hides one bar before it shows the other.
    QApplication::setQuitOnLastWindowClosed(false);
    Leistenlauf lauf;
    const QString prog = Plattform::programmOrdner();
    QString meldung;
    if (!lauf.starten(prog, Plattform::homeOrdner(), Plattform::istPortabel(prog, Plattform::laufwerke()), &meldung)) {
        Dialoge::meldung(nullptr, meldung);
        return 0;
    }
    return app.exec();
}
