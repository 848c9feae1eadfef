/*
 * Works out where the base folder setting is stored and writes or removes that file; schreiben and
 * loeschen act on the path they are given, which dateiPfad supplies for the running program.
 */
#include "startwindow/pfadeinstellung.h"

#include "buch/global.h"
#include "plattform.h"
#include "satzdatei.h"

#include <QFile>

QString PfadEinstellung::standardDatenPfad(const QString& progPfad, const QString& home, bool portabel)
{
    return portabel ? progPfad + QStringLiteral("Daten/") : home + QStringLiteral("ZK-Kassolo/");
}

QString PfadEinstellung::dateiPfad(bool portabel)
{
    return standardDatenPfad(Plattform::programmOrdner(), Plattform::homeOrdner(), portabel) + Dateiname;
}

bool PfadEinstellung::schreiben(const QString& datei, const QString& basisOrdner, QString* fehler)
{
    Global::SchreibschutzEntfernen(datei); // a read-only old setting is replaced all the same
    return SatzDatei::schreiben(datei, {{basisOrdner}}, fehler);
}

PfadEinstellung::Loeschung PfadEinstellung::loeschen(const QString& datei)
{
    // QFile::remove also returns false for a missing file, which would then count as
    // Fehlgeschlagen.
    if (!Global::FileExists(datei))
        return Loeschung::KeineEinstellung;
    return QFile::remove(datei) ? Loeschung::Geloescht : Loeschung::Fehlgeschlagen;
}
