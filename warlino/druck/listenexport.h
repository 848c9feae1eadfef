#pragma once
// The two HTML exports of the shopping list into its data folder, each under a name of its
// own (an existing file of that name is replaced): the register as the article grid shows
// it, "Warlino-<n>.html", and the page of all registers, "Warlino <dd Monat yyyy>.html".
// The user is told where the file went and it is opened, both only after a whole write.
#include <QDate>
#include <QString>

class DatenGrid;
class FlexTabelle;
class QWidget;

namespace warlino {

namespace Listenexport {
bool registerExportieren(QWidget* fenster, const DatenGrid& grid, int registerNr, const QString& datenOrdner);
bool seiteExportieren(QWidget* fenster, const FlexTabelle& seite, const QDate& heute, const QString& datenOrdner);
} // namespace Listenexport

} // namespace warlino
