#pragma once
// "Importieren": older lists are brought in by the importer Belvano, a program of its own
// in the program folder, which needs the list file alone. The list lets its file go,
// starts Belvano and, when it runs, tells the user to start the list again; the window
// then ends the program. When Belvano cannot be started the user is told, the list is
// opened again and the window stays.
#include <QString>

class QWidget;

namespace warlino {

class Einkaufsliste;

namespace Importuebergabe {
inline const QString Programmname = QStringLiteral("Belvano");
// True when Belvano runs and the caller is to end the program (the list is closed then).
bool uebergeben(QWidget* fenster, Einkaufsliste& liste, const QString& programmOrdner);
} // namespace Importuebergabe

} // namespace warlino
