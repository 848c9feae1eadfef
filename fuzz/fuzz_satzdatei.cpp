// The record-text settings files of the suite: every field through every reader.
#include "fuzzrahmen.h"
#include "dateien/satzdatei.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    for (const Satz& s : SatzDatei::zerlegen(SatzDatei::dekodieren(Fuzzrahmen::bytes(daten, groesse))))
        for (int i = 0; i < s.anzahl(); ++i) {
            s.text(i);
            s.zahl(i);
            s.ganzzahl(i);
            s.flag(i);
        }
    return 0;
}
