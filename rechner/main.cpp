#include "fenster/calculator.h"

#include "dialoge.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rechner"));
    Dialoge::setzeProgrammTitel(Rechenwerk::Titel);
    auto* fenster = new Calculator;
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return app.exec();
}
