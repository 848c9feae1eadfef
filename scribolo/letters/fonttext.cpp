#include "letters/fonttext.h"

#include "satzdatei.h"
#include "zahl.h"

namespace scribolo {

bool FontText::lesen(const QString& ordner, QString* schrift, QString* groesse)
{
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(ordner + Datei, &ok);
    if (!ok || satz.anzahl() < 2)
        return false;
    // A size that is no number reads as 0, as the numeric value of a text always did.
    *schrift = satz.text(0);
    *groesse = QString::number(Zahl::fuehrend(satz.text(1)), 'g', 15);
    return true;
}

bool FontText::schreiben(const QString& ordner, const QString& schrift, const QString& groesse, QString* fehler)
{
    return SatzDatei::schreiben(ordner + Datei, {{schrift, groesse}}, fehler);
}

} // namespace scribolo
