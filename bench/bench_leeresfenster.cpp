// The yardsticks of the start-up benchmark (bench/startzeit.py): an empty Qt main window,
// nothing else; with "--menue" the same window with a one-entry menu bar, the least a
// window with any text pays (its first text loads the system's font configuration).
// "--kurz" ends the program once the window is up (the test suite's quick run).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Leeres Fenster"));
    if (QApplication::arguments().contains(QStringLiteral("--menue")))
        w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    w.resize(640, 480);
    w.show();
    if (QApplication::arguments().contains(QStringLiteral("--kurz")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
