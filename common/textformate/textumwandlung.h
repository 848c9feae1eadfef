#pragma once
// Word documents through an office suite's converter (LibreOffice's, where it is
// installed), for the text formats: run in the background with a profile and a home of
// its own and a time limit. A file offered as a Word document is checked to be one before
// the converter sees it.
#include "textformate/textformate.h"

#include <QByteArray>
#include <QString>

namespace Textumwandlung {

// The converter's program; empty where none is installed.
QString programm();

// Converts a file with the office suite in the background, with a profile of its own and a
// time limit; the converted bytes, or false with *meldung. While it runs, fortschritt is
// asked now and then whether to go on.
bool umwandeln(const QString& quelle, const QString& ziel, const QString& endung, QByteArray* ergebnis,
               QString* meldung, const Textformate::Fortschritt& fortschritt);

// What a file offered as a Word document begins with: Word's own container (also its
// older versions, and Word for the Macintosh 4 and 5), a newer Word file, or RTF under the
// old name. Anything else is refused before the converter would read it as text or as
// another kind of document.
bool alsWordLesbar(const QByteArray& daten, QString* meldung);

} // namespace Textumwandlung
