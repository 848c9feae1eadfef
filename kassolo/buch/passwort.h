#pragma once
// The book password of a data folder: the file "ksl.psw" holds one record, the stored
// password and 1 when it is asked for at opening (0 when not). The password is stored
// only as a salted PBKDF2-HMAC-SHA-256 digest of its lower-cased UTF-8 bytes; a file of
// an older version that holds it in plain text is still accepted and rewritten hashed.
#include <QByteArray>
#include <QString>

namespace kassolo {

namespace Passwort {

constexpr int Iterationen = 100000;

// PBKDF2 with HMAC-SHA-256 (RFC 8018).
QByteArray pbkdf2Sha256(const QByteArray& passwort, const QByteArray& salz, int iterationen, int laenge);

bool istHashForm(const QString& gespeichert);
// The hashed form of a password with a new random salt.
QString hashForm(const QString& klartext);
// Upper and lower case never matter; an empty stored password matches only empty input.
bool passt(const QString& eingabe, const QString& gespeichert);
// The form to write: empty stays empty, the hashed form stays, plain text is hashed.
QString speicherForm(const QString& gespeichert);

struct Datei {
    QString passwort; // field 1 as stored
    int frage = 0;    // field 2; only 1 switches the question on
    bool passwortGelesen = false;
    bool frageGelesen = false;
};
QString dateiPfad(const QString& datenPfad);
// Reads "ksl.psw" (clearing its read-only state first). What cannot be read is marked
// as not read; the caller keeps its previous value for it.
Datei lesen(const QString& datenPfad);
// Replaces "ksl.psw" with one record, readable and writable by its owner alone (also where
// the old file allowed more); false with a reason when it cannot be written.
[[nodiscard]] bool schreiben(const QString& datenPfad, const QString& passwort, int frage, QString* fehler = nullptr);

// The support address named in the login window's hint (a setting of the program).
QString kundendienstAdresse();

} // namespace Passwort

} // namespace kassolo
