#pragma once
// The scratch world of the importers' windows: the suite's test environment with the
// program's folder and template, and the questions asked so far.
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"

#include "oberflaeche/dialoge.h"

#include <QStringList>

namespace Importumgebung {

// Every question so far as "<title>: <text>" (the open dialog as "oeffnen <title>").
inline QStringList fragen()
{
    QStringList t;
    for (const Dialoge::Frage& f : Dialoge::skript().protokoll)
        t << (f.art == QLatin1String("meldung") || f.art == QLatin1String("eingabe")
                  ? f.titel + QStringLiteral(": ") + f.text
                  : f.art + QLatin1Char(' ') + f.titel);
    return t;
}

// The file names of a folder, hidden ones too.
inline QStringList alles(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace Importumgebung
