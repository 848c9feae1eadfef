// Warlino-Plus and Warlino, the two editions of the shopping list: one source, the
// edition chosen when the program is built.
#include "mainwindow/start.h"
#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    const Programm::Identitaet id{
        QStringLiteral(WARLINO_TITEL), QStringLiteral(WARLINO_VERSION), QStringLiteral("Warlino"), {}};
    return Programm::ausfuehren(argc, argv, id, [] {
        if (!warlino::Start::hauptfensterOeffnen(warlino::Artikeldatenbank::Edition::WARLINO_EDITION))
            Programm::beenden();
    });
}
