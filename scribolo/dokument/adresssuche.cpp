#include "dokument/adresssuche.h"
#include "dokument/briefordner.h"

#include "datenbank/datenbank.h"
#include "datenbank/dateikopie.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QFile>
#include <QFileInfo>

namespace scribolo {

namespace {
const QString& Db50 = Briefordner::Adressen;
const QString Db30 = QStringLiteral("address30.adr");
const QString Db60 = QStringLiteral("address60.zka");

// The path a hand-over file names, empty when it cannot be read.
QString uebergabe(const QString& datei)
{
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(datei, &ok);
    return ok && s.anzahl() > 0 ? s.text(0).trimmed() : QString();
}

// The addresses are the household's own: a copy is for its owner alone, whatever mode the
// shipped file has.
bool kopiert(const QString& quelle, const QString& ziel, Dateikopie::Modus modus)
{
    return Dateikopie::kopieren(quelle, ziel, modus, nullptr, Dateikopie::Rechte::Privat) == 0;
}

// Takes the file when it counts (see the header); an existing file that does not is
// noted with its reason. A missing file is passed over without a word.
bool genommen(const QString& pfad, Adresssuche::Fund& fund)
{
    if (pfad.isEmpty() || !Plattform::FileExists(pfad))
        return false;
    QString grund;
    bool belegt = false;
    if (Adresssuche::brauchbar(pfad, &grund, &belegt) || belegt) {
        fund.pfad = pfad;
        return true;
    }
    const QString eintrag = pfad + QStringLiteral(":\r\n") + grund;
    if (!fund.abgelehnt.contains(eintrag))
        fund.abgelehnt << eintrag;
    return false;
}
} // namespace

QStringList Adresssuche::pflichtTabellen()
{
    return {QStringLiteral("Addressen"), QStringLiteral("Briefkopf"), QStringLiteral("Optionen")};
}

bool Adresssuche::brauchbar(const QString& pfad, QString* meldung, bool* belegt)
{
    if (belegt)
        *belegt = false;
    if (pfad.isEmpty() || !Plattform::FileExists(pfad)) {
        if (meldung)
            *meldung = QStringLiteral("Die Adressdatenbank %1 ist nicht vorhanden.").arg(pfad);
        return false;
    }
    if (Datenbank::istJetDatei(pfad)) {
        if (meldung)
            *meldung = QStringLiteral("Die Datei \"%1\" ist eine Access-Datenbank des Adressprogramms; "
                                      "dieses Format kann Scribolo nicht öffnen.")
                           .arg(QFileInfo(pfad).fileName());
        return false;
    }
    QString grund;
    Datenbank::Fehler fehler = Datenbank::Fehler::Keiner;
    const auto db = Datenbank::oeffnen(pfad, pflichtTabellen(), &grund, &fehler, true);
    if (!db) {
        if (meldung)
            *meldung = grund;
        if (belegt)
            *belegt = fehler == Datenbank::Fehler::Belegt;
        return false;
    }
    return true;
}

Adresssuche::Fund Adresssuche::installiert(const QString& datenPfad, const QString& progPfad, const QString& home)
{
    Fund f;
    const QString handDb = datenPfad + QStringLiteral("PosmaroDB.txt");
    if (Plattform::FileExists(handDb) && genommen(uebergabe(handDb), f))
        return f;
    const QString handAdr = datenPfad + QStringLiteral("Datenbank.txt");
    if (Plattform::FileExists(handAdr)) {
        const QString pfad = uebergabe(handAdr);
        // Read once: the address program writes it anew each time it hands over.
        QFile::remove(handAdr);
        if (genommen(pfad, f))
            return f;
    }
    if (genommen(datenPfad + Db50, f))
        return f;
    if (genommen(home + QStringLiteral("Vernado/") + Db60, f))
        return f;
    if (Plattform::FileExists(progPfad + QStringLiteral("Vernado")) && genommen(progPfad + Db50, f))
        return f;
    // The shipped database goes into the letter folder; one already there (even a damaged
    // one, which the user may still want to rescue) is never overwritten.
    if (Plattform::FileExists(progPfad + Db50) && !Plattform::FileExists(datenPfad + Db50) &&
        kopiert(progPfad + Db50, datenPfad + Db50, Dateikopie::Modus::NichtUeberschreiben) &&
        genommen(datenPfad + Db50, f))
        return f;
    if (Plattform::FileExists(progPfad + Db30)) {
        if (!Plattform::FileExists(datenPfad + Db30))
            kopiert(progPfad + Db30, datenPfad + Db30, Dateikopie::Modus::NichtUeberschreiben);
        if (genommen(datenPfad + Db30, f))
            return f;
    }
    return f;
}

Adresssuche::Fund Adresssuche::portabel(const QString& progPfad, const QString& laufwerkWurzel)
{
    Fund f;
    const QString aufStick = Plattform::mitSchraegstrich(laufwerkWurzel) + QStringLiteral("Vernado/") + Db60;
    if (!Plattform::FileExists(progPfad + Db60) && Plattform::FileExists(aufStick))
        kopiert(aufStick, progPfad + Db60, Dateikopie::Modus::Ersetzen);
    for (const QString& name : {Db60, QStringLiteral("address60.adr"), Db50, Db30})
        if (genommen(progPfad + name, f))
            return f;
    return f;
}

} // namespace scribolo
