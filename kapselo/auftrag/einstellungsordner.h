#pragma once
// Where the program keeps its jobs: "Kapselo/" in the user's home folder when installed,
// "Kapselo/" in the program folder when it runs from a removable drive, where a folder
// "Sicherungen/" is made beside it for the user's backups on the same stick.
#include <QString>

namespace kapselo {

namespace Einstellungsordner {

// The settings folder with a trailing "/". Both folders are given with a trailing "/".
QString pfad(bool portabel, const QString& programmOrdner, const QString& homeOrdner);
// The folder for backups beside a portable program, with a trailing "/".
QString sicherungen(const QString& programmOrdner);

// Makes the folders that are missing (one level each: their parents must exist). False
// with *meldung "Der Ordner für die Einstellungen kann nicht angelegt werden: <Pfad>"
// when one cannot be made; the program then must not go on.
bool anlegen(bool portabel, const QString& programmOrdner, const QString& homeOrdner, QString* meldung);

} // namespace Einstellungsordner

} // namespace kapselo
