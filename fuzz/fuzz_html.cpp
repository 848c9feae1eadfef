// HTML and style sheets: every input is read as both.
#include "fuzzrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray bytes = Fuzzrahmen::bytes(daten, groesse);
    for (int typ : {Textformate::Html, Textformate::Css}) {
        Textdokument dok;
        QString meldung;
        if (Textformate::ausSpeicher(dok, bytes, typ, &meldung) && dok.auslegbar(&meldung))
            dok.seitenZahl();
    }
    return 0;
}
