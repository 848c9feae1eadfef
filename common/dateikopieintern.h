#pragma once
// Internal to the file placing's sources: the steps single files and sets of files share.
#include <QByteArray>
#include <QString>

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
int inhaltSchreiben(const QString& quelle, int fd, const QString& temp, const QString& ziel, QString* grund);
void satzAbschliessen(const QString& stufe);

} // namespace DateikopieIntern
