// Kapselo, the suite's backup program.
#include "dialoge.h"
#include "plattform.h"
#include "sicherung/start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Plattform::speicherBehalten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kapselo"));
    QApplication::setApplicationVersion(QStringLiteral(KAPSELO_VERSION));
    Dialoge::setzeProgrammTitel(QStringLiteral("Kapselo"));
    if (!Start::hauptfensterOeffnen())
        return 1;
    return QApplication::exec();
}
