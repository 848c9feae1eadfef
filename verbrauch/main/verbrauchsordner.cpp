/*
 * Settles the data folder of a start and prepares the databases in it. einrichten takes the
 * default folder from standardOrdner and lets the settings file in it redirect the path;
 * pfadSchreiben writes that same file, so a new base folder counts from the next call of
 * einrichten. The folder functions return paths ending with "/", and the functions that append a
 * file name directly rely on that.
 */
#include "verbrauchsordner.h"

#include "dateikopie.h"
#include "satzdatei.h"
#include "verbrauchsdatenbank.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString mitSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

bool istOrdner(const QString& pfad) { return QFileInfo(pfad).isDir(); }
} // namespace

QString Verbrauchsordner::standardOrdner(const QString& progPfad, const QString& home, bool portabel)
{
    if (portabel)
        return mitSchraegstrich(progPfad) + Unterordner + QLatin1Char('/');
    return mitSchraegstrich(home) + QStringLiteral("ZK-Kassolo/") + Unterordner + QLatin1Char('/');
}

Verbrauchsordner::Einrichtung Verbrauchsordner::einrichten(const QString& progPfad, const QString& home, bool portabel)
{
    Einrichtung e;
    e.standardPfad = standardOrdner(progPfad, home, portabel);
    e.datenPfad = e.standardPfad;
    QDir().mkpath(e.standardPfad); // a folder that cannot be made shows up as an empty list

    const QString einstellung = e.standardPfad + PfadDatei;
    // Without a settings file the default folder applies and hinweis stays empty.
    if (!QFileInfo(einstellung).isFile())
        return e;
    // basisPfad and datenPfad are changed only after the last check, so every refusal returns the
    // default folder together with its reason.
    auto nichtGefolgt = [&](const QString& grund) {
        e.hinweis = QStringLiteral("%1\nEs wird der Standardordner %2 verwendet.").arg(grund, e.standardPfad);
        return e;
    };
    bool gelesen = false;
    const Satz s = SatzDatei::ersterSatz(einstellung, &gelesen);
    const QString basis = gelesen ? s.text(0).trimmed() : QString();
    // Tested before the empty case, because basis is empty after a failed read too and the user
    // would get the wrong reason.
    if (!gelesen)
        return nichtGefolgt(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(einstellung));
    if (basis.isEmpty())
        return nichtGefolgt(QStringLiteral("Die Datei %1 nennt keinen Ordner.").arg(einstellung));
    // A relative path would depend on the working directory the program was started in.
    if (QDir::isRelativePath(basis))
        return nichtGefolgt(
            QStringLiteral("Der Ordner \"%1\" aus %2 ist keine vollständige Pfadangabe.").arg(basis, einstellung));
    if (!istOrdner(basis))
        return nichtGefolgt(QStringLiteral("Der Ordner \"%1\" aus %2 ist nicht vorhanden.").arg(basis, einstellung));
    // mkdir makes one level only, which is enough since the base folder was found above: "/daten"
    // gives "/daten/Vorazidurazurezezud/".
    const QString daten = mitSchraegstrich(basis) + Unterordner + QLatin1Char('/');
    if (!istOrdner(daten) && !QDir().mkdir(daten))
        return nichtGefolgt(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(daten));
    e.basisPfad = mitSchraegstrich(basis);
    e.datenPfad = daten;
    return e;
}

bool Verbrauchsordner::pfadSchreiben(const QString& standardPfad, const QString& basisPfad, QString* fehler)
{
    return SatzDatei::schreiben(standardPfad + PfadDatei, {{mitSchraegstrich(basisPfad)}}, fehler);
}

int Verbrauchsordner::verwaisteEntfernen(const QString& datenPfad)
{
    return Dateikopie::verwaisteEntfernen(datenPfad, {QStringLiteral("*.dat"), QStringLiteral("*.txt")});
}

QStringList Verbrauchsordner::datenbanken(const QString& ordner)
{
    // QDir takes an empty path as the current directory, whose files would otherwise be listed.
    if (ordner.isEmpty())
        return {};
    return QDir(ordner).entryList({QLatin1Char('*') + Verbrauchsdatenbank::Erweiterung}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

int Verbrauchsordner::vorauswahl(const QStringList& liste)
{
    if (liste.isEmpty())
        return -1;
    // indexOf compares with case, so a name in other capitals is not found and the first entry is
    // taken.
    const int i = int(liste.indexOf(Verbrauchsdatenbank::StandardName));
    return i >= 0 ? i : 0;
}

int Verbrauchsordner::standardDatenbankAnlegen(const QString& datenPfad, const QString& progPfad, QString* grund)
{
    const QString ziel = datenPfad + Verbrauchsdatenbank::StandardName;
    // An existing file counts as success, and grund is left untouched.
    if (QFileInfo::exists(ziel))
        return 0;
    // The copy is made writable whatever the template's own permissions are, so a
    // read-only template needs no change in the program folder.
    return Dateikopie::kopieren(progPfad + Verbrauchsdatenbank::Vorlage, ziel, Dateikopie::Modus::NichtUeberschreiben,
                                grund);
}
