// Leistor's settings files: the input as each of them, read as the bar starts.
#include "fuzzrahmen.h"
#include "leiste/leistendateien.h"

// Puts one input under four file names in the scratch folder, then runs four readers in turn, the
// first three sharing one fresh state.
FUZZ_START

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QByteArray bytes = Fuzzrahmen::bytes(daten, groesse);
    leistor::Leistenzustand z;
    z.gDatenPfad = Fuzzrahmen::ordner();
    z.gIconPfad = z.gDatenPfad + QStringLiteral("Icons/");
    // The folder outlives a single input, so each write truncates what the previous input left;
    // the names append directly because the path ends in "/".
    for (const char* name : {"minmax.lbr", "icn.lbr", "Rahmen.lbr", "buttons.lbr"})
        Fuzzrahmen::schreiben(z.gDatenPfad + QLatin1String(name), bytes);
    leistor::Leistendateien::MinMaxLesen(z);
    QString meldung;
    (void)leistor::Leistendateien::IconsLesen(z, &meldung);
    leistor::Leistendateien::RahmenLesen(z);
    leistor::Knoepfe knoepfe{};
    leistor::Leistendateien::ButtonsLesen(z.gDatenPfad, knoepfe);
    return 0;
}
