#include "dialoge.h"
#include "main/frmverbrstart.h"

#include "plattform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Plattform::speicherBehalten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Riduruzid"));
    QApplication::setApplicationVersion(QStringLiteral(VERBRAUCH_VERSION));
    Dialoge::setzeProgrammTitel(QStringLiteral("Riduruzid"));
    auto* start = new frmVerbrStart;
    start->show();
    return app.exec();
}
