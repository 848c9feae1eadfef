/*
 * Takes the target folder of the book import from the first field of the hand-over file's first
 * record; *zielOrdner is written only for Ok, so Fehlt and Leer leave the caller's string as it
 * was.
 */
#include "haushaltsbuch/uebergabedatei.h"

#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QFileInfo>

namespace importer {

QString Uebergabedatei::pfad() { return Plattform::homeOrdner() + QStringLiteral(".config/") + Name; }

Uebergabedatei::Stand Uebergabedatei::lesen(const QString& datei, QString* zielOrdner)
{
    if (!QFileInfo(datei).isFile())
        return Stand::Fehlt;
    const Satz satz = SatzDatei::ersterSatz(datei);
    const QString ordner = satz.anzahl() > 0 ? satz.text(0) : QString();
    if (ordner.isEmpty())
        return Stand::Leer;
    *zielOrdner = Plattform::mitSchraegstrich(ordner);
    return Stand::Ok;
}

} // namespace importer
