// A bank's CSV file as Kassolo's account import reads it: the lines and fields, the header
// line, and every field as an amount and as a date.
#include "accounts/konten.h"
#include "dateien/csvdatei.h"
#include "grundwerte/datum.h"
#include "fuzzrahmen.h"
#include "grundwerte/geld.h"
#include "dateien/satzdatei.h"

FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QList<QStringList> zeilen = CsvDatei::zerlegen(SatzDatei::dekodieren(Fuzzrahmen::bytes(daten, groesse)));
    kassolo::Konten::kopfZeile(zeilen);
    for (const QStringList& zeile : zeilen)
        for (const QString& feld : zeile) {
            Geld betrag;
            kassolo::Konten::csvBetragLesen(feld, &betrag);
            Datum::lesen(feld, Datum::Bankdatei);
        }
    return 0;
}
