// Opening a database file someone hands over: the input as the file, opened for reading.
#include "datenbank/datenbank.h"
#include "fuzzrahmen.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString pfad = Fuzzrahmen::ordner() + QStringLiteral("fremd.zkx");
    Fuzzrahmen::schreiben(pfad, Fuzzrahmen::bytes(daten, groesse));
    QString meldung;
    Datenbank::oeffnen(pfad, {QStringLiteral("Buchungen")}, &meldung, nullptr, true);
    return 0;
}
