// The yardstick of the start-up benchmark (bench/startzeit.py): an empty Qt main window,
// nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Leeres Fenster"));
    w.resize(640, 480);
    w.show();
    return app.exec();
}
