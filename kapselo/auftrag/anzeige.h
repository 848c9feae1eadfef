#pragma once
// What the windows show about a job, decided without a window: the two lines and the
// file list of the hover display, the messages of a run and its closing message.
#include "auftrag/auftragsdateien.h"
#include "auftrag/kopierlauf.h"
#include "auftrag/unterbrechung.h"

#include <QString>
#include <QStringList>

namespace kapselo {

struct Meldung {
    QString titel;
    QString text;
    bool fehler = true; // a failure (critical icon), else a plain information
};

namespace Anzeige {

// The last line of the list of a whole-folder job.
QString alleDateienZeile();

struct Hover {
    QString pfade;     // "Quelle =  …" and "Ziel =  …" on two lines; empty without a readable job
    QStringList liste; // the listed files, and for a whole-folder job its last line
};
// The hover display of job nr. A restore window shows the same folders with "Ziel" and
// "Quelle" swapped, since a restore writes into the job's source.
Hover hover(const Auftragsdateien& dateien, int nr, Richtung richtung);

// The per-file messages of a run.
Meldung dateiFehlt(const QString& pfad);
Meldung nichtKopierbar(const QString& pfad);
// Names in a file list that are not plain file names.
Meldung abgelehnteNamen(int nr, const QStringList& namen);

// What the start tells of a run that was cut short (beschriftung: its button's caption):
// its copies now in place (an information), or nothing of it arrived (a question: run it
// again?).
Meldung unterbrochen(const Unterbrechung& u, const QString& beschriftung, const Auftrag& auftrag);

// The one message at the end of a run: the refusal, the run kept out because a file
// failed (the receiving folder unchanged), the stop, the success (only when every file was
// copied) or the files that were not copied.
Meldung abschluss(const Kopierergebnis& ergebnis, Richtung richtung);

} // namespace Anzeige

} // namespace kapselo
