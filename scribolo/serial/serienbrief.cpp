#include "serial/serienbrief.h"

#include "recordset.h"

#include <climits>
#include <cmath>

Briefdaten Serienbrief::fuerAdresse(const Briefdaten& vorgaben, const RecordSet& adressen, Art art, bool gemeinsamFett,
                                    int gemeinsamFarbe)
{
    using E = Briefdaten;
    Briefdaten b = vorgaben;
    const std::pair<E::Eintrag, const char*> felder[] = {
        {E::Anrede, "Anrede"},       {E::Vorname, "Vorname"}, {E::Nachname, "Nachname"},      {E::NameZHd, "NamezHd"},
        {E::AnredeZHd, "AnredezHd"}, {E::Strasse, "Adresse"}, {E::Plz, "Postleitzahl"},       {E::Ort, "Ort"},
        {E::LaenderKz, "LaenderKZ"}, {E::Land, "Land"},       {E::MitgliedsNr, "MitgliedsNr"}};
    const bool zeile = !adressen.bof() && !adressen.eof();
    for (const auto& [eintrag, feld] : felder)
        b[eintrag] = zeile ? adressen.text(QLatin1String(feld)) : QString();
    // A street typed on another system may end its lines in LF alone.
    b[E::Strasse]
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!vorgaben.an(E::MitgliedsNrZeile))
        b[E::MitgliedsNr].clear();
    if (art == Art::Vorlage) {
        b.setze(E::AdresseLinks, true);
        b[E::GroesseLinks] = b[E::GroesseRechts] = b[E::KopfGroesse];
        b[E::TextSchrift] = b[E::KopfSchrift];
        b[E::TextGroesse] = b[E::KopfGroesse];
        b.setze(E::KopfFett, gemeinsamFett);
        b[E::KopfFarbe] = QString::number(gemeinsamFarbe);
    }
    return b;
}

int Serienbrief::pauseSekunden(const QString& text)
{
    QString ohne = text;
    ohne.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    const double wert = std::nearbyint(Briefdaten::fuehrendeZahl(ohne));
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
