#pragma once
// What a killed save leaves behind: a document is written whole under Qt's temporary name
// "<name>.XXXXXX" beside it and renamed at the end, so a kill midway leaves the old file
// untouched and that temporary beside it. Scribolo notes every folder it writes documents
// into, with the kind of file, in the letter folder's "Speicherorte.txt", and clears such
// temporaries there at the next start. The letter folder's own files are cleared too.
#include <QString>
#include <QStringList>

namespace scribolo {

namespace Speicherorte {

// The list's file in the letter folder.
inline const char* const Datei = "Speicherorte.txt";
// The most folders and kinds the list keeps, the most recent first.
inline constexpr int Hoechstens = 50;

// Notes, before the file is written, its folder and its kind ("*.rtf"); the letter folder
// ends in "/". Nothing is written when that pair already heads the list.
void merken(const QString& datenPfad, const QString& datei);

// The noted folders with the kinds written into each, the most recent first.
QList<QPair<QString, QStringList>> liste(const QString& datenPfad);

// Removes the temporaries killed writes left in the letter folder and in every noted
// folder (only those of the kinds written there, untouched for a minute and held open by
// no process). Returns how many were removed.
int aufraeumen(const QString& datenPfad);

} // namespace Speicherorte

} // namespace scribolo
