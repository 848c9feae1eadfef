#include "fenster/form1.h"

#include "dialoge.h"
#include "plattform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Start"));
    Dialoge::setzeProgrammTitel(QStringLiteral("Start"));
    auto* fenster = new Form1(Plattform::programmOrdner());
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return app.exec();
}
