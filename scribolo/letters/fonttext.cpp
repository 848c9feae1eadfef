#include "letters/fonttext.h"

#include "dateien/satzdatei.h"
#include "grundwerte/zahl.h"

namespace scribolo {

namespace {
// A size as the file is read: the numeric value of its text ("0" when it is none).
QString groesseText(const QString& text) { return QString::number(Zahl::fuehrend(text), 'g', 15); }
} // namespace

bool FontText::lesen(const QString& ordner, QString* schrift, QString* groesse)
{
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(ordner + Datei, &ok);
    if (!ok || satz.anzahl() < 2)
        return false;
    // A size that is no number reads as 0, as the numeric value of a text always did.
    *schrift = satz.text(0);
    *groesse = groesseText(satz.text(1));
    return true;
}

bool FontText::haelt(const QString& ordner, const QString& schrift, const QString& groesse)
{
    QString gelesen, punkte;
    return lesen(ordner, &gelesen, &punkte) && gelesen == schrift && punkte == groesseText(groesse);
}

bool FontText::schreiben(const QString& ordner, const QString& schrift, const QString& groesse, QString* fehler)
{
    return SatzDatei::schreiben(ordner + Datei, {{schrift, groesse}}, fehler);
}

} // namespace scribolo
