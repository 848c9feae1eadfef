#pragma once
// A run that is cut short (a power cut, a kill) does not pass unnoticed. While a job runs,
// a mark lies in the settings folder, "Sicherung<n>.laeuft" or "Wiederherstellung<n>.laeuft",
// locked by the process that runs the job and removed once the run's copies are in place.
// The next start finds a mark whose lock is free: it finishes or drops what the run left
// in the job's folders (Baumkopie::aufraeumen), and the window tells the user.
#include "auftrag/auftragsdateien.h"
#include "auftrag/kopierlauf.h"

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

// The runs of existing jobs that were cut short, in the order of their jobs. What they
// left in their folders is finished or dropped, and their marks are gone.
QList<Unterbrechung> unterbrocheneLaeufe(const Auftragsdateien& dateien);

// The folders of every job, where a start looks for what killed copies left.
QList<Laufordner> alleLaufordner(const Auftragsdateien& dateien);

} // namespace kapselo
