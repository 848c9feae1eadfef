#pragma once
// The hand-over file "importx.txt": the program that starts the importer of version-8
// books writes into it the folder that is to receive the new book. It lies in the user's
// settings folder (~/.config/) and is only read: its first field, as the suite's record
// files are read (a text in double quotes without them, else up to the first comma or
// the end of the line).
#include <QString>

namespace importer {

namespace Uebergabedatei {

inline const QString Name = QStringLiteral("importx.txt");
inline const QString FehltMeldung = QStringLiteral("Import konnte nicht gestartet werden!");
inline const QString FehltTitel = QStringLiteral("Import Daten");

// "<home>/.config/importx.txt"
QString pfad();

enum class Stand {
    Ok,    // *zielOrdner holds the folder, with a trailing "/"
    Fehlt, // no such file: the start is refused with FehltMeldung
    Leer   // a file without a folder in its first field: the program ends without a word
};
Stand lesen(const QString& datei, QString* zielOrdner);

} // namespace Uebergabedatei

} // namespace importer
