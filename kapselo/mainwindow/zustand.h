#pragma once
// What the windows of one run of Kapselo share: the settings folder with the job files,
// the program folder, and the source and target folders confirmed last, where the next
// job's dialogs open. Nothing of it outlives the run.
#include "auftrag/auftragsdateien.h"

#include <QString>

namespace kapselo {

struct Zustand {
    Zustand(const QString& einstellungsPfad, const QString& progPfad) : dateien(einstellungsPfad), progPfad(progPfad) {}
    Auftragsdateien dateien;
    QString progPfad;     // with a trailing "/"
    QString letzteQuelle; // with a trailing "/"; empty until a source was confirmed
    QString letztesZiel;  // the target folder as chosen; empty until one was confirmed
};

} // namespace kapselo
