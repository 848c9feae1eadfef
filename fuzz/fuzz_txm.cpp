// Our own documents: the XML alone, and with the header of a .txm when the input begins
// with the byte 0x17.
#include "fuzzrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray bytes = Fuzzrahmen::bytes(daten, groesse);
    Textdokument dok;
    QString meldung;
    const int typ = bytes.startsWith('\x17') ? Textformate::Eigenes : Textformate::Xml;
    if (Textformate::ausSpeicher(dok, bytes, typ, &meldung) && dok.auslegbar(&meldung)) {
        dok.seitenZahl();
        Textformate::xmlSchreiben(dok);
    }
    return 0;
}
