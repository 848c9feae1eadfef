// Kapselo, the suite's backup program.
#include "mainwindow/start.h"
#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Kapselo"), QStringLiteral(KAPSELO_VERSION), {}, {}}, [] {
        // Without its settings folder Kapselo has said why and has no window to show.
        if (!kapselo::Start::hauptfensterOeffnen())
            Programm::beenden();
    });
}
