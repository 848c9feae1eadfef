/*
 * Joins the paths of the settings and backup folders as plain text, without touching the disk;
 * only anlegen creates them, passing each result to one helper.
 */
#include "auftrag/einstellungsordner.h"

#include "grundwerte/plattform.h"

#include <QDir>
#include <QFileInfo>

namespace kapselo {

namespace {
// meldung is written only on failure and must not be null then.
bool ordnerDa(const QString& pfad, QString* meldung)
{
    // The check comes first because mkdir also fails for a folder that already exists.
    if (QFileInfo(pfad).isDir() || QDir().mkdir(pfad))
        return true;
    *meldung = QStringLiteral("Der Ordner für die Einstellungen kann nicht angelegt werden: %1").arg(pfad);
    return false;
}
} // namespace

QString Einstellungsordner::pfad(bool portabel, const QString& programmOrdner, const QString& homeOrdner)
{
    return Plattform::mitSchraegstrich(portabel ? programmOrdner : homeOrdner) + QStringLiteral("Kapselo/");
}

QString Einstellungsordner::sicherungen(const QString& programmOrdner)
{
    return Plattform::mitSchraegstrich(programmOrdner) + QStringLiteral("Sicherungen/");
}

bool Einstellungsordner::anlegen(bool portabel, const QString& programmOrdner, const QString& homeOrdner,
                                 QString* meldung)
{
    // An installed program skips this; a failure here leaves the settings folder unmade.
    if (portabel && !ordnerDa(sicherungen(programmOrdner), meldung))
        return false;
    return ordnerDa(pfad(portabel, programmOrdner, homeOrdner), meldung);
}

} // namespace kapselo
