// RTF, as a letter someone sends it, laid out as Scribolo would.
#include "fuzzrahmen.h"
#include "textformate/rtf.h"
#include "textmodell/textdokument.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    Textdokument dok;
    QString meldung;
    if (Rtf::lesen(Fuzzrahmen::bytes(daten, groesse), dok, &meldung) && dok.auslegbar(&meldung))
        dok.seitenZahl();
    return 0;
}
