#include "dokument/adresssuche.h"

#include "datenbank.h"
#include "dateikopie.h"
#include "plattform.h"
#include "satzdatei.h"

#include <QFile>

namespace {
const QString Db50 = QStringLiteral("address50.adr");
const QString Db30 = QStringLiteral("address30.adr");
const QString Db60 = QStringLiteral("address60.zka");

// The path a hand-over file names, empty when it cannot be read.
QString uebergabe(const QString& datei)
{
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(datei, &ok);
    return ok && s.anzahl() > 0 ? s.text(0).trimmed() : QString();
}

bool kopiert(const QString& quelle, const QString& ziel, Dateikopie::Modus modus)
{
    return Dateikopie::kopieren(quelle, ziel, modus) == 0;
}
} // namespace

QStringList Adresssuche::pflichtTabellen()
{
    return {QStringLiteral("Addressen"), QStringLiteral("Briefkopf"), QStringLiteral("Optionen")};
}

bool Adresssuche::brauchbar(const QString& pfad, QString* meldung)
{
    if (pfad.isEmpty() || !Plattform::FileExists(pfad)) {
        if (meldung)
            *meldung = QStringLiteral("Die Adressdatenbank %1 ist nicht vorhanden.").arg(pfad);
        return false;
    }
    if (Datenbank::istJetDatei(pfad)) {
        if (meldung)
            *meldung = QStringLiteral("Die Datei %1 ist eine Access-Datenbank des Adressprogramms; "
                                      "dieses Format kann Scribolo nicht öffnen.")
                           .arg(pfad);
        return false;
    }
    QString grund;
    const auto db = Datenbank::oeffnen(pfad, pflichtTabellen(), &grund, nullptr, true);
    if (!db) {
        if (meldung)
            *meldung = grund;
        return false;
    }
    return true;
}

QString Adresssuche::installiert(const QString& datenPfad, const QString& progPfad, const QString& home)
{
    const QString handDb = datenPfad + QStringLiteral("PosmaroDB.txt");
    if (Plattform::FileExists(handDb)) {
        const QString pfad = uebergabe(handDb);
        if (brauchbar(pfad))
            return pfad;
    }
    const QString handAdr = datenPfad + QStringLiteral("Datenbank.txt");
    if (Plattform::FileExists(handAdr)) {
        const QString pfad = uebergabe(handAdr);
        // Read once: the address program writes it anew each time it hands over.
        QFile::remove(handAdr);
        if (brauchbar(pfad))
            return pfad;
    }
    if (brauchbar(datenPfad + Db50))
        return datenPfad + Db50;
    const QString vernado = home + QStringLiteral("Vernado/") + Db60;
    if (brauchbar(vernado))
        return vernado;
    if (Plattform::FileExists(progPfad + QStringLiteral("Vernado")) && brauchbar(progPfad + Db50))
        return progPfad + Db50;
    // The shipped database goes into the letter folder; one already there (even a damaged
    // one, which the user may still want to rescue) is never overwritten.
    if (Plattform::FileExists(progPfad + Db50) &&
        kopiert(progPfad + Db50, datenPfad + Db50, Dateikopie::Modus::NichtUeberschreiben) &&
        brauchbar(datenPfad + Db50))
        return datenPfad + Db50;
    if (Plattform::FileExists(progPfad + Db30)) {
        if (!Plattform::FileExists(datenPfad + Db30))
            kopiert(progPfad + Db30, datenPfad + Db30, Dateikopie::Modus::NichtUeberschreiben);
        if (brauchbar(datenPfad + Db30))
            return datenPfad + Db30;
    }
    return QString();
}

QString Adresssuche::portabel(const QString& progPfad, const QString& laufwerkWurzel)
{
    const QString aufStick = Plattform::mitSchraegstrich(laufwerkWurzel) + QStringLiteral("Vernado/") + Db60;
    if (!Plattform::FileExists(progPfad + Db60) && Plattform::FileExists(aufStick))
        kopiert(aufStick, progPfad + Db60, Dateikopie::Modus::Ersetzen);
    for (const QString& name : {Db60, QStringLiteral("address60.adr"), Db50, Db30})
        if (brauchbar(progPfad + name))
            return progPfad + name;
    return QString();
}
