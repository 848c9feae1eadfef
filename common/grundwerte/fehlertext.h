#pragma once
// The details of a failure that the system, SQLite or Qt give in English ("No such file
// or directory", "database is locked", "Premature end of document.") as German sentences,
// for the part of a message after the German sentence that names the file. One table for
// the error numbers a file, folder or drive of the suite can meet, one for SQLite's result
// codes (datenbank/fehlertextdatenbank.h); a number outside them is named by its value. Qt's texts that its German
// translation covers reach the user through that.
#include <QString>

class QFileDevice;
class QXmlStreamReader;

namespace Fehlertext {

// An errno value as a German sentence ("Auf dem Datenträger ist kein Platz mehr frei.").
QString system(int nummer);

// Why a file (QFile, QSaveFile) failed: the system's reason as a German sentence; a text
// Qt gives of its own (translated) stays as it is.
QString datei(const QFileDevice& datei);
// The same for a reason already taken as text (errorString() of a file).
QString ausText(const QString& grund);

// Why the XML reader stopped, as a German sentence; the reader's own error raised by our
// code (already German) stays as it is. Empty when it did not fail.
QString xml(const QXmlStreamReader& leser);

} // namespace Fehlertext
