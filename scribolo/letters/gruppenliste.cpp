#include "letters/gruppenliste.h"

#include "dateien/satzdatei.h"

#include <QFileInfo>

namespace scribolo {

QStringList Gruppenliste::standard() { return {QStringLiteral("Privat"), QStringLiteral("Geschäftlich")}; }

QStringList Gruppenliste::lesen(const QString& ordner)
{
    const QString pfad = ordner + Datei;
    // Only a missing file gets the default: one the user keeps but that cannot be opened
    // now (rights, a locked stick) must not be replaced by two names.
    // A default that cannot be written is the list all the same (the reading below finds
    // no file); the next reading tries again.
    if (!QFileInfo::exists(pfad))
        (void)SatzDatei::schreiben(pfad, {{standard().at(0), standard().at(1)}});
    QList<Satz> saetze;
    if (!SatzDatei::lesen(pfad, &saetze))
        return standard();
    QStringList namen;
    for (const Satz& satz : saetze)
        for (int i = 0; i < satz.anzahl(); ++i)
            namen << satz.text(i);
    return namen;
}

} // namespace scribolo
