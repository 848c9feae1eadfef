#include "buch/global.h"
#include "startwindow/frmsplash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kassolo"));
    QApplication::setApplicationVersion(QStringLiteral(KASSOLO_VERSION));
    Global::programmAnmelden();
    auto* start = new frmSplash;
    start->show();
    return app.exec();
}
