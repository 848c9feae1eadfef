/*
 * Turns the settings of a run and one address record into the data of one letter, and supplies the
 * pause length and message texts around it. Nothing is kept between calls: fuerAdresse fills a
 * copy, so one set of settings serves a whole run and no address leaks into the next letter. The
 * text block is not entered here; the run does that on the returned record.
 */
#include "serial/serienbrief.h"

#include "grundwerte/zahl.h"

#include <climits>
#include <cmath>

namespace scribolo {

Briefdaten Serienbrief::fuerAdresse(const Briefdaten& vorgaben, const Adressdatenbank::Adresse& adresse, Art art,
                                    bool gemeinsamFett, int gemeinsamFarbe)
{
    Briefdaten b = vorgaben;
    b.anrede = adresse.anrede;
    b.vorname = adresse.vorname;
    b.nachname = adresse.nachname;
    b.nameZHd = adresse.nameZHd;
    b.anredeZHd = adresse.anredeZHd;
    b.strasse = adresse.strasse;
    b.plz = adresse.plz;
    b.ort = adresse.ort;
    b.laenderKz = adresse.laenderKz;
    b.land = adresse.land;
    b.mitgliedsNr = adresse.mitgliedsNr;
    // A street typed on another system may end its lines in LF alone.
    b.strasse.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The settings decide whether the number appears, so the address's own number is dropped again
    // when the line is off.
    if (!vorgaben.mitgliedsNrZeile)
        b.mitgliedsNr.clear();
    if (art == Art::Vorlage) {
        b.adresseLinks = true;
        b.groesseLinks = b.groesseRechts = b.kopfGroesse;
        b.textSchrift = b.kopfSchrift;
        b.textGroesse = b.kopfGroesse;
        b.kopfFett = gemeinsamFett;
        b.kopfFarbe = gemeinsamFarbe;
    }
    return b;
}

int Serienbrief::pauseSekunden(const QString& text)
{
    QString ohne = text;
    // Blanks go before the number is read, so "1 0" counts as 10.
    ohne.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    const double wert = std::nearbyint(Zahl::fuehrend(ohne));
    // Written as a negation so that NaN also gives 0. The upper bound keeps the cast to int
    // defined. With the usual rounding "2.5" gives 2, "3.5" gives 4 and "0.5" gives no pause.
    if (!(wert > 0) || wert > INT_MAX)
        return 0;
    return int(wert);
}

QString Serienbrief::keineAdressenText()
{
    return QStringLiteral("Es sind keine Adressen ausgewählt.   Sie müssen erst Adressen auswählen.\r"
                          "Markieren Sie dafür eine Adresse in der linken Liste und drücken Sie anschließend den "
                          "Pfeil nach links.\r"
                          "Wiederholen Sie den Vorgang solange, bis Sie alle gewünscheten Namen in der rechten Liste "
                          "haben.\r");
}

QString Serienbrief::keinTextText()
{
    return QStringLiteral("Es ist kein gemeinsamer Text vorhanden.\r"
                          "Legen Sie erst über die Schaltfläche   'Text für Serienbriefe erstellen' einen Text an.\r"
                          "Oder wählen Sie einen Textbaustein aus.");
}

QString Serienbrief::bausteinFehltText(int nr)
{
    return QStringLiteral("Der Textbaustein %1 existiert nicht! Sie müssen ihn erst anlegen.").arg(nr);
}

} // namespace scribolo
