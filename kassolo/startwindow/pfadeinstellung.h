#pragma once
// The user's choice of a base folder for the data ("PfadDatenbank.txt"). The setting
// always lives in the default data folder of the mode, because that is where start-up
// looks for it before it knows of any other folder (Startlogik::ordnerEinrichten). It
// takes effect at the next start; nothing is copied or moved.
#include <QString>

namespace PfadEinstellung {

inline const QString Dateiname = QStringLiteral("PfadDatenbank.txt");

// "<home>ZK-Kassolo/" when installed, "<program folder>Daten/" in portable mode,
// whatever the current data folder is.
QString standardDatenPfad(const QString& progPfad, const QString& home, bool portabel);
// The setting file of the running program (program folder and home of this process).
QString dateiPfad(bool portabel);

// Replaces the setting with one record holding the base folder as the folder dialog
// gave it. False with *fehler set when the file could not be written.
[[nodiscard]] bool schreiben(const QString& datei, const QString& basisOrdner, QString* fehler = nullptr);

enum class Loeschung { KeineEinstellung, Geloescht, Fehlgeschlagen };
// Removes the setting; a missing file is no error (nothing to do).
Loeschung loeschen(const QString& datei);

} // namespace PfadEinstellung
