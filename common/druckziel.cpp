#include "druckziel.h"

#include "ganzedatei.h"

#include <QPrinter>
#include <QString>

bool Druckziel::erlaubt(const QPrinter& drucker, QString* grund)
{
    // A file name prints into a file in either format: PDF, or the system's own print
    // engine, which writes PDF into the name as well.
    const QString datei = drucker.outputFileName();
    QString verknuepfung;
    if (datei.isEmpty() || !GanzeDatei::istVerknuepfung(datei, &verknuepfung))
        return true;
    if (grund)
        *grund = verknuepfung + QStringLiteral(" Es wurde nichts gedruckt.");
    return false;
}
