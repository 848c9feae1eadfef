/*
 * Words the two German refusals for documents with too large tables, taking the limits from the
 * header's constants so that message and check agree.
 */
#include "tabellengrenzen.h"

#include <QLocale>
#include <QObject>

namespace Tabellengrenzen {

QString zuVieleSpalten(const QString& wer, qint64 spalten)
{
    return QObject::tr("%1 enthält eine Tabelle mit %2 Spalten; eine Tabelle kann hier höchstens %3 "
                       "Spalten haben. Die Datei wurde nicht geöffnet.")
        .arg(wer)
        .arg(spalten)
        .arg(Spalten);
}

QString zuVieleZellen(const QString& wer)
{
    // One arg() call fills both places, so a "%2" within wer stays untouched; the German locale
    // writes 100000 as 100.000.
    return QObject::tr("%1 enthält Tabellen mit mehr als %2 Zellen; so große Tabellen können hier nicht "
                       "geöffnet werden. Die Datei wurde nicht geöffnet.")
        .arg(wer, QLocale(QLocale::German).toString(Zellen));
}

} // namespace Tabellengrenzen
