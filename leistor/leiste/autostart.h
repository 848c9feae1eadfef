#pragma once
// Starting the bar at login: a desktop entry in the user's autostart folder
// ("<config home>/autostart/<name>.desktop"), written or removed.
#include <QString>

namespace leistor {

namespace Autostart {
// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config) or the test's.
QString konfigOrdner();
void setzeKonfigOrdner(const QString& ordner); // tests; empty restores the real one
// "<config home>/autostart/<sDescr>.desktop"
QString eintragDatei(const QString& sDescr);

// The Exec value that starts exactly the program file, quoted and escaped by the rules
// for desktop entries, however odd its path.
QString execWert(const QString& programm);

// Writes the entry that starts the program at login; false with a German reason.
[[nodiscard]] bool SetAutoRun(const QString& sDescr, const QString& sPath, QString* meldung = nullptr);
// Removes the entry; an entry that is not there counts as removed. False with
// "Autostart konnte nicht deaktiviert werden." when it stays.
[[nodiscard]] bool RemoveAutoRun(const QString& sDescr, QString* meldung = nullptr);
} // namespace Autostart

} // namespace leistor
