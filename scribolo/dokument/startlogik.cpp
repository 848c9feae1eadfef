#include "dokument/startlogik.h"

#include "dateikopie.h"
#include "dokument/adresssuche.h"
#include "dokument/global.h"
#include "plattform.h"
#include "satzdatei.h"

#include <QDir>
#include <QStringList>

using namespace Global;

Startlogik::Ergebnis Startlogik::starten(const QString& progPfad, const QString& home)
{
    Ergebnis e;
    gProgPfad = Plattform::mitSchraegstrich(progPfad);
    const QList<Plattform::Laufwerk> laufwerke = Plattform::laufwerke();
    e.portabel = Plattform::istPortabel(gProgPfad, laufwerke);
    if (!e.portabel) {
        gAdressProgPfad = home + QStringLiteral("Vernado/");
        gDatenPfad = home + QStringLiteral("ZK-Posmaro/");
        QDir().mkpath(gDatenPfad);
        for (const char* name : Vorlagen) {
            const QString datei = QString::fromLatin1(name);
            if (Plattform::FileExists(gProgPfad + datei) && !Plattform::FileExists(gDatenPfad + datei))
                Dateikopie::kopieren(gProgPfad + datei, gDatenPfad + datei, Dateikopie::Modus::NichtUeberschreiben);
        }
        gAdressDatenbank = Adresssuche::installiert(gDatenPfad, gProgPfad, home);
        e.datenbankGefunden = !gAdressDatenbank.isEmpty();
        if (!e.datenbankGefunden)
            e.meldung = QStringLiteral("Datenbank [address50.adr]  unter   \r\n") + gDatenPfad +
                        QStringLiteral("address50.adr\r\n   nicht gefunden");
        return e;
    }
    // On a stick the program folder is the letter folder.
    gAdressProgPfad.clear();
    gDatenPfad = gProgPfad;
    QDir().mkpath(gProgPfad + QStringLiteral("ZK-Posmaro"));
    const QString wurzel = Plattform::laufwerkVon(gProgPfad, laufwerke).wurzel;
    gAdressDatenbank = Adresssuche::portabel(gProgPfad, wurzel);
    e.datenbankGefunden = !gAdressDatenbank.isEmpty();
    if (!e.datenbankGefunden)
        e.meldung = QStringLiteral("Datenbank [address50.adr]  nicht gefunden\r\n Kopieren Sie die Datei "
                                   "[address50.adr]  oder  [address60.zka] \r\nvon Ihrem Rechner nach ") +
                    gProgPfad;
    return e;
}

QString Startlogik::uebergabeLesen(const QString& bisher)
{
    for (const QString& ordner : {gDatenPfad, gProgPfad}) {
        const QString datei = ordner + QStringLiteral("Posmaro.txt");
        if (ordner.isEmpty() || !Plattform::FileExists(datei))
            continue;
        bool ok = false;
        const Satz s = SatzDatei::ersterSatz(datei, &ok);
        return ok && s.anzahl() > 0 ? s.text(0) : QString();
    }
    return bisher;
}

QString Startlogik::befehlszeile(const QStringList& argumente)
{
    QString zeile = argumente.join(QLatin1Char(' '));
    zeile.remove(QLatin1Char('"'));
    return zeile.trimmed();
}
