#pragma once
// Internal to the file placing's sources: the steps single files and sets of files share.
#include "datenbank/dateikopie.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace DateikopieIntern {

// Sets *grund (when given) and returns the number.
int melde(int nummer, const QString& text, QString* grund);
QString systemText(int nummer);
QByteArray roh(const QString& pfad);
void schritt(const char* name);
QString journal(const QString& pfad);
QString ordnerVon(const QString& pfad);
bool vorhanden(const QString& pfad);
void ordnerSyncen(const QString& ordner);
int temporaerAnlegen(const QString& ordner, const char* art, bool alsOrdner, QString* pfad);
bool heissesJournal(const QString& datei);
void platzMachen(const QString& ziel);
bool ohneLinks(int nummer);
// The permissions of a new file at ziel: those of the file it replaces (always writable
// for its owner), else as rechte says (WieQuelle: the source's).
mode_t rechteFuer(Dateikopie::Rechte rechte, const QString& quelle, const QString& ziel);
// Sets them on an open file; a file system that cannot keep them (a stick's) is no failure.
void rechteSetzen(int fd, mode_t modus);
int inhaltSchreiben(const QString& quelle, int fd, mode_t modus, const QString& ziel, QString* grund);
void satzAbschliessen(const QString& stufe);

} // namespace DateikopieIntern
