/*
 * Prepares a run in a fixed order: program folder, portable or installed, letter folder, then the
 * address database. The folders go into the Global variables, and the search result is turned into
 * an Ergebnis that carries either the database path or a title and message. Reading the hand-over
 * value relies on those folders, so starten must run first.
 */
#include "dokument/startlogik.h"

#include "datenbank/dateikopie.h"
#include "dokument/adresssuche.h"
#include "dokument/briefordner.h"
#include "dokument/global.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QDir>
#include <QStringList>

namespace scribolo {

using namespace Global;

namespace {
// The address database found, or why there is none: a file that is there but cannot be
// used is named with its reason (damaged, foreign, an older format), never "not found".
void datenbankUebernehmen(const Adresssuche::Fund& fund, Startlogik::Ergebnis& e, const QString& nichtGefunden)
{
    // The values follow the member order of Briefablage and are read from Global, so the folders
    // must be set before this call. The folders are filled in even when no database was found.
    e.ablage = {gDatenPfad, gProgPfad, gAdressProgPfad, fund.pfad};
    e.datenbankGefunden = !fund.pfad.isEmpty();
    if (e.datenbankGefunden)
        return;
    // No refusals means that no candidate file existed, so the caller's text for a missing
    // database applies.
    if (fund.abgelehnt.isEmpty()) {
        e.titel = QStringLiteral("Datenbank-Datei fehlt");
        e.meldung = nichtGefunden;
        return;
    }
    e.titel = QStringLiteral("Datenbank-Datei nicht verwendbar");
    e.meldung = QStringLiteral("Die Adressdatenbank kann nicht verwendet werden.\r\n\r\n") +
                fund.abgelehnt.join(QStringLiteral("\r\n\r\n"));
}
} // namespace

Startlogik::Ergebnis Startlogik::starten(const QString& progPfad, const QString& home)
{
    Ergebnis e;
    // The folder needs its closing slash first, because file names are appended to it directly
    // from here on.
    gProgPfad = Plattform::mitSchraegstrich(progPfad);
    const QList<Plattform::Laufwerk> laufwerke = Plattform::laufwerke();
    e.portabel = Plattform::istPortabel(gProgPfad, laufwerke);
    if (!e.portabel) {
        gAdressProgPfad = home + QStringLiteral("Vernado/");
        gDatenPfad = Programm::standardOrdner(Briefordner::regeln(), gProgPfad, home, false);
        // The folder must exist before the templates are copied into it and the database is looked
        // for there.
        QDir().mkpath(gDatenPfad);
        // The templates, never over a file already there (the user's own letterhead survives).
        for (const QString& datei : Briefordner::Vorlagen) {
            // A template missing from the program folder is skipped without a message, and the
            // result of a copy does not affect the start.
            if (Plattform::FileExists(gProgPfad + datei) && !Plattform::FileExists(gDatenPfad + datei))
                Dateikopie::kopieren(gProgPfad + datei, gDatenPfad + datei, Dateikopie::Modus::NichtUeberschreiben,
                                     nullptr, Dateikopie::Rechte::Neu);
        }
        // The text passed here is shown only if the search neither found nor refused a file.
        datenbankUebernehmen(Adresssuche::installiert(gDatenPfad, gProgPfad, home), e,
                             QStringLiteral("Datenbank [address50.adr]  unter   \r\n") + gDatenPfad +
                                 QStringLiteral("address50.adr\r\n   nicht gefunden"));
        return e;
    }
    // On a stick the program folder is the letter folder.
    gAdressProgPfad.clear();
    gDatenPfad = Programm::standardOrdner(Briefordner::regeln(), gProgPfad, home, true);
    QDir().mkpath(gProgPfad + QStringLiteral("ZK-Posmaro"));
    // The search needs the root of the drive that holds the program folder, since the address
    // program's file is expected there.
    const QString wurzel = Plattform::laufwerkVon(gProgPfad, laufwerke).wurzel;
    datenbankUebernehmen(Adresssuche::portabel(gProgPfad, wurzel), e,
                         QStringLiteral("Datenbank [address50.adr]  nicht gefunden\r\n Kopieren Sie die Datei "
                                        "[address50.adr]  oder  [address60.zka] \r\nvon Ihrem Rechner nach ") +
                             gProgPfad);
    return e;
}

QString Startlogik::uebergabeLesen()
{
    // The letter folder comes first, so its file wins when both exist.
    for (const QString& ordner : {gDatenPfad, gProgPfad}) {
        const QString datei = ordner + QStringLiteral("Posmaro.txt");
        // Without the check for an empty folder, the bare file name would be looked up in the
        // current working directory.
        if (ordner.isEmpty() || !Plattform::FileExists(datei))
            continue;
        bool ok = false;
        const Satz s = SatzDatei::ersterSatz(datei, &ok);
        // The first file that exists decides: if it cannot be read or its first record has no
        // fields, the result is empty and the program folder is not tried.
        return ok && s.anzahl() > 0 ? s.text(0) : QString();
    }
    return QString();
}

QString Startlogik::befehlszeile(const QStringList& argumente)
{
    // A path with blanks passed without quotes arrives in pieces; "Mein" and "Brief.txm" become
    // "Mein Brief.txm" again.
    QString zeile = argumente.join(QLatin1Char(' '));
    zeile.remove(QLatin1Char('"'));
    return zeile.trimmed();
}

} // namespace scribolo
