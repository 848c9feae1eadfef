// The yardsticks of the start-up benchmark (bench/startzeit.py): an empty Qt main window,
// nothing else; with "--menue" the same window with a one-entry menu bar, the least a
// window with any text pays (its first text loads the system's font configuration).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Leeres Fenster"));
    if (argc > 1 && QByteArray(argv[1]) == "--menue")
        w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    w.resize(640, 480);
    w.show();
    return app.exec();
}
