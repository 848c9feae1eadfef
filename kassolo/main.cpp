#include "buch/global.h"
#include "mainwindow/frmmain.h"
#include "startwindow/frmsplash.h"

#include "plattform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Plattform::speicherBehalten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kassolo"));
    QApplication::setApplicationVersion(QStringLiteral(KASSOLO_VERSION));
    Global::programmAnmelden();
    // The main window is made when the first book is opened.
    auto* start = new frmSplash(frmMain::beiBedarf());
    start->show();
    return app.exec();
}
