#pragma once
// Where Riduruzid's data lie, by the rule it starts by. Header-only and on common/ alone, so
// that a program carrying those data (Kassolo's copy to a stick) includes this header by its
// program folder ("verbrauch/jahr/verbrauchsordnerregel.h") and asks the same rule without
// linking Riduruzid.
#include "anwendung/programm.h"

#include <QString>

namespace verbrauch {

namespace Verbrauchsordner {

// The name of Riduruzid's own folders: of its program folder below the suite's (where its
// template and sound lie) and of its data folder below the places of regeln().
inline const QString Unterordner = QStringLiteral("Vorazidurazurezezud");
// The settings file in the default data folder that names a base folder.
inline const QString PfadDatei = QStringLiteral("Pfad_von_KSL.txt");

// Riduruzid's program folder in the suite's program folder (both with "/").
inline QString programmOrdner(const QString& suitenOrdner) { return suitenOrdner + Unterordner + QLatin1Char('/'); }

// "<home>ZK-Kassolo/Vorazidurazurezezud/" installed, "<program folder>Vorazidurazurezezud/"
// portable; "Pfad_von_KSL.txt" in that default folder moves it to "Vorazidurazurezezud/"
// below the base folder it names (portable too). A setting that cannot be followed stays,
// and the user is told why. The consumption programs (Riduruzid and its importer) all find
// their data here, and Kassolo's copy to a stick puts them where Riduruzid started from the
// stick reads them.
inline Programm::DatenordnerRegeln regeln()
{
    const QString unter = Unterordner + QLatin1Char('/');
    return {QStringLiteral("ZK-Kassolo/") + unter,
            unter,
            unter,
            PfadDatei,
            true,
            Programm::DatenordnerRegeln::BeiFehler::Hinweisen};
}

} // namespace Verbrauchsordner

} // namespace verbrauch
