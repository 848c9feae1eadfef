// Kapselo's job files: the input as a job file, a file list and a caption file.
#include "auftrag/auftragsdateien.h"
#include "fuzzrahmen.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray bytes = Fuzzrahmen::bytes(daten, groesse);
    const kapselo::Auftragsdateien dateien(Fuzzrahmen::ordner());
    Fuzzrahmen::schreiben(dateien.sicherungsDatei(1), bytes);
    Fuzzrahmen::schreiben(dateien.dateiListe(1), bytes);
    Fuzzrahmen::schreiben(dateien.beschriftungsDatei(1), bytes);
    kapselo::Auftrag auftrag;
    QString meldung;
    dateien.sicherungLesen(1, &auftrag, &meldung);
    QStringList namen, abgelehnt;
    dateien.dateienLesen(1, &namen, &abgelehnt, &meldung);
    dateien.beschriftungenLesen(1);
    return 0;
}
