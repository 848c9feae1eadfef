#pragma once
// A run that is cut short (a power cut, a kill) does not pass unnoticed. While a job runs,
// a mark lies in the settings folder, "Sicherung<n>.laeuft" or "Wiederherstellung<n>.laeuft",
// locked by the process that runs the job; it names every stage the run makes, says when
// the run is over, and is removed once the run's stages are gone. The next start finds a
// mark whose lock is free: it finishes or drops the stages the mark names
// (Baumkopie::stufeAbschliessen), no other, and the window tells the user.
#include "auftrag/auftragsdateien.h"
#include "auftrag/kopierlauf.h"
#include "dateien/baumkopie.h"

#include <QList>

namespace kapselo {

// Runs job nr as auftragAusfuehren does, under its mark.
Kopierergebnis auftragAusfuehren(Richtung richtung, const Auftragsdateien& dateien, int nr, const Auftrag& auftrag,
                                 const QStringList& namen, const Kopierrueckmeldung& rueckmeldung = {});

struct Unterbrechung {
    int nr = 0;
    Richtung richtung = Richtung::Sichern;
    // The run had all its copies on the disk: they are in place now. Else nothing of the
    // run arrived and its target is as it was before.
    bool eingesetzt = false;
};

// The runs of existing jobs that were cut short, in the order of their jobs. The stages
// their marks name are finished or dropped (those of a run that was over already without
// a word), and their marks are gone. A stage that cannot be finished (a link on the way to
// one of its places) stays as it is, and so does its mark, for the next start; liegend
// (when given) gets each such stage with the place and the reason.
QList<Unterbrechung> unterbrocheneLaeufe(const Auftragsdateien& dateien,
                                         QList<Baumkopie::Fehlschlag>* liegend = nullptr);

// The folders of every job, where a start looks for what killed copies left.
QList<Laufordner> alleLaufordner(const Auftragsdateien& dateien);

} // namespace kapselo
